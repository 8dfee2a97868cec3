// Item stack words and the wear of items that have a durability.
#include "blocks/gInits.h"
#include "items/gItems.h"
#include "shell/gGlobals.h"
#include "sound/gSound.h"
#include "ui/gUI.h"

const ItemProp* itemPropOf(uint32_t word) {
    // A word read from a damaged file may name an ID past the table: it then
    // counts as an item with no properties (one per slot, never wears).
    static const ItemProp none = {};
    uint32_t id = word & 0xFFFF;
    return id < 2048 ? &itemProp[id] : &none;
}

uint32_t getItemID(uint32_t word) { return word & 0xFFFF; }

uint32_t checkedStackWord(uint32_t word) {
    if (!itemProp) return word;  // no catalogue yet: nothing to check against
    const uint32_t id = word & 0xFFFF;
    // Any block may be held (the catalogue draws some only as blocks); past
    // the blocks, the catalogue gives every item a player can hold an icon.
    if (id == 0 || id >= 2048 || (id >= 256 && itemProp[id].icon < 0)) return 0;
    const ItemProp& p = itemProp[id];
    if (p.maxStack > 0) {
        const uint32_t most = static_cast<uint32_t>(p.maxStack - 1), n = (word >> 16) & 0xFF;
        return id | (n < most ? n : most) << 16;
    }
    if (p.maxDurability > 0) {
        // The late rule lets the uses reach the maximum itself.
        const uint32_t most = static_cast<uint32_t>(p.maxDurability), uses = word >> 16;
        return id | (uses < most ? uses : most) << 16;
    }
    return id;
}

uint32_t getItemStackAmount(uint32_t word) {
    return itemPropOf(word)->maxStack != 0 ? (word >> 16) & 0xFF : 0;
}

uint32_t setItemStackAmount(uint32_t word, uint32_t n) {
    return (word & 0xFF00FFFFu) | ((n & 0xFF) << 16);
}

uint32_t getItemDurability(uint32_t word) {
    return itemPropOf(word)->maxDurability != 0 ? word >> 16 : 0;
}

uint32_t setItemDurability(uint32_t word, uint32_t uses) {
    return (word & 0xFFFF) | ((uses & 0xFFFF) << 16);
}

int getItemCount(uint32_t word) {
    if (getItemID(word) == 0) return 0;
    return itemPropOf(word)->maxStack != 0 ? static_cast<int>((word >> 16) & 0xFF) + 1 : 1;
}

int wearItem(uint32_t* slot, int lateRule) {
    int max = itemPropOf(*slot)->maxDurability;
    if (getItemID(*slot) == 0 || max <= 0) return 0;
    uint32_t uses = getItemDurability(*slot);
    // The normal rule breaks on the use that would bring the uses to the
    // maximum; the late rule (bow, flint and steel) allows one use more.
    bool breaks = lateRule ? uses >= static_cast<uint32_t>(max)
                           : uses + 1 >= static_cast<uint32_t>(max);
    if (breaks) {
        *slot = 0;
        playSound(19, xpos, ypos, zpos);
        return 1;
    }
    *slot = setItemDurability(*slot, uses + 1);
    return 0;
}

int wearHeldItem(int lateRule) {
    int k = ui.selectedQuickSlot;
    if (k < 0 || k > 9) return 0;
    int broken = wearItem(&player.quickSlots[k], lateRule);
    player.heldItem = player.quickSlots[k];
    return broken;
}
