// Recipes: the whole table crafted once each, the table requirement, and
// crafting with spread, missing or no room.
#include <gtest/gtest.h>

#include <cstring>

#include "blocks/gInits.h"
#include "items/gCrafting.h"
#include "items/gItems.h"
#include "ui/gUI.h"
#include "world_fixture.h"

namespace {

// Compares the recipe table with a list written out by hand, then crafts from slots filled
// directly and reads back slots and dropped items. A slot word holds the item id in its low 16
// bits and the count less one above them, so stack(5, 4) is 5 | 3 << 16, a single item is just its
// id, and 0 is an empty slot. Player, ui and world are globals shared by the tests, so SetUp
// empties the slots and drops, closes the crafting table and rebuilds the recipes each time.
uint32_t stack(uint32_t id, int count) { return id | (uint32_t(count - 1) << 16); }

// Here count is the real number made, while Recipe stores one less. Ingredients are pairs of id
// and number, and an id of 0 ends the list.
struct Expected {
    int result, count, table;
    int ingredients[3][2];
};

// The recipe list as the game shows it: result, count made, needs a table,
// ingredients with their numbers.
const Expected kExpected[63] = {
    {5, 4, 0, {{17, 1}}},           {58, 1, 0, {{5, 4}}},
    {1034, 4, 0, {{5, 2}}},         {1030, 1, 1, {{1034, 2}, {5, 3}}},
    {1028, 1, 1, {{1034, 1}, {5, 2}}}, {1031, 1, 1, {{1034, 2}, {5, 3}}},
    {1029, 1, 1, {{1034, 2}, {5, 1}}}, {1053, 1, 1, {{1034, 2}, {5, 3}}},
    {1033, 1, 1, {{1034, 2}, {4, 3}}}, {1032, 1, 1, {{1034, 1}, {4, 2}}},
    {1043, 1, 1, {{1034, 2}, {4, 3}}}, {1044, 1, 1, {{1034, 2}, {4, 1}}},
    {1054, 1, 1, {{1034, 2}, {4, 3}}}, {120, 4, 0, {{1034, 1}, {1045, 1}}},
    {19, 4, 0, {{5, 4}}},           {20, 4, 0, {{5, 4}}},
    {110, 4, 0, {{1034, 7}}},       {61, 1, 1, {{4, 8}}},
    {69, 1, 1, {{5, 8}}},           {1050, 1, 1, {{1052, 3}}},
    {1025, 1, 1, {{1034, 2}, {1052, 3}}}, {1027, 1, 1, {{1034, 1}, {1052, 2}}},
    {1026, 1, 1, {{1034, 2}, {1052, 3}}}, {1024, 1, 1, {{1034, 2}, {1052, 1}}},
    {1055, 1, 1, {{1034, 2}, {1052, 3}}}, {125, 1, 1, {{5, 6}}},
    {160, 1, 0, {{120, 1}, {86, 1}}},  {98, 4, 0, {{1, 4}}},
    {1060, 1, 1, {{1059, 3}}},      {135, 1, 1, {{140, 3}, {5, 3}}},
    {26, 4, 1, {{1034, 6}}},        {1036, 1, 1, {{1034, 2}, {1062, 3}}},
    {1038, 1, 1, {{1034, 1}, {1062, 2}}}, {1037, 1, 1, {{1034, 2}, {1062, 3}}},
    {1035, 1, 1, {{1034, 2}, {1062, 1}}}, {1056, 1, 1, {{1034, 2}, {1062, 3}}},
    {1040, 1, 1, {{1034, 2}, {1061, 3}}}, {1042, 1, 1, {{1034, 1}, {1061, 2}}},
    {1041, 1, 1, {{1034, 2}, {1061, 3}}}, {1039, 1, 1, {{1034, 2}, {1061, 1}}},
    {1057, 1, 1, {{1034, 2}, {1061, 3}}}, {1063, 1, 1, {{1046, 5}}},
    {1064, 1, 1, {{1046, 8}}},      {1065, 1, 1, {{1046, 7}}},
    {1066, 1, 1, {{1046, 4}}},      {1067, 1, 1, {{1052, 5}}},
    {1068, 1, 1, {{1052, 8}}},      {1069, 1, 1, {{1052, 7}}},
    {1070, 1, 1, {{1052, 4}}},      {1071, 1, 1, {{1062, 5}}},
    {1072, 1, 1, {{1062, 8}}},      {1073, 1, 1, {{1062, 7}}},
    {1074, 1, 1, {{1062, 4}}},      {1075, 1, 1, {{1061, 5}}},
    {1076, 1, 1, {{1061, 8}}},      {1077, 1, 1, {{1061, 7}}},
    {1078, 1, 1, {{1061, 4}}},      {1080, 1, 0, {{1079, 1}, {1052, 1}}},
    {1082, 1, 1, {{1049, 1}, {1062, 8}}}, {38, 1, 1, {{1083, 5}, {12, 4}}},
    {1085, 4, 1, {{1079, 1}, {1034, 1}, {1086, 1}}}, {1084, 1, 1, {{1087, 3}, {1034, 3}}},
    {52, 2, 0, {{1088, 4}}},
};

class CraftingTest : public ::testing::Test {
protected:
    void SetUp() override {
        prepareWorldOnce();
        intiRecipes();
        emptySlots();
        ui.selectedQuickSlot = 0;
        player.craftingTableOpen = 0;
        for (DroppedItem& it : world.items) it.active = 0;
    }
    void emptySlots() {
        std::memset(player.quickSlots, 0, sizeof player.quickSlots);
        std::memset(player.inventory, 0, sizeof player.inventory);
    }
    int activeDrops() {
        int n = 0;
        for (const DroppedItem& it : world.items) n += it.active ? 1 : 0;
        return n;
    }
    // Counts occupied slots, not items, in the quick slots and the inventory together.
    int usedSlots() {
        int n = 0;
        for (uint32_t s : player.quickSlots) n += s != 0;
        for (uint32_t s : player.inventory) n += s != 0;
        return n;
    }
};

TEST_F(CraftingTest, EveryRecipeTakesItsIngredientsAndGivesItsResult) {
    for (int i = 0; i < 63; i++) {
        // The same index picks the expected row and the recipe to craft, so the list must keep the
        // order of the recipe table.
        const Expected& e = kExpected[i];
        const Recipe& r = recipe[i];
        EXPECT_EQ(r.result, e.result) << "recipe " << i;
        EXPECT_EQ(r.resultAmount, e.count - 1) << "recipe " << i;
        EXPECT_EQ(r.needsTable, e.table) << "recipe " << i;
        for (int j = 0; j < 9; j++) {
            // A recipe has nine ingredient entries but none here uses more than three, so entries
            // 3 to 8 must be zero.
            EXPECT_EQ(r.ingredient[j], j < 3 ? e.ingredients[j][0] : 0) << i << " entry " << j;
            EXPECT_EQ(r.ingredientCount[j], j < 3 ? e.ingredients[j][1] : 0) << i << " entry " << j;
        }

        // Exactly the ingredients, in the inventory, behind a slot of
        // something else so that the result cannot simply reuse slot 0.
        emptySlots();
        // The filler must not be an ingredient itself. It is 1088, except for the last recipe,
        // which is made from 1088 and gets 1 instead.
        player.quickSlots[0] = 1088 == e.ingredients[0][0] ? 1 : 1088;
        for (int j = 0; j < 3 && e.ingredients[j][0]; j++)
            player.inventory[j] = stack(e.ingredients[j][0], e.ingredients[j][1]);
        player.craftingTableOpen = 0;
        // hasRecipeIngredients looks only at the items, so it says yes with the table closed,
        // while isRecipeAvailable also asks for the table.
        EXPECT_EQ(hasRecipeIngredients(i), 1) << "recipe " << i;
        EXPECT_EQ(isRecipeAvailable(i), e.table ? 0 : 1) << "recipe " << i << " without a table";
        player.craftingTableOpen = 1;
        EXPECT_EQ(isRecipeAvailable(i), 1) << "recipe " << i << " at a table";

        craftItemForPlayer(i);
        for (int j = 0; j < 3 && e.ingredients[j][0]; j++)
            EXPECT_EQ(amountOfItemInInventory(e.ingredients[j][0]), 0) << i << " entry " << j;
        uint32_t word = e.count > 1 ? stack(e.result, e.count) : uint32_t(e.result);
        EXPECT_EQ(player.quickSlots[1], word) << "recipe " << i;
        // Two slots are the filler and the result. A third would mean a leftover ingredient or a
        // split result.
        EXPECT_EQ(usedSlots(), 2) << "recipe " << i;

        // One short of the first ingredient: nothing is taken or given.
        emptySlots();
        for (int j = 0; j < 3 && e.ingredients[j][0]; j++) {
            // Only the first ingredient is one short. Where it needed just one, the slot is left
            // empty, because stack(id, 0) would wrap the count to a huge number.
            int n = e.ingredients[j][1] - (j == 0);
            player.inventory[j] = n > 0 ? stack(e.ingredients[j][0], n) : 0;
        }
        uint32_t before[30];
        std::memcpy(before, player.inventory, sizeof before);
        EXPECT_EQ(hasRecipeIngredients(i), 0) << "recipe " << i;
        // The table is still open from above, so the refusal can only come from the missing
        // ingredient.
        EXPECT_EQ(isRecipeAvailable(i), 0) << "recipe " << i;
        craftItemForPlayer(i);
        EXPECT_EQ(std::memcmp(before, player.inventory, sizeof before), 0) << "recipe " << i;
        EXPECT_EQ(player.quickSlots[0], 0u) << "recipe " << i;
    }
    EXPECT_EQ(activeDrops(), 0);
}

TEST_F(CraftingTest, IngredientsSpreadOverSeveralStacksAreAllCountedAndTaken) {
    // Wooden pickaxe: 2 sticks, 3 planks.
    player.quickSlots[4] = 5;
    player.inventory[2] = stack(5, 1);
    // The single planks in quick slot 4 and inventory slot 2 go first, then one of these three,
    // which leaves two.
    player.inventory[9] = stack(5, 3);  // 5 planks over three slots
    player.inventory[0] = stack(1034, 2);
    player.craftingTableOpen = 1;
    craftItemForPlayer(3);
    EXPECT_EQ(player.quickSlots[4], 0u);
    EXPECT_EQ(player.inventory[2], 0u);
    EXPECT_EQ(player.inventory[9], stack(5, 2)) << "the last stack keeps what was not needed";
    EXPECT_EQ(player.inventory[0], 0u);
    EXPECT_EQ(player.quickSlots[0], 1030u);
    EXPECT_EQ(player.heldItem, 1030u) << "the held item follows the selected slot";
}

TEST_F(CraftingTest, AResultWithNoRoomIsDroppedAtThePlayersCell) {
    ASSERT_EQ(createChunks(10, 20), 1);
    // Fills every slot with an item that planks cannot be stacked on, so only the slots changed
    // below can take the result.
    for (uint32_t& s : player.quickSlots) s = 135;
    for (uint32_t& s : player.inventory) s = 135;
    player.inventory[17] = stack(5, 64);
    player.inventory[18] = stack(5, 64);
    // Works only if the ingredient is taken before the result is placed, since this is the one
    // slot that can become free.
    player.inventory[5] = 17;  // one wood: its slot empties, and planks go there
    xpos = 200.7f;
    ypos = 41.9f;
    zpos = 360.2f;
    craftItemForPlayer(0);
    EXPECT_EQ(player.inventory[5], stack(5, 4));
    EXPECT_EQ(activeDrops(), 0);

    player.inventory[5] = stack(17, 2);  // keeps a wood: no slot frees
    // Four planks are made: 62 + 2 = 64 fills this stack, and the other two have nowhere to go.
    player.inventory[6] = stack(5, 62);  // two fit, two are left
    craftItemForPlayer(0);
    EXPECT_EQ(player.inventory[6], stack(5, 64));
    ASSERT_EQ(activeDrops(), 1);
    const DroppedItem& d = world.items[0];
    EXPECT_EQ(d.stack, stack(5, 2));
    // The drop is placed at the centre of the player's cell, not at the player: 200.7 becomes
    // 200.5, and 360.2 becomes 360.5.
    EXPECT_FLOAT_EQ(d.x, 200.5f);
    EXPECT_FLOAT_EQ(d.y, 41.5f);
    EXPECT_FLOAT_EQ(d.z, 360.5f);
    // The fixture has no TearDown, so the test frees the chunks it made.
    freeChunks();
}

TEST_F(CraftingTest, UnknownRecipesCraftNothing) {
    player.inventory[0] = stack(17, 10);
    // There are 63 recipes, so 63 is the first index past the end. The wood in the slot would be
    // enough for recipe 0, so a bad index mapped onto it would show.
    for (int index : {-1, 63, 1000}) {
        EXPECT_EQ(hasRecipeIngredients(index), 0) << index;
        craftItemForPlayer(index);
    }
    EXPECT_EQ(player.inventory[0], stack(17, 10));
    EXPECT_EQ(usedSlots(), 1);
}

}  // namespace
