// The HUD: the status bar of hearts and food, the quick slots and the
// wheel.
#include <cstring>

#include "items/gItems.h"
#include "ui_fixture.h"

using namespace ui_test;

namespace {

// Sets player and ui fields directly, calls the panel update or the wheel handler, and compares
// the pixels that come out. The status bar is checked against the images it is composed from, and
// the quick slots against slots drawn afresh with the expected arguments. The wheel is checked by
// index, held item and one pixel. State has to be set before the update call, because the bitmaps
// are read straight after it.
class HudTest : public UITest {};

// RGBA of a status bar pixel against the image it should come from.
bool sameRGBA(const Bitmap& a, int ax, int ay, const Bitmap& b, int bx, int by) {
    // Rows are addressed as width * 4 bytes with no padding, and alpha is compared along with the
    // colour.
    return std::memcmp(a.pixels + (ay * a.width + ax) * 4, b.pixels + (by * b.width + bx) * 4, 4) == 0;
}

TEST_F(HudTest, StatusBarShowsTwelveColumnsPerPointOverTheEmptyImages) {
    struct Case {
        int health, food;
    };
    // 20 full, an odd value (half a heart), none.
    for (Case c : {Case{20, 20}, Case{7, 3}, Case{0, 0}}) {
        SCOPED_TRACE(testing::Message() << "health " << c.health << ", food " << c.food);
        player.health = c.health;
        player.food = c.food;
        updateStatusPanel();
        const Bitmap& bar = ui.statusBar;
        ASSERT_EQ(bar.width, 526);
        ASSERT_EQ(bar.height, 32);
        for (int y = 0; y < 32; y++) {
            for (int x = 0; x < 526; x++) {
                const uint8_t* p = bar.pixels + (y * 526 + x) * 4;
                // The top 5 rows and the 40 columns between the two 243-wide images must be fully
                // transparent.
                if (y < 5 || (x >= 243 && x < 283)) {
                    ASSERT_EQ(p[3], 0) << "outside the images at " << x << ", " << y;
                    continue;
                }
                bool hearts = x < 243;
                int ix = hearts ? x : x - 283;
                // Health 7 gives 12 * 7 + 2 = 86, so columns 0 to 85 come from the full image. At
                // 0 the first two columns still do, and at 20 only column 242 is from the empty
                // one.
                int full = 12 * (hearts ? c.health : c.food) + 2;
                const Bitmap& img = hearts ? (ix < full ? ui.heartsFull : ui.heartsEmpty)
                                           : (ix < full ? ui.foodFull : ui.foodEmpty);
                ASSERT_TRUE(sameRGBA(bar, x, y, img, ix, y - 5)) << "pixel " << x << ", " << y;
            }
        }
    }
}

TEST_F(HudTest, QuickSlotsShowSelectionCountsAndDurability) {
    player.quickSlots[0] = 1025 | (100u << 16);  // Iron Pickaxe, 100 of 251 uses
    player.quickSlots[1] = 4 | (9u << 16);       // ten Cobblestone
    player.quickSlots[2] = 4;                    // one Cobblestone
    ui.selectedQuickSlot = 2;
    updateQuickSlotPanel();
    const Panel& p = panel[2];
    ASSERT_EQ(p.slotCount, 10);
    EXPECT_EQ(p.slots[0].item, player.quickSlots[0]);

    // The expected bitmap is allocated by the drawing call, so it is freed here after the
    // comparison.
    auto expectSlot = [](const Slot& s, int icon, int highlighted, int durability, int count) {
        Slot want{};
        makeIconSlotBitmap(&want, icon, highlighted, durability, count);
        EXPECT_EQ(std::memcmp(s.bitmap.pixels, want.bitmap.pixels, 48 * 48 * 3), 0);
        free(want.bitmap.pixels);
    };
    // 151 is the 251 uses less the 100 spent: 100 / 251 * 151 is 60.16, cut to 60. A -1 leaves out
    // the count, the durability or the icon.
    expectSlot(p.slots[0], 25, 0, static_cast<int>(100.0f / 251 * 151), -1);  // 60 percent left
    expectSlot(p.slots[1], 4, 0, -1, 10);
    expectSlot(p.slots[2], 4, 1, -1, -1);
    expectSlot(p.slots[3], -1, 0, -1, -1);
}

TEST_F(HudTest, WheelWrapsAroundTheQuickSlotsAndHeldItemFollows) {
    // IDs without a catalogue entry: no icon hides the slot's inside.
    for (int k = 0; k < 10; k++) player.quickSlots[k] = 300 + k;
    struct Step {
        int from, direction, to;
    };
    // 5 steps forward and wraps 9 to 0, 4 steps back and wraps 0 to 9.
    for (Step s : {Step{9, 5, 0}, Step{0, 5, 1}, Step{0, 4, 9}, Step{5, 4, 4}, Step{3, 1, 3}, Step{3, 6, 3}}) {
        ui.selectedQuickSlot = s.from;
        player.heldItem = 0;
        uiMouseWheel(s.direction);
        EXPECT_EQ(ui.selectedQuickSlot, s.to) << s.from << " wheel " << s.direction;
        if (s.direction == 4 || s.direction == 5) {
            EXPECT_EQ(player.heldItem, player.quickSlots[s.to]);
            // The pink inside moved with the selection.
            EXPECT_EQ(pixelAt(panel[2].slots[s.to].bitmap, 5, 40), (RGB{224, 144, 144}));
        } else {
            EXPECT_EQ(player.heldItem, 0u) << "other buttons do nothing";
        }
    }
}

}  // namespace
