/*
 * Checks the large and small plants of terrain generation and the growth of a sapling, mostly by
 * knowing the random draws in advance. A typical test searches for a seed whose first draws lead
 * to the wanted case, builds a hand-made chunk, seeds again and calls the generator. The draws
 * replayed here must keep the generator's order, as one more or one less shifts those after it.
 * The biome map, the loaded chunks and the rand state are shared globals, so set-up comes before
 * the final seeding.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "worldgen/gGenBlocks.h"
#include "worldgen_fixture.h"

using namespace worldgen_test;

namespace {

constexpr int kGround = 60;

// Flat land: stone below, `top` at row 60, air above; one biome everywhere.
Chunk* flatChunk(uint8_t biome, uint8_t top) {
    // Set-up calls srand(1) itself, so a caller must seed after this function, not before it, for
    // its own draws to count.
    setUpWorld(1, 0, 0, 1);
    Chunk* c = world.chunks[0][0];
    fillWith(c, gen::air);
    for (int lx = 0; lx < 16; lx++)
        for (int lz = 0; lz < 16; lz++) {
            for (int y = 0; y < kGround; y++) c->blocks[lx][y][lz] = gen::stone;
            c->blocks[lx][kGround][lz] = top;
        }
    std::memset(bmap, biome, sizeof bmap);
    return c;
}

std::vector<uint8_t> blocksOf(const Chunk* c) {
    return std::vector<uint8_t>(&c->blocks[0][0][0], &c->blocks[0][0][0] + sizeof c->blocks);
}

// First seed from `from` whose first draws satisfy `want` (which draws the
// way makeLargeFlora does).
template <class F>
unsigned findSeed(F want, unsigned from = 1) {
    // There is no upper limit, so `want` has to be satisfiable. On return rand has already moved
    // past the tested draws and the caller must seed again with the result; variables captured by
    // `want` hold the values of the seed that was found.
    for (unsigned s = from;; s++) {
        std::srand(s);
        if (want()) return s;
    }
}

int r() { return std::rand() % 1000; }

TEST(Flora, NoLargePlantOnPlainsBeachOrOcean) {
    for (uint8_t b : {plains, beach, ocean}) {
        for (unsigned seed = 1; seed <= 30; seed++) {
            Chunk* c = flatChunk(b, b == plains ? gen::grassyDirt : gen::sand);
            auto before = blocksOf(c);
            std::srand(seed);
            makeLargeFlora(0, 0, 0, 0);
            ASSERT_EQ(blocksOf(c), before) << int(b) << " seed " << seed;
        }
    }
}

TEST(Flora, CactusHeightFromItsDraw) {
    struct Case {
        int vLo, vHi, height;  // cactus blocks above the sand
    } cases[] = {{0, 199, 1}, {200, 300, 3}, {301, 999, 2}};
    for (const Case& k : cases) {
        int a = 0, b = 0;
        // Follows the draws of a desert plant: the first must be at most 800, two give the
        // position, the next must be at most 300, and the last picks the height. A last draw of
        // 250 gives three blocks, rows 61 to 63, in column (a + 2, b + 2).
        unsigned seed = findSeed([&] {
            if (r() > 800) return false;
            a = std::rand() % 12;
            b = std::rand() % 12;
            if (r() > 300) return false;
            int v = r();
            return v >= k.vLo && v <= k.vHi;
        });
        Chunk* c = flatChunk(desert, gen::sand);
        std::srand(seed);
        makeLargeFlora(0, 0, 0, 0);
        for (int y = kGround + 1; y < 96; y++)
            ASSERT_EQ(c->blocks[a + 2][y][b + 2], y <= kGround + k.height ? gen::cactus : gen::air) << k.height << " y " << y;
    }
}

TEST(Flora, HillTreeSparesExistingBlocksAndTrunkPassesItsLeaves) {
    int a = 0, b = 0, top = 0;
    uint8_t leaf = 0;
    // After the position, a draw below 201 picks this tree, then one draw picks the leaf kind and
    // one the height. A height draw of 400 gives top 65: trunk in rows 61 to 64, crown in rows 63
    // to 65.
    unsigned seed = findSeed([&] {
        if (r() > 800) return false;
        a = std::rand() % 12;
        b = std::rand() % 12;
        if (r() >= 201) return false;
        leaf = r() < 851 ? gen::leaves2 : gen::appleLeaves;
        top = kGround + (r() < 501 ? 5 : 4);
        return true;
    });
    Chunk* c = flatChunk(hills, gen::grassyDirt);
    // A block inside the crown; the trunk's top two cells are in the crown
    // and were its own leaves first.
    c->blocks[a + 1][top][b + 1] = gen::stone;
    std::srand(seed);
    makeLargeFlora(0, 0, 0, 0);
    EXPECT_EQ(c->blocks[a + 1][top][b + 1], gen::stone);
    for (int y = kGround + 1; y <= top - 1; y++) EXPECT_EQ(c->blocks[a + 2][y][b + 2], gen::wood) << y;
    int leaves = 0;
    for (int x = a + 1; x <= a + 3; x++)
        for (int y = top - 2; y <= top; y++)
            for (int z = b + 1; z <= b + 3; z++) leaves += c->blocks[x][y][z] == leaf;
    // 27 cells, minus the stone, minus the trunk cells inside the box.
    EXPECT_EQ(leaves, 27 - 1 - 2);
    EXPECT_EQ(c->blocks[a + 2][top + 1][b + 2], gen::air);
}

TEST(Flora, LargeTreeCornersTrimmedByTheirDraws) {
    int a = 0, b = 0, top = 0;
    bool cut[8];
    // Here the height comes straight after the position: a draw of 250 gives top 68. Eight draws
    // follow, one per crown corner, and a draw above 250 removes that corner. Seeds that cut none
    // or all eight are turned down, so both outcomes are checked on one tree.
    unsigned seed = findSeed([&] {
        if (r() > 800) return false;
        a = std::rand() % 12;
        b = std::rand() % 12;
        int v = r();
        top = kGround + 1 + (v < 200 ? 5 : (v <= 300 ? 7 : 6));
        int n = 0;
        for (bool& k : cut) n += k = r() > 250;
        return n > 0 && n < 8;
    });
    Chunk* c = flatChunk(hills, gen::stone);  // not Grassy Dirt: the large tree
    std::srand(seed);
    makeLargeFlora(0, 0, 0, 0);
    // Listed in the order of the eight draws: the crown's lowest layer, then its top one, with z
    // changing fastest. Reordering the rows would pair a corner with another corner's draw.
    const int corners[8][3] = {{a, top - 3, b}, {a, top - 3, b + 4}, {a + 4, top - 3, b}, {a + 4, top - 3, b + 4},
                               {a, top, b},     {a, top, b + 4},     {a + 4, top, b},     {a + 4, top, b + 4}};
    for (int i = 0; i < 8; i++)
        EXPECT_EQ(c->blocks[corners[i][0]][corners[i][1]][corners[i][2]], cut[i] ? gen::air : gen::leaves) << i;
    EXPECT_EQ(c->blocks[a + 2][top][b + 2], gen::leaves);
    EXPECT_EQ(c->blocks[a + 2][top - 1][b + 2], gen::wood);
    EXPECT_EQ(c->blocks[a + 2][kGround + 1][b + 2], gen::wood);
}

TEST(Flora, TreeCrownAboveTheTopRowIsCutOff) {
    // Ground at row 91: the crown of a large hill tree would reach row 99.
    unsigned seed = findSeed([&] { return r() <= 800; });
    setUpWorld(1, 0, 0, 1);
    Chunk* c = world.chunks[0][0];
    fillWith(c, gen::stone);
    for (int lx = 0; lx < 16; lx++)
        for (int lz = 0; lz < 16; lz++)
            for (int y = 92; y < 96; y++) c->blocks[lx][y][lz] = gen::air;
    std::memset(bmap, hills, sizeof bmap);
    std::srand(seed);
    makeLargeFlora(0, 0, 0, 0);  // must stay inside the arrays (sanitizers)
    // Row 92 is the first above the ground. One trunk block there shows that a tree was grown at
    // all; a run that placed nothing would otherwise pass.
    int wood = 0;
    for (int lx = 0; lx < 16; lx++)
        for (int lz = 0; lz < 16; lz++) wood += c->blocks[lx][92][lz] == gen::wood;
    EXPECT_EQ(wood, 1);
}

TEST(Flora, SmallPlantsStopAtTheFirstBeachOrOcean) {
    // Three attempts on plains; then the same with the first attempt's
    // column turned to beach.
    for (bool beachFirst : {false, true}) {
        Chunk* c = flatChunk(plains, gen::grassyDirt);
        std::srand(42);
        int lx = std::rand() % 16, lz = std::rand() % 16;
        if (beachFirst) bmap[lx * 16 + lz] = beach;
        std::srand(42);
        makeSmallFlora(0, 0, 0, 0);
        int plants = 0;
        for (int x = 0; x < 16; x++)
            for (int z = 0; z < 16; z++) {
                uint8_t p = c->blocks[x][kGround + 1][z];
                if (p == gen::air) continue;
                plants++;
                EXPECT_TRUE(p == gen::grass || p == gen::rose || p == gen::dandelion);
            }
        // Only one column was turned to beach, so a count of zero shows that meeting it ends the
        // whole run instead of skipping a single attempt.
        if (beachFirst)
            EXPECT_EQ(plants, 0);
        else
            EXPECT_GE(plants, 1);
    }
}

TEST(Flora, SmallPlantKindsByBiomeAndGround) {
    struct Case {
        uint8_t biome, ground;
        std::vector<uint8_t> kinds;  // empty: nothing may grow
    } cases[] = {
        {darkGrass, gen::darkGrassyDirt, {gen::mushroom}},
        {lightGrass, gen::lightGrassyDirt, {gen::grass}},
        {hills, gen::grassyDirt, {gen::rose, gen::dandelion, gen::grass}},
        {desert, gen::sand, {}},
        {darkGrass, gen::grassyDirt, {}},  // wrong ground
    };
    for (const Case& k : cases) {
        int plants = 0;
        for (unsigned seed = 1; seed <= 60; seed++) {
            Chunk* c = flatChunk(k.biome, k.ground);
            std::srand(seed);
            makeSmallFlora(0, 0, 0, 0);
            for (int x = 0; x < 16; x++)
                for (int z = 0; z < 16; z++) {
                    uint8_t p = c->blocks[x][kGround + 1][z];
                    if (p == gen::air) continue;
                    plants++;
                    // With an empty list this stays false, so the first plant fails the test. With
                    // kinds listed, the 60 seeds together must grow some plant, but not
                    // necessarily each kind.
                    bool known = false;
                    for (uint8_t q : k.kinds) known |= p == q;
                    ASSERT_TRUE(known) << int(k.biome) << " grew " << int(p);
                }
        }
        EXPECT_EQ(plants > 0, !k.kinds.empty()) << int(k.biome);
    }
}

}  // namespace

namespace {

TEST(Flora, SaplingGrowsLeavesIntoAirAcrossChunkBorders) {
    // A sapling at the corner of a chunk in a loaded 3 x 3 square: its crown
    // reaches into three neighbours.
    setUpWorld(1, 100, 100, 3);
    for (int gx = 0; gx < 3; gx++)
        for (int gz = 0; gz < 3; gz++) {
            Chunk* c = world.chunks[gx][gz];
            c->cx = 100 + gx;
            c->cz = 100 + gz;
            fillWith(c, gen::air);
            for (int x = 0; x < 16; x++)
                for (int z = 0; z < 16; z++) c->blocks[x][kGround][z] = gen::grassyDirt;
        }
    // Local cell 15 of chunk 101 is world column 1631 on both axes. The crown spans 1629 to 1633,
    // and chunk 102 starts at 1632.
    const int x = 16 * 101 + 15, y = kGround + 1, z = 16 * 101 + 15;
    struct Case {
        int kind;
        unsigned seed;
    } cases[] = {{1, 1}, {1, 2}, {1, 15}, {2, 1}};  // tops y + 6, y + 7, y + 5
    for (const Case& k : cases) {
        for (int xx = x - 2; xx <= x + 2; xx++)
            for (int yy = y; yy < 96; yy++)
                for (int zz = z - 2; zz <= z + 2; zz++) fastSetBlockW(xx, yy, zz, gen::air);
        fastSetBlockW(x, y, z, 9);                     // the sapling
        // Row y + 4 is in the crown at each of the three heights: the lowest crown covers y + 2 to
        // y + 5, the highest y + 4 to y + 7.
        fastSetBlockW(x - 2, y + 4, z + 2, gen::stone);  // in the crown's way
        fastSetBlockW(x, y + 1, z, gen::leaves);        // the trunk takes it
        std::srand(k.seed);
        int v = std::rand() % 1000;
        int top = v >= 200 && v <= 300 ? y + 7 : (v < 200 ? y + 5 : y + 6);
        // growTree has to see the same first draw that gave `top`, so the seed is set again after
        // the peek.
        std::srand(k.seed);
        growTree(x, y, z, k.kind);
        EXPECT_EQ(getBlockW(x, y, z), gen::wood);
        if (k.kind != 1) {
            EXPECT_EQ(getBlockW(x, y + 1, z), gen::leaves);
            EXPECT_EQ(getBlockW(x, y + 2, z), gen::air);
            continue;
        }
        for (int yy = y + 1; yy <= top - 1; yy++) EXPECT_EQ(getBlockW(x, yy, z), gen::wood) << yy;
        for (int xx = x - 2; xx <= x + 2; xx++)
            for (int yy = top - 3; yy <= top; yy++)
                for (int zz = z - 2; zz <= z + 2; zz++) {
                    // The later rule wins: leaves unless the stone was there, and wood along the
                    // trunk. No corner is trimmed here, unlike the large tree of makeLargeFlora.
                    uint8_t want = gen::leaves;
                    if (xx == x - 2 && yy == y + 4 && zz == z + 2) want = gen::stone;
                    if (xx == x && zz == z && yy < top) want = gen::wood;
                    ASSERT_EQ(getBlockW(xx, yy, zz), want) << k.seed << " " << xx - x << "," << yy - y << "," << zz - z;
                }
        EXPECT_EQ(getBlockW(x, top + 1, z), gen::air);
        EXPECT_EQ(getBlockW(x + 3, top, z), gen::air);
    }
}

}  // namespace
