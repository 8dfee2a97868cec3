// Blocks that change by themselves: grass, saplings, farmland, leaves,
// wheat, fire, torches and sand, each on a small hand-made world.
#include <set>
#include <tuple>

#include "blocks_fixture.h"

using namespace sim;

namespace {

// Each test builds a tiny world with put and fill, which queue nothing, and then triggers one
// change and reads the cells back with at. The trigger is randomUpdate, a scheduled addBlockUpdate
// followed by a doBlockUpdates sweep, a mined block, or a direct call to growWheat or checkFire.
// Random updates use the RX, RZ column, because the random draws visit only its chunk in this
// small square. Tests that loop over a table call SetUp and TearDown themselves, so no block,
// queued update or dropped item leaks from one case into the next.
constexpr int kGlass = 8, kSapling = 9, kSand = 12, kGravel = 13, kFarmland = 14, kIrrigated = 15;
constexpr int kWood = 17, kLeaves = 18, kPlanks = 5, kNetherrack = 37, kFire = 50;
constexpr int kWheat1 = 23, kWheat2 = 24, kWheat3 = 25, kTorch = 120;

using BehaviourTest = SimWorld;

// The want column also pins the search order. With 2 at +x and 102 at -x the dirt becomes 2, and
// with 102 at -x and 103 at +z it becomes 102, so +x is tried before -x and -x before +z.
TEST_F(BehaviourTest, DirtTakesTheFirstGrassBesideItWhenUncovered) {
    struct Case {
        const char* what;
        int cover;          // block above the dirt
        int px, mx, pz;     // blocks at +x, -x, +z
        int want;
    } cases[] = {
        {"under glass, grass at +x", kGlass, 2, 102, 0, 2},
        {"under air, dark grass at -x first", 0, kStone, 102, 103, 102},
        {"light grass at +z", 0, 0, 0, 103, 103},
        {"covered by stone", kStone, 2, 2, 2, kDirt},
        {"no grass beside", 0, kStone, kDirt, 0, kDirt},
    };
    for (const Case& k : cases) {
        SetUp();
        // The -z neighbour keeps this stone in every case, so grass can come only from the three
        // sides the table sets.
        fill(RX - 1, 11, RZ - 1, RX + 1, 11, RZ + 1, kStone);
        put(RX, 11, RZ, kDirt);
        put(RX, 12, RZ, k.cover);
        put(RX + 1, 11, RZ, k.px);
        put(RX - 1, 11, RZ, k.mx);
        put(RX, 11, RZ + 1, k.pz);
        randomUpdate(RX, 11, RZ);
        EXPECT_EQ(at(RX, 11, RZ), k.want) << k.what;
        TearDown();
    }
}

// Stone above turns all three grass blocks to dirt, while glass above leaves them alone, so a
// block overhead is not enough by itself.
TEST_F(BehaviourTest, GrassDiesOnlyUnderCoverAndOnlyOnAScheduledUpdate) {
    for (int grass : {2, 102, 103}) {
        SetUp();
        put(X, 11, Z, grass);
        put(X + 3, 11, Z, grass);
        put(X + 3, 12, Z, kGlass);
        put(X, 12, Z, kStone);
        addBlockUpdate(X, 11, Z);
        addBlockUpdate(X + 3, 11, Z);
        doBlockUpdates();
        EXPECT_EQ(at(X, 11, Z), kDirt) << grass;
        EXPECT_EQ(at(X + 3, 11, Z), grass) << grass;
        // A random update of covered grass does nothing.
        put(RX, 11, RZ, grass);
        put(RX, 12, RZ, kStone);
        // randomUpdate fails the test if the cell is never drawn, so unchanged grass means that
        // the visit had no effect, not that it never happened.
        randomUpdate(RX, 11, RZ);
        EXPECT_EQ(at(RX, 11, RZ), grass);
        TearDown();
    }
}

TEST_F(BehaviourTest, SaplingGrowsIntoATree) {
    // A fixed seed makes the rand sequence start from the same point in each run.
    std::srand(5);
    stoneFloor();
    put(RX, 11, RZ, kSapling);
    randomUpdate(RX, 11, RZ);
    EXPECT_EQ(at(RX, 11, RZ), kWood);
    EXPECT_EQ(at(RX, 12, RZ), kWood);
    int leaves = 0;
    // Scans 5 x 5 columns over rows 12 to 20, 225 cells in all; each comparison adds 0 or 1.
    for (int y = 12; y <= 20; y++)
        for (int dx = -2; dx <= 2; dx++)
            for (int dz = -2; dz <= 2; dz++) leaves += at(RX + dx, y, RZ + dz) == kLeaves;
    EXPECT_GT(leaves, 60);
}

// The cases mark out a box from -5 to +4 on x and z, covering the farmland's own row and the one
// below. Water at (4, -1, -5) sits in a corner and still counts, while water one row above or two
// below does not.
TEST_F(BehaviourTest, FarmlandIsIrrigatedByWaterInItsLopsidedBox) {
    struct Case {
        int dx, dy, dz;
        bool wet;
    } cases[] = {
        {4, 0, 0, true},   {5, 0, 0, false}, {-5, 0, 0, true}, {-6, 0, 0, false},
        {0, 0, 4, true},   {0, 0, 5, false}, {0, 0, -5, true}, {4, -1, -5, true},
        {1, 1, 0, false},  {1, -2, 0, false}, {-5, -1, 4, true}, {-5, 0, -6, false},
    };
    for (const Case& k : cases) {
        SetUp();
        put(RX, 11, RZ, kFarmland);
        put(RX + k.dx, 11 + k.dy, RZ + k.dz, kWater);
        randomUpdate(RX, 11, RZ);
        EXPECT_EQ(at(RX, 11, RZ), k.wet ? kIrrigated : kFarmland) << k.dx << "," << k.dy << "," << k.dz;
        if (k.wet) {
            // No rule dries it again.
            put(RX + k.dx, 11 + k.dy, RZ + k.dz, 0);
            // This can reach the cell only if irrigated farmland still takes random draws, so the
            // unchanged block shows a rule that ran and kept it wet.
            randomUpdate(RX, 11, RZ);
            EXPECT_EQ(at(RX, 11, RZ), kIrrigated);
        }
        TearDown();
    }
}

// The reach is a cube, not a radius: wood at (3, -3, 3) saves the leaf although it is three cells
// off on every axis at once, while a single step to 4 on one axis loses it.
TEST_F(BehaviourTest, LeavesDecayWithoutWoodWithinThreeCells) {
    struct Case {
        int dx, dy, dz;  // where the wood is; 99 = no wood
        bool survive;
    } cases[] = {
        {-3, 0, 0, true}, {3, 0, 0, true},  {4, 0, 0, false}, {-4, 0, 0, false},
        {0, 3, 0, true},  {0, -3, 0, true}, {0, 4, 0, false}, {0, 0, -3, true},
        {0, 0, 4, false}, {3, -3, 3, true}, {99, 0, 0, false},
    };
    for (int leafId : {18, 21, 22}) {
        for (const Case& k : cases) {
            SetUp();
            put(RX, 20, RZ, leafId);
            // The marker 99 has to be skipped, since that offset would lie outside the loaded
            // square and put would fail.
            if (k.dx != 99) put(RX + k.dx, 20 + k.dy, RZ + k.dz, kWood);
            randomUpdate(RX, 20, RZ);
            EXPECT_EQ(at(RX, 20, RZ), k.survive ? leafId : 0)
                << leafId << ": " << k.dx << "," << k.dy << "," << k.dz;
            TearDown();
        }
    }
}

TEST_F(BehaviourTest, DecayedLeavesSometimesDropASapling) {
    std::srand(11);
    int saplings = 0;
    for (int i = 0; i < 300; i++) {
        put(RX, 20, RZ, kLeaves);
        randomUpdate(RX, 20, RZ);
        ASSERT_EQ(at(RX, 20, RZ), 0);
        saplings += itemsOnGround(kSapling);
        // Clears the ground after each round, so a sapling is counted once and not again in later
        // rounds.
        for (DroppedItem& it : world.items) it.active = 0;
    }
    // A drop chance of 10 in 100.
    EXPECT_GT(saplings, 12);
    EXPECT_LT(saplings, 55);
}

// growWheat returns 1 when the crop moved on a stage and 0 when it stayed, which lets the loops
// below add up or compare its results directly.
TEST_F(BehaviourTest, WheatGrowsOnFarmlandOnly) {
    // Irrigated: every time. Farmland: about half the time. Other ground: never.
    put(X, 10, Z, kIrrigated);
    put(X, 11, Z, kWheat1);
    EXPECT_EQ(growWheat(X, 11, Z, kWheat1), 1);
    EXPECT_EQ(at(X, 11, Z), kWheat2);
    EXPECT_EQ(growWheat(X, 11, Z, kWheat2), 1);
    EXPECT_EQ(at(X, 11, Z), kWheat3);

    std::srand(3);
    put(X, 10, Z, kFarmland);
    int grew = 0;
    for (int i = 0; i < 400; i++) {
        // Puts the crop back to its first stage, because a successful call has replaced the block.
        put(X, 11, Z, kWheat1);
        grew += growWheat(X, 11, Z, kWheat1);
    }
    // Half of 400 tries is 200, and the limits allow 40 either way.
    EXPECT_GT(grew, 160);
    EXPECT_LT(grew, 240);

    for (int ground : {kDirt, 2, kStone, 0}) {
        put(X, 10, Z, ground);
        put(X, 11, Z, kWheat1);
        // Fifty tries, because a single 0 could also come from ground that lets wheat grow half
        // the time.
        for (int i = 0; i < 50; i++) EXPECT_EQ(growWheat(X, 11, Z, kWheat1), 0) << ground;
        EXPECT_EQ(at(X, 11, Z), kWheat1);
    }
    // Through the random updates; the ripe crop ticks no more.
    put(RX, 10, RZ, kIrrigated);
    put(RX, 11, RZ, kWheat2);
    randomUpdate(RX, 11, RZ);
    EXPECT_EQ(at(RX, 11, RZ), kWheat3);
    // The flag is read directly, since randomUpdate on a block without random ticks would draw
    // until it gave up and then fail.
    EXPECT_FALSE(blockProp[kWheat3].randomTickable);
}

TEST_F(BehaviourTest, FireOnNetherrackBurnsForEverAndNeverSpreads) {
    stoneFloor();
    put(X, 11, Z, kNetherrack);
    put(X, 12, Z, kFire);
    put(X + 1, 12, Z, kPlanks);
    put(X - 2, 12, Z, kPlanks);
    // Calls checkFire directly, without the queue, so all 200 visits are certain to happen. A
    // plank beside the fire and another two cells away would show any burning or spreading.
    for (int i = 0; i < 200; i++) EXPECT_EQ(checkFire(X, 12, Z), 0);
    EXPECT_EQ(at(X, 12, Z), kFire);
    EXPECT_EQ(at(X + 1, 12, Z), kPlanks);
    int fires = 0;
    for (int dx = -3; dx <= 3; dx++)
        for (int dy = -2; dy <= 3; dy++)
            for (int dz = -3; dz <= 3; dz++) fires += at(X + dx, 12 + dy, Z + dz) == kFire;
    // The one fire counted is the original, so nothing else in the 7 x 6 x 7 box around it was
    // lit.
    EXPECT_EQ(fires, 1);
}

TEST_F(BehaviourTest, FireWithoutFuelGoesOut) {
    stoneFloor();
    put(RX, 11, RZ, kFire);
    randomUpdate(RX, 11, RZ);
    EXPECT_EQ(at(RX, 11, RZ), 0);
}

TEST_F(BehaviourTest, PlankBurnsAndTheFireJumpsToCellsNextToOtherFuel) {
    // Fire under a plank; a second fire that lives on that plank alone
    // above it; more fuel two cells away. The only cells that may catch are
    // the five Air cells of the fire's box beside the far plank.
    const std::set<std::tuple<int, int, int>> candidates = {
        {X + 1, 12, Z}, {X + 2, 13, Z}, {X + 2, 11, Z}, {X + 2, 12, Z + 1}, {X + 2, 12, Z - 1}};
    std::srand(21);
    int lit = 0;
    const int trials = 400;
    stoneFloor();
    for (int t = 0; t < trials; t++) {
        // Wipes the fires lit in the previous round but keeps the stone floor, which lies one row
        // lower.
        fill(X - 3, 11, Z - 3, X + 3, 16, Z + 3, 0);
        put(X, 12, Z, kFire);
        put(X, 13, Z, kPlanks);
        put(X, 14, Z, kFire);
        put(X + 2, 12, Z, kPlanks);
        // No sweep runs in this test, so newly lit fires stay where they are until they are
        // counted.
        EXPECT_EQ(checkFire(X, 12, Z), 1);
        ASSERT_EQ(at(X, 13, Z), 0);
        ASSERT_EQ(at(X, 12, Z), 0);
        ASSERT_EQ(at(X, 14, Z), 0);  // lost its only fuel
        ASSERT_EQ(at(X + 2, 12, Z), kPlanks);
        for (int dx = -3; dx <= 3; dx++)
            for (int dy = -2; dy <= 4; dy++)
                for (int dz = -3; dz <= 3; dz++) {
                    if (at(X + dx, 12 + dy, Z + dz) != kFire) continue;
                    ASSERT_EQ(candidates.count({X + dx, 12 + dy, Z + dz}), 1u) << dx << "," << dy << "," << dz;
                    lit++;
                }
    }
    // 24 chances in 100 for each of the five cells.
    double share = static_cast<double>(lit) / (trials * 5);
    // Of 2000 chances about 480 should catch; the limits accept more than 400 and fewer than 560.
    EXPECT_GT(share, 0.20);
    EXPECT_LT(share, 0.28);
}

TEST_F(BehaviourTest, BurntFuelWakesTheSandItHeld) {
    stoneFloor();
    put(X, 11, Z, kPlanks);
    put(X, 12, Z, kSand);
    put(X + 1, 11, Z, kFire);
    checkFire(X + 1, 11, Z);
    EXPECT_EQ(at(X, 11, Z), 0);
    // Nothing else in this test queues the sand's cell, so this update must come from the plank
    // burning away; without it the sweep would pass the sand by.
    ASSERT_NE(findBlockUpdate(X, 12, Z), nullptr);
    doBlockUpdates();
    EXPECT_EQ(at(X, 12, Z), 0);  // handed to the falling blocks
}

// Each of the five torch IDs hangs on a different neighbour: 120 on the block below, 121 on -z,
// 122 on +x, 123 on +z and 124 on -x.
TEST_F(BehaviourTest, TorchDropsWhenItsSupportIsTransparent) {
    struct Case {
        int id, sx, sy, sz;  // the support's offset
    } cases[] = {
        {120, 0, -1, 0}, {121, 0, 0, -1}, {122, 1, 0, 0}, {123, 0, 0, 1}, {124, -1, 0, 0},
    };
    for (const Case& k : cases) {
        for (int support : {kStone, 0, kGlass, kPlanks}) {
            SetUp();
            put(X, 20, Z, k.id);
            put(X + k.sx, 20 + k.sy, Z + k.sz, support);
            // Stone on every other side: only the own support counts.
            for (const Case& o : cases)
                if (o.id != k.id) put(X + o.sx, 20 + o.sy, Z + o.sz, kStone);
            addBlockUpdate(X, 20, Z);
            doBlockUpdates();
            // The expected result follows the block catalogue's transparent flag, so it stays in
            // step with the table.
            bool holds = !blockProp[support].transparent;
            EXPECT_EQ(at(X, 20, Z), holds ? k.id : 0) << k.id << " on " << support;
            // Whichever way the torch was facing, the item is the plain 120: a fallen 122 also
            // drops 120.
            EXPECT_EQ(itemsOnGround(kTorch), holds ? 0 : 1) << k.id << " on " << support;
            TearDown();
        }
    }
}

// Being open to walk through is not what counts: torch and fire below hold the block up just as
// stone does, while the liquids let it through.
TEST_F(BehaviourTest, SandAndGravelFallOverAirWaterAndLava) {
    struct Case {
        const char* what;
        int below;
        bool falls;
    } cases[] = {
        {"air", 0, true},        {"water", kWater, true},  {"flowing water", 170, true},
        {"lava", kLava, true},   {"falling lava", kFlowingLava, true},
        {"torch", kTorch, false}, {"stone", kStone, false}, {"fire", kFire, false},
    };
    for (int block : {kSand, kGravel}) {
        for (const Case& k : cases) {
            SetUp();
            put(X, 20, Z, block);
            put(X, 19, Z, k.below);
            addBlockUpdate(X, 20, Z);
            advance(10);  // lava below waits for its clock, unchanged
            doBlockUpdates();
            EXPECT_EQ(at(X, 20, Z), k.falls ? 0 : block) << block << " over " << k.what;
            if (k.falls) {
                // The six neighbours wait for the next sweep; nothing dropped.
                for (auto [dx, dy, dz] : {std::tuple{0, 0, -1}, {0, 0, 1}, {1, 0, 0}, {-1, 0, 0},
                                          {0, 1, 0}, {0, -1, 0}})
                    EXPECT_NE(findBlockUpdate(X + dx, 20 + dy, Z + dz), nullptr) << k.what;
                EXPECT_EQ(itemsOnGround(block), 0);
            }
            TearDown();
        }
    }
}

TEST_F(BehaviourTest, MiningTheBlockUnderSandWakesIt) {
    put(X, 19, Z, kDirt);
    put(X, 20, Z, kSand);
    // Unlike put, destroyBlockW queues the neighbours of the removed block, and that is what lets
    // the next sweep move the sand.
    destroyBlockW(X, 19, Z, 0);
    doBlockUpdates();
    EXPECT_EQ(at(X, 20, Z), 0);
}

}  // namespace
