// Break time: the tool classes, the single-precision rule and the tool kind
// and tier it leaves in the player record.
#include "blocks/gBreakTime.h"
#include "world_fixture.h"

namespace {

// Checks how long the selected block takes to break with the held item, and which tool kind and
// tier the calculation writes to the player. SetUp empties one chunk and points the selection at
// its cell (5, 40, 6); breakTime then writes a block into that same cell, sets the held item and
// runs determineBlockBreakTime. The two positions must stay equal, or the tests would measure some
// other cell.
class BreakTimeTest : public ::testing::Test {
protected:
    void SetUp() override {
        prepareWorldOnce();
        var.viewDistance = 12;
        ASSERT_EQ(createChunks(0, 0), 1);
        Chunk* c = world.chunks[0][0];
        c->cx = c->cz = 0;
        std::memset(c->blocks, 0, sizeof c->blocks);
        player.selX = 5;
        player.selY = 40;
        player.selZ = 6;
    }
    void TearDown() override { freeChunks(); }

    int breakTime(int block, uint32_t held) {
        world.chunks[0][0]->blocks[5][40][6] = static_cast<uint8_t>(block);
        player.heldItem = held;
        return determineBlockBreakTime();
    }
};

constexpr uint32_t kHand = 0;

// The stone rows fit a base of 2250 ms divided by 2, 4, 6, 8 and 12 for the five tiers, with
// fractions dropped: 2250 / 4 = 562.5 gives 562. Without the right tool the base is multiplied by
// 3.33 instead, and 7492.5 gives 7492. Dirt has no such penalty.
TEST_F(BreakTimeTest, TimesFollowHardnessToolKindAndTier) {
    struct Case {
        const char* what;
        int block;
        uint32_t held;
        int ms;
    } cases[] = {
        {"stone by hand", 1, kHand, 7492},
        {"stone, wooden pickaxe", 1, 1030, 1125},
        {"stone, stone pickaxe", 1, 1033, 562},
        {"stone, iron pickaxe", 1, 1025, 375},
        {"stone, diamond pickaxe", 1, 1040, 281},
        {"stone, golden pickaxe", 1, 1036, 187},
        {"stone, wooden axe (wrong kind)", 1, 1031, 7492},
        {"stone, pickaxe with wear bits", 1, 1030 | (17u << 16), 1125},
        {"dirt by hand", 3, kHand, 750},
        {"dirt, pickaxe (wrong kind, no penalty)", 3, 1025, 750},
        {"dirt, iron shovel", 3, 1024, 125},
        {"planks, golden axe", 5, 1037, 250},
        {"rose", 100, kHand, 0},
        {"torch", 120, 1040, 0},
        {"ripe wheat", 25, kHand, 0},
        {"bedrock by hand", 7, kHand, 15000000},
        {"obsidian, diamond pickaxe", 49, 1040, 9375},
    };
    for (const Case& k : cases) EXPECT_EQ(breakTime(k.block, k.held), k.ms) << k.what;
}

TEST_F(BreakTimeTest, UnbreakableBlockNeedingAToolTakesLongest) {
    // blockProp is shared by all tests, so the entry is saved here and put back at the end.
    BlockProp saved = blockProp[200];  // an ID the catalogue leaves unused
    blockProp[200].needsTool = 1;
    blockProp[200].toolKind = 1;
    // This is 3.33 times the 15000000 that bedrock takes by hand.
    EXPECT_EQ(breakTime(200, kHand), 49950000);
    EXPECT_EQ(breakTime(200, 1039), 49950000);  // a shovel is the wrong kind
    blockProp[200] = saved;
}

TEST_F(BreakTimeTest, HeldItemSetsToolKindAndTierEvenOnAir) {
    struct Case {
        uint32_t held;
        int kind, tier;
    } cases[] = {
        {1030, 1, 1}, {1031, 2, 1}, {1029, 3, 1}, {1033, 1, 2}, {1043, 2, 2}, {1044, 3, 2},
        {1025, 1, 3}, {1026, 2, 3}, {1024, 3, 3}, {1040, 1, 4}, {1041, 2, 4}, {1039, 3, 4},
        {1036, 1, 5}, {1037, 2, 5}, {1035, 3, 5},
        {1027, 0, 0},  // a sword counts as an empty hand
        {1053, 0, 0},  // so does a hoe
        {3 | (9u << 16), 0, 0},  // a stack of dirt
        {kHand, 0, 0},
    };
    for (const Case& k : cases) {
        // Starts from values that no row expects, so a result of 0 proves the fields were written
        // and not just left alone.
        player.toolKind = 9;
        player.toolTier = 9;
        breakTime(0, k.held);
        EXPECT_EQ(player.toolKind, k.kind) << k.held;
        EXPECT_EQ(player.toolTier, k.tier) << k.held;
    }
}

TEST_F(BreakTimeTest, NothingLoadedReadsAsAir) {
    // Sets the fields directly, because breakTime would fill the loaded cell, which is no longer
    // the selected one. The tool is still recorded although no block is found.
    player.selX = 30000;  // far outside the loaded square
    player.heldItem = 1036;
    EXPECT_EQ(determineBlockBreakTime(), 15000000);
    EXPECT_EQ(player.toolKind, 1);
    EXPECT_EQ(player.toolTier, 5);
}

}  // namespace
