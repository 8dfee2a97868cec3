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

}  // namespace
