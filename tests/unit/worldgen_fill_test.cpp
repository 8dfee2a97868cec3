/*
 * Generates chunks into the shared world grid and checks their blocks and header fields: the same
 * bytes in whatever order chunks are made, the same result from the fast and the literal path, and
 * the right sea water, settled sand and lava. Each test first calls setUpWorld, then generates
 * into grid cells and reads the chunk or the global height and biome maps left behind. The
 * dimension, the literal-path switch and the random sequence are globals shared between tests, so
 * a test that changes the dimension or the switch puts it back at the end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

#include "worldgen/gGenBlocks.h"
#include "worldgen_fixture.h"

using namespace worldgen_test;

namespace {

// Flattens the cells and nine header fields into one vector, so that a single comparison covers
// both. Light, skyLightDone and genTick are left out; genTick follows the clock, so it may differ
// between two runs that build the same chunk.
std::vector<uint8_t> bytesOf(const Chunk* c) {
    std::vector<uint8_t> v(reinterpret_cast<const uint8_t*>(c->blocks),
                           reinterpret_cast<const uint8_t*>(c->blocks) + sizeof c->blocks);
    const int32_t header[] = {c->skyPassesLeft, c->skySpreadPending, c->lavaLightPending, c->netherLightPending,
                              c->top,           c->bottom,           c->modified,         c->cx,
                              c->cz};
    // The 9 must match the number of entries in header: a smaller number would silently drop
    // fields from the comparison, a larger one would read past the array.
    v.insert(v.end(), reinterpret_cast<const uint8_t*>(header), reinterpret_cast<const uint8_t*>(header + 9));
    return v;
}

// Every chunk of a 5 x 5 square, in a shuffled order.
std::vector<std::pair<int, int>> shuffledSquare(int x0, int z0, unsigned shuffleSeed) {
    std::vector<std::pair<int, int>> order;
    for (int i = 0; i < 5; i++)
        for (int j = 0; j < 5; j++) order.push_back({x0 + i, z0 + j});
    // The shuffle has its own engine, so it neither draws from nor disturbs the std::rand sequence
    // that the tests control.
    std::shuffle(order.begin(), order.end(), std::minstd_rand(shuffleSeed));
    return order;
}

TEST(FillChunk, SameChunkSameBytesWhateverTheOrder) {
    for (int dimension : {0, 1}) {
        setUpWorld(12345, 1000, 1000, 5);
        std::srand(12345);
        generateStructMap();
        player.dimension = dimension;
        clearTerrainCache();
        std::vector<std::vector<uint8_t>> first(25);
        // Results are stored by position, not by order of generation: chunk (1003, 1001) goes to 3
        // * 5 + 1 = 16.
        for (auto [cx, cz] : shuffledSquare(1000, 1000, 1)) first[(cx - 1000) * 5 + cz - 1000] = bytesOf(generate(cx, cz));
        // Again after the others, in another order, with the random
        // sequence disturbed in between.
        for (unsigned round = 2; round <= 3; round++) {
            std::srand(round);
            for (auto [cx, cz] : shuffledSquare(1000, 1000, round)) {
                // One extra draw before each chunk: terrain that depended on where the shared
                // sequence stood would now come out different.
                std::rand();
                ASSERT_EQ(bytesOf(generate(cx, cz)), first[(cx - 1000) * 5 + cz - 1000])
                    << "dimension " << dimension << " chunk " << cx << "," << cz;
            }
        }
        // Another seed gives another world.
        std::srand(54321);
        initPerlin();
        // Entry 12 is the centre chunk (1002, 1002), as 2 * 5 + 2 = 12.
        EXPECT_NE(bytesOf(generate(1002, 1002)), first[12]);
        player.dimension = 0;
    }
}

TEST(FillChunk, FastPathsGiveTheLiteralTerrain) {
    for (unsigned seed : {12345u, 2u}) {
        setUpWorld(seed, 700, 900, 6);
        std::srand(seed);
        generateStructMap();
        clearTerrainCache();
        std::vector<std::vector<uint8_t>> fast;
        for (int gx = 0; gx < 6; gx++)
            for (int gz = 0; gz < 6; gz++) {
                fast.push_back(bytesOf(generate(700 + gx, 900 + gz)));
                // Copies are taken first because the literal call fills the same global maps
                // again.
                std::vector<uint8_t> b2(bmap2, bmap2 + 1024), h2(hmap2, hmap2 + 1024);
                getHeightAndBiomeMapLiteral(700 + gx, 900 + gz);
                ASSERT_EQ(std::vector<uint8_t>(bmap2, bmap2 + 1024), b2);
                ASSERT_EQ(std::vector<uint8_t>(hmap2, hmap2 + 1024), h2);
            }
        terrainLiteralPath = true;
        // The same loop order as the first pass, so chunk (gx, gz) is found at gx * 6 + gz.
        for (int gx = 0; gx < 6; gx++)
            for (int gz = 0; gz < 6; gz++)
                EXPECT_EQ(bytesOf(generate(700 + gx, 900 + gz)), fast[gx * 6 + gz]) << seed << " " << gx << "," << gz;
        terrainLiteralPath = false;
    }
}

TEST(FillChunk, HeaderHeightRangeAndTick) {
    setUpWorld(12345, 1000, 1000, 2);
    setFakeTicks(98765);
    Chunk* c = world.chunks[1][1];
    // Both flags start at 1, so the zeros expected below can only come from generate resetting
    // them.
    c->modified = 1;
    c->skyLightDone = 1;
    generate(1001, 1001);
    EXPECT_EQ(c->cx, 1001);
    EXPECT_EQ(c->cz, 1001);
    EXPECT_EQ(c->modified, 0);
    EXPECT_EQ(c->skyLightDone, 0);
    EXPECT_EQ(c->skyPassesLeft, 14);
    EXPECT_EQ(c->genTick, 98765u);
    // Row 0 is not scanned. The expected bottom is one row below the lowest row with a transparent
    // block: if that row is 5, bottom is 4; with none found, -1 - 1 is clamped to 0.
    int top = 0, lowest = -1;
    for (int y = 1; y < 96; y++)
        for (int lx = 0; lx < 16; lx++)
            for (int lz = 0; lz < 16; lz++) {
                uint8_t b = c->blocks[lx][y][lz];
                if (b) top = y;
                if (lowest < 0 && blockProp[b].transparent) lowest = y;
            }
    EXPECT_EQ(c->top, top);
    EXPECT_EQ(c->bottom, std::max(lowest - 1, 0));
}

TEST(FillChunk, SeaWaterUnderTheSurface) {
    setUpWorld(2, 0, 0, 1);  // seed 2 has sea
    // Find an ocean chunk.
    int cx = -1, cz = -1;
    // Samples the middle of every 16th chunk; the cx < 0 condition ends the outer loop once the
    // inner one has broken out.
    for (int x = 8; x < 2048 && cx < 0; x += 16)
        for (int z = 8; z < 2048; z += 16)
            if (getBiome(16 * x + 8, 16 * z + 8) == ocean) {
                cx = x;
                cz = z;
                break;
            }
    ASSERT_GE(cx, 0);
    // The world is a single grid cell, so its origin has to move to the found chunk before
    // generating there.
    world.originX = cx;
    world.originZ = cz;
    Chunk* c = generate(cx, cz);
    int wet = 0;
    for (int lx = 0; lx < 16; lx++)
        for (int lz = 0; lz < 16; lz++) {
            // hmap still holds the heights of the chunk just generated. With a ground height of
            // 40, rows 41 to 47 must be deep water, row 48 water and row 49 air.
            int h = hmap[lx * 16 + lz];
            if (h >= 48) continue;
            wet++;
            EXPECT_EQ(c->blocks[lx][49][lz], gen::air);
            EXPECT_EQ(c->blocks[lx][48][lz], gen::water);
            for (int y = h + 1; y < 48; y++) ASSERT_EQ(c->blocks[lx][y][lz], gen::deepWater) << lx << "," << lz << " y " << y;
        }
    EXPECT_GT(wet, 200);
}

struct SettleCase {
    const char* name;
    std::vector<std::pair<int, uint8_t>> before;  // (y, block); all else air
    std::vector<std::pair<int, uint8_t>> after;
};

TEST(FillChunk, LooseBlocksSettle) {
    // Row 2 is the lowest support that counts: sand over stone at row 2 lands on row 3, while sand
    // with stone only at row 1 stays at row 50.
    const SettleCase cases[] = {
        {"stack drops onto stone",
         {{5, gen::stone}, {30, gen::sand}, {31, gen::sand}, {32, gen::gravel}},
         {{5, gen::stone}, {6, gen::sand}, {7, gen::sand}, {8, gen::gravel}}},
        {"rests on water", {{20, gen::water}, {40, gen::sand}}, {{20, gen::water}, {21, gen::sand}}},
        {"nothing down to row 2: stays", {{1, gen::stone}, {50, gen::sand}}, {{1, gen::stone}, {50, gen::sand}}},
        {"a block that does not fall stays", {{3, gen::stone}, {60, gen::dirt}}, {{3, gen::stone}, {60, gen::dirt}}},
        {"sand under a hanging stone falls alone",
         {{2, gen::stone}, {40, gen::stone}, {39, gen::sand}},
         {{2, gen::stone}, {3, gen::sand}, {40, gen::stone}}},
    };
    for (bool literal : {false, true}) {
        setUpWorld(1, 0, 0, 1);
        terrainLiteralPath = literal;
        Chunk* c = world.chunks[0][0];
        for (int i = 0; i < 256; i++) {
            // The five cases take turns over the 256 columns, so neighbouring columns hold
            // different cases and a mix-up between columns shows. Column 17, for example, is lx 1,
            // lz 1 with case 2.
            const SettleCase& k = cases[i % 5];
            for (int y = 0; y < 96; y++) c->blocks[i / 16][y][i % 16] = gen::air;
            for (auto [y, b] : k.before) c->blocks[i / 16][y][i % 16] = b;
        }
        settleLooseBlocks(0, 0);
        for (int i = 0; i < 256; i++) {
            const SettleCase& k = cases[i % 5];
            uint8_t want[96] = {};
            for (auto [y, b] : k.after) want[y] = b;
            for (int y = 0; y < 96; y++)
                ASSERT_EQ(c->blocks[i / 16][y][i % 16], want[y]) << k.name << " y " << y << " literal " << literal;
        }
        terrainLiteralPath = false;
    }
}

TEST(FillChunk, LavaPatchesOnTheNoise) {
    // Low caves under a patch are rare; this square holds one (chunk
    // 1023, 1028 of seed 12345).
    setUpWorld(12345, 1020, 1025, 4);
    int hot = 0, flooded = 0;
    for (int gx = 0; gx < 4; gx++)
        for (int gz = 0; gz < 4; gz++) {
            int cx = 1020 + gx, cz = 1025 + gz;
            Chunk* c = generate(cx, cz);
            for (int zb = 0; zb < 16; zb += 4)
                for (int xb = 0; xb < 16; xb += 4) {
                    // One sample decides a whole 4 x 4 patch, taken at its low corner plus half a
                    // block: chunk 1020 with xb 4 gives 16324.5 / 40 = 408.1125.
                    float n = static_cast<float>(
                        PerlinNoise2D((16 * cx + xb + 0.5f) / 40, (16 * cz + zb + 0.5f) / 40, 2, 1, 1));
                    for (int lx = xb; lx < xb + 4; lx++)
                        for (int lz = zb; lz < zb + 4; lz++) {
                            ASSERT_EQ(c->blocks[lx][11][lz] == gen::lava, n > 0.175f) << cx << "," << cz;
                            // Flowing lava at row 10 marks a column where the patch has run into a
                            // cave; no air may then remain from row 1 up to row 10.
                            if (n > 0.175f && c->blocks[lx][10][lz] == gen::flowingLava) {
                                flooded++;
                                for (int y = 1; y <= 10; y++) ASSERT_NE(c->blocks[lx][y][lz], gen::air);
                            }
                        }
                    hot += n > 0.175f;
                }
        }
    // Without a hot patch and a flooded column the checks above would pass having tested little,
    // so both must occur. hot counts patches, flooded counts columns.
    EXPECT_GT(hot, 0);
    EXPECT_GT(flooded, 0);
}

}  // namespace
