// The fast light and mesh paths against their cell-by-cell references on
// terrain from the game's own generator.
#include <cstdlib>

#include "light_grid_fixture.h"
#include "render/gMeshBuild.h"
#include "worldgen/gMapGen.h"
#include "worldgen/gPerlin.h"

namespace {

class GeneratedTerrain : public LightGrid {
protected:
    // Generates a 4 x 4 square; false when the generator makes nothing.
    bool generate(int dimension) {
        makeGrid(4);
        // Set before the chunks are filled and left set afterwards, so the light and mesh
        // functions under test run in the same dimension.
        player.dimension = dimension;
        setFakeTicks(1);
        // The fixed seed and the fixed tick count make the terrain repeatable, so a mismatch shows
        // up again on the next run.
        std::srand(12345);
        initPerlin();
        bool any = false;
        for (int gx = 0; gx < 4; gx++)
            for (int gz = 0; gz < 4; gz++) {
                fillChunk(kOriginX + gx, kOriginZ + gz, gx, gz);
                // The block array is contiguous, so one pointer can walk all the chunk's cells
                // from the first.
                const uint8_t* b = &at(gx, gz)->blocks[0][0][0];
                any = any || std::any_of(b, b + kChunkCells, [](uint8_t id) { return id != 0; });
            }
        clearFakeTicks();
        return any;
    }
    // The first open cell above the ground at a column.
    static int surface(int x, int z) {
        // Walks down from the top row while the cell below is air. With the highest block at row
        // 63 it stops at 64; an empty column ends at row 1.
        int y = 95;
        while (y > 1 && getBlockW(x, y - 1, z) == 0) y--;
        return y;
    }
};

TEST_F(GeneratedTerrain, NewChunkSkySeedMatchesTheReference) {
    for (int dimension : {0, 1}) {
        // Terrain of nothing but air would let both versions agree without testing much, so the
        // test is skipped instead. The skip leaves the whole test, the other dimension included.
        if (!generate(dimension)) GTEST_SKIP() << "no terrain generator in this build";
        // A light pattern in every row, so that what is kept (row 0) and what
        // is overwritten both show.
        std::vector<uint8_t> start = lightImage();
        // The factor 37 is odd, so 256 bytes in a row all differ (11, 48, 85, ...) and a byte that
        // was wrongly kept or moved stands out.
        for (size_t i = 0; i < start.size(); i++) start[i] = static_cast<uint8_t>(i * 37 + 11);
        std::vector<uint8_t> result[2];
        for (int pass = 0; pass < 2; pass++) {
            restoreLight(start);
            for (int gz = 0; gz < 4; gz++)
                for (int gx = 0; gx < 4; gx++)
                    (pass ? initialSkyLighingMapGenReference : initialSkyLighingMapGen)(gx, gz);
            result[pass] = lightImage();
        }
        // Guards against an empty match, where neither version writes anything.
        EXPECT_NE(result[0], start) << "dimension " << dimension;
        EXPECT_TRUE(result[0] == result[1]) << "dimension " << dimension;
    }
}

TEST_F(GeneratedTerrain, SkyPassesMatchTheReference) {
    if (!generate(0)) GTEST_SKIP() << "no terrain generator in this build";
    const std::vector<uint8_t> start = lightImage();
    std::vector<uint8_t> result[2];
    for (int pass = 0; pass < 2; pass++) {
        restoreLight(start);
        // Each level is run over the whole grid before the next lower one, and both versions visit
        // the chunks in the same order. The passes work on the light in place and read across
        // chunk borders, so a different order could give a different result.
        for (int L = 14; L >= 1; L--)
            for (int gz = 0; gz < 4; gz++)
                for (int gx = 0; gx < 4; gx++)
                    (pass ? updateChunkLightReference : updateChunkLight)(gx, gz, L, L);
        result[pass] = lightImage();
    }
    EXPECT_NE(result[0], start);
    EXPECT_TRUE(result[0] == result[1]);
}

TEST_F(GeneratedTerrain, BlockLightMatchesTheReference) {
    if (!generate(0)) GTEST_SKIP() << "no terrain generator in this build";
    // Torches on the ground and deep down, each recomputed both ways.
    const int spots[][2] = {{wx(1, 8), wz(1, 8)}, {wx(2, 0), wz(2, 15)}, {wx(0, 3), wz(3, 12)}};
    for (const auto& s : spots) {
        for (int deep : {0, 1}) {
            SCOPED_TRACE(testing::Message() << s[0] << " " << s[1] << " deep " << deep);
            const int y = deep ? 12 : surface(s[0], s[1]);
            // The torch goes in before the snapshot: restoreLight puts back light, not blocks, so
            // both versions see the same torch. Torches from earlier rounds stay in the world.
            put(s[0], y, s[1], 120);
            const std::vector<uint8_t> start = lightImage();
            recalculateBlockLightW(s[0], y, s[1]);
            const std::vector<uint8_t> fast = lightImage();
            restoreLight(start);
            recalculateBlockLightWReference(s[0], y, s[1]);
            EXPECT_TRUE(fast == lightImage());
        }
    }
}

TEST_F(GeneratedTerrain, MeshesMatchTheReference) {
    for (int dimension : {0, 1}) {
        SCOPED_TRACE(dimension);
        if (!generate(dimension)) GTEST_SKIP() << "no terrain generator in this build";
        for (int gx = 0; gx < 4; gx++)
            for (int gz = 0; gz < 4; gz++) {
                at(gx, gz)->skyPassesLeft = 14;
                at(gx, gz)->skySpreadPending = 1;
            }
        // Runs the pending sky passes to their end, so that the meshes are compared under spread
        // daylight and not under the bare column seeds.
        settle();
        for (int gx = 0; gx < 4; gx++)
            for (int gz = 0; gz < 4; gz++) {
                updateChunkMeshes(gx, gz);
                // Taken before the reference runs, because both builders write their meshes into
                // the same chunk.
                const auto fast = allMeshes(at(gx, gz));
                updateChunkMeshesReference(gx, gz);
                const auto slow = allMeshes(at(gx, gz));
                for (size_t m = 0; m < fast.size(); m++)
                    EXPECT_TRUE(fast[m] == slow[m]) << "chunk " << gx << "," << gz << " mesh " << m;
            }
    }
}

}  // namespace
