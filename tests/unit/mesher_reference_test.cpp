// The mask-driven mesher against the cell-by-cell build: the same quads in
// every mesh, on a mixed hand-made landscape.
#include <cstdlib>

#include "light_grid_fixture.h"
#include "render/gMeshBuild.h"

namespace {

using MesherReference = LightGrid;

// Hills of mixed cube blocks with caves, a pond of every water block, glass,
// plants, torches, fire, doors and patchy light.
void mixedLandscape(unsigned seed) {
    // The index expressions below carry the table lengths 18 and 15 as plain numbers, so a longer
    // or shorter table needs them changed too.
    static const int kGround[] = {1, 2, 3, 4, 5, 12, 13, 17, 18, 21, 37, 102, 103, 6, 16, 30, 61, 8};
    static const int kOnTop[] = {9, 99, 100, 101, 120, 121, 50, 125, 134, 26, 27, 135, 110, 8, 8};
    std::srand(seed);
    for (int gx = 0; gx < var.viewDistance; gx++)
        for (int gz = 0; gz < var.viewDistance; gz++) {
            Chunk* c = world.chunks[gx][gz];
            for (int lx = 0; lx < 16; lx++)
                for (int lz = 0; lz < 16; lz++) {
                    // Hill tops lie between 20 and 28; in chunk 1, 1 the column 5, 7 gives 1 + 1 +
                    // 3 + 1 = 6, so 26.
                    int h = 20 + (lx / 4 + lz / 5 + gx * 3 + gz) % 9;
                    for (int y = 0; y <= h; y++) {
                        // Of the 40 values, 0 to 3 are air, 4 to 21 take one of three blocks in
                        // bands three high, which leaves runs to merge, and 22 to 39 reach each of
                        // the 18 ground entries once.
                        int r = std::rand() % 40;
                        c->blocks[lx][y][lz] = static_cast<uint8_t>(
                            r < 4 ? 0 : r < 22 ? kGround[(lx + y / 3) % 3] : kGround[r % 18]);
                    }
                    if (lx >= 4 && lx <= 11 && lz >= 3 && lz <= 12)
                        for (int y = h - 3; y <= h; y++)
                            c->blocks[lx][y][lz] = static_cast<uint8_t>(y == h ? 164 + std::rand() % 9 : 165);
                    else if (std::rand() % 5 == 0)
                        c->blocks[lx][h + 1][lz] = static_cast<uint8_t>(kOnTop[std::rand() % 15]);
                    // Stray blocks in the highest layer that top = 95 takes in; the second draw
                    // may replace the first.
                    if (std::rand() % 30 == 0) c->blocks[lx][95][lz] = 1;
                    if (std::rand() % 30 == 0) c->blocks[lx][95][lz] = 164;
                }
            for (int i = 0; i < kChunkCells; i++)
                (&c->light[0][0][0])[i] = static_cast<uint8_t>(std::rand() % 4 ? 0x0F : std::rand() & 0xFF);
            c->top = 95;
            // The middle column of chunks reaches down to 0, so neighbours differ in their height
            // range.
            c->bottom = gx == 1 ? 0 : 12;
        }
}

TEST_F(MesherReference, MaskedBuildGivesTheSameQuads) {
    for (unsigned seed : {11u, 12u}) {
        for (int dimension : {0, 1}) {
            SCOPED_TRACE(testing::Message() << "seed " << seed << " dimension " << dimension);
            makeGrid(3);
            mixedLandscape(seed);
            player.dimension = dimension;
            var.skyLight = 9;
            if (seed == 12) {  // a hole in the grid beside the middle chunk
                deallocateChunk(world.chunks[1][0]);
                world.chunks[1][0] = nullptr;
            }
            for (int gx = 0; gx < 3; gx++)
                for (int gz = 0; gz < 3; gz++) {
                    if (!at(gx, gz)) continue;
                    updateChunkMeshes(gx, gz);
                    // Both builds write into the same chunk's meshes, so the first result has to
                    // be taken out before the second build.
                    auto fast = allMeshes(at(gx, gz));
                    updateChunkMeshesReference(gx, gz);
                    auto slow = allMeshes(at(gx, gz));
                    size_t total = 0;
                    for (size_t m = 0; m < fast.size(); m++) {
                        EXPECT_TRUE(fast[m] == slow[m]) << "chunk " << gx << "," << gz << " mesh " << m;
                        total += fast[m].size();
                    }
                    // Two empty builds would also be equal; this makes sure there was something to
                    // compare.
                    EXPECT_GT(total, 1000u);
                }
        }
    }
}

}  // namespace
