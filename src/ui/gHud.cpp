// The HUD: the quick slots and the status bar of hearts and food.
#include <cstring>

#include "blocks/gInits.h"
#include "items/gItems.h"
#include "player/gPlayer.h"
#include "render/gRender.h"
#include "ui/gUILocal.h"

// Draws the quick slots and the status bar from the player's state. Small lookups turn an item
// word into an icon, a durability percentage and a count, with -1 meaning nothing to show, and the
// item panels use them too. The wheel handler moves the selection first and then refreshes the
// held item and the slots, which both depend on it.
int iconOfItem(uint32_t word) {
    if (!itemProp) return -1;
    return itemProp[getItemID(word) % 2048].icon;
}

// The word stores uses spent, so the result is what remains: with a maximum of 64 and 16 uses, 100
// / 64 * 48 = 75.
int durabilityPercent(uint32_t word) {
    if (word == 0 || !itemProp) return -1;
    int max = itemProp[getItemID(word) % 2048].maxDurability;
    if (max == 0) return -1;
    int uses = static_cast<int>(getItemDurability(word));
    return static_cast<int>(100.0f / static_cast<float>(max) * static_cast<float>(max - uses));
}

// A single item gives -1, so no number is drawn on it.
int shownCount(uint32_t word) {
    if (word == 0 || !itemProp) return -1;
    if (itemProp[getItemID(word) % 2048].maxStack == 0) return -1;
    int c = stackCount(word);
    return c > 1 ? c : -1;
}

void updateQuickSlotPanel() {
    Panel& p = panel[kQuickSlots];
    for (int k = 0; k < 10 && k < p.slotCount; k++) {
        uint32_t word = player.quickSlots[k];
        Slot& s = p.slots[k];
        s.item = word;
        makeIconSlotBitmap(&s, iconOfItem(word), k == ui.selectedQuickSlot, durabilityPercent(word), shownCount(word));
    }
}

namespace {

// Copies the first `columns` columns of a 243 x 27 status image onto rows
// 5 to 31 of the status bar from column `at`, all four channels.
void copyStatusColumns(const Bitmap& image, int columns, int at) {
    // Rows are clipped to the bar but columns just to the image, so the caller must keep at +
    // columns within the bar's width.
    Bitmap& bar = ui.statusBar;
    if (!bar.pixels || !image.pixels || columns <= 0) return;
    if (columns > image.width) columns = image.width;
    for (int r = 0; r < image.height && r + 5 < bar.height; r++) {
        std::memcpy(bar.pixels + (static_cast<size_t>(r + 5) * bar.width + at) * 4,
                    image.pixels + static_cast<size_t>(r) * image.width * 4, static_cast<size_t>(columns) * 4);
    }
}

}  // namespace

// The empty images go first to wipe hearts and food lost since the last call; the full ones then
// cover the left part. Health 7 copies 12 * 7 + 2 = 86 columns.
void updateStatusPanel() {
    copyStatusColumns(ui.heartsEmpty, 243, 0);
    copyStatusColumns(ui.heartsFull, 12 * player.health + 2, 0);
    copyStatusColumns(ui.foodEmpty, 243, 283);
    copyStatusColumns(ui.foodFull, 12 * player.food + 2, 283);
}

void uiMouseWheel(int direction) {
    if (direction == 5)
        ui.selectedQuickSlot = ui.selectedQuickSlot >= 9 ? 0 : ui.selectedQuickSlot + 1;
    else if (direction == 4)
        ui.selectedQuickSlot = ui.selectedQuickSlot <= 0 ? 9 : ui.selectedQuickSlot - 1;
    else
        return;
    updatePlayerHolding();
    updateQuickSlotPanel();
}
