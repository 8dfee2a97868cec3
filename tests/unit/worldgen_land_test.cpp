/*
 * Checks biomes, column heights, smoothing and land filling by working out the expected result a
 * second time, from the noise, from hand-made maps or from a replay of the random draws. Biomes
 * and heights reach the column fill through bmap and hmap, and pockets then replace some of the
 * filled blocks. Both maps describe one chunk at a time, so a test reads them before it makes the
 * next chunk. Counters in several tests show that the rarer branches were really reached.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <set>
#include <vector>

#include "worldgen/gGenBlocks.h"
#include "worldgen_fixture.h"

using namespace worldgen_test;

namespace {

float nz(float x, float y) { return static_cast<float>(PerlinNoise2D(x, y, 2, 1, 1)); }

// The biome decision written out from the noise values, as the rules read.
struct BiomeProbe {
    float n1, n2, n3, n4, n5;
};

// Keep these sums in float and in this order. A folded form, such as a single 3000 in n5, may
// round differently and tip a column that lies near a threshold.
BiomeProbe probe(int x, int z) {
    float fx = x + 0.1f, fz = z + 0.1f;
    return {nz(fx * 0.0001f, fz * 0.0001f), nz(fx * 0.0006f, fz * 0.0009f),
            nz((fx - 1000) * 0.003f, (fz + 1000) * 0.002f), nz((fx + 1000) * 0.004f, (fz - 1000) * 0.001f),
            nz((fx + 1000 + 2000) * 0.004f, (fz - 1000 + 2000) * 0.004f)};
}

TEST(Biomes, ThresholdsDecideAtChosenColumns) {
    setUpWorld(2, 0, 0);  // a world with sea (12345 has none)
    std::set<int> seen;
    int nearBeach = 0;
    for (int x = 0; x < 32768; x += 97) {
        for (int z = 0; z < 32768; z += 389) {
            // The first rule that holds decides: n1 for the sea, then n2 with n3 for light grass
            // or desert, then n4 for dark grass, and n5 splits the rest into hills and plains. An
            // n1 of -0.4605 lies between the two sea limits and gives beach, whatever the other
            // values are.
            BiomeProbe q = probe(x, z);
            uint8_t b = getBiome(x, z);
            seen.insert(b);
            if (q.n1 <= -0.46f) {
                ASSERT_EQ(b, q.n1 <= -0.461f ? ocean : beach) << x << "," << z;
                if (q.n1 > -0.461f) nearBeach++;
            } else if (q.n2 < -0.075f) {
                ASSERT_EQ(b, q.n3 >= -0.05f ? lightGrass : desert) << x << "," << z;
            } else if (q.n4 < -0.25f) {
                ASSERT_EQ(b, darkGrass) << x << "," << z;
            } else {
                ASSERT_EQ(b, q.n5 > 0 ? hills : plains) << x << "," << z;
            }
        }
    }
    EXPECT_EQ(seen.size(), 7u);  // every biome occurs
    EXPECT_GT(nearBeach, 0);     // and the thin beach band was hit
}

TEST(Heights, FormulasAtChosenColumns) {
    setUpWorld(12345, 0, 0);
    int plainsDipRaised = 0, hillsRaised = 0, darkDip = 0;
    for (int x = 0; x < 20000; x += 37) {
        for (int z = 0; z < 3000; z += 53) {
            float gx = x + 0.1f, gz = z + 0.1f;
            float n = nz(gx / 80, gz / 80);
            // The biome is passed in, so each formula is checked at a column whatever biome really
            // lies there. The casts drop the fraction: n = 0.5 gives 3 * 1.5 = 4.5, so desert is
            // 49 + 4 = 53.
            EXPECT_EQ(getColumnHeight(x, z, ocean), 40);
            EXPECT_EQ(getColumnHeight(x, z, beach), 49);
            EXPECT_EQ(getColumnHeight(x, z, desert), static_cast<int>(3 * (n + 1)) + 49);
            EXPECT_EQ(getColumnHeight(x, z, lightGrass), static_cast<int>(2 * (n + 1)) + 48);

            int h = static_cast<int>(2 * (n + 1)) + 48;
            // Hollows in the plains: where d exceeds 4.3 its whole part is taken off, and a result
            // of 45 or less becomes 46. From h = 49 and d = 4.5 comes 45, which is raised to 46.
            float d = 3 * nz(gx / 60, gz / 60) + 3;
            if (d > 4.3f) {
                h -= static_cast<int>(d);
                if (h <= 45) {
                    h = 46;
                    plainsDipRaised++;
                }
            }
            ASSERT_EQ(getColumnHeight(x, z, plains), h) << x << "," << z;

            float dd = 3 * nz(gx / 10, gz / 10) + 3;
            int hd = dd > 4.0f ? 46 : 48;
            darkDip += hd == 46;
            ASSERT_EQ(getColumnHeight(x, z, darkGrass), hd) << x << "," << z;

            float m = nz((x + 1000.1f) / 150, (z + 1000.1f) / 120);
            // The extra height joins the sum before the fraction is dropped. With n = 0 and m =
            // 0.5 it is 0.25 * 38 = 9.5, so 12.5 is cut to 12 and the column is 60.
            float extra = m < 0.25f ? 0 : (m - 0.25f <= 0.45f ? (m - 0.25f) * 38 : 15.2f);
            hillsRaised += m >= 0.25f;
            ASSERT_EQ(getColumnHeight(x, z, hills), static_cast<int>(3 * (n + 1) + extra) + 48) << x << "," << z;
        }
    }
    EXPECT_GT(plainsDipRaised, 0);
    EXPECT_GT(hillsRaised, 0);
    EXPECT_GT(darkDip, 0);
}

struct SmoothCase {
    const char* name;
    int ix, iz, value;  // one raised cell on a flat 50
    std::vector<std::array<int, 3>> expect;  // every cell that ends other than 50
};

TEST(Heights, SmoothingOfHandMadeMaps) {
    const SmoothCase cases[] = {
        {"spike in the middle", 16, 16, 56, {{16, 16, 52}, {15, 16, 51}, {17, 16, 51}, {16, 15, 51}, {16, 17, 51}}},
        // The first pass skips row 31, so an edge spike comes out lopsided.
        {"spike on the last row", 5, 31, 56, {{5, 31, 52}, {4, 31, 51}, {5, 30, 51}}},
        {"step of one stays", 9, 9, 51, {{9, 9, 51}}},
    };
    for (const SmoothCase& k : cases) {
        uint8_t m[32 * 32];
        std::memset(m, 50, sizeof m);
        m[k.ix * 32 + k.iz] = static_cast<uint8_t>(k.value);
        smoothHeightMap(m);
        uint8_t want[32 * 32];
        std::memset(want, 50, sizeof want);
        for (const auto& e : k.expect) want[e[0] * 32 + e[1]] = static_cast<uint8_t>(e[2]);
        for (int i = 0; i < 32 * 32; i++) ASSERT_EQ(m[i], want[i]) << k.name << " at " << i / 32 << "," << i % 32;
    }
}

TEST(Heights, SmoothingFastPathMatchesTheCellByCellPasses) {
    std::srand(31337);
    for (int round = 0; round < 300; round++) {
        uint8_t a[32 * 32], b[32 * 32];
        // Small ranges like real terrain, and the full byte range.
        int range = round % 3 == 0 ? 256 : 4 + round % 40;
        // A range of 256 runs past 255 and wraps in the byte, 40 + 220 becoming 4, so those rounds
        // can give any byte value. The other rounds stay between 40 and 82.
        for (int i = 0; i < 32 * 32; i++) a[i] = b[i] = static_cast<uint8_t>(40 + std::rand() % range);
        smoothHeightMap(a);
        smoothHeightMapLiteral(b);
        ASSERT_EQ(0, std::memcmp(a, b, sizeof a)) << round;
    }
}

// A column filled from a hand-made map entry.
struct ColumnCase {
    uint8_t biome;
    int h;
    uint8_t top, under;
};

TEST(LandFill, ColumnsFromHandMadeMap) {
    setUpWorld(1, 0, 0);
    const ColumnCase cases[] = {
        {plains, 50, gen::grassyDirt, gen::dirt},        {hills, 60, gen::grassyDirt, gen::dirt},
        {darkGrass, 48, gen::darkGrassyDirt, gen::dirt}, {lightGrass, 49, gen::lightGrassyDirt, gen::dirt},
        {desert, 52, gen::sand, gen::sand},              {beach, 49, gen::sand, gen::sand},
        {ocean, 40, gen::dirt, gen::dirt},               {plains, 47, gen::dirt, gen::dirt},
        {darkGrass, 46, gen::dirt, gen::dirt},           {lightGrass, 47, gen::dirt, gen::dirt},
        {desert, 47, gen::sand, gen::sand},
    };
    const int n = sizeof cases / sizeof cases[0];
    // The eleven cases repeat over the 256 columns. Plains at 50 means bedrock at 0, stone from 1
    // to 46, dirt from 47 to 49, grassy dirt at 50 and air above. In these cases the grass biomes
    // have their own top block from 48 up and bare dirt below that.
    for (int i = 0; i < 256; i++) {
        bmap[i] = cases[i % n].biome;
        hmap[i] = static_cast<uint8_t>(cases[i % n].h);
    }
    fillLandColumns(0, 0);
    Chunk* c = world.chunks[0][0];
    for (int i = 0; i < 256; i++) {
        const ColumnCase& k = cases[i % n];
        int lx = i / 16, lz = i % 16;
        EXPECT_EQ(c->blocks[lx][0][lz], gen::bedrock);
        for (int y = 1; y <= k.h - 4; y++) ASSERT_EQ(c->blocks[lx][y][lz], gen::stone) << i << " y " << y;
        for (int y = k.h - 3; y < k.h; y++) ASSERT_EQ(c->blocks[lx][y][lz], k.under) << i << " y " << y;
        ASSERT_EQ(c->blocks[lx][k.h][lz], k.top) << i;
        for (int y = k.h + 1; y < 96; y++) ASSERT_EQ(c->blocks[lx][y][lz], gen::air) << i << " y " << y;
    }
}

bool isPocketBlock(uint8_t b) {
    return b == gen::gravel || b == gen::ironOre || b == gen::coalOre || b == gen::goldOre || b == gen::diamondOre;
}

TEST(LandFill, BedrockStonePocketsOnGeneratedLand) {
    setUpWorld(12345, 1020, 1020, 4);
    int bedrockReplaced = 0, pocketCells = 0;
    for (int gx = 0; gx < 4; gx++) {
        for (int gz = 0; gz < 4; gz++) {
            makeLand(1020 + gx, 1020 + gz, gx, gz);
            Chunk* c = world.chunks[gx][gz];
            for (int lx = 0; lx < 16; lx++) {
                for (int lz = 0; lz < 16; lz++) {
                    // hmap still describes the chunk that makeLand has just built, so it has to be
                    // read before the next call.
                    int h = hmap[lx * 16 + lz];
                    uint8_t b0 = c->blocks[lx][0][lz];
                    ASSERT_TRUE(b0 == gen::bedrock || isPocketBlock(b0));
                    bedrockReplaced += b0 != gen::bedrock;
                    for (int y = h - 3; y < 96; y++) ASSERT_NE(c->blocks[lx][y][lz], gen::stone) << h << " y " << y;
                    for (int y = 1; y < 96; y++) pocketCells += isPocketBlock(c->blocks[lx][y][lz]);
                }
            }
        }
    }
    EXPECT_GT(bedrockReplaced, 0);  // pockets that start at y = 0 take bedrock too
    EXPECT_GT(pocketCells, 16 * 30);
}

TEST(LandFill, PocketDrawsInOrder) {
    // makeLand draws nothing before its pockets, so their draws can be
    // replayed: a count, then y0, x0, z0 per pocket, then one draw per cell
    // for the kinds with a chance. Find a chunk whose land lies above every
    // pocket, so no cell is skipped as air.
    setUpWorld(12345, 1000, 1000, 1);
    int cx = 1000;
    for (;; cx++) {
        getHeightAndBiomeMapLiteral(cx, 1000);
        int low = 255;
        for (int i = 0; i < 256; i++) low = std::min<int>(low, hmap[i]);
        // In the pockets replayed below the highest cell is row 46: gravel starts at 44 at most
        // and is three rows tall, iron at 45 and two rows tall. Land from 48 up leaves no air
        // within their reach.
        if (low >= 48) break;
    }
    world.originX = cx;
    std::srand(777);
    makeLand(cx, 1000, 0, 0);
    Chunk* c = world.chunks[0][0];

    std::srand(777);
    int gravelCount = std::rand() % 14;
    for (int i = 0; i < gravelCount; i++) {
        // Declarators in one statement are evaluated from left to right, so the draws come as y0,
        // x0, z0. Gravel takes no draw per cell, and later kinds may replace it, so any pocket
        // block passes.
        int y0 = std::rand() % 45, x0 = std::rand() % 12, z0 = std::rand() % 12;
        for (int y = y0; y < y0 + 3; y++)
            for (int x = x0; x < x0 + 3; x++)
                for (int z = z0; z < z0 + 3; z++) ASSERT_TRUE(isPocketBlock(c->blocks[x][y][z])) << i;
    }
    int ironCount = std::rand() % 11;
    int changed = 0;
    for (int i = 0; i < ironCount; i++) {
        int y0 = std::rand() % 46, x0 = std::rand() % 12, z0 = std::rand() % 12;
        // Each of the 18 cells takes one draw, in the order y, x, z, so these loops can't be
        // swapped. Ore placed later may have replaced the iron, but gravel came earlier and must
        // be gone.
        for (int y = y0; y < y0 + 2; y++)
            for (int x = x0; x < x0 + 3; x++)
                for (int z = z0; z < z0 + 3; z++)
                    if (std::rand() % 1000 > 450) {
                        uint8_t b = c->blocks[x][y][z];
                        ASSERT_TRUE(b == gen::ironOre || b == gen::coalOre || b == gen::goldOre || b == gen::diamondOre)
                            << i;
                        changed++;
                    }
    }
    EXPECT_GT(gravelCount + changed, 0);
}

}  // namespace
