// Water on small hand-made worlds: a lone source spreading and drying up,
// a fall as a Deep Water column, two sources refilling the cell between
// them, and the bodies that must heal when a cell is taken out of them.
#include <cstdlib>

#include "blocks_fixture.h"

using namespace sim;

namespace {

using WaterFlowTest = SimWorld;

int manhattan(int dx, int dz) { return std::abs(dx) + std::abs(dz); }

TEST_F(WaterFlowTest, LoneSourceSpreadsSevenCellsAndDriesUpWhenRemoved) {
    stoneFloor();
    put(X, 11, Z, kWater);
    addBlockUpdate(X, 11, Z);
    ASSERT_GE(settle(), 0);
    std::string picture = plan(X - 9, X + 9, 11, Z - 9, Z + 9);
    for (int dx = -9; dx <= 9; dx++)
        for (int dz = -9; dz <= 9; dz++) {
            int d = manhattan(dx, dz);
            int want = d == 0 ? 8 : (d <= 7 ? 8 - d : 0);
            ASSERT_EQ(level(X + dx, 11, Z + dz), want) << dx << "," << dz << "\n" << picture;
            if (d > 0 && d <= 7) {
                EXPECT_EQ(at(X + dx, 11, Z + dz), 173 - want);
            }
        }
    EXPECT_EQ(at(X, 11, Z), kWater);
    // Nothing ran below the floor or above the sheet.
    EXPECT_EQ(at(X + 1, 12, Z), 0);
    EXPECT_EQ(at(X + 1, 10, Z), kStone);

    destroyBlockW(X, 11, Z, 0);
    ASSERT_GE(settle(), 0);
    for (int dx = -9; dx <= 9; dx++)
        for (int dz = -9; dz <= 9; dz++)
            ASSERT_EQ(at(X + dx, 11, Z + dz), 0) << dx << "," << dz << "\n"
                                                 << plan(X - 9, X + 9, 11, Z - 9, Z + 9);
}

TEST_F(WaterFlowTest, FlowOverAnEdgeFallsAsDeepWaterAndSpreadsFromItsFoot) {
    // A platform (rows 11-14) ending at x = X, a floor at row 10 beyond it.
    stoneFloor();
    fill(X - 12, 11, Z - 12, X, 14, Z + 12, kStone);
    put(X - 2, 15, Z, kWater);
    addBlockUpdate(X - 2, 15, Z);
    ASSERT_GE(settle(), 0);
    EXPECT_EQ(level(X - 1, 15, Z), 7);
    EXPECT_EQ(level(X, 15, Z), 6);
    EXPECT_EQ(level(X + 1, 15, Z), 5);  // the cell over the drop
    for (int y = 11; y <= 14; y++) EXPECT_EQ(at(X + 1, y, Z), kDeepWater) << y;
    std::string picture = plan(X + 1, X + 10, 11, Z - 3, Z + 3);
    for (int k = 1; k <= 7; k++) EXPECT_EQ(level(X + 1 + k, 11, Z), 8 - k) << k << "\n" << picture;
    EXPECT_EQ(at(X + 9, 11, Z), 0) << picture;

    // Take the source: the sheet above, the column and the pool all go.
    destroyBlockW(X - 2, 15, Z, 0);
    ASSERT_GE(settle(), 0);
    for (int x = X - 2; x <= X + 9; x++)
        for (int y = 11; y <= 15; y++)
            if (x > X || y == 15) {
                EXPECT_EQ(at(x, y, Z), 0) << x << "," << y;
            }
}

TEST_F(WaterFlowTest, TwoSourcesRefillTheCellBetween) {
    // A flowing cell between two still ones on open floor, and an empty
    // cell between two sources in a one-wide corridor.
    for (bool corridor : {false, true}) {
        SetUp();
        stoneFloor();
        put(X - 1, 11, Z, kWater);
        put(X + 1, 11, Z, kWater);
        if (corridor) {
            fill(X - 8, 11, Z - 1, X + 8, 11, Z - 1, kStone);
            fill(X - 8, 11, Z + 1, X + 8, 11, Z + 1, kStone);
            addBlockUpdate(X - 1, 11, Z);
            addBlockUpdate(X + 1, 11, Z);
        } else {
            put(X, 11, Z, 168);
            addBlockUpdate(X, 11, Z);
        }
        ASSERT_GE(settle(), 0);
        EXPECT_EQ(at(X, 11, Z), kWater) << corridor << "\n" << plan(X - 4, X + 4, 11, Z - 2, Z + 2);
        // The new source spreads as any other.
        EXPECT_EQ(level(X, 11, Z + (corridor ? 0 : 3)), corridor ? 8 : 5) << corridor;
        EXPECT_EQ(level(X + 3, 11, Z), 6) << corridor;
        TearDown();
    }
}

class LakeTest : public SimWorld {
protected:
    // A stone basin 5 x 5 holding a lake: Water in row 15, Deep Water in
    // rows 11-14, the floor in row 10.
    void buildLake() {
        stoneFloor();
        fill(X - 3, 11, Z - 3, X + 3, 15, Z + 3, kStone);
        fill(X - 2, 11, Z - 2, X + 2, 14, Z + 2, kDeepWater);
        fill(X - 2, 15, Z - 2, X + 2, 15, Z + 2, kWater);
    }
    void expectWholeLake() {
        for (int x = X - 2; x <= X + 2; x++)
            for (int z = Z - 2; z <= Z + 2; z++) {
                ASSERT_EQ(at(x, 15, z), kWater) << x << "," << z;
                for (int y = 11; y <= 14; y++)
                    ASSERT_EQ(at(x, y, z), kDeepWater) << x << "," << y << "," << z;
            }
    }
};

TEST_F(LakeTest, TakingASurfaceCellLeavesNoShaft) {
    // The taken cell refills as a new source, which must then fall into the
    // shaft its own column drained into.
    buildLake();
    destroyBlockW(X, 15, Z, 0);
    ASSERT_GE(settle(), 0);
    expectWholeLake();
}

TEST_F(LakeTest, ShaftWhoseTopHeldARandomNodeDrains) {
    // A one-wide shaft of Deep Water capped by Water, in the chunk the random
    // draws visit; its top Deep Water cell holds a random node when the
    // Water is taken.
    fill(176, 10, 336, 191, 24, 351, kStone);
    const int x = 183, z = 343;
    fill(x, 11, z, x, 19, z, kDeepWater);
    put(x, 20, z, kWater);
    ASSERT_TRUE(queueRandomAt(x, 19, z));
    destroyBlockW(x, 20, z, 0);
    ASSERT_GE(settle(), 0);
    for (int y = 11; y <= 20; y++) EXPECT_EQ(at(x, y, z), 0) << y;
}

TEST_F(WaterFlowTest, RefilledGapInACorridorReachesTheNicheBesideIt) {
    // A one-wide corridor of Water with a dead-end niche beside one cell;
    // that cell is taken out and refills. The niche is reached only from
    // the refilled cell, so only its own spreading can fill it.
    stoneFloor();
    fill(X - 6, 11, Z - 1, X + 6, 11, Z + 2, kStone);
    fill(X - 5, 11, Z, X + 5, 11, Z, kWater);
    put(X, 11, Z + 1, 0);
    destroyBlockW(X, 11, Z, 0);
    ASSERT_GE(settle(), 0);
    EXPECT_EQ(at(X, 11, Z), kWater);
    EXPECT_EQ(at(X, 11, Z + 1), 166) << plan(X - 6, X + 6, 11, Z - 1, Z + 2);
}

TEST_F(WaterFlowTest, WaterAtTheEdgeOfTheLoadedSquareStopsThere) {
    // The square ends at x = 223: the sheet runs to it and no further, and
    // the queue still empties.
    stoneFloor();
    put(220, 11, Z, kWater);
    addBlockUpdate(220, 11, Z);
    ASSERT_GE(settle(), 0);
    EXPECT_EQ(level(223, 11, Z), 5);
    EXPECT_EQ(at(224, 11, Z), 0);
}

}  // namespace
