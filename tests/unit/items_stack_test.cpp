// Item stack words, wear, the check of words read from a save, and giving,
// counting and taking items in the player's slots.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "blocks/gInits.h"
#include "items/gCrafting.h"
#include "items/gItems.h"
#include "ui/gUI.h"
#include "world_fixture.h"
#include "worldgen/gGenBlocks.h"

namespace {

// Checks the 32-bit words that stand for item stacks, first alone and then in the player's slots.
// The low 16 bits are the item ID; the upper bits mean a count less one for items that stack and
// uses so far for items that wear, so the item's properties decide how a word is read. Giving,
// counting, taking and wearing all work on such words in the global player record, which set-up
// empties before each case. Quick slots come before the inventory in every search, and armour
// slots take no part.
constexpr uint32_t kStone = 1, kDirt = 3, kPlanks = 5, kDoor = 125, kBed = 135;
constexpr uint32_t kIronPick = 1025, kDiamondPick = 1040, kBow = 1084, kFlintSteel = 1080;
constexpr uint32_t kDiamondChest = 1076, kStick = 1034;

uint32_t stack(uint32_t id, int count) { return id | (uint32_t(count - 1) << 16); }

class StackTest : public ::testing::Test {
protected:
    void SetUp() override {
        prepareWorldOnce();
        std::memset(player.quickSlots, 0, sizeof player.quickSlots);
        std::memset(player.inventory, 0, sizeof player.inventory);
        std::memset(player.armour, 0, sizeof player.armour);
        // heldItem is a copy of the selected quick slot, so it is cleared together with the slots
        // and the selection.
        player.heldItem = 0;
        ui.selectedQuickSlot = 0;
    }
    // Armour is left out on purpose, so a case can have every searched slot full while an armour
    // slot is empty.
    void fillAllSlots(uint32_t word) {
        for (uint32_t& s : player.quickSlots) s = word;
        for (uint32_t& s : player.inventory) s = word;
    }
};

TEST_F(StackTest, WordFieldsAndTheirLimits) {
    struct Case {
        const char* what;
        uint32_t word;
        uint32_t id, amount, durability;
        int count;
    } cases[] = {
        {"empty slot", 0, 0, 0, 0, 0},
        {"one stone", kStone, kStone, 0, 0, 1},
        {"64 stone store 63", stack(kStone, 64), kStone, 63, 0, 64},
        {"256 is the most a word holds", stack(kDirt, 256), kDirt, 255, 0, 256},
        {"a tool has no stack amount", kIronPick | (7u << 16), kIronPick, 0, 7, 1},
        {"uses past 255 are kept", kDiamondPick | (1300u << 16), kDiamondPick, 0, 1300, 1},
        {"an unstackable block has neither", kBed | (3u << 16), kBed, 0, 0, 1},
        {"an ID past the table has no properties", 0x0005FFFFu, 0xFFFF, 0, 0, 1},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(getItemID(k.word), k.id) << k.what;
        EXPECT_EQ(getItemStackAmount(k.word), k.amount) << k.what;
        EXPECT_EQ(getItemDurability(k.word), k.durability) << k.what;
        EXPECT_EQ(getItemCount(k.word), k.count) << k.what;
    }
    // The setter takes the stored amount, not the count: 63 makes a stack of 64. Below, 0x1FF is
    // cut to 0xFF, which is 256 items.
    EXPECT_EQ(setItemStackAmount(stack(kStone, 10), 63), stack(kStone, 64));
    EXPECT_EQ(setItemStackAmount(kStone, 0x1FF), stack(kStone, 256)) << "only 8 bits are kept";
    // Uses live in bits 16-31: 1561 survives, and a value past 16 bits
    // cannot spill into anything.
    EXPECT_EQ(setItemDurability(kDiamondPick, 1561), kDiamondPick | (1561u << 16));
    EXPECT_EQ(getItemDurability(setItemDurability(kDiamondPick, 1561)), 1561u);
    // The old uses must be cleared before the new ones go in. Merely combining the bits would
    // leave 0xFFFF here instead of 2.
    EXPECT_EQ(setItemDurability(kDiamondPick | 0xFFFF0000u, 2), kDiamondPick | (2u << 16));
    EXPECT_EQ(setItemDurability(kDiamondPick, 0x12345), kDiamondPick | (0x2345u << 16));
}

// The check a save file's words pass on load must never take from a
// player what play gave: every block, every count of every stackable item,
// every use of every item that wears, and every block drop, crafted
// result, smelted result and chest loot is an item the check knows.
TEST_F(StackTest, EveryStackPlayMakesPassesTheLoadCheckUnchanged) {
    // Fills the recipe table, which the loop over recipe results below reads.
    intiRecipes();
    int known = 0;
    for (uint32_t id = 1; id < 2048; id++) {
        const ItemProp& p = itemProp[id];
        // From 256 up, a negative icon marks an ID with no item, and the check must turn it into
        // an empty slot. IDs below 256 are blocks and count as known even without an icon.
        if (id >= 256 && p.icon < 0) {
            EXPECT_EQ(checkedStackWord(id), 0u) << id;
            continue;
        }
        known++;
        // An item whose maxStack is 0 is still tried as a single one. For a limit of 64 the stored
        // amounts run from 0 to 63.
        for (int n = 1; n <= std::max(p.maxStack, 1); n++) {
            ASSERT_EQ(checkedStackWord(stack(id, n)), stack(id, n)) << id << " x" << n;
        }
        // The full maxDurability is included, because a worn item may hold that many uses and
        // still be whole.
        for (uint32_t uses = 0; p.maxDurability > 0 && uses <= static_cast<uint32_t>(p.maxDurability); uses++) {
            ASSERT_EQ(checkedStackWord(id | (uses << 16)), id | (uses << 16)) << id;
        }
    }
    EXPECT_GT(known, 300);
    // The range test comes first so that a result outside the item table fails here. Zero is not
    // known either, so the loops below allow it separately where it means no item.
    auto isKnown = [](int id) { return id > 0 && id < 2048 && checkedStackWord(static_cast<uint32_t>(id)) != 0; };
    for (int b = 0; b < 256; b++) {
        const int drop = blockProp[b].dropItem;
        EXPECT_TRUE(drop == 0 || isKnown(drop)) << "drop of block " << b;
    }
    for (const Recipe& r : recipe) {
        EXPECT_TRUE(r.result == 0 || isKnown(r.result)) << "recipe result " << r.result;
    }
    for (uint32_t id = 1; id < 2048; id++) {
        const int smelted = itemProp[id].smeltsTo;
        EXPECT_TRUE(smelted == 0 || isKnown(smelted)) << "smelted from " << id;
    }
    // The braces turn wood into an int, since a range-for over a braced list needs all its
    // elements to be of one type.
    for (int id : {gen::ironIngot, gen::stoneSword, gen::stonePickaxe, int{gen::wood}, gen::ironSword, gen::ironPickaxe,
                   gen::bucket})  // the structures' chest loot
        EXPECT_TRUE(isKnown(id)) << id;
}

TEST_F(StackTest, DiamondPickaxeBreaksOnItsUseNumber1562) {
    player.quickSlots[3] = kDiamondPick;
    ui.selectedQuickSlot = 3;
    // Each of the first 1561 uses must add exactly one to the stored uses and be copied to
    // heldItem at once. The next use empties both.
    for (int use = 1; use < 1562; use++) {
        ASSERT_EQ(wearHeldItem(0), 0) << "use " << use;
        ASSERT_EQ(getItemDurability(player.quickSlots[3]), uint32_t(use));
        ASSERT_EQ(player.heldItem, player.quickSlots[3]);
    }
    EXPECT_EQ(wearHeldItem(0), 1);
    EXPECT_EQ(player.quickSlots[3], 0u);
    EXPECT_EQ(player.heldItem, 0u);
}

// With late 0, the number in a row's name is the use that breaks the item, so a 251 pickaxe
// survives 250. With late 1 it is the last use survived, so the bow breaks on use 386.
TEST_F(StackTest, WearRulesNormalAndLate) {
    struct Case {
        const char* what;
        uint32_t id;
        int late;
        int usesBeforeBreak;  // uses that leave it whole
    } cases[] = {
        {"diamond chestplate 529", kDiamondChest, 0, 528},
        {"bow, late rule, 385", kBow, 1, 385},
        {"flint and steel, late rule, 65", kFlintSteel, 1, 65},
        {"iron pickaxe 251", kIronPick, 0, 250},
    };
    for (const Case& k : cases) {
        uint32_t slot = k.id;
        // The breaking use is not counted, because the loop ends on it. The cap of 5000 makes an
        // item that never breaks fail the comparison instead of hanging the test.
        int uses = 0;
        while (wearItem(&slot, k.late) == 0 && uses < 5000) uses++;
        EXPECT_EQ(uses, k.usesBeforeBreak) << k.what;
        EXPECT_EQ(slot, 0u) << k.what;
    }
    // The upper bits of planks are a count, so adding a use to them would turn 5 planks into 6.
    uint32_t planks = stack(kPlanks, 5), empty = 0;
    EXPECT_EQ(wearItem(&planks, 0), 0);
    EXPECT_EQ(planks, stack(kPlanks, 5)) << "an item without durability does not wear";
    EXPECT_EQ(wearItem(&empty, 0), 0);
    EXPECT_EQ(empty, 0u);
}

TEST_F(StackTest, GivingMergesInSearchOrderThenTakesTheFirstEmptySlot) {
    player.quickSlots[0] = stack(kStone, 60);
    player.inventory[4] = stack(kStone, 62);
    // Partly filled stacks are topped up before any empty slot is used, even when the empty slot
    // comes earlier: 4 go to quick slot 0, 2 to inventory slot 4, and the last 4 to quick slot 1,
    // giving 64 + 64 + 4 = 132.
    EXPECT_EQ(giveItemToPlayer(stack(kStone, 10)), 0u);
    EXPECT_EQ(player.quickSlots[0], stack(kStone, 64));
    EXPECT_EQ(player.inventory[4], stack(kStone, 64));
    EXPECT_EQ(player.quickSlots[1], stack(kStone, 4)) << "the rest goes into the first empty slot";
    EXPECT_EQ(amountOfItemInInventory(kStone), 132);

    // Quick slots full: the inventory is next; doors stack to 16.
    fillAllSlots(0);
    for (uint32_t& s : player.quickSlots) s = kBed;
    // A word can hold 20 doors although a slot may not, so the rest after the first 16 must go on
    // to another slot.
    EXPECT_EQ(giveItemToPlayer(stack(kDoor, 20)), 0u);
    EXPECT_EQ(player.inventory[0], stack(kDoor, 16)) << "an empty slot gets at most one full stack";
    EXPECT_EQ(player.inventory[1], stack(kDoor, 4));
}

TEST_F(StackTest, GivingIntoFullSlots) {
    fillAllSlots(stack(kStone, 64));
    // The return value is the word still to be placed, and 0 means everything fitted. The caller
    // needs it to keep what is left, as a dropped item does.
    EXPECT_EQ(giveItemToPlayer(stack(kStone, 5)), stack(kStone, 5)) << "nothing fits: word unchanged";
    player.inventory[29] = stack(kStone, 61);
    EXPECT_EQ(giveItemToPlayer(stack(kStone, 5)), stack(kStone, 2)) << "three fit, two are left";
    EXPECT_EQ(player.inventory[29], stack(kStone, 64));
    fillAllSlots(kBed);
    // A tool that finds no room must come back with its 9 uses, not as a new one.
    EXPECT_EQ(giveItemToPlayer(kIronPick | (9u << 16)), kIronPick | (9u << 16));
    player.armour[0] = 0;  // armour slots are never filled
    EXPECT_EQ(giveItemToPlayer(kBed), kBed);
    EXPECT_EQ(player.armour[0], 0u);
    EXPECT_EQ(giveItemToPlayer(0), 0u) << "an empty word needs no slot";
}

TEST_F(StackTest, ToolsNeverMergeAndKeepTheirUses) {
    player.quickSlots[0] = kIronPick;
    EXPECT_EQ(giveItemToPlayer(kIronPick | (40u << 16)), 0u);
    EXPECT_EQ(player.quickSlots[0], kIronPick);
    EXPECT_EQ(player.quickSlots[1], kIronPick | (40u << 16));
    // Each tool counts as one. Reading the 40 uses as a stack amount would give 41 for the second
    // pickaxe.
    EXPECT_EQ(amountOfItemInInventory(kIronPick), 2);
}

TEST_F(StackTest, RemovingWalksTheSlotsInSearchOrder) {
    player.quickSlots[2] = stack(kStick, 3);
    player.inventory[0] = stack(kStick, 3);
    player.armour[1] = stack(kStick, 9);  // never counted or taken
    EXPECT_EQ(amountOfItemInInventory(kStick), 6);
    // The quick slot gives all its 3 and the inventory the other 2. The emptied slot must become 0
    // as a whole word, since an ID with amount 0 still means one item.
    removeItemFromInventory(kStick, 5);
    EXPECT_EQ(player.quickSlots[2], 0u);
    EXPECT_EQ(player.inventory[0], stack(kStick, 1));
    EXPECT_EQ(player.armour[1], stack(kStick, 9));

    player.quickSlots[5] = stack(kStick, 10);
    removeItemFromInventory(kStick, 4);
    EXPECT_EQ(player.quickSlots[5], stack(kStick, 6)) << "a larger stack keeps the rest";
    EXPECT_EQ(player.inventory[0], stack(kStick, 1)) << "the walk ends once enough are taken";
    // 6 and 1 are left, so 7 needs both slots and leaves nothing.
    removeItemFromInventory(kStick, 7);
    EXPECT_EQ(amountOfItemInInventory(kStick), 0) << "exact removal empties both";
}

}  // namespace
