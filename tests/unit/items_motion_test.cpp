// Dropped items under the shared motion step: falling, lying, sliding to a
// stop when thrown, sinking in water, and resting at the edge of the loaded
// square.
#include <gtest/gtest.h>

#include <cstring>

#include "items/gItems.h"
#include "world_fixture.h"

namespace {

constexpr int kView = 6;
// Blocks 160..255 by 320..415; items move only inside 177..239 by 337..399.
constexpr int X0 = 200, Z0 = 360, kFloor = 39;

class ItemMotionTest : public ::testing::Test {
protected:
    void SetUp() override {
        prepareWorldOnce();
        initItems();
        var.tick = 1000;
        var.frameTime = 16;
        player.dimension = 0;
        ASSERT_TRUE(makeEmptySquare(10, 20, kView));
        for (int gx = 0; gx < kView; gx++)
            for (int gz = 0; gz < kView; gz++) {
                Chunk* c = world.chunks[gx][gz];
                for (int lx = 0; lx < 16; lx++)
                    for (int lz = 0; lz < 16; lz++) c->blocks[lx][kFloor][lz] = 1;
                c->top = kFloor + 1;
                c->bottom = 0;
            }
        // The player far from every item, so nothing is picked up.
        xpos = X0 + 30.5f;
        ypos = kFloor + 2.5f;
        zpos = Z0 + 30.5f;
    }
    void TearDown() override { freeChunks(); }
    void steps(int n) {
        for (int i = 0; i < n; i++) doItems();
    }
};

TEST_F(ItemMotionTest, ADroppedItemFallsOntoTheFloorAndLiesThere) {
    dropItemToGroundW(X0, kFloor + 6, Z0, 1);
    const DroppedItem& it = world.items[0];
    float lastY = it.y;
    steps(5);
    EXPECT_LT(it.y, lastY) << "it falls";
    steps(200);
    EXPECT_FLOAT_EQ(it.y, kFloor + 1.25f) << "its box rests on the floor's top";
    EXPECT_FLOAT_EQ(it.x, X0 + 0.5f);
    EXPECT_FLOAT_EQ(it.z, Z0 + 0.5f);
    EXPECT_EQ(it.motion.falling, 0);
    steps(100);
    EXPECT_FLOAT_EQ(it.y, kFloor + 1.25f) << "lying still";
}

TEST_F(ItemMotionTest, AThrownItemSlowsToAStopAboutFourBlocksAway) {
    const float dir[3] = {1, 0, 0};
    throwItemToGroundW(X0 + 0.5f, kFloor + 1.25f, Z0 + 0.5f, dir, 1);
    const DroppedItem& it = world.items[0];
    steps(400);
    // 9 blocks a second, less 10 each second: 9 * 9 / 20 = 4.05 blocks.
    EXPECT_NEAR(it.x - (X0 + 0.5f), 4.05f, 0.2f);
    EXPECT_FLOAT_EQ(it.z, Z0 + 0.5f);
    EXPECT_FLOAT_EQ(it.y, kFloor + 1.25f);
    EXPECT_FLOAT_EQ(it.motion.throwSpeed, 0.0f);
}

TEST_F(ItemMotionTest, AnItemAtTheEdgeOfTheSquareDoesNotFallUntilTheSquareMoves) {
    dropItemToGroundW(170, kFloor + 6, Z0, 1);  // in the border chunk column
    const DroppedItem& it = world.items[0];
    steps(100);
    EXPECT_FLOAT_EQ(it.y, kFloor + 6.5f);
    world.originX = 9;  // the square (as far as items can tell) has moved west
    steps(200);
    EXPECT_FLOAT_EQ(it.y, kFloor + 1.25f);
}

TEST_F(ItemMotionTest, AnItemInWaterSinksAtTheSwimmingRate) {
    for (int x = X0 - 2; x <= X0 + 2; x++)
        for (int z = Z0 - 2; z <= Z0 + 2; z++)
            for (int y = kFloor + 1; y <= kFloor + 8; y++) fastSetBlockW(x, y, z, 164);
    dropItemToGroundW(X0, kFloor + 6, Z0, 1);
    const DroppedItem& it = world.items[0];
    steps(30);  // 0.48 s
    EXPECT_NEAR(it.y, kFloor + 6.5f - 1.5f * 0.48f, 0.02f) << "1.5 blocks a second, not a fall";
    steps(400);
    EXPECT_NEAR(it.y, kFloor + 1.25f, 0.02f) << "down to the floor under the water";
}

}  // namespace
