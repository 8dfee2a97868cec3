// The item panels: inventory, chest, furnace, character and crafting, the
// slot rules of dragging stacks between them, and their refreshers.
#include <GL/gl.h>

#include <cstdio>

#include "blocks/gBlocks.h"
#include "blocks/gChests.h"
#include "blocks/gInits.h"
#include "items/gCrafting.h"
#include "items/gItems.h"
#include "player/gPlayer.h"
#include "render/gRender.h"
#include "ui/gUILocal.h"

namespace {

// Handles clicks in the item panels and redraws them. A slot message is mapped to the stack word
// it stands for in the player, chest or furnace data, a press rule moves items between that word
// and ui.draggedItem, and the panel concerned is refreshed. Armour and recipe messages take their
// own branches. Panel slots hold display copies, so a change to the underlying data shows once the
// matching update function has run.
constexpr int kRecipeCount = 63;
// Page 0 shows recipes 0 to 41 and page 1 recipes 42 to 62, which leaves its last 21 slots blank.
constexpr int kRecipesPerPage = 42;

// Label indices of the crafting panel, in the order they are added.
constexpr int kNeedsTableLabel = 2;
constexpr int kPageLabel = 3;
// Nine count labels start here, one for each ingredient slot, so label 4 + j belongs to ingredient
// j.
constexpr int kFirstCountLabel = 4;
// Ingredient slots follow the 42 recipe slots.
constexpr int kFirstIngredientSlot = 42;

// Passing -1 leaves out the durability bar or the count for panels that do not show it.
void showItemInSlot(Slot& s, uint32_t word, bool withDurability, bool withCount) {
    s.item = word;
    makeIconSlotBitmap(&s, iconOfItem(word), 0, withDurability ? durabilityPercent(word) : -1,
                       withCount ? shownCount(word) : -1);
}

// Without the item table this is 0, which the slot rules treat as not stackable.
int maxStackOf(uint32_t word) { return itemProp ? itemProp[getItemID(word) % 2048].maxStack : 0; }

// Stack word of `id` holding `count` items (count 1 to 256).
uint32_t withCount(uint32_t word, int count) { return setItemStackAmount(word, static_cast<uint32_t>(count - 1)); }

// The slot word a message stands for, or null when it has none now (a
// chest or furnace slot without a record at the selected cell).
uint32_t* slotTarget(int message) {
    // The offset within a message range is the array index: 1013 is quick slot 3. The pointer
    // leads into live data, so writing through it changes the stack itself.
    if (message >= 1010 && message <= 1019) return &player.quickSlots[message - 1010];
    if (message >= 1100 && message <= 1129) return &player.inventory[message - 1100];
    if (message >= 1200 && message <= 1229) {
        Chest* c = getChestNode(player.selX, player.selY, player.selZ);
        return c ? &c->slots[message - 1200] : nullptr;
    }
    if (message >= 2000 && message <= 2002) {
        Furnace* f = getFurnaceNode(player.selX, player.selY, player.selZ);
        if (!f) return nullptr;
        // The order input, output, fuel must match the words array in updateFurnacePanel.
        return message == 2000 ? &f->input : message == 2001 ? &f->output : &f->fuel;
    }
    return nullptr;
}

// The armour slot's fitting pieces: helmets, chestplates, leggings, boots.
bool fitsArmourSlot(int message, uint32_t word) {
    int id = static_cast<int>(getItemID(word));
    int piece = message - 1500;  // 0 helmet, 1 chestplate, 2 leggings, 3 boots
    // The IDs run in tiers of four from 1063, so leggings (piece 2) of tier 2 are 1063 + 8 + 2 =
    // 1073.
    for (int tier = 0; tier < 4; tier++)
        if (id == 1063 + 4 * tier + piece) return true;
    return false;
}

void refreshAfterSlotChange(int message) {
    if (ui.draggedItem != 0) setDragIcon(iconOfItem(ui.draggedItem));
    if (message >= 1010 && message <= 1019) {
        // The held item depends on the selected quick slot alone, so changes to the other slots
        // skip this.
        if (message - 1010 == ui.selectedQuickSlot) updatePlayerHolding();
        updateQuickSlotPanel();
    } else if (message >= 1100 && message <= 1129) {
        updateInventoryPanel();
    } else if (message >= 1200 && message <= 1229) {
        updateChestPanel(player.selX, player.selY, player.selZ);
    }
}

// The selection is cleared first, so a blank slot, or a recipe that needs a table when none is
// open, leaves nothing for the craft button to make. On page 1, slot 5 is recipe 42 + 5 = 47.
void selectRecipe(int k) {
    player.selectedRecipe = -1;
    int r = kRecipesPerPage * player.recipePage + k;
    Label& needs = panel[kCrafting].labels[kNeedsTableLabel];
    if (r < kRecipeCount) {
        if (recipe[r].needsTable && player.craftingTableOpen != 1) {
            needs.visible = 1;
        } else {
            player.selectedRecipe = r;
            needs.visible = 0;
        }
    }
    updateCraftingPanel();
}

void armourMessage(int message) {
    // Messages count from the helmet but the array from the boots, hence the reversal: 1500 is
    // armour[3] and 1503 is armour[0].
    uint32_t& slot = player.armour[3 - (message - 1500)];
    if (ui.draggedItem != 0) {
        // Returns before anything has changed, so a piece that does not fit stays in the drag.
        if (!fitsArmourSlot(message, ui.draggedItem)) return;
        uint32_t old = slot;
        slot = ui.draggedItem;
        ui.draggedItem = old;
    } else {
        ui.draggedItem = slot;
        slot = 0;
    }
    updateCharacterPanel();
    if (ui.draggedItem != 0) setDragIcon(iconOfItem(ui.draggedItem));
}

}  // namespace

// The slot rules on one slot word: a left (type 1) or right (type 4) press
// with the dragged stack in ui.
void applySlotRule(uint32_t* slot, int type) {
    // Both names are references, so the assignments below write straight to the drag state and to
    // the slot's owner.
    uint32_t& d = ui.draggedItem;
    uint32_t& s = *slot;
    // Just the IDs are compared; stacks of different size still match.
    const bool sameId = s != 0 && d != 0 && getItemID(s) == getItemID(d);
    // The limit of the dragged item also serves for the slot wherever the two IDs match.
    const int m = maxStackOf(d);
    if (type == 1) {
        if (d == 0) {
            d = s;
            s = 0;
        } else if (s == 0) {
            s = d;
            d = 0;
        } else if (sameId && m > 0) {
            // Fills the slot to the limit and keeps the rest in the drag: with a limit of 64, 50
            // in the slot and 30 dragged become 64 and 16.
            int have = stackCount(s), add = stackCount(d);
            if (have >= m) return;
            if (have + add <= m) {
                s = withCount(s, have + add);
                d = 0;
            } else {
                s = withCount(s, m);
                d = withCount(d, have + add - m);
            }
        } else {
            // Different items, or equal ones that do not stack, change places.
            uint32_t t = s;
            s = d;
            d = t;
        }
    } else if (type == 4) {
        if (d == 0) {
            int c = stackCount(s);
            if (c > 1 && maxStackOf(s) > 0) {
                // The drag takes the smaller half: of 5 items, 2 are lifted and 3 stay. Both
                // counts are worked out from c, and d is set before s is overwritten.
                d = withCount(s, c / 2);
                s = withCount(s, c - c / 2);
            } else {
                d = s;
                s = 0;
            }
        } else if (s != 0 && !sameId) {
            uint32_t t = s;
            s = d;
            d = t;
        } else if (m > 0) {
            int have = stackCount(s), left = stackCount(d);
            if (have >= m) return;
            // An empty slot starts from the bare ID, so the dragged stack's amount is not carried
            // into it.
            s = s == 0 ? withCount(getItemID(d), 1) : withCount(s, have + 1);
            // The last item clears the word to 0, because withCount stores count - 1 and has no
            // form for zero items.
            d = left > 1 ? withCount(d, left - 1) : 0;
        }
    }
}

void uiSlotMessage(UIMessage msg) {
    const int n = msg.message;
    if (msg.type != 1 && msg.type != 4) return;
    // Armour and recipes are dealt with before slotTarget, which knows neither range and would
    // answer null.
    if (n >= 1500 && n <= 1503) {
        armourMessage(n);
        return;
    }
    if (n >= 1600 && n <= 1642) {
        if (msg.type == 1) selectRecipe(n - 1600);
        return;
    }
    uint32_t* slot = slotTarget(n);
    if (!slot) return;
    applySlotRule(slot, msg.type);
    refreshAfterSlotChange(n);
}

void uiItemPanelButton(int message) {
    switch (message) {
        case 1505:
            showPanel(kCrafting);
            hidePanel(kCharacter);
            // The label, selection, page and table flag are reset before the redraw that reads
            // them. With the flag at 0, selectRecipe turns down recipes that need a table.
            panel[kCrafting].labels[kNeedsTableLabel].visible = 0;
            player.selectedRecipe = -1;
            player.recipePage = 0;
            player.craftingTableOpen = 0;
            updateCraftingPanel();
            break;
        case 1506:
            if (player.selectedRecipe != -1) craftItemForPlayer(player.selectedRecipe);
            updateInventoryPanel();
            updateQuickSlotPanel();
            break;
        case 1507:
            // Keeps the page at 0 or 1, in line with the "/2" of the page label. The selection
            // survives a page change, so the craft button still makes a recipe chosen on the other
            // page.
            if (player.recipePage < 1) player.recipePage++;
            updateCraftingPanel();
            break;
        case 1508:
            if (player.recipePage > 0) player.recipePage--;
            updateCraftingPanel();
            break;
        default: break;
    }
}

void updateInventoryPanel() {
    Panel& p = panel[kInventory];
    for (int k = 0; k < 30 && k < p.slotCount; k++) showItemInSlot(p.slots[k], player.inventory[k], true, true);
}

void updateChestPanel(int x, int y, int z) {
    Panel& p = panel[kChest];
    // Without a chest record at the cell, the slots are drawn empty.
    const Chest* c = getChestNode(x, y, z);
    for (int k = 0; k < 30 && k < p.slotCount; k++) showItemInSlot(p.slots[k], c ? c->slots[k] : 0, true, true);
}

void updateCharacterPanel() {
    Panel& p = panel[kCharacter];
    // Slots in panel order: boots, leggings, chestplate, helmet, as armour.
    for (int k = 0; k < 4 && k < p.slotCount; k++) showItemInSlot(p.slots[k], player.armour[k], true, false);
}

// Without a furnace record the three slots are drawn empty and both counters read 0.
void updateFurnacePanel(int x, int y, int z) {
    Panel& p = panel[kFurnace];
    const Furnace* f = getFurnaceNode(x, y, z);
    const uint32_t words[3] = {f ? f->input : 0u, f ? f->output : 0u, f ? f->fuel : 0u};
    for (int k = 0; k < 3 && k < p.slotCount; k++) showItemInSlot(p.slots[k], words[k], false, true);
    char text[16];
    if (p.labelCount >= 5) {
        std::snprintf(text, sizeof text, "%i", f ? f->burnLeft : 0);
        makeLabelBitmap(&p.labels[3], text);
        std::snprintf(text, sizeof text, "%i", f ? f->cookLeft : 0);
        makeLabelBitmap(&p.labels[4], text);
    }
}

void updateCraftingPanel() {
    Panel& p = panel[kCrafting];
    // Checks for all 51 slots and 13 labels up front, so the loops below can index without further
    // tests.
    if (p.slotCount < kFirstIngredientSlot + 9 || p.labelCount < kFirstCountLabel + 9) return;
    char text[16];
    std::snprintf(text, sizeof text, "%i/2", player.recipePage + 1);
    makeLabelBitmap(&p.labels[kPageLabel], text);
    for (int k = 0; k < kRecipesPerPage; k++) {
        Slot& s = p.slots[k];
        int r = kRecipesPerPage * player.recipePage + k;
        if (r >= kRecipeCount) {
            s.item = 0;
            makeIconSlotBitmap(&s, -1, 0, -1, -1);
            continue;
        }
        // The slot remembers the result's ID for the tooltip and shows the
        // stack a craft gives: its count, or a new tool's full bar.
        uint32_t result = static_cast<uint16_t>(recipe[r].result);
        // resultAmount goes in as it stands, without the minus one that withCount applies.
        uint32_t made = result ? setItemStackAmount(result, recipe[r].resultAmount) : 0;
        s.item = result;
        makeIconSlotBitmap(&s, result ? iconOfItem(result) : -1, r == player.selectedRecipe, durabilityPercent(made),
                           shownCount(made));
    }
    const int sel = player.selectedRecipe;
    for (int j = 0; j < 9; j++) {
        Slot& s = p.slots[kFirstIngredientSlot + j];
        Label& l = p.labels[kFirstCountLabel + j];
        // With no recipe selected (-1) each ID is 0, so the nine slots are blanked and their
        // labels hidden.
        int id = sel >= 0 && sel < kRecipeCount ? recipe[sel].ingredient[j] : 0;
        if (id == 0) {
            s.item = 0;
            makeIconSlotBitmap(&s, -1, 0, -1, -1);
            l.visible = 0;
            continue;
        }
        s.item = static_cast<uint16_t>(id);
        makeIconSlotBitmap(&s, iconOfItem(s.item), 0, -1, -1);
        std::snprintf(text, sizeof text, "%i", recipe[sel].ingredientCount[j]);
        makeLabelBitmap(&l, text);
        // Shown again explicitly, since an earlier recipe with a gap here may have hidden it.
        l.visible = 1;
    }
}
