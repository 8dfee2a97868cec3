// Block changes: bounds and results, top and bottom upkeep, drops under the
// tool rules, quiet destruction.
#include <map>
#include <set>

#include "blocks/gBreakTime.h"
#include "light/gLight.h"
#include "world_fixture.h"

namespace {

// Sets and breaks blocks in a 4 by 4 square of loaded chunks, through the player's setBlockW() and
// destroyBlockW() and the quiet fastSetBlockW() and fastDestroyBlockW(), then reads the outcome
// back from the chunks and from the items on the ground. ModifyTest gives its tests plain air;
// ModifyLightTest adds stone and seeded sky light for the tests on light passes and mesh flags.
// World, player and settings are globals shared by the tests, so a test sets what it depends on
// before the call it checks.
constexpr int kView = 4;

// Chunks (10, 20) to (13, 23) are loaded and zeroed before each test, so blocks, light and marks
// found later come from the test's own calls.
class ModifyTest : public ::testing::Test {
protected:
    void SetUp() override {
        prepareWorldOnce();
        var.viewDistance = kView;
        player.dimension = 0;
        ASSERT_EQ(createChunks(10, 20), 1);  // blocks 160..223 by 320..383
        for (int gx = 0; gx < kView; gx++) {
            for (int gz = 0; gz < kView; gz++) {
                Chunk* c = world.chunks[gx][gz];
                c->cx = 10 + gx;
                c->cz = 20 + gz;
                std::memset(c->blocks, 0, sizeof c->blocks);
                std::memset(c->light, 0, sizeof c->light);
                // With top at 10 and bottom at 20, a set at row 60 moves top alone and a later one
                // at row 15 moves bottom alone.
                c->top = 10;
                c->bottom = 20;
                c->modified = 0;
                c->remesh = 0;
            }
        }
        clearItems();
    }
    void TearDown() override { freeChunks(); }

    // A test with several cases calls this between them, or drops() would add the items of the
    // case before.
    void clearItems() {
        for (DroppedItem& it : world.items) it.active = 0;
    }
    // Stack words lying on the ground, counted.
    std::map<uint32_t, int> drops() {
        // The key is the whole stack word, so two single seeds count as 2 under one key, while one
        // stack of two seeds is a different key with count 1.
        std::map<uint32_t, int> m;
        for (const DroppedItem& it : world.items)
            if (it.active) m[it.stack]++;
        return m;
    }
};

// A cell in chunk (11, 21), grid cell [1][1].
constexpr int X = 16 * 11 + 4, Z = 16 * 21 + 9;

// Rows run from 0 to 95 and the loaded square covers x 160 to 223 and z 320 to 383. One step
// outside answers 0, and the two corner cells answer 1.
TEST_F(ModifyTest, SetOperationsAnswerByPosition) {
    struct Case {
        const char* what;
        int x, y, z;
        int result;
    } cases[] = {
        {"inside", X, 50, Z, 1},
        {"y 96", X, 96, Z, 0},
        {"y -1", X, -1, Z, 0},
        {"x -1", -1, 50, Z, 0},
        {"x past the world", 32768, 50, Z, 0},
        {"west of the square", 159, 50, Z, 0},
        {"east of the square", 224, 50, Z, 0},
        {"north of the square", X, 50, 319, 0},
        {"first cell of the square", 160, 0, 320, 1},
        {"last cell of the square", 223, 95, 383, 1},
    };
    for (auto set : {fastSetBlockW, setBlockW}) {
        for (const Case& k : cases) {
            EXPECT_EQ(set(k.x, k.y, k.z, 1), k.result) << k.what;
            if (k.result) {
                EXPECT_EQ(getBlockW(k.x, k.y, k.z), 1) << k.what;
            }
        }
    }
}

// A 1 from a setter does not prove that a block was stored: a position inside the square whose
// grid cell is null passes the bounds check and is then ignored.
TEST_F(ModifyTest, EmptyGridCellCountsAsSuccessAndChangesNothing) {
    Chunk* kept = world.chunks[1][1];
    world.chunks[1][1] = nullptr;
    EXPECT_EQ(setBlockW(X, 50, Z, 1), 1);
    EXPECT_EQ(fastSetBlockW(X, 50, Z, 1), 1);
    fastDestroyBlockW(X, 50, Z, 1);
    destroyBlockW(X, 50, Z, 1);
    // The chunk returns to the grid before the checks, so TearDown() finds the square whole.
    world.chunks[1][1] = kept;
    // X is 180 and Z is 345, which gives lx 180 - 176 = 4 and lz 345 - 336 = 9 in this chunk.
    EXPECT_EQ(kept->blocks[4][50][9], 0);
    EXPECT_EQ(kept->modified, 0);
    EXPECT_TRUE(drops().empty());
}

// Top is the row of the highest changed cell itself, but bottom is kept one row under the lowest:
// row 15 gives 14.
TEST_F(ModifyTest, SettingKeepsTopAndBottomAndMarksModified) {
    Chunk* c = world.chunks[1][1];
    ASSERT_EQ(fastSetBlockW(X, 60, Z, 1), 1);
    EXPECT_EQ(c->blocks[4][60][9], 1);
    EXPECT_EQ(c->modified, 1);
    EXPECT_EQ(c->top, 60);
    EXPECT_EQ(c->bottom, 20);
    ASSERT_EQ(setBlockW(X, 15, Z, 3), 1);
    EXPECT_EQ(c->top, 60);
    EXPECT_EQ(c->bottom, 14);
    ASSERT_EQ(setBlockW(X, 0, Z, 7), 1);  // row 0: bottom stops at 0
    EXPECT_EQ(c->bottom, 0);
    // Raised by hand so that the next call has something to lower: a break at row 15 brings bottom
    // to 14 just as placing there did.
    c->bottom = 30;
    fastDestroyBlockW(X, 15, Z, 0);
    EXPECT_EQ(c->blocks[4][15][9], 0);
    EXPECT_EQ(c->bottom, 14);
    EXPECT_EQ(world.chunks[0][0]->modified, 0);  // other chunks untouched
}

// The high half holds the count less one, so a single item is its plain number: stack(4, 1) is 4
// and stack(1058, 2) is 1058 + 65536 = 66594. The count must be at least 1.
uint32_t stack(int item, int count) { return item | ((count - 1) << 16); }

// The cell is emptied whatever the tool; the tool decides the drop alone. Turning the check off
// lets stone drop by hand but not obsidian, which gives its drop to the diamond pickaxe here.
TEST_F(ModifyTest, PlayerDestroyDropsByTheToolRules) {
    struct Case {
        const char* what;
        int block;
        uint32_t held;
        int checkTool;
        std::map<uint32_t, int> dropped;
    } cases[] = {
        {"iron ore, wooden pickaxe (tier too low)", 6, 1030, 1, {}},
        {"iron ore, stone pickaxe", 6, 1033, 1, {{stack(6, 1), 1}}},
        {"stone by hand", 1, 0, 1, {}},
        {"stone, wooden axe", 1, 1031, 1, {}},
        {"stone, wooden pickaxe", 1, 1030, 1, {{stack(4, 1), 1}}},
        {"stone by hand, tool not checked", 1, 0, 0, {{stack(4, 1), 1}}},
        {"dirt by hand", 3, 0, 1, {{stack(3, 1), 1}}},
        {"coal ore, golden pickaxe", 16, 1036, 1, {{stack(1045, 1), 1}}},
        {"obsidian, iron pickaxe", 49, 1025, 1, {}},
        {"obsidian by hand, tool not checked", 49, 0, 0, {}},
        {"obsidian, diamond pickaxe", 49, 1040, 1, {{stack(49, 1), 1}}},
        {"bedrock", 7, 1040, 1, {}},
        {"glass", 8, 0, 1, {}},
        {"wheat crop 2", 24, 0, 1, {{stack(1058, 2), 1}}},
        {"quartz ore, wooden pickaxe", 51, 1030, 1, {{stack(1088, 2), 1}}},
    };
    for (const Case& k : cases) {
        clearItems();
        world.chunks[1][1]->blocks[4][50][9] = static_cast<uint8_t>(k.block);
        // destroyBlockW() is not told the tool. determineBlockBreakTime() works it out from the
        // aimed cell and the held item, so block, aim and item must be in place before it runs;
        // without that call the break would be judged by the tool of the case before.
        player.selX = X;
        player.selY = 50;
        player.selZ = Z;
        player.heldItem = k.held;
        determineBlockBreakTime();  // mining records the tool kind and tier
        destroyBlockW(X, 50, Z, k.checkTool);
        EXPECT_EQ(getBlockW(X, 50, Z), 0) << k.what;
        EXPECT_EQ(drops(), k.dropped) << k.what;
    }
    // What still lies here is the last case's quartz stack, at the centre of the broken cell:
    // 180.5, 50.5, 345.5.
    for (const DroppedItem& it : world.items) {
        if (!it.active) continue;
        EXPECT_EQ(it.x, X + 0.5f);
        EXPECT_EQ(it.y, 50.5f);
        EXPECT_EQ(it.z, Z + 0.5f);
    }
}

// Gravel's flint and the ripe crop's seeds are drawn with rand(): check the
// rates over many breaks rather than one sequence.
TEST_F(ModifyTest, GravelFlintAndRipeWheatSeedsComeAtTheirRates) {
    constexpr int kBreaks = 1000;
    // The fixed seed repeats the same draws with one C library; another library's rand() gives
    // other draws, which the tolerances below allow for.
    std::srand(99);
    int gravel = 0, flint = 0, wheat = 0, seeds = 0;
    player.heldItem = 0;
    // Tool kind and tier are globals that may hold what an earlier test recorded, and nothing here
    // works them out anew, so they are cleared by hand.
    player.toolKind = player.toolTier = 0;
    for (int i = 0; i < kBreaks; i++) {
        for (int block : {13, 25}) {
            clearItems();
            world.chunks[1][1]->blocks[4][50][9] = static_cast<uint8_t>(block);
            destroyBlockW(X, 50, Z, 1);
            // Matching whole words also checks the stack sizes: wheat has to come as one stack of
            // two and seeds as stacks of one, or the last branch fails the test.
            for (const auto& [word, count] : drops()) {
                if (word == stack(13, 1)) gravel += count;
                else if (word == stack(1079, 1)) flint += count;
                else if (word == stack(1059, 2)) wheat += count;
                else if (word == stack(1058, 1)) seeds += count;
                else ADD_FAILURE() << "unexpected drop " << word;
            }
        }
    }
    // Gravel and wheat do not depend on the draw, so their counts are exact.
    EXPECT_EQ(gravel, kBreaks);
    EXPECT_EQ(wheat, kBreaks);
    // Draws 76 to 99 pass, 24 in 100, so 240 flints are expected and 200 to 280 accepted, about
    // three standard deviations either way.
    EXPECT_NEAR(flint, 0.24 * kBreaks, 0.04 * kBreaks);          // above 75 of 0..99
    // One sure seed, a second for draws 26 to 99 and a third for draws 76 to 99 make 1.98 a break:
    // 1980 in all, give or take 60.
    EXPECT_NEAR(seeds, (1 + 0.74 + 0.24) * kBreaks, 0.06 * kBreaks);  // 1, >25, >75
}

// No tool takes part in a quiet break, so asking for drops does not help a block that needs one:
// stone and iron ore vanish, dirt leaves itself.
TEST_F(ModifyTest, QuietDestroyDropsOnlyWhatNeedsNoTool) {
    struct Case {
        const char* what;
        int block, withDrops;
        std::map<uint32_t, int> dropped;
    } cases[] = {
        {"stone with drops (needs a tool)", 1, 1, {}},
        {"iron ore with drops", 6, 1, {}},
        {"dirt with drops", 3, 1, {{stack(3, 1), 1}}},
        {"dirt without drops", 3, 0, {}},
        {"rose with drops", 100, 1, {{stack(100, 1), 1}}},
        {"glass with drops (nothing to drop)", 8, 1, {}},
    };
    for (const Case& k : cases) {
        clearItems();
        Chunk* c = world.chunks[1][1];
        c->blocks[4][50][9] = static_cast<uint8_t>(k.block);
        // Cleared per case, or the mark from the first break would satisfy the check in the later
        // ones.
        c->modified = 0;
        fastDestroyBlockW(X, 50, Z, k.withDrops);
        EXPECT_EQ(c->blocks[4][50][9], 0) << k.what;
        EXPECT_EQ(c->modified, 1) << k.what;
        EXPECT_EQ(drops(), k.dropped) << k.what;
    }
}

// The three calls meet an air cell, a row above 95 and an x west of 160. The modified mark matters
// because marked chunks are written out when play is left.
TEST_F(ModifyTest, QuietDestroyOfAirOrOutsideDoesNothing) {
    Chunk* c = world.chunks[1][1];
    fastDestroyBlockW(X, 50, Z, 1);
    fastDestroyBlockW(X, 96, Z, 1);
    fastDestroyBlockW(100, 50, Z, 1);
    EXPECT_EQ(c->modified, 0);
    EXPECT_EQ(c->bottom, 20);
    EXPECT_TRUE(drops().empty());
}

// --- With light and meshes: an open field of chunks, stone up to row 10,
// air above, sky light seeded as terrain leaves it. ---

class ModifyLightTest : public ModifyTest {
protected:
    // Top and bottom are set to match the stone before the sky light is seeded, replacing the
    // values the base SetUp() left.
    void SetUp() override {
        ModifyTest::SetUp();
        for (int gx = 0; gx < kView; gx++) {
            for (int gz = 0; gz < kView; gz++) {
                Chunk* c = world.chunks[gx][gz];
                for (int lx = 0; lx < 16; lx++)
                    for (int lz = 0; lz < 16; lz++)
                        for (int y = 0; y <= 10; y++) c->blocks[lx][y][lz] = 1;
                c->top = 10;
                c->bottom = 0;
                c->skyPassesLeft = 14;
                c->skySpreadPending = c->skyLightDone = 0;
                initialSkyLighingMapGen(gx, gz);
                // Cleared after the seeding, so a flag seen in a test comes from that test's
                // change.
                c->remesh = 0;
            }
        }
    }

    // Joins the light bytes of all 16 chunks in grid order, so comparing two copies shows a change
    // in any cell of the square.
    std::vector<uint8_t> allLight() {
        std::vector<uint8_t> v;
        for (int gx = 0; gx < kView; gx++)
            for (int gz = 0; gz < kView; gz++) {
                const uint8_t* l = &world.chunks[gx][gz]->light[0][0][0];
                v.insert(v.end(), l, l + kChunkCells);
            }
        return v;
    }
    // Grid cells with remesh set, as gx * 10 + gz.
    std::set<int> flagged() {
        // gz stays below 10, so the numbers cannot collide: 1 is cell [0][1] and 12 is cell
        // [1][2].
        std::set<int> s;
        for (int gx = 0; gx < kView; gx++)
            for (int gz = 0; gz < kView; gz++)
                if (world.chunks[gx][gz]->remesh) s.insert(gx * 10 + gz);
        return s;
    }
    // Looks for queued passes without running one, as doSomeSkyLighting() would.
    bool anyPasses() {
        for (int gx = 0; gx < kView; gx++)
            for (int gz = 0; gz < kView; gz++)
                if (world.chunks[gx][gz]->skySpreadPending) return true;
        return false;
    }
};

// Glass lets sky light through, so only the mesh is out of date, and there the setters differ:
// fastSetBlockW() flags it for later.
TEST_F(ModifyLightTest, GlassIntoAirTouchesNoLight) {
    const std::vector<uint8_t> before = allLight();
    ASSERT_EQ(fastSetBlockW(X, 30, Z, 8), 1);
    EXPECT_EQ(allLight(), before);
    EXPECT_FALSE(anyPasses());
    EXPECT_EQ(flagged(), std::set<int>{11});

    // The player's set rebuilds the meshes in the same call instead.
    world.chunks[1][1]->remesh = 0;
    ASSERT_EQ(setBlockW(X, 31, Z, 8), 1);
    EXPECT_EQ(allLight(), before);
    EXPECT_FALSE(anyPasses());
    EXPECT_TRUE(flagged().empty());
    // A missing flag could also mean that no mesh work was done; vertices here show that it was.
    EXPECT_GT(world.chunks[1][1]->meshSolidAlpha.vertLen, 0);
}

// Faces on a chunk border depend on the cell across it, so a change at lx or lz 0 or 15 outdates
// the neighbour's mesh too. The corner case flags [0][1] and [1][2] but not the diagonal [0][2].
TEST_F(ModifyLightTest, BorderNeighboursAreFlaggedInsideTheGridOnly) {
    struct Case {
        const char* what;
        int gx, gz, lx, lz;
        std::set<int> flagged;
    } cases[] = {
        {"inside a chunk", 1, 1, 5, 5, {11}},
        {"lx 0", 1, 1, 0, 5, {11, 1}},
        {"lx 15", 1, 1, 15, 5, {11, 21}},
        {"lz 0", 1, 1, 5, 0, {11, 10}},
        {"lz 15", 1, 1, 5, 15, {11, 12}},
        {"corner lx 0 lz 15", 1, 1, 0, 15, {11, 1, 12}},
        {"lx 0 in grid column 0", 0, 2, 0, 5, {2}},
        {"lx 15 in the last grid column", kView - 1, 2, 15, 5, {(kView - 1) * 10 + 2}},
        {"lz 15 in the last grid row", 2, kView - 1, 5, 15, {20 + kView - 1}},
    };
    int y = 30;
    for (const Case& k : cases) {
        for (int gx = 0; gx < kView; gx++)
            for (int gz = 0; gz < kView; gz++) world.chunks[gx][gz]->remesh = 0;
        // For "lx 15" x is 16 * 11 + 15 = 191; the next block east, 192, belongs to grid column 2.
        int x = 16 * (10 + k.gx) + k.lx, z = 16 * (20 + k.gz) + k.lz;
        ASSERT_EQ(fastSetBlockW(x, y++, z, 8), 1) << k.what;
        EXPECT_EQ(flagged(), k.flagged) << k.what;
    }
}

// The stone cuts its column off from direct sky, which takes passes to settle: they are queued for
// the changed chunk and its eight neighbours.
TEST_F(ModifyLightTest, PlacedStoneDarkensBelowItThroughThePasses) {
    ASSERT_EQ(setBlockW(X, 30, Z, 1), 1);
    for (int gx = 0; gx <= 2; gx++) {
        for (int gz = 0; gz <= 2; gz++) {
            EXPECT_EQ(world.chunks[gx][gz]->skySpreadPending, 1) << gx << "," << gz;
            EXPECT_EQ(world.chunks[gx][gz]->skyPassesLeft, 14);
        }
    }
    EXPECT_EQ(world.chunks[3][3]->skySpreadPending, 0);
    // One call may leave work over, so the light is read after a call has returned zero.
    while (doSomeSkyLighting()) {
    }
    EXPECT_FALSE(anyPasses());
    // Rows 29 and 11 are the two ends of the shaded column. Both are one level below the 15 beside
    // them, because light comes in from the side at each row rather than fading downwards.
    EXPECT_EQ(getSkyLightW(X, 29, Z), 14);  // shaded, lit from the side
    EXPECT_EQ(getSkyLightW(X, 11, Z), 14);
    EXPECT_EQ(getSkyLightW(X + 1, 29, Z), 15);
    EXPECT_EQ(world.chunks[1][1]->remesh, 1);  // finished passes re-mesh
}

// Row 5 has stone on all sides, so no neighbour has light to hand on and the opened cell stays at
// 0.
TEST_F(ModifyLightTest, DestroyUndergroundInTheDarkSetsNoLight) {
    const std::vector<uint8_t> before = allLight();
    fastDestroyBlockW(X, 5, Z, 0);
    EXPECT_EQ(getBlockW(X, 5, Z), 0);
    EXPECT_EQ(world.chunks[1][1]->light[4][5][9], 0);
    EXPECT_EQ(allLight(), before);
    EXPECT_FALSE(anyPasses());
}

// Straight down, full sky light loses nothing, unlike a step sideways. Row 10 has to go first
// because it covers row 9, and no pass runs between break and check.
TEST_F(ModifyLightTest, MiningTheGroundUnderOpenSkyLightsTheCellAtOnce) {
    player.heldItem = 1030;
    destroyBlockW(X, 10, Z, 1);
    EXPECT_EQ(getSkyLightW(X, 10, Z), 15);
    destroyBlockW(X, 9, Z, 1);
    EXPECT_EQ(getSkyLightW(X, 9, Z), 15);  // a shaft stays in daylight
}

}  // namespace
