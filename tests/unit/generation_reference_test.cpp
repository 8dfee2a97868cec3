// The fast forms of generation, light seeding and meshing against their
// literal references over whole squares: six seeds, 400 chunks each, in both
// dimensions. Blocks, light, the C library generator state after the fill
// and the meshes must all come out the same.
#include <cstdlib>

#include "light_grid_fixture.h"
#include "render/gMeshBuild.h"
#include "square_image.h"
#include "worldgen/gMapGen.h"
#include "worldgen/gPerlin.h"

namespace {

constexpr int kView = 20;

class GenerationReference : public LightGrid {
protected:
    // Fills the square at chunk (ox, oz) for the seed the way streaming does
    // (gz outer, gx inner) and meshes it; returns the square's image with
    // the next draw of rand() appended.
    static std::vector<uint8_t> fillAndMesh(unsigned seed, int ox, int oz, bool literal) {
        terrainLiteralPath = literal;
        std::srand(seed);
        initPerlin();
        clearTerrainCache();
        for (int gz = 0; gz < kView; gz++)
            for (int gx = 0; gx < kView; gx++) fillChunk(ox + gx, oz + gz, gx, gz);
        const int next = std::rand();
        for (int gx = 0; gx < kView; gx++)
            for (int gz = 0; gz < kView; gz++) updateChunkMeshes(gx, gz);
        terrainLiteralPath = false;
        std::vector<uint8_t> image = squareImage();
        appendBytes(image, &next, sizeof next);
        return image;
    }
};

TEST_F(GenerationReference, SixSeedsOf400ChunksMatchInBothDimensions) {
    setFakeTicks(5);
    makeGrid(kView);
    const unsigned seeds[] = {1, 75564, 12345, 987654321, 31337, 2026};
    for (int dimension : {0, 1}) {
        player.dimension = dimension;
        for (int s = 0; s < 6; s++) {
            SCOPED_TRACE(testing::Message() << "dimension " << dimension << " seed " << seeds[s]);
            // Squares spread over the world, the last one at its far corner.
            const int ox = s == 5 ? 2048 - kView : 150 + 311 * s, oz = s == 5 ? 2048 - kView : 900 - 97 * s;
            world.originX = ox;
            world.originZ = oz;
            const std::vector<uint8_t> literal = fillAndMesh(seeds[s], ox, oz, true);
            const std::vector<uint8_t> fast = fillAndMesh(seeds[s], ox, oz, false);
            ASSERT_EQ(literal.size(), fast.size());
            EXPECT_TRUE(literal == fast);
            // The fast mesher against its reference on this terrain.
            for (int gx = 0; gx < kView; gx += 3)
                for (int gz = 0; gz < kView; gz += 3) {
                    const auto quick = allMeshes(at(gx, gz));
                    updateChunkMeshesReference(gx, gz);
                    EXPECT_TRUE(quick == allMeshes(at(gx, gz))) << gx << "," << gz;
                }
        }
    }
    clearFakeTicks();
}

// Blocks set and taken away at random surface cells of a generated square,
// each followed by the sky passes to the end: the fast seeds, passes and
// block light leave the same square (blocks, light, meshes) as their
// references, after every step.
TEST_F(GenerationReference, PlacementsRelightAsTheReferences) {
    constexpr int kSmall = 8, kSteps = 30;
    setFakeTicks(5);
    std::vector<uint8_t> after[2][kSteps];
    for (int literal = 0; literal < 2; literal++) {
        makeGrid(kSmall);
        std::srand(99);
        initPerlin();
        clearTerrainCache();
        for (int gz = 0; gz < kSmall; gz++)
            for (int gx = 0; gx < kSmall; gx++) {
                fillChunk(kOriginX + gx, kOriginZ + gz, gx, gz);
                at(gx, gz)->skySpreadPending = 1;
            }
        lightLiteralPath = literal == 1;
        settle();
        std::srand(7);
        for (int k = 0; k < kSteps; k++) {
            const int x = wx(0, 0) + std::rand() % (kSmall * 16), z = wz(0, 0) + std::rand() % (kSmall * 16);
            int y = 95;
            while (y > 1 && getBlockW(x, y - 1, z) == 0) y--;
            // Stone, a torch, glass, and now and then the ground under it dug.
            static constexpr int kIds[] = {1, 120, 20, 0};
            const int id = kIds[k % 4];
            if (id == 0) fastDestroyBlockW(x, y - 1, z, 0);
            else setBlockW(x, y, z, id);
            settle();
            after[literal][k] = squareImage();
        }
        lightLiteralPath = false;
    }
    for (int k = 0; k < kSteps; k++) EXPECT_TRUE(after[0][k] == after[1][k]) << "step " << k;
    clearFakeTicks();
}

}  // namespace
