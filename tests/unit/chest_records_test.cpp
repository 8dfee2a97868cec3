// Chest records: lookup by cell and dimension, and what breaking a chest
// drops.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "blocks/gBlocks.h"
#include "blocks/gChests.h"
#include "items/gItems.h"
#include "world_fixture.h"

namespace {

// Adds chest records in an empty square of the world, breaks the chest blocks and inspects the
// dropped items and the record list that is left. Each test gets fresh chunks and an empty list,
// and both are freed afterwards, while the world itself is prepared once. player.dimension decides
// which records adding and lookup refer to, so it has to be set before either.
constexpr int kView = 4;
constexpr int X = 170, Y = 20, Z = 330;

class ChestTest : public ::testing::Test {
protected:
    void SetUp() override {
        prepareWorldOnce();
        player.dimension = 0;
        ASSERT_TRUE(makeEmptySquare(10, 20, kView));
        freeChests();
    }
    void TearDown() override {
        freeChests();
        freeChunks();
    }
    // Returns pointers into world.items in array order, not copies, so the order of the result
    // shows the order in which the stacks were dropped.
    std::vector<const DroppedItem*> drops() {
        std::vector<const DroppedItem*> v;
        for (const DroppedItem& it : world.items)
            if (it.active) v.push_back(&it);
        return v;
    }
};

TEST_F(ChestTest, BreakingAChestDropsItsStacksInSlotOrder) {
    fastSetBlockW(X, Y, Z, 70);
    Chest* c = addChest(X, Y, Z);
    // Slots are filled out of order on purpose: the drops must come as slots 2, 11, 29.
    c->slots[29] = 1052 | (4u << 16);
    c->slots[2] = 1040 | (700u << 16);  // a worn diamond pickaxe keeps its uses
    c->slots[11] = 17;
    Chest* neighbour = addChest(X, Y, Z + 1);
    fastDestroyBlockW(X, Y, Z, 0);
    auto d = drops();
    ASSERT_EQ(d.size(), 3u);
    EXPECT_EQ(d[0]->stack, 1040 | (700u << 16));
    EXPECT_EQ(d[1]->stack, 17u);
    EXPECT_EQ(d[2]->stack, 1052 | (4u << 16));
    for (const DroppedItem* it : d) {
        EXPECT_FLOAT_EQ(it->x, X + 0.5f);
        EXPECT_FLOAT_EQ(it->y, Y + 0.5f);
        EXPECT_FLOAT_EQ(it->z, Z + 0.5f);
    }
    EXPECT_EQ(getChestNode(X, Y, Z), nullptr);
    EXPECT_EQ(cstFirst, neighbour) << "only the broken chest's record goes";
    EXPECT_EQ(neighbour->next, nullptr);
    removeChest(X, Y, Z);  // nothing left there: nothing happens
    EXPECT_EQ(drops().size(), 3u);
}

TEST_F(ChestTest, SameCellInBothDimensionsKeepsTwoRecords) {
    Chest* over = addChest(X, Y, Z);
    over->slots[0] = 3;
    player.dimension = 1;
    Chest* nether = addChest(X, Y, Z);
    nether->slots[5] = 37;
    EXPECT_EQ(getChestNode(X, Y, Z), nether);
    player.dimension = 0;
    EXPECT_EQ(getChestNode(X, Y, Z), over);

    // Breaking the overworld chest leaves the nether one, though it is the
    // newer record and comes first in the list.
    fastSetBlockW(X, Y, Z, 69);
    destroyBlockW(X, Y, Z, 0);
    // Searches for the stack instead of counting drops, as breaking the block may drop more than
    // the contents.
    bool overDropped = false;
    for (const DroppedItem* it : drops()) {
        EXPECT_NE(it->stack, 37u);
        overDropped = overDropped || it->stack == 3u;
    }
    EXPECT_TRUE(overDropped);
    EXPECT_EQ(getChestNode(X, Y, Z), nullptr);
    player.dimension = 1;
    EXPECT_EQ(getChestNode(X, Y, Z), nether);
    EXPECT_EQ(nether->slots[5], 37u);
}

}  // namespace
