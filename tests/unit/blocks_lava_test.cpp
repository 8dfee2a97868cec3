// Lava: falling columns under the lava clock, a column vanishing from the
// top, and the two reactions with water (Obsidian on top, Cobblestone
// below).
#include "blocks_fixture.h"

using namespace sim;

namespace {

using LavaTest = SimWorld;

TEST_F(LavaTest, SourceFallsToTheGroundAndTheColumnGoesFromTheTop) {
    stoneFloor();
    put(X, 20, Z, kLava);
    addBlockUpdate(X, 20, Z);
    // Each sweep one update: with 800 ms between sweeps the clock is open
    // for every one of them, and the column grows one cell a sweep.
    for (int s = 1; s <= 9; s++) {
        advance(800);
        doBlockUpdates();
        EXPECT_EQ(at(X, 20 - s, Z), kFlowingLava) << s;
        if (s < 9) {
            EXPECT_EQ(at(X, 19 - s, Z), 0) << s;
        }
    }
    ASSERT_GE(settle(100, 800), 0);
    for (int y = 11; y <= 19; y++) EXPECT_EQ(at(X, y, Z), kFlowingLava) << y;
    EXPECT_EQ(at(X, 10, Z), kStone);
    EXPECT_EQ(at(X + 1, 15, Z), 0);  // lava never spreads sideways

    destroyBlockW(X, 20, Z, 0);
    for (int s = 1; s <= 9; s++) {
        advance(800);
        doBlockUpdates();
        for (int y = 11; y <= 19; y++)
            EXPECT_EQ(at(X, y, Z), y > 19 - s ? 0 : kFlowingLava) << "sweep " << s << " row " << y;
    }
    EXPECT_GE(settle(100, 800), 0);
    EXPECT_EQ(at(X, 10, Z), kStone);
}

TEST_F(LavaTest, ClosedClockHoldsLavaQueuedAndOtherUpdatesMoveIt) {
    stoneFloor();
    put(X, 20, Z, kLava);
    addBlockUpdate(X, 20, Z);
    for (int i = 0; i < 10; i++) {
        advance(70);  // 700 ms in all: still closed
        doBlockUpdates();
    }
    EXPECT_EQ(at(X, 19, Z), 0);
    EXPECT_NE(findBlockUpdate(X, 20, Z), nullptr);
    // An update of another block takes the clock when it opens...
    put(X + 5, 11, Z, kStone + 2);  // Grassy Dirt, which ticks
    addBlockUpdate(X + 5, 11, Z);
    advance(100);
    doBlockUpdates();
    EXPECT_EQ(at(X, 19, Z), 0);
    // ...and the lava goes only when it is first after 750 ms more.
    advance(751);
    doBlockUpdates();
    EXPECT_EQ(at(X, 19, Z), kFlowingLava);
}

TEST_F(LavaTest, LavaMeetingWaterBelowMakesCobblestone) {
    struct Case {
        const char* what;
        int lavaId, belowId;
    } cases[] = {
        {"source over Water", kLava, kWater},
        {"source over flowing water", kLava, 170},
        {"falling lava over Deep Water", kFlowingLava, kDeepWater},
    };
    for (const Case& k : cases) {
        SetUp();
        stoneFloor();
        fill(X - 1, 11, Z - 1, X + 1, 19, Z + 1, kStone);
        put(X, 19, Z, kLava);  // feeds the falling lava
        put(X, 18, Z, k.lavaId);
        put(X, 17, Z, k.belowId);
        addBlockUpdate(X, 18, Z);
        advance(800);
        doBlockUpdates();
        EXPECT_EQ(at(X, 17, Z), kCobblestone) << k.what;
        EXPECT_EQ(at(X, 18, Z), k.lavaId) << k.what;
        EXPECT_NE(findBlockUpdate(X, 17, Z), nullptr) << k.what;
        EXPECT_NE(findBlockUpdate(X, 17, Z + 1), nullptr) << k.what;
        TearDown();
    }
}

TEST_F(LavaTest, WaterOnLavaMakesObsidianWhileTheClockIsClosed) {
    stoneFloor();
    put(X, 11, Z, kLava);
    put(X, 12, Z, kWater);
    addBlockUpdate(X, 11, Z);
    advance(10);
    doBlockUpdates();
    EXPECT_EQ(at(X, 11, Z), kObsidian);
    EXPECT_EQ(settle(), 1);  // Obsidian ignores the update that stayed
    EXPECT_EQ(at(X, 12, Z), kWater);
}

TEST_F(LavaTest, WaterFlowingOverALavaPoolAfterAQuietSpellHardensIt) {
    // The water's own updates close the clock, so the lava below each wet
    // cell is queued and hardens even after a long quiet spell.
    stoneFloor();
    fill(X + 1, 10, Z - 1, X + 3, 10, Z + 1, kLava);
    put(X - 1, 11, Z, kWater);
    addBlockUpdate(X - 1, 11, Z);
    advance(60000);
    ASSERT_GE(settle(), 0);
    for (int x = X + 1; x <= X + 3; x++)
        for (int z = Z - 1; z <= Z + 1; z++) {
            EXPECT_TRUE(getWaterLevel(at(x, 11, z)) > 0) << x << "," << z;
            EXPECT_EQ(at(x, 10, z), kObsidian) << x << "," << z;
        }
}

}  // namespace
