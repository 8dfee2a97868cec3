// Clicks to widgets: the strict hit test, overlapping and hidden widgets,
// the press and release protocol, clicks outside every widget.
#include "ui_fixture.h"

using namespace ui_test;

namespace {

class InputTest : public UITest {};

// " Start Game " is button 1 of the main menu: x 408, y H - 244, 208 x 32,
// so in window coordinates it covers x 408..616 and y 212..244.
TEST_F(InputTest, TheHitTestIsStrictOnEveryEdge) {
    const Button& b = panel[0].buttons[1];
    ASSERT_EQ(b.message, 1);
    ASSERT_EQ(b.x, 408);
    ASSERT_EQ(b.width, 208);
    struct Case {
        int x, y;
        bool hit;
    };
    const Case cases[] = {
        {408, 228, false}, {409, 228, true}, {615, 228, true}, {616, 228, false},
        {512, 212, false}, {512, 213, true}, {512, 243, true}, {512, 244, false},
    };
    for (const Case& c : cases) {
        panel[0].buttons[1].pressed = 0;
        uiProcessInput(1, c.x, c.y);
        EXPECT_EQ(panel[0].buttons[1].pressed, c.hit ? 1 : 0) << c.x << ", " << c.y;
    }
}

TEST_F(InputTest, PressAndReleaseMustMeetOnTheSameButton) {
    int sx, sy, ox, oy;
    buttonCentre(0, 1, &sx, &sy);  // " Start Game "
    buttonCentre(0, 2, &ox, &oy);  // "   Options  "
    // Pressed on one, released on the other: neither acts.
    uiProcessInput(1, sx, sy);
    uiProcessInput(2, ox, oy);
    EXPECT_EQ(panel[0].visible, 1);
    EXPECT_EQ(panel[7].visible, 0);
    EXPECT_EQ(panel[5].visible, 0);
    EXPECT_EQ(panel[0].buttons[1].pressed, 0) << "a release clears every mark of the panel";
    // Pressed outside, released on a button: nothing either.
    uiProcessInput(1, 5, 5);
    uiProcessInput(2, sx, sy);
    EXPECT_EQ(panel[7].visible, 0);
    // A right press is not a left press.
    uiProcessInput(4, sx, sy);
    uiProcessInput(2, sx, sy);
    EXPECT_EQ(panel[7].visible, 0);
    // Pressed and released on it: the slots open.
    uiProcessInput(1, sx, sy);
    uiProcessInput(2, sx, sy);
    EXPECT_EQ(panel[7].visible, 1);
    EXPECT_EQ(panel[7].active, 1);
    EXPECT_EQ(panel[0].visible, 0);
}

// Two buttons of the key-capture panel (which has none of its own) laid
// over each other, and a hidden one.
void placeButton(int i, int x, int y, int w, int h, int message, int visible) {
    Button& b = panel[8].buttons[i];
    b.x = x, b.y = y, b.width = w, b.height = h;
    b.message = message;
    b.visible = visible;
    b.pressed = 0;
}

TEST_F(InputTest, EveryOverlappingWidgetGetsTheClick) {
    showPanel(8);
    panel[8].buttonCount = 2;
    placeButton(0, 100, 100, 50, 50, 20, 1);
    placeButton(1, 120, 120, 50, 50, 21, 1);
    // y 768 - 130 = 638 lies in both.
    uiProcessInput(1, 130, 638);
    EXPECT_EQ(panel[8].buttons[0].pressed, 1);
    EXPECT_EQ(panel[8].buttons[1].pressed, 1);
    // Only the second.
    uiProcessInput(2, 1, 1);
    uiProcessInput(1, 160, 620);
    EXPECT_EQ(panel[8].buttons[0].pressed, 0);
    EXPECT_EQ(panel[8].buttons[1].pressed, 1);
}

TEST_F(InputTest, AHiddenButtonSwallowsTheWholeClick) {
    var.gameState = 6;
    showPanel(8);
    panel[8].buttonCount = 2;
    placeButton(0, 100, 100, 50, 50, 20, 0);
    placeButton(1, 100, 100, 50, 50, 21, 1);
    ui.draggedItem = 4;
    uiProcessInput(1, 125, 643);
    EXPECT_EQ(panel[8].buttons[1].pressed, 0) << "widgets after the hidden one get nothing";
    EXPECT_EQ(ui.draggedItem, 4u) << "no click outside the widgets is sent either";
    // The main menu's hidden "Back To Game" does the same.
    showPanel(0);
    hidePanel(8);
    int x, y;
    buttonCentre(0, 0, &x, &y);
    uiProcessInput(1, x, y);
    uiProcessInput(2, x, y);
    EXPECT_EQ(var.gameState, 6);
    EXPECT_EQ(ui.draggedItem, 4u);
}

TEST_F(InputTest, ALeftPressOutsideEveryWidgetThrowsTheDraggedStack) {
    ASSERT_EQ(initWorld(), 1);
    for (DroppedItem& it : world.items) it.active = 0;
    xpos = 100.5f, ypos = 41.5f, zpos = 200.5f;  // inside the world: the throw is taken
    var.gameState = 6;
    hidePanel(0);
    showPanel(1);
    ui.draggedItem = 4 | (2u << 16);
    uiProcessInput(4, 5, 5);
    EXPECT_EQ(ui.draggedItem, 4 | (2u << 16)) << "a right press outside throws nothing";
    uiProcessInput(2, 5, 5);
    EXPECT_EQ(ui.draggedItem, 4 | (2u << 16)) << "nor does a release";
    uiProcessInput(1, 5, 5);
    EXPECT_EQ(ui.draggedItem, 0u);
    EXPECT_EQ(world.items[0].active, 1);
    EXPECT_EQ(world.items[0].stack, 4 | (2u << 16));
}

}  // namespace
