/*
 * Checks generated nether chunks against the floor noise and a replay of the random draws. Each
 * chunk seeds rand from the noise at its own corner, so a test can set the same seed after
 * generation and follow the draws: the glowstone cluster first, then the quartz pockets. The first
 * test passes over quartz cells, and the second compares them cell by cell.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "worldgen/gGenBlocks.h"
#include "worldgen_fixture.h"

using namespace worldgen_test;

namespace {

// The chunk seed as the generator computes it, for replaying the draws.
unsigned chunkSeed(int cx, int cz) {
    float s = static_cast<float>(PerlinNoise2D(static_cast<float>(16 * cx) + 0.1f, static_cast<float>(16 * cz) + 0.1f, 2, 1, 1));
    return static_cast<unsigned>((s + 1.0f) * 10000.0f);
}

int floorOf(int cx, int cz, int lx, int lz) {
    float n = static_cast<float>(PerlinNoise2D((16 * cx + 4 * (lx / 4) + 0.5f) / 70, (16 * cz + 4 * (lz / 4) + 0.5f) / 70, 2, 1, 1));
    return static_cast<int>(45 * n) + 7 + 5;
}

class Nether : public ::testing::Test {
  protected:
    void SetUp() override {
        setUpWorld(12345, 600, 600, 10);
        // Has to follow setUpWorld, which sets the dimension to 0. TearDown puts it back for tests
        // that run later in the same program.
        player.dimension = 1;
    }
    void TearDown() override { player.dimension = 0; }
};

TEST_F(Nether, SquaresShareOneFloorLavaBelowTwelveGlowstoneOnTheFloor) {
    int clusters = 0, lakes = 0, cliffs = 0;
    for (int gx = 0; gx < 10; gx++)
        for (int gz = 0; gz < 10; gz++) {
            int cx = 600 + gx, cz = 600 + gz;
            Chunk* c = generate(cx, cz);
            EXPECT_EQ(c->lavaLightPending, 1);
            // Where is the cluster, if any: the draws come first.
            std::srand(chunkSeed(cx, cz));
            bool cluster = std::rand() % 1000 > 900;
            int x0 = cluster ? std::rand() % 10 + 1 : -100;
            int z0 = cluster ? std::rand() % 10 + 1 : -100;
            clusters += cluster;
            EXPECT_EQ(c->netherLightPending, cluster ? 1 : 0);
            for (int lx = 0; lx < 16; lx++)
                for (int lz = 0; lz < 16; lz++) {
                    int f = floorOf(cx, cz, lx, lz);
                    bool glow = lx >= x0 && lx <= x0 + 3 && lz >= z0 && lz <= z0 + 3;
                    // Columns 3, 7 and 11 are compared with the next square; 15 is left out
                    // because its neighbour belongs to another chunk.
                    if (lx % 4 == 3 && lx < 15 && std::abs(floorOf(cx, cz, lx + 1, lz) - f) >= 3) cliffs++;
                    lakes += f < 12;
                    for (int y = 0; y < 96; y++) {
                        uint8_t b = c->blocks[lx][y][lz];
                        if (b == gen::quartzOre) continue;  // checked below
                        // The later line wins. A floor of 9 means netherrack up to 9, lava from 10
                        // to 12 and air above; a cluster takes rows 10 to 12 instead of the lava,
                        // and row 0 is bedrock whatever the floor.
                        uint8_t want = y <= f ? gen::netherrack : (y <= 12 ? gen::lava : gen::air);
                        if (glow && y >= f + 1 && y <= f + 3) want = gen::glowstone;
                        if (y == 0) want = gen::bedrock;
                        ASSERT_EQ(b, want) << cx << "," << cz << " " << lx << "," << y << "," << lz << " floor " << f;
                    }
                }
        }
    EXPECT_GT(clusters, 0);
    EXPECT_GT(lakes, 0);
    EXPECT_GT(cliffs, 0);
}

TEST_F(Nether, QuartzPocketsReplayFromTheChunkSeed) {
    int quartz = 0, onBedrockRow = 0;
    for (int gx = 0; gx < 10; gx++)
        for (int gz = 0; gz < 10; gz++) {
            int cx = 600 + gx, cz = 600 + gz;
            Chunk* c = generate(cx, cz);
            // Quartz replaces only non-air cells, so the cells that are air
            // now were air before: the draws can be replayed from the chunk.
            std::vector<uint8_t> expect(16 * 96 * 16, 0);
            std::srand(chunkSeed(cx, cz));
            if (std::rand() % 1000 > 900) {
                std::rand();
                std::rand();
            }
            int pockets = std::rand() % 10;
            for (int i = 0; i < pockets; i++) {
                int y0 = std::rand() % 46, px = std::rand() % 12, pz = std::rand() % 12;
                for (int y = y0; y <= y0 + 1; y++)
                    for (int x = px; x <= px + 2; x++)
                        for (int z = pz; z <= pz + 2; z++)
                            if (c->blocks[x][y][z] != gen::air && std::rand() % 1000 > 450) expect[x * 1536 + y * 16 + z] = 1;
            }
            for (int lx = 0; lx < 16; lx++)
                for (int y = 0; y < 96; y++)
                    for (int lz = 0; lz < 16; lz++) {
                        bool q = c->blocks[lx][y][lz] == gen::quartzOre;
                        ASSERT_EQ(q, expect[lx * 1536 + y * 16 + lz] == 1) << cx << "," << cz << " " << lx << "," << y << "," << lz;
                        quartz += q;
                        onBedrockRow += q && y == 0;
                    }
        }
    EXPECT_GT(quartz, 100);
    EXPECT_GT(onBedrockRow, 0);  // pockets take Bedrock as well
}

}  // namespace
