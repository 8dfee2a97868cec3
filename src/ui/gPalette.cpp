// The creative palette: in creative mode the inventory panel also offers
// every block and item a player may hold, in catalogue order, on pages. A
// left click takes a full stack onto the pointer, a right click one item;
// a stack dropped on the palette is gone. Survival never sees it: its slots, buttons and label
// are counted into the inventory panel only while the mode is creative.
#include <cstdio>
#include <cstring>

#include "blocks/gInits.h"
#include "items/gItems.h"
#include "shell/gGlobals.h"
#include "ui/gUILocal.h"

int32_t palettePage = 0;

namespace {

// The inventory panel's own widgets come first; the palette follows them.
constexpr int kInventorySlots = 30;
constexpr int kPageLabel = 0;
constexpr int kPrevButton = 0, kNextButton = 1;
// The palette never crosses the widest item panel that may be open beside
// the inventory (crafting, 672 wide plus its margin), so each side of the
// screen gets a band of columns outside it.
constexpr int kClearHalfWidth = 336 + 8;
constexpr int kEdge = 8;
constexpr int kCell = 48;
constexpr int kControlsHeight = 40;  // the page buttons' row at the bottom

struct Layout {
    int columns;  // per band
    int rows;
    int perPage;
};

Layout paletteLayout() {
    const int W = var.screenWidth, H = var.screenHeight;
    Layout l{};
    l.columns = (W / 2 - kClearHalfWidth - 2 * kEdge) / kCell;
    l.rows = (H - 2 * kEdge - kControlsHeight) / kCell;
    if (l.columns < 1 || l.rows < 1) return Layout{};
    l.perPage = 2 * l.columns * l.rows;
    if (l.perPage > kPaletteSlots) l.perPage = kPaletteSlots;
    return l;
}

bool isItem(int id) {
    const ItemProp& it = itemProp[id];
    return std::strcmp(it.name, "null") != 0 && it.icon >= 0 && it.icon < 105;
}

// A full stack of an item: as many as it stacks to, one when it does not.
uint32_t fullStack(int id) {
    const int m = itemProp[id].maxStack;
    return m > 1 ? setItemStackAmount(static_cast<uint32_t>(id), static_cast<uint32_t>(m - 1))
                 : static_cast<uint32_t>(id);
}

}  // namespace

int paletteItems(uint16_t* out, int capacity) {
    if (!itemProp) return 0;
    int n = 0;
    for (int id = 1; id < 2048; id++) {
        if (id == 256) id = 1024;
        if (!isItem(id)) continue;
        if (out && n < capacity) out[n] = static_cast<uint16_t>(id);
        n++;
    }
    return n;
}

int palettePageCount() {
    const Layout l = paletteLayout();
    const int n = paletteItems(nullptr, 0);
    return l.perPage > 0 ? (n + l.perPage - 1) / l.perPage : 0;
}

void updatePalette() {
    Panel& p = panel[kInventory];
    if (p.slotCount < kInventorySlots) return;  // the panels are not built
    const Layout l = paletteLayout();
    const int pages = palettePageCount();
    if (var.gameMode != 1 || pages == 0) {
        p.slotCount = kInventorySlots;
        p.buttonCount = 0;
        p.labelCount = 0;
        return;
    }
    if (palettePage >= pages) palettePage = pages - 1;
    if (palettePage < 0) palettePage = 0;

    uint16_t ids[2048];
    const int n = paletteItems(ids, 2048);
    // Slot k of the page: screen row k / (2 columns), left band first, then
    // the right one, from the top down.
    const int W = var.screenWidth, H = var.screenHeight;
    for (int k = 0; k < l.perPage; k++) {
        Slot& s = p.slots[kInventorySlots + k];
        const int row = k / (2 * l.columns), col = k % (2 * l.columns);
        const int ax = col < l.columns ? kEdge + kCell * col : W - kEdge - kCell * (2 * l.columns - col);
        const int ay = H - kEdge - kCell * (row + 1);
        s.x = ax - p.x;
        s.y = ay - p.y;
        s.message = kPaletteFirstMessage + k;
        s.visible = 1;
        const int i = palettePage * l.perPage + k;
        s.item = i < n ? ids[i] : 0;
        makeIconSlotBitmap(&s, i < n ? itemProp[ids[i]].icon : -1, 0, -1, -1);
    }
    p.slotCount = kInventorySlots + l.perPage;

    // "<", the page as "%i/%i" and ">" at the bottom of the left band.
    Button& prev = p.buttons[kPrevButton];
    Button& next = p.buttons[kNextButton];
    makeButtonBitmap(&prev, "<");
    makeButtonBitmap(&next, ">");
    prev.x = kEdge - p.x;
    prev.y = kEdge - p.y;
    next.x = kEdge + 2 * kCell + 8 - p.x;
    next.y = prev.y;
    prev.message = kPalettePrevMessage;
    next.message = kPaletteNextMessage;
    prev.visible = next.visible = 1;
    prev.pressed = next.pressed = 0;
    p.buttonCount = 2;
    char text[16];
    std::snprintf(text, sizeof text, "%i/%i", palettePage + 1, pages);
    Label& page = p.labels[kPageLabel];
    makeLabelBitmap(&page, text);
    page.x = kEdge + kCell - p.x;
    page.y = kEdge + 8 - p.y;
    page.visible = 1;
    p.labelCount = 1;
}

void uiPaletteSlot(UIMessage m) {
    const int k = m.message - kPaletteFirstMessage;
    Panel& p = panel[kInventory];
    if (var.gameMode != 1 || k < 0 || kInventorySlots + k >= p.slotCount) return;
    if (m.type != 1 && m.type != 4) return;
    if (ui.draggedItem != 0) {
        ui.draggedItem = 0;  // dropped onto the palette: gone
        return;
    }
    const uint32_t id = p.slots[kInventorySlots + k].item;
    if (id == 0) return;
    ui.draggedItem = m.type == 1 ? fullStack(static_cast<int>(id)) : id;
    setDragIcon(itemProp[id].icon);
}

void uiPaletteButton(int message) {
    const int pages = palettePageCount();
    if (var.gameMode != 1 || pages == 0) return;
    if (message == kPaletteNextMessage && palettePage < pages - 1) palettePage++;
    if (message == kPalettePrevMessage && palettePage > 0) palettePage--;
    updatePalette();
}
