/*
 * Compares the structure map planner and the builders with independently computed results. Where
 * chance is involved, a test seeds rand(), calls the code, seeds again and replays the draws in
 * the same order, so one draw more or less shifts everything after it. Builder tests prepare a
 * chunk in world.chunks, call makeStructure and compare blocks, flags and chest records. The
 * world, the height and biome maps, the player's dimension and the chest list are shared globals,
 * so the tests set them up first.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "worldgen/gGenBlocks.h"
#include "worldgen_fixture.h"

using namespace worldgen_test;

namespace {

constexpr int kMap = 2048 * 2048;

// The plan draws through the C library's generator state directly when it
// can; map and the draws that follow must be those of the plain loop, also
// for a generator set up with a state of another kind.
TEST(StructureMap, FastDrawsGiveThePlainPlanAndLeaveTheGeneratorAsItWould) {
    setUpWorld(12345, 0, 0, 1);
    mkdir("game0", 0755);
    // Static, because initstate keeps using the caller's buffer as the generator's state after it
    // returns; aligned, because that state is accessed as 32-bit words.
    alignas(int32_t) static char small[8];  // the linear kind of state
    for (int kind = 0; kind < 2; kind++) {
        std::vector<uint8_t> map[2];
        int after[2][3];
        for (int literal = 0; literal < 2; literal++) {
            if (kind == 0)
                std::srand(777);
            else
                initstate(777, small, sizeof small);
            for (int i = 0; i < 5; i++) std::rand();  // not at the start of the sequence
            terrainLiteralPath = literal == 1;
            generateStructMap();
            terrainLiteralPath = false;
            map[literal].assign(world.structureMap, world.structureMap + kMap);
            // Three further draws show whether both paths consumed the same number; equal maps
            // alone would not reveal a generator left at another position.
            for (int& a : after[literal]) a = std::rand();
        }
        if (kind == 1) {
            // Switching to a 128-byte state takes the generator off the 8-byte buffer, so later
            // tests draw from the usual kind again.
            alignas(int32_t) static char normal[128];
            initstate(1, normal, sizeof normal);
        }
        EXPECT_TRUE(map[0] == map[1]) << "state kind " << kind;
        EXPECT_EQ(0, std::memcmp(after[0], after[1], sizeof after[0])) << "state kind " << kind;
    }
}

TEST(StructureMap, PlannedFromTheWorldSequenceAndSaved) {
    setUpWorld(12345, 0, 0, 1);
    mkdir("game0", 0755);
    std::remove("game0/structures1");
    std::srand(8642);
    generateStructMap();

    // Replay the plan: 1000 crosses, later ones on top, then one draw per
    // byte in index order.
    std::vector<uint8_t> want(kMap, 0);
    std::srand(8642);
    for (int i = 0; i < 1000; i++) {
        // x is drawn before z. With both 0 the centre lands at (5, 5), index 5 * 2048 + 5 = 10245,
        // and the arms reach from 2 to 8; with both 1999 they end at 2007, which gives the bounds
        // checked below.
        int x = std::rand() % 2000, z = std::rand() % 2000;
        want[(z + 5) * 2048 + x + 5] = 30;
        for (int k : {2, 3, 4, 6, 7, 8}) {
            want[(z + 5) * 2048 + x + k] = 32;
            want[(z + k) * 2048 + x + 5] = 31;
        }
    }
    int singles = 0;
    // The draw stands left of &&, so occupied bytes consume one too; testing want[i] first would
    // shift the rest of the sequence. Values 1996 to 1999 pass, 4 in 2000, or about 8389 of
    // 4194304 bytes.
    for (int i = 0; i < kMap; i++)
        if (std::rand() % 2000 > 1995 && want[i] == 0) {
            want[i] = 1;
            singles++;
        }
    ASSERT_EQ(0, std::memcmp(world.structureMap, want.data(), kMap));
    EXPECT_GT(singles, 7500);  // about one chunk in 500
    EXPECT_LT(singles, 9300);
    for (int cz = 0; cz < 2048; cz++)
        for (int cx = 0; cx < 2048; cx++)
            if (want[cz * 2048 + cx] >= 30) {
                ASSERT_TRUE(cx >= 2 && cx <= 2007 && cz >= 2 && cz <= 2007);
            }

    // The file is the map verbatim, and loads back.
    FILE* f = std::fopen("game0/structures1", "rb");
    ASSERT_TRUE(f);
    std::fseek(f, 0, SEEK_END);
    EXPECT_EQ(std::ftell(f), kMap);
    std::fclose(f);
    std::memset(world.structureMap, 0, kMap);
    ASSERT_EQ(loadStructuresMap(), 1);
    EXPECT_EQ(0, std::memcmp(world.structureMap, want.data(), kMap));
}

TEST(StructureMap, MissingOrShortFileFailsToLoad) {
    setUpWorld(1, 0, 0, 1);
    mkdir("game3", 0755);
    var.gameSlot = 3;
    std::remove("game3/structures1");
    EXPECT_EQ(loadStructuresMap(), 0);
    FILE* f = std::fopen("game3/structures1", "wb");
    ASSERT_TRUE(f);
    std::vector<uint8_t> half(kMap / 2, 30);
    std::fwrite(half.data(), 1, half.size(), f);
    std::fclose(f);
    EXPECT_EQ(loadStructuresMap(), 0);
    EXPECT_EQ(world.structureMap[0], 0);  // nothing half-read is kept
    var.gameSlot = 0;
}

Chunk* stoneChunk() {
    Chunk* c = world.chunks[0][0];
    fillWith(c, gen::stone);
    c->lavaLightPending = 0;
    return c;
}

// Five levels of three rows, five apart: 8 + 5k to 10 + 5k for k = 0 to 4, with beamRow picking
// the top row of each. Rows 11 and 12 are solid between the first two, except in the shaft.
bool onLevel(int y) { return (y >= 8 && y <= 10) || (y >= 13 && y <= 15) || (y >= 18 && y <= 20) || (y >= 23 && y <= 25) || (y >= 28 && y <= 30); }
bool beamRow(int y) { return y == 10 || y == 15 || y == 20 || y == 25 || y == 30; }

// Expected block of a mine piece on solid stone.
uint8_t minePiece(int kind, int x, int y, int z) {
    auto inShaft = [](int a) { return a >= 6 && a <= 9; };
    if (kind == mineCrossing) {
        bool pillar = (x == 6 || x == 9) && (z == 6 || z == 9);
        // Tested before the tunnels so that the four corner pillars stay whole where levels cross
        // the shaft. The shaft ends at 31, one row above the top level.
        if (y >= 8 && y <= 31 && inShaft(x) && inShaft(z)) return pillar ? gen::planks : gen::air;
        if (onLevel(y) && (x == 7 || x == 8 || z == 7 || z == 8)) return gen::air;
        return gen::stone;
    }
    bool alongZ = kind == mineCorridorZ;
    int across = alongZ ? x : z;
    if (!onLevel(y) || (across != 7 && across != 8)) return gen::stone;
    // The beam spans both tunnel columns at one place along the run: in a Z corridor (7, 10, 7)
    // and (8, 10, 7) are planks, while (7, 10, 8) is air.
    bool beam = beamRow(y) && (alongZ ? z == 7 : x == 7);
    return beam ? gen::planks : gen::air;
}

TEST(Structures, MinePiecesOnFiveLevels) {
    setUpWorld(1, 0, 0, 1);
    for (int kind : {mineCrossing, mineCorridorZ, mineCorridorX}) {
        Chunk* c = stoneChunk();
        makeStructure(0, 0, 0, 0, kind);
        EXPECT_EQ(c->lavaLightPending, 1);
        for (int x = 0; x < 16; x++)
            for (int y = 0; y < 96; y++)
                for (int z = 0; z < 16; z++)
                    ASSERT_EQ(c->blocks[x][y][z], minePiece(kind, x, y, z)) << kind << " " << x << "," << y << "," << z;
    }
}

TEST(Structures, CorridorContinuesTheCrossingWithoutSeam) {
    setUpWorld(1, 0, 0, 2);
    fillWith(world.chunks[0][0], gen::stone);
    fillWith(world.chunks[0][1], gen::stone);
    makeStructure(0, 0, 0, 0, mineCrossing);
    makeStructure(0, 1, 0, 1, mineCorridorZ);
    for (int y = 0; y < 96; y++)
        for (int x = 0; x < 16; x++)
            ASSERT_EQ(world.chunks[0][0]->blocks[x][y][15] == gen::air, world.chunks[0][1]->blocks[x][y][0] == gen::air)
                << x << "," << y;
}

TEST(Structures, MapByteBuildsDuringGeneration) {
    setUpWorld(12345, 1000, 1000, 1);
    // The byte has to be in place before generate() runs, since the structure is built during
    // generation. The column checked, x 6 and z 9, is one of the crossing's corner pillars.
    world.structureMap[1000 * 2048 + 1000] = mineCrossing;
    Chunk* c = generate(1000, 1000);
    for (int y = 12; y <= 31; y++) EXPECT_EQ(c->blocks[6][y][9], gen::planks) << y;
    EXPECT_EQ(c->lavaLightPending, 1);
}

// Plains, hills or desert land: stone up to row h - 1 and `top` at h.
Chunk* surfaceChunk(uint8_t biome, int h, uint8_t top) {
    // Chunk (10, 20) sits in slot [0][0], which is why callers pass 10, 20, 0, 0 to makeStructure
    // and look up chests at 16 * 10 + x and 16 * 20 + z.
    setUpWorld(1, 10, 20, 1);
    Chunk* c = world.chunks[0][0];
    fillWith(c, gen::air);
    for (int x = 0; x < 16; x++)
        for (int z = 0; z < 16; z++) {
            for (int y = 0; y < h; y++) c->blocks[x][y][z] = gen::stone;
            c->blocks[x][h][z] = top;
        }
    // fill_n rather than memset: the maps are per thread now, and GCC's
    // undefined-behaviour checker takes the address of a thread's array
    // handed to memset for a null pointer.
    std::fill_n(bmap, sizeof bmap, biome);
    // In both fills sizeof gives bytes while fill_n counts elements; the two agree only as long as
    // the map's elements are one byte wide.
    std::fill_n(hmap, sizeof hmap, static_cast<uint8_t>(h));
    return c;
}

// One digging case for the centre column at x = z = 7. The shaft is expected to be open from row
// 60 down to row 21, 33 or 41 in the three cases, just above the water or the cave.
struct WellCase {
    const char* name;
    int caveLo, caveHi;  // air cells in the centre column, 0 0 for none
    int waterAt;         // the well's water
    bool basin;          // stone under and beside the water
};

TEST(Structures, WellDigsDownToCaveOrRowTwenty) {
    const WellCase cases[] = {
        {"solid ground", 0, 0, 20, false},
        {"cave below", 30, 32, 29, true},
        {"water in the way", 40, 40, 40, true},
    };
    for (const WellCase& k : cases) {
        Chunk* c = surfaceChunk(plains, 60, gen::grassyDirt);
        // The second condition keeps the 0, 0 case from carving row 0.
        for (int y = k.caveLo; y <= k.caveHi && k.caveLo; y++) c->blocks[7][y][7] = gen::air;
        if (k.caveLo == 40) c->blocks[7][40][7] = gen::water;
        // Dirt where the basin goes, so its stone shows.
        if (k.basin) {
            c->blocks[7][k.waterAt - 1][7] = gen::dirt;
            for (auto [x, z] : {std::pair{6, 7}, {8, 7}, {7, 6}, {7, 8}}) c->blocks[x][k.waterAt][z] = gen::dirt;
        }
        makeStructure(10, 20, 0, 0, surfaceStructure);
        for (int y : {60, 61})
            for (int x = 6; x <= 8; x++)
                for (int z = 6; z <= 8; z++)
                    if (x != 7 || z != 7) {
                        EXPECT_EQ(c->blocks[x][y][z], gen::cobblestone) << k.name;
                    }
        int dugTo = k.caveLo ? k.caveHi + 1 : 21;
        for (int y = dugTo; y <= 60; y++) ASSERT_EQ(c->blocks[7][y][7], gen::air) << k.name << " y " << y;
        EXPECT_EQ(c->blocks[7][k.waterAt][7], gen::water) << k.name;
        EXPECT_EQ(c->blocks[7][k.waterAt - 1][7], gen::stone) << k.name;
        for (auto [x, z] : {std::pair{6, 7}, {8, 7}, {7, 6}, {7, 8}}) EXPECT_EQ(c->blocks[x][k.waterAt][z], gen::stone) << k.name;
        EXPECT_EQ(cstFirst, nullptr);
    }
}

TEST(Structures, TowerWallsFromTheirDrawsAndFilledChest) {
    const int h = 60;
    Chunk* c = surfaceChunk(hills, h, gen::grassyDirt);
    // A dip under one corner of the foundation.
    for (int y = 58; y <= 60; y++) c->blocks[4][y][4] = gen::air;
    c->skyPassesLeft = 3;
    std::srand(2468);
    makeStructure(10, 20, 0, 0, surfaceStructure);

    std::srand(2468);
    for (int level = 0; level < 12; level++) {
        int p = 930 - 30 * level;
        // All 36 cells of a level take two draws, the inside ones too, though only the ring is
        // compared; skipping them would put later walls and the chest draws out of step. p falls
        // from 930 to 600, so a hole needs second above 930 at the bottom (69 in 1000) but above
        // 600 at the top (399 in 1000).
        for (int z = 4; z <= 9; z++)
            for (int pair = 0; pair < 6; pair++) {
                int first = std::rand() % 1000, second = std::rand() % 1000;
                uint8_t want = second > p ? gen::air : (first <= p ? gen::cobblestone : gen::gravel);
                if (pair == 0 || pair == 5 || z == 4 || z == 9) {
                    ASSERT_EQ(c->blocks[4 + pair][h + level][z], want) << level << " " << pair << "," << z;
                }
            }
    }
    EXPECT_EQ(c->blocks[4][59][4], gen::cobblestone);
    EXPECT_EQ(c->blocks[4][58][4], gen::cobblestone);
    EXPECT_EQ(c->blocks[6][h][6], gen::grassyDirt);  // the inside is left alone
    EXPECT_EQ(c->blocks[5][h + 1][5], gen::chest);
    EXPECT_EQ(c->skyPassesLeft, 14);
    EXPECT_EQ(c->skySpreadPending, 1);
    EXPECT_EQ(c->modified, 1);

    Chest* chest = getChestNode(16 * 10 + 5, h + 1, 16 * 20 + 5);
    ASSERT_NE(chest, nullptr);
    const uint32_t items[6] = {1052, 1052, 1032, 1033, 17, 17};
    const int limits[6] = {-1, 800, 900, 900, 700, 600};
    // Continues straight after the 12 * 72 = 864 wall draws. Slot 0 is filled without a draw, as i
    // == 0 short-circuits, leaving five draws for slots 1 to 5; slot 1 needs 801 to 999.
    for (int i = 0; i < 6; i++) {
        bool in = i == 0 || std::rand() % 1000 > limits[i];
        EXPECT_EQ(chest->slots[i], in ? items[i] : 0u) << i;
    }
    for (int i = 6; i < 30; i++) EXPECT_EQ(chest->slots[i], 0u);
}

TEST(Structures, PyramidWithChestEnclosedInItsBase) {
    const int h = 50;
    Chunk* c = surfaceChunk(desert, h, gen::sand);
    c->blocks[0][h][0] = gen::air;  // a dip the foundation fills
    std::srand(1357);
    makeStructure(10, 20, 0, 0, surfaceStructure);
    for (int k = 0; k <= 6; k++)
        for (int x = 0; x < 16; x++)
            for (int z = 0; z < 16; z++) {
                // Layer k shrinks by one on each side: 15 x 15 at k = 0, 3 x 3 at k = 6. Row and
                // column 15 stay outside throughout, so the pyramid centres on 7.
                bool inLayer = x >= k && x <= 14 - k && z >= k && z <= 14 - k;
                uint8_t want = inLayer ? gen::sandstone : (k == 0 ? gen::sand : gen::air);
                if (k == 0 && x == 7 && z == 7) want = gen::chest;
                ASSERT_EQ(c->blocks[x][h + k][z], want) << k << " " << x << "," << z;
            }
    EXPECT_EQ(c->blocks[7][h - 1][7], gen::stone);
    Chest* chest = getChestNode(16 * 10 + 7, h, 16 * 20 + 7);
    ASSERT_NE(chest, nullptr);
    // The chest draws replay from the very start of the sequence, because the pyramid's blocks
    // take none, unlike the tower's walls.
    std::srand(1357);
    const uint32_t items[6] = {1052, 1052, 1027, 1025, 1052, 1050};
    const int limits[6] = {-1, 800, 900, 900, 700, 600};
    for (int i = 0; i < 6; i++) {
        bool in = i == 0 || std::rand() % 1000 > limits[i];
        EXPECT_EQ(chest->slots[i], in ? items[i] : 0u) << i;
    }
    EXPECT_EQ(c->modified, 1);
}

// An unmodified chunk is generated again at each load: its chest stays one
// record, with what the player left in it, and the terrain stays the same.
TEST(Structures, PyramidGeneratedAgainKeepsItsOneChest) {
    const int h = 50;
    Chunk* c = surfaceChunk(desert, h, gen::sand);
    // Copied before building, so the second pass can start from the same terrain without
    // surfaceChunk, which would set up the world again.
    std::vector<uint8_t> bare(&c->blocks[0][0][0], &c->blocks[0][0][0] + sizeof c->blocks);
    std::srand(1357);
    makeStructure(10, 20, 0, 0, surfaceStructure);
    std::vector<uint8_t> first(&c->blocks[0][0][0], &c->blocks[0][0][0] + sizeof c->blocks);
    Chest* chest = getChestNode(16 * 10 + 7, h, 16 * 20 + 7);
    ASSERT_NE(chest, nullptr);
    // The first slot is the one filled without a draw, so a refill would bring a nonzero item back
    // here.
    chest->slots[0] = 0;  // the player took the first stack

    std::memcpy(c->blocks, bare.data(), sizeof c->blocks);
    std::srand(1357);
    makeStructure(10, 20, 0, 0, surfaceStructure);
    EXPECT_EQ(0, std::memcmp(first.data(), c->blocks, sizeof c->blocks));
    int records = 0;
    for (Chest* k = cstFirst; k; k = k->next) records++;
    EXPECT_EQ(records, 1);
    EXPECT_EQ(getChestNode(16 * 10 + 7, h, 16 * 20 + 7)->slots[0], 0u);
}

TEST(Structures, OtherBiomesGetNoBuilding) {
    for (uint8_t b : {darkGrass, lightGrass, beach, ocean}) {
        Chunk* c = surfaceChunk(b, 50, gen::dirt);
        std::vector<uint8_t> before(&c->blocks[0][0][0], &c->blocks[0][0][0] + sizeof c->blocks);
        makeStructure(10, 20, 0, 0, surfaceStructure);
        EXPECT_EQ(0, std::memcmp(before.data(), c->blocks, sizeof c->blocks)) << int(b);
        EXPECT_EQ(cstFirst, nullptr);
    }
}

TEST(Chests, RecordsPerCellAndDimension) {
    freeChests();
    // addChest and getChestNode both go by player.dimension, so it has to be set before each call;
    // the same cell can then hold one record per dimension.
    player.dimension = 0;
    Chest* over = addChest(5, 60, 7);
    player.dimension = 1;
    Chest* nether = addChest(5, 60, 7);
    ASSERT_TRUE(over && nether);
    EXPECT_EQ(cstFirst, nether);  // newest first
    EXPECT_EQ(nether->next, over);
    EXPECT_EQ(getChestNode(5, 60, 7), nether);
    EXPECT_EQ(getChestNode(5, 61, 7), nullptr);
    player.dimension = 0;
    EXPECT_EQ(getChestNode(5, 60, 7), over);
    EXPECT_EQ(over->dimension, 0);
    EXPECT_EQ(nether->dimension, 1);
    for (uint32_t s : over->slots) EXPECT_EQ(s, 0u);
    freeChests();
    EXPECT_EQ(cstFirst, nullptr);
}

}  // namespace
