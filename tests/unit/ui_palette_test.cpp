// The creative palette in the inventory panel: what it offers and in which
// order, taking full stacks and single items, throwing stacks away onto
// it, its pages, its place beside every item panel at each window size,
// and its absence in survival.
#include <cstring>
#include <vector>

#include "items/gItems.h"
#include "ui_fixture.h"

using namespace ui_test;

namespace {

constexpr uint32_t kTnt = 38, kSword = 1027, kStone = 1;

uint32_t stack(uint32_t id, int count) { return id | (static_cast<uint32_t>(count - 1) << 16); }

class Palette : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        palettePage = 0;
        var.gameState = 6;
        var.gameActive = 1;
        hidePanel(0);
    }
    void open(int mode) {
        var.gameMode = static_cast<uint8_t>(mode);
        showPanel(1);
        showPanel(4);
        panel[2].visible = panel[2].active = 1;
    }
    // Window position (top-left origin) of the centre of slot i of panel p.
    static void slotCentre(int p, int i, int* x, int* y) {
        const Slot& s = panel[p].slots[i];
        *x = screenX(p, s.x) + s.width / 2;
        *y = screenY(p, s.y) - s.height / 2;
    }
    static void clickSlot(int p, int i, int type) {
        int x, y;
        slotCentre(p, i, &x, &y);
        uiProcessInput(type, x, y);
        if (type == 1) uiProcessInput(2, x, y);
    }
    // Index in panel 1 of the palette slot showing `id` on this page.
    static int slotOf(uint32_t id) {
        for (int i = 30; i < panel[1].slotCount; i++)
            if (panel[1].slots[i].item == id) return i;
        return -1;
    }
};

TEST_F(Palette, OffersEveryCarriedBlockThenEveryItemInCatalogueOrder) {
    std::vector<uint16_t> ids(2048);
    const int n = paletteItems(ids.data(), 2048);
    ids.resize(n);
    ASSERT_EQ(n, 101);  // 36 blocks and 65 items
    EXPECT_EQ(ids.front(), kStone);
    EXPECT_EQ(ids[35], 160) << "Jack o Lantern, the last block";
    EXPECT_EQ(ids[36], 1024) << "Iron Shovel, the first item";
    EXPECT_EQ(ids.back(), 1088);
    for (int i = 1; i < n; i++) EXPECT_LT(ids[i - 1], ids[i]);
    for (uint16_t notAnItem : {2, 7, 18, 164, 39})  // icons only; water; lit TNT
        for (uint16_t id : ids) EXPECT_NE(id, notAnItem);
    for (uint16_t id : ids) {
        EXPECT_STRNE(itemProp[id].name, "null") << id;
        EXPECT_GE(itemProp[id].icon, 0) << id;
    }
}

TEST_F(Palette, TakesStacksOntoThePointerAndThrowsThemAway) {
    open(1);
    ASSERT_EQ(panel[1].slotCount, 30 + 70);
    ASSERT_EQ(palettePageCount(), 2);
    struct Case {
        const char* what;
        uint32_t id;
        int type;
        uint32_t dragged;
    } cases[] = {
        {"left: a full stack", kTnt, 1, stack(kTnt, 64)},
        {"right: one", kTnt, 4, kTnt},
        {"left on an item that does not stack: one", kSword, 1, kSword},
        {"right on an item that does not stack: one", kSword, 4, kSword},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui.draggedItem = 0;
        const int i = slotOf(c.id);
        ASSERT_GE(i, 0);
        clickSlot(1, i, c.type);
        EXPECT_EQ(ui.draggedItem, c.dragged);
        EXPECT_EQ(panel[1].slots[i].item, c.id) << "the palette keeps offering it";
    }

    // Into an inventory slot as any dragged stack, then back onto the
    // palette, where it is gone; a stack picked from the quick slots too.
    ui.draggedItem = 0;
    clickSlot(1, slotOf(kTnt), 1);
    clickSlot(1, 5, 1);
    EXPECT_EQ(player.inventory[5], stack(kTnt, 64));
    EXPECT_EQ(ui.draggedItem, 0u);
    clickSlot(1, 5, 1);
    clickSlot(1, slotOf(kSword), 1);
    EXPECT_EQ(ui.draggedItem, 0u) << "a stack dropped onto the palette is removed";
    EXPECT_EQ(player.inventory[5], 0u);
    player.quickSlots[3] = stack(4, 20);
    updateQuickSlotPanel();
    clickSlot(2, 3, 1);
    clickSlot(1, 99, 4);  // an empty frame at the end of the first page's list
    EXPECT_EQ(ui.draggedItem, 0u);
    EXPECT_EQ(player.quickSlots[3], 0u);

    // Hovering names the item.
    int x, y;
    slotCentre(1, slotOf(kTnt), &x, &y);
    ui.mouseX = x;
    ui.mouseY = y;
    doUIHover();
    EXPECT_EQ(ui.tooltipVisible, 1);
    EXPECT_STREQ(ui.tooltipText, "TNT");
}

TEST_F(Palette, PagesTurnWithinTheirRange) {
    open(1);
    const Panel& p = panel[1];
    ASSERT_EQ(p.buttonCount, 2);
    ASSERT_EQ(p.labelCount, 1);
    EXPECT_STREQ(p.labels[0].text, "1/2");
    EXPECT_EQ(p.slots[30].item, kStone);
    clickButton(1, kPaletteNextMessage);
    EXPECT_EQ(palettePage, 1);
    EXPECT_STREQ(p.labels[0].text, "2/2");
    EXPECT_EQ(p.slots[30].item, 1058u) << "entry 70: Seeds";
    EXPECT_EQ(p.slots[30 + 30].item, 1088u) << "entry 100, the last";
    for (int i = 30 + 31; i < p.slotCount; i++) {
        EXPECT_EQ(p.slots[i].item, 0u);
        ui.draggedItem = 0;
        clickSlot(1, i, 1);
        EXPECT_EQ(ui.draggedItem, 0u) << "an empty frame gives nothing";
    }
    clickButton(1, kPaletteNextMessage);
    EXPECT_EQ(palettePage, 1) << "no page after the last";
    clickButton(1, kPalettePrevMessage);
    clickButton(1, kPalettePrevMessage);
    EXPECT_EQ(palettePage, 0);
    EXPECT_STREQ(p.labels[0].text, "1/2");
    // Shown again, the panel keeps the page the player left it at.
    clickButton(1, kPaletteNextMessage);
    hidePanel(1);
    showPanel(1);
    EXPECT_STREQ(p.labels[0].text, "2/2");
}

TEST_F(Palette, SurvivalHasNone) {
    open(1);
    hidePanel(1);
    open(2);
    EXPECT_EQ(panel[1].slotCount, 30);
    EXPECT_EQ(panel[1].buttonCount, 0);
    EXPECT_EQ(panel[1].labelCount, 0);
    // Where the palette stood in creative, a press is a press on nothing: a
    // right press keeps the dragged stack (on the palette it would go).
    open(1);
    int x, y;
    slotCentre(1, 30, &x, &y);
    hidePanel(1);
    open(2);
    ui.draggedItem = stack(kTnt, 3);
    uiProcessInput(4, x, y);
    EXPECT_EQ(ui.draggedItem, stack(kTnt, 3));
    // A palette message that reaches survival does nothing.
    uiReceiveMessage({kPaletteFirstMessage, 1, 30});
    EXPECT_EQ(ui.draggedItem, stack(kTnt, 3));
}

// At every window size the launcher offers, the palette lies on the screen
// and clear of every item panel that may be open beside it.
TEST_F(Palette, StaysClearOfTheOtherPanelsAtEverySize) {
    const int sizes[][2] = {{1024, 768}, {1440, 900}, {1600, 900}, {1680, 1050}, {1920, 1080}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(testing::Message() << size[0] << " x " << size[1]);
        freeUserInterface();
        var.screenWidth = size[0];
        var.screenHeight = size[1];
        ASSERT_EQ(initUserInterface(), 1);
        open(1);
        const Panel& inv = panel[1];
        ASSERT_GT(inv.slotCount, 30);
        EXPECT_LE(palettePageCount(), 2);
        struct Box {
            int x0, y0, x1, y1;
        };
        std::vector<Box> taken;
        for (int p : {2, 3, 4, 9, 14}) {
            const int m = panel[p].hasBackground ? 8 : 0;
            taken.push_back({panel[p].x - m, panel[p].y - m, panel[p].x + panel[p].width + m,
                             panel[p].y + panel[p].height + m});
        }
        taken.push_back({inv.x, inv.y, inv.x + inv.width, inv.y + inv.height});
        auto check = [&](int wx, int wy, int w, int h, const char* what) {
            const Box b{inv.x + wx, inv.y + wy, inv.x + wx + w, inv.y + wy + h};
            EXPECT_TRUE(b.x0 >= 0 && b.y0 >= 0 && b.x1 <= size[0] && b.y1 <= size[1]) << what << " off screen";
            for (const Box& t : taken)
                EXPECT_FALSE(b.x0 < t.x1 && t.x0 < b.x1 && b.y0 < t.y1 && t.y0 < b.y1) << what << " overlaps a panel";
        };
        for (int i = 30; i < inv.slotCount; i++) check(inv.slots[i].x, inv.slots[i].y, 48, 48, "a palette slot");
        for (int i = 0; i < inv.buttonCount; i++)
            check(inv.buttons[i].x, inv.buttons[i].y, inv.buttons[i].width, inv.buttons[i].height, "a page button");
        for (int i = 31; i < inv.slotCount; i++)
            for (int j = 30; j < i; j++)
                EXPECT_FALSE(inv.slots[i].x == inv.slots[j].x && inv.slots[i].y == inv.slots[j].y);
        hidePanel(1);
    }
}

}  // namespace
