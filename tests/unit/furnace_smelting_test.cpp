// Furnaces: the smelting step second by second, fuel, the output cap, the
// lit and unlit blocks, and what breaking a furnace drops.
#include <gtest/gtest.h>

#include <cstring>

#include "blocks/gBlocks.h"
#include "items/gItems.h"
#include "world_fixture.h"

namespace {

// Puts furnaces with chosen input, fuel and output into the furnace list and calls doFurnaces once
// per simulated second, then compares the stacks, the burn counter and the block in the world. The
// list outlives a single test, so it is emptied before and after each one. Most results hang on
// two timings: the first step only takes fuel, and an item is finished every ten steps after the
// second.
constexpr int kView = 4;
constexpr uint32_t kDirt = 3, kPlanks = 5, kGlass = 8, kSand = 12, kStone = 1;
constexpr uint32_t kCoal = 1045, kRawBeef = 1047, kSteak = 1048;

// Packs a stack as the game stores it: the id in the low half, the count less one above it. One
// coal is therefore plain 1045, and ten raw beef are 1047 | 9 << 16. The count must be at least 1;
// an empty slot is the word 0.
uint32_t stack(uint32_t id, int count) { return id | (uint32_t(count - 1) << 16); }

// A cell of the loaded square (blocks 160..223 by 320..383).
constexpr int X = 180, Y = 30, Z = 350;

class FurnaceTest : public ::testing::Test {
protected:
    void SetUp() override {
        prepareWorldOnce();
        var.gameState = 1;
        player.dimension = 0;
        ASSERT_TRUE(makeEmptySquare(10, 20, kView));
        freeFurnaces();
    }
    void TearDown() override {
        freeFurnaces();
        freeChunks();
    }
    // Places the block and its list node together, as the smelting step works on the node and
    // shows the fire in the block. The pointer belongs to the list and is dead after freeFurnaces
    // or once the furnace is broken.
    Furnace* furnaceBlock(int id, uint32_t input, uint32_t fuel, uint32_t output = 0) {
        fastSetBlockW(X, Y, Z, id);
        Furnace* f = addFurnace(X, Y, Z);
        f->input = input;
        f->fuel = fuel;
        f->output = output;
        return f;
    }
};

TEST_F(FurnaceTest, RawBeefAndOneCoalMakeEightSteaksTenSecondsApart) {
    Furnace* f = furnaceBlock(63, stack(kRawBeef, 10), kCoal);
    for (int second = 1; second <= 100; second++) {
        doFurnaces();
        // Steaks appear at seconds 12, 22 and so on up to 82. There the coal is spent, so the
        // count stays at 8 and two raw beef are left over.
        int steaks = second >= 12 ? std::min(8, (second - 2) / 10) : 0;
        ASSERT_EQ(getItemCount(f->output), steaks) << "second " << second;
        ASSERT_EQ(getItemCount(f->input), 10 - steaks) << "second " << second;
        if (steaks) {
            ASSERT_EQ(getItemID(f->output), kSteak);
        }
        // The first step takes the coal; the fire shows from the second
        // until the eighth steak is done.
        bool lit = second >= 2 && second <= 81;
        ASSERT_EQ(getBlockW(X, Y, Z), lit ? 67 : 63) << "second " << second;
        if (second == 1) {
            EXPECT_EQ(f->fuel, 0u);
            EXPECT_EQ(f->burnLeft, 80);
        }
    }
    EXPECT_EQ(f->burnLeft, 0);
    EXPECT_EQ(f->cookLeft, 0);
}

TEST_F(FurnaceTest, NoProgressWhenTheOutputIsFullOrHoldsSomethingElse) {
    struct Case {
        const char* what;
        uint32_t output;
        uint32_t outputAfter;
    } cases[] = {
        {"63 glass is the cap", stack(kGlass, 63), stack(kGlass, 63)},
        {"62 glass reach the cap and stop", stack(kGlass, 62), stack(kGlass, 63)},
        {"another item blocks the output", stack(kSteak, 5), stack(kSteak, 5)},
    };
    for (const Case& k : cases) {
        // All cases use the same cell, so the node of the case before, with its remaining fire,
        // has to go first.
        freeFurnaces();
        Furnace* f = furnaceBlock(61, stack(kSand, 20), stack(kPlanks, 10), k.output);
        for (int second = 0; second < 40; second++) doFurnaces();
        EXPECT_EQ(f->output, k.outputAfter) << k.what;
        int glassMade = getItemCount(k.outputAfter) - getItemCount(k.output);
        // An input item is spent only when its product fits: one sand goes in the 62 glass case,
        // none in the other two.
        EXPECT_EQ(getItemCount(f->input), 20 - glassMade) << k.what;
        // Planks burn 15 s each, so 40 seconds use at least two.
        EXPECT_LE(getItemCount(f->fuel), 8) << k.what << ": the fuel burns all the same";
    }
}

TEST_F(FurnaceTest, AnInputThatSmeltsToNothingIsUsedUp) {
    Furnace* f = furnaceBlock(61, stack(kDirt, 3), kCoal);
    for (int second = 0; second < 12; second++) doFurnaces();
    EXPECT_EQ(f->input, stack(kDirt, 2));
    EXPECT_EQ(f->output, 0u);
    // The second and third dirt go at steps 22 and 32. The coal would last for 80, so the block
    // turns unlit for want of input, not of fuel.
    for (int second = 0; second < 20; second++) doFurnaces();
    EXPECT_EQ(f->input, 0u);
    EXPECT_EQ(f->output, 0u);
    EXPECT_EQ(getBlockW(X, Y, Z), 61) << "nothing left to cook: unlit";
}

TEST_F(FurnaceTest, FuelIsOnlyTakenForAnInputAndAFuellessItemGivesNothing) {
    Furnace* f = furnaceBlock(61, 0, stack(kCoal, 4));
    for (int second = 0; second < 5; second++) doFurnaces();
    EXPECT_EQ(f->fuel, stack(kCoal, 4)) << "no input, no fire";
    EXPECT_EQ(f->burnLeft, 0);

    // The same furnace goes on with new contents, which shows that an idle spell does not stop it
    // from taking fuel later.
    f->input = stack(kRawBeef, 2);
    f->fuel = stack(kStone, 2);  // burn time 0
    doFurnaces();
    // One of the two stones is gone; a stack of one equals the bare id.
    EXPECT_EQ(f->fuel, kStone) << "taken all the same";
    EXPECT_EQ(f->burnLeft, 0);
    for (int second = 0; second < 30; second++) doFurnaces();
    EXPECT_EQ(f->output, 0u);
    EXPECT_EQ(getBlockW(X, Y, Z), 61);
}

TEST_F(FurnaceTest, OtherDimensionSmeltsOnWithoutTouchingThisWorldsBlock) {
    // A new node takes its dimension from the player, so this must be set before addFurnace and
    // set back before the steps run.
    player.dimension = 1;
    Furnace* nether = addFurnace(X, Y, Z);
    nether->input = stack(kRawBeef, 4);
    nether->fuel = kCoal;
    player.dimension = 0;
    fastSetBlockW(X, Y, Z, 62);
    for (int second = 0; second < 12; second++) doFurnaces();
    // Twelve steps are just enough for the first steak.
    EXPECT_EQ(nether->output, kSteak);
    EXPECT_EQ(getBlockW(X, Y, Z), 62) << "the nether furnace does not light this one";
    EXPECT_EQ(getFurnaceNode(X, Y, Z), nullptr);
    player.dimension = 1;
    EXPECT_EQ(getFurnaceNode(X, Y, Z), nether);
}

TEST_F(FurnaceTest, BreakingAFurnaceDropsInputOutputAndFuelInThatOrder) {
    furnaceBlock(61, stack(kSand, 7), stack(kCoal, 2), stack(kGlass, 9));
    // A second node shows that breaking one furnace unlinks only its own and leaves the list
    // whole.
    Furnace* other = addFurnace(X + 1, Y, Z);
    destroyBlockW(X, Y, Z, 0);
    EXPECT_EQ(getBlockW(X, Y, Z), 0);
    EXPECT_EQ(getFurnaceNode(X, Y, Z), nullptr);
    EXPECT_EQ(furFirst, other);
    EXPECT_EQ(other->next, nullptr);
    std::vector<uint32_t> dropped;
    // Walks the item slots from the lowest up, which gives the order of dropping as long as new
    // items fill the slots in that order.
    for (const DroppedItem& it : world.items)
        if (it.active) dropped.push_back(it.stack);
    // The furnace block's own drop comes first.
    const std::vector<uint32_t> contents = {stack(kSand, 7), stack(kGlass, 9), stack(kCoal, 2)};
    // Stops the test here if there are too few items, since end() - 3 below would otherwise point
    // before the start.
    ASSERT_GE(dropped.size(), 3u);
    EXPECT_EQ(std::vector<uint32_t>(dropped.end() - 3, dropped.end()), contents);
    for (const DroppedItem& it : world.items)
        if (it.active) {
            EXPECT_FLOAT_EQ(it.x, X + 0.5f);
        }
}

}  // namespace
