// The item panels: every slot rule of dragging stacks, the armour slots,
// chest slots, closing the panels with a stack in hand, and the crafting
// panel's recipe pages with and without a Crafting Table.
#include <cstring>
#include <tuple>

#include "blocks/gBlocks.h"
#include "blocks/gChests.h"
#include "items/gCrafting.h"
#include "items/gItems.h"
#include "ui_fixture.h"
#include "world/gMap.h"

using namespace ui_test;

namespace {

constexpr uint32_t kCobble = 4, kDirt = 3, kPickaxe = 1025, kSword = 1027;
constexpr uint32_t kHelmet = 1063, kBoots = 1066, kIronBoots = 1070;

// The upper 16 bits hold the count less one, so stack(kCobble, 5) is 4 | 4 << 16 and a stack of
// one equals the bare ID. The count must be at least 1: there is no stack of zero, an empty slot
// is plain 0.
uint32_t stack(uint32_t id, int count) { return id | (static_cast<uint32_t>(count - 1) << 16); }
// Tools and armour use the same upper bits for their uses instead of a count. A piece with 0 uses
// is therefore the bare ID, which is why the armour cases can pass kHelmet or 1064 directly.
uint32_t worn(uint32_t id, int uses) { return id | (static_cast<uint32_t>(uses) << 16); }

class SlotTest : public UITest {
protected:
    // Sets by hand the state that opening the inventory leaves: state 6, panels 1 and 4 shown, the
    // quick slots of panel 2 active. The base fixture has to run first, since this changes the
    // panels it prepares.
    void SetUp() override {
        UITest::SetUp();
        var.gameState = 6;
        var.gameActive = 1;
        hidePanel(0);
        showPanel(1);
        showPanel(4);
        panel[2].active = 1;
    }
    // Chest records outlive the test that adds them, so they are freed here; otherwise a later
    // test could find one at its selected cell.
    void TearDown() override {
        freeChests();
        UITest::TearDown();
    }
    // Hands a message straight to the receiver, with no mouse position or hit test. Type 1 is the
    // left button, 4 the right, 2 a release. A slot's message is a base plus its index: 1010 quick
    // slots, 1100 inventory, 1200 chest, 1600 recipes; 1500 to 1503 are the armour slots from the
    // head down.
    static void press(int message, int type) { uiReceiveMessage({message, type, 0}); }
};

TEST_F(SlotTest, SlotRules) {
    struct Case {
        const char* what;
        uint32_t slot, dragged;
        int type;
        uint32_t slotAfter, draggedAfter;
    };
    // Each row gives slot and dragged stack before and after one press. Filling up moves only what
    // fits: 30 + 40 is 70, so 64 stay in the slot and 6 in hand. Splitting rounds the dragged half
    // down: 7 gives 3 in hand and 4 left.
    const Case cases[] = {
        {"left picks a stack up", stack(kCobble, 5), 0, 1, 0, stack(kCobble, 5)},
        {"left puts it down", 0, stack(kCobble, 5), 1, stack(kCobble, 5), 0},
        {"left merges what fits", stack(kCobble, 30), stack(kCobble, 20), 1, stack(kCobble, 50), 0},
        {"left fills to 64, the rest stays", stack(kCobble, 30), stack(kCobble, 40), 1, stack(kCobble, 64),
         stack(kCobble, 6)},
        {"left on a full stack changes nothing", stack(kCobble, 64), stack(kCobble, 3), 1, stack(kCobble, 64),
         stack(kCobble, 3)},
        {"left swaps other items", stack(kDirt, 2), stack(kCobble, 5), 1, stack(kCobble, 5), stack(kDirt, 2)},
        {"left swaps two tools of one kind", worn(kPickaxe, 3), worn(kPickaxe, 90), 1, worn(kPickaxe, 90),
         worn(kPickaxe, 3)},
        {"right splits 7 into 3 dragged and 4 left", stack(kCobble, 7), 0, 4, stack(kCobble, 4), stack(kCobble, 3)},
        {"right on a single item takes it", stack(kCobble, 1), 0, 4, 0, stack(kCobble, 1)},
        {"right on a tool takes it whole", worn(kPickaxe, 7), 0, 4, 0, worn(kPickaxe, 7)},
        {"right swaps another ID", stack(kDirt, 2), stack(kCobble, 5), 4, stack(kCobble, 5), stack(kDirt, 2)},
        {"right puts one into an empty slot", 0, stack(kCobble, 5), 4, stack(kCobble, 1), stack(kCobble, 4)},
        {"right adds one to the same ID", stack(kCobble, 3), stack(kCobble, 5), 4, stack(kCobble, 4),
         stack(kCobble, 4)},
        {"right puts the last one down", 0, stack(kCobble, 1), 4, stack(kCobble, 1), 0},
        {"right on a full stack changes nothing", stack(kCobble, 64), stack(kCobble, 5), 4, stack(kCobble, 64),
         stack(kCobble, 5)},
        {"right does not put a tool down", 0, worn(kPickaxe, 2), 4, 0, worn(kPickaxe, 2)},
        {"a release does nothing", stack(kCobble, 5), 0, 2, stack(kCobble, 5), 0},
    };
    // Both values are set anew for each row, so no row depends on the result of the one before.
    for (const Case& c : cases) {
        player.inventory[7] = c.slot;
        ui.draggedItem = c.dragged;
        press(1107, c.type);
        EXPECT_EQ(player.inventory[7], c.slotAfter) << c.what;
        EXPECT_EQ(ui.draggedItem, c.draggedAfter) << c.what;
        // The row writes the inventory directly, past the panel. A release changes nothing and
        // need not refresh the panel, so the panel may still show the previous row's slot.
        if (c.type != 2) {
            EXPECT_EQ(panel[1].slots[7].item, c.slotAfter) << c.what << ": the panel shows the slot";
        }
    }
}

TEST_F(SlotTest, RightDraggingFiveOverThreeEmptySlotsOnScreen) {
    player.inventory[0] = stack(kCobble, 5);
    // The inventory was written directly, so the panel has to be brought up to date before it is
    // clicked.
    updateInventoryPanel();
    // Inventory slot k lies at x 48 (k / 3), y 48 (k mod 3) in panel 1.
    auto at = [](int k, int* x, int* y) {
        *x = panel[1].x + 48 * (k / 3) + 24;
        *y = var.screenHeight - panel[1].y - 48 * (k % 3) - 24;
    };
    int x, y;
    // Panel y is measured from the bottom of the screen and mouse y from the top, hence the
    // subtraction; the 24 aims at the middle of a 48 pixel slot.
    at(0, &x, &y);
    uiProcessInput(1, x, y);
    // Three right presses with a stack in hand put down one each, so 5 - 3 = 2 stay in hand.
    for (int k : {3, 6, 9}) {
        at(k, &x, &y);
        uiProcessInput(4, x, y);
    }
    EXPECT_EQ(player.inventory[0], 0u);
    for (int k : {3, 6, 9}) EXPECT_EQ(player.inventory[k], stack(kCobble, 1)) << k;
    EXPECT_EQ(ui.draggedItem, stack(kCobble, 2));
}

TEST_F(SlotTest, TheSelectedQuickSlotIsHeld) {
    ui.selectedQuickSlot = 3;
    player.quickSlots[3] = stack(kDirt, 9);
    // heldItem is a copy of the selected quick slot, not a view of it. Taking the stack out of
    // slot 3 must clear the copy as well.
    player.heldItem = player.quickSlots[3];
    press(1013, 1);
    EXPECT_EQ(player.heldItem, 0u);
    EXPECT_EQ(ui.draggedItem, stack(kDirt, 9));
    press(1012, 1);
    EXPECT_EQ(player.quickSlots[2], stack(kDirt, 9));
    EXPECT_EQ(panel[2].slots[2].item, stack(kDirt, 9));
}

TEST_F(SlotTest, ArmourSlotsTakeOnlyTheirPiece) {
    struct Case {
        const char* what;
        int message;
        uint32_t inSlot, dragged;
        uint32_t slotAfter, draggedAfter;
    };
    const Case cases[] = {
        {"a sword is no helmet", 1500, 0, worn(kSword, 5), 0, worn(kSword, 5)},
        {"a helmet goes on the head", 1500, 0, kHelmet, kHelmet, 0},
        {"a helmet is no boots", 1503, 0, kHelmet, 0, kHelmet},
        {"boots swap with boots", 1503, kBoots, worn(kIronBoots, 4), worn(kIronBoots, 4), kBoots},
        {"a piece is picked up", 1501, 1064, 0, 0, 1064},
        {"leggings in the leggings slot", 1502, 0, 1069, 1069, 0},
    };
    for (const Case& c : cases) {
        // Armour is stored boots, leggings, chestplate, helmet.
        uint32_t& slot = player.armour[3 - (c.message - 1500)];
        // Armour slots treat left and right alike. Slot and hand are reset for each button because
        // the first pass has already moved the piece.
        for (int type : {1, 4}) {
            slot = c.inSlot;
            ui.draggedItem = c.dragged;
            press(c.message, type);
            EXPECT_EQ(slot, c.slotAfter) << c.what << ", type " << type;
            EXPECT_EQ(ui.draggedItem, c.draggedAfter) << c.what << ", type " << type;
        }
        // The panel keeps the stored order too, so message 1501 shows in slot 3 - 1 = 2.
        EXPECT_EQ(panel[4].slots[3 - (c.message - 1500)].item, c.slotAfter) << c.what;
    }
}

TEST_F(SlotTest, ChestSlotsActOnlyOnARecordAtTheSelectedCell) {
    player.selX = 10, player.selY = 20, player.selZ = 30;
    // Without a record at the selected cell the press must leave the stack in hand, or it would be
    // lost. Only the record counts here; the test places no chest block.
    ui.draggedItem = stack(kCobble, 2);
    press(1205, 1);
    EXPECT_EQ(ui.draggedItem, stack(kCobble, 2)) << "no chest there";
    Chest* c = addChest(10, 20, 30);
    ASSERT_NE(c, nullptr);
    press(1205, 1);
    EXPECT_EQ(c->slots[5], stack(kCobble, 2));
    EXPECT_EQ(ui.draggedItem, 0u);
    EXPECT_EQ(panel[3].slots[5].item, stack(kCobble, 2));
}

// The dragged stack goes back into the slots when closing (see the panel
// wiring tests); with every slot taken it falls at the feet cell.
TEST_F(SlotTest, ClosingThePanelsWithEverySlotTakenDropsTheDraggedStackAtTheFeetCell) {
    ASSERT_EQ(initWorld(), 1);
    // Cleared so that the count at the end sees only what closing the panels drops.
    for (DroppedItem& it : world.items) it.active = 0;
    // Full stacks of another item leave the Dirt neither an empty slot nor one to merge into.
    for (uint32_t& w : player.quickSlots) w = stack(kCobble, 64);
    for (uint32_t& w : player.inventory) w = stack(kCobble, 64);
    // The fractions show that the item lands in the cell containing the player: 100.7, 41.5, 200.2
    // gives cell 100, 41, 200.
    xpos = 100.7f, ypos = 41.5f, zpos = 200.2f;
    ui.draggedItem = stack(kDirt, 4);
    uiToggleInventory();
    EXPECT_EQ(var.gameState, 1);
    EXPECT_EQ(ui.draggedItem, 0u);
    EXPECT_FALSE(panel[1].visible || panel[4].visible);
    EXPECT_EQ(panel[2].active, 0);
    int found = 0;
    for (const DroppedItem& it : world.items) {
        if (!it.active) continue;
        found++;
        EXPECT_EQ(it.stack, stack(kDirt, 4));
        EXPECT_EQ(static_cast<int>(it.x), 100);
        EXPECT_EQ(static_cast<int>(it.y), 41);
        EXPECT_EQ(static_cast<int>(it.z), 200);
    }
    // The four Dirt fall as one item holding the whole stack, not as four.
    EXPECT_EQ(found, 1);
    // From the main menu (Escape hid the quick slots) 'e' goes back to play
    // with the quick slots shown.
    var.gameState = 2;
    hidePanel(2);
    showPanel(0);
    uiToggleInventory();
    EXPECT_EQ(var.gameState, 1);
    EXPECT_FALSE(panel[0].visible);
    EXPECT_TRUE(panel[2].visible);
    // And 'e' again opens them.
    uiToggleInventory();
    EXPECT_EQ(var.gameState, 6);
    EXPECT_TRUE(panel[1].visible && panel[4].visible && panel[2].active);
}

// The two recipes these tests choose, as the recipe table holds them.
void setTestRecipes() {
    // The second field is the result's count less one, as in stack(), so 3 means four Planks. The
    // third field tells whether a table is needed. Ingredient counts, in the last list, are plain
    // numbers.
    recipe[0] = Recipe{5, 3, 0, {17}, {1}};
    recipe[3] = Recipe{1030, 0, 1, {1034, 5}, {2, 3}};
}

class CraftingTest : public SlotTest {
protected:
    // The recipes must be in place before the click, because opening the panel draws their icons.
    void SetUp() override {
        SlotTest::SetUp();
        setTestRecipes();
        clickButton(4, 1505);  // "Crafting" of the character panel
    }
    static const Label& needsTable() { return panel[9].labels[2]; }
};

TEST_F(CraftingTest, TheCraftingButtonReplacesTheCharacterPanel) {
    EXPECT_TRUE(panel[9].visible && panel[9].active);
    EXPECT_FALSE(panel[4].visible || panel[4].active);
    EXPECT_EQ(player.selectedRecipe, -1);
    EXPECT_EQ(player.craftingTableOpen, 0);
    EXPECT_EQ(panel[9].slots[0].item, 5u) << "recipe 0 remembers its result";
    // Recipe 0 makes four Planks, recipe 3 a new Wooden Pickaxe.
    for (auto [k, icon, bar, count] : {std::tuple{0, 10, -1, 4}, {3, itemProp[1030].icon, 100, -1}}) {
        // The expected picture is drawn by the same function the widgets use, then compared byte
        // by byte. A bar or count of -1 leaves that part out. The bitmap belongs to the test,
        // which has to free it.
        Slot want{};
        makeIconSlotBitmap(&want, icon, 0, bar, count);
        EXPECT_EQ(std::memcmp(panel[9].slots[k].bitmap.pixels, want.bitmap.pixels, 48 * 48 * 3), 0) << "recipe " << k;
        free(want.bitmap.pixels);
    }
    EXPECT_STREQ(panel[9].labels[3].text, "1/2");
}

TEST_F(CraftingTest, ATableRecipeNeedsTheTable) {
    // Message 1603 is recipe 3 on the first page. Without a table it is refused: nothing is
    // selected, the notice appears and the ingredient counts stay hidden.
    press(1603, 1);
    EXPECT_EQ(player.selectedRecipe, -1);
    EXPECT_EQ(needsTable().visible, 1);
    EXPECT_EQ(std::string(needsTable().text), "Needs Crafting Table");
    for (int j = 0; j < 9; j++) EXPECT_EQ(panel[9].labels[4 + j].visible, 0);

    player.inventory[0] = stack(kCobble, 3);
    clickButton(9, 1506);  // "Craft" with nothing selected
    EXPECT_EQ(player.inventory[0], stack(kCobble, 3));

    // Set directly in place of opening a table in the world; the same press now succeeds.
    player.craftingTableOpen = 1;
    press(1603, 1);
    EXPECT_EQ(player.selectedRecipe, 3);
    EXPECT_EQ(needsTable().visible, 0);
    Slot chosen{};
    makeIconSlotBitmap(&chosen, itemProp[1030].icon, 1, 100, -1);
    EXPECT_EQ(std::memcmp(panel[9].slots[3].bitmap.pixels, chosen.bitmap.pixels, 48 * 48 * 3), 0)
        << "the chosen recipe is highlighted";
    free(chosen.bitmap.pixels);
    // Its two ingredients with their counts; the other seven empty.
    EXPECT_EQ(panel[9].slots[42].item, 1034u);
    // Slots 0 to 41 hold a page of recipes, and 42 to 50 the ingredients of the chosen one. Labels
    // 4 to 12 carry the counts in the same order.
    EXPECT_EQ(panel[9].slots[43].item, 5u);
    EXPECT_STREQ(panel[9].labels[4].text, "2");
    EXPECT_STREQ(panel[9].labels[5].text, "3");
    EXPECT_EQ(panel[9].labels[5].visible, 1);
    for (int j = 2; j < 9; j++) {
        EXPECT_EQ(panel[9].slots[42 + j].item, 0u);
        EXPECT_EQ(panel[9].labels[4 + j].visible, 0);
    }
    // A recipe without a table is chosen either way.
    player.craftingTableOpen = 0;
    press(1600, 1);
    EXPECT_EQ(player.selectedRecipe, 0);
}

TEST_F(CraftingTest, TheSecondPageEndsAtRecipe62) {
    clickButton(9, 1507);
    EXPECT_EQ(player.recipePage, 1);
    EXPECT_STREQ(panel[9].labels[3].text, "2/2");
    clickButton(9, 1507);
    EXPECT_EQ(player.recipePage, 1) << "there are two pages";
    // A page holds 42 recipes, so slot k of the second page is recipe 42 + k: slot 20 is recipe
    // 62, the last, and slot 21 would be 63.
    for (int k = 21; k < 42; k++) EXPECT_EQ(panel[9].slots[k].item, 0u) << "empty frame beyond recipe 62";
    // A selection is planted so that the press on an empty frame can be seen to clear it.
    player.selectedRecipe = 5;
    press(1600 + 21, 1);
    EXPECT_EQ(player.selectedRecipe, -1) << "recipe 63 does not exist";
    EXPECT_EQ(needsTable().visible, 0);
    clickButton(9, 1508);
    // The second press back finds the first page already showing and must not go below 0.
    clickButton(9, 1508);
    EXPECT_EQ(player.recipePage, 0);
    EXPECT_STREQ(panel[9].labels[3].text, "1/2");
}

}  // namespace

namespace {

// Strictly inside slot k of the inventory, at (dx, dy) from its top-left.
void pointAtSlot(int k, int dx, int dy) {
    // Writes the mouse position that doUIHover reads, without an input event. Here dy grows
    // downwards from the slot's top edge, hence the extra 48 taken off before it is added.
    ui.mouseX = panel[1].x + 48 * (k / 3) + dx;
    ui.mouseY = var.screenHeight - panel[1].y - 48 * (k % 3) - 48 + dy;
}

TEST_F(SlotTest, HoverShowsTheItemNameAndRebuildsOnlyForANewName) {
    player.inventory[0] = stack(kCobble, 3);
    player.inventory[3] = stack(kCobble, 9);
    player.inventory[6] = stack(kDirt, 1);
    updateInventoryPanel();
    pointAtSlot(0, 10, 10);
    doUIHover();
    ASSERT_EQ(ui.tooltipVisible, 1);
    EXPECT_STREQ(ui.tooltipText, "Cobblestone");
    // Each letter is 16 pixels wide: 11 letters make 176.
    EXPECT_EQ(ui.tooltip.width, 16 * 11);
    EXPECT_EQ(ui.tooltip.height, 16);
    ui.tooltip.pixels[0] = 77;  // a mark that a rebuild would wipe
    // Slot 3 holds Cobblestone too but a different count, so only the name decides about a
    // rebuild.
    pointAtSlot(3, 10, 10);
    doUIHover();
    EXPECT_EQ(ui.tooltipVisible, 1);
    EXPECT_EQ(ui.tooltip.pixels[0], 77) << "the same name is not printed again";
    // 47 is the last offset that still counts as inside; 0 and 48 are edges, as the cases below
    // show.
    pointAtSlot(6, 47, 47);
    doUIHover();
    EXPECT_STREQ(ui.tooltipText, "Dirt");
    EXPECT_EQ(ui.tooltip.width, 16 * 4);
    // An empty slot, and the slot's edge pixels, show nothing.
    for (auto [k, dx, dy] : {std::tuple{9, 10, 10}, {0, 0, 10}, {0, 48, 10}, {0, 10, 0}, {0, 10, 48}}) {
        pointAtSlot(k, dx, dy);
        doUIHover();
        EXPECT_EQ(ui.tooltipVisible, 0) << k << " at " << dx << ", " << dy;
    }
}

}  // namespace
