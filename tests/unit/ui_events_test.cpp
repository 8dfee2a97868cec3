// Events to the interface: outside play the mouse drives the panels, the
// wheel picks quick slots in every state, Escape and the inventory key
// switch between play, the panels and the menu, and a key asked for by
// the Controls panel is captured.
#include <SDL.h>

#include "items/gItems.h"
#include "ui_fixture.h"

using namespace ui_test;

namespace {

SDL_Event button(bool down, int which, int x, int y) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = static_cast<Uint8>(which);
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = static_cast<Uint16>(x);
    e.button.y = static_cast<Uint16>(y);
    return e;
}

SDL_Event key(bool down, SDLKey sym) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = sym;
    return e;
}

void pressKey(SDLKey sym) {
    handleEvent(key(true, sym));
    handleEvent(key(false, sym));
}

void click(int which, int x, int y) {
    handleEvent(button(true, which, x, y));
    handleEvent(button(false, which, x, y));
}

class EventTest : public UITest {};

TEST_F(EventTest, ClicksReachThePanelsOnlyOutsidePlay) {
    int x, y;
    buttonCentre(0, 1, &x, &y);  // " Start Game "
    var.gameState = 1;
    handleEvent(button(true, SDL_BUTTON_LEFT, x, y));
    EXPECT_EQ(var.mouseLeft, 1);
    handleEvent(button(false, SDL_BUTTON_LEFT, x, y));
    EXPECT_EQ(var.mouseLeft, 0);
    EXPECT_FALSE(panel[7].visible) << "in play a click is only a held button";
    var.gameState = 2;
    click(SDL_BUTTON_LEFT, x, y);
    EXPECT_TRUE(panel[7].visible);

    // A right press in an open inventory splits a stack.
    var.gameState = 6;
    hidePanel(7);
    showPanel(1);
    player.inventory[0] = 4 | (5u << 16);  // six Cobblestone
    updateInventoryPanel();
    click(SDL_BUTTON_RIGHT, panel[1].x + 24, var.screenHeight - panel[1].y - 24);
    EXPECT_EQ(ui.draggedItem, 4 | (2u << 16));
    EXPECT_EQ(player.inventory[0], 4 | (2u << 16));
}

TEST_F(EventTest, TheWheelPicksQuickSlotsInEveryStateAndMotionHovers) {
    for (int state : {1, 2, 6}) {
        var.gameState = state;
        ui.selectedQuickSlot = 9;
        click(SDL_BUTTON_WHEELDOWN, 5, 5);
        EXPECT_EQ(ui.selectedQuickSlot, 0) << "state " << state;
        click(SDL_BUTTON_WHEELUP, 5, 5);
        EXPECT_EQ(ui.selectedQuickSlot, 9) << "state " << state;
    }
    var.gameState = 6;
    showPanel(1);
    player.inventory[0] = 3;
    updateInventoryPanel();
    // Several events: the first after a grab may be skipped.
    for (int i = 0; i < 12; i++) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = static_cast<Uint16>(panel[1].x + 24);
        e.motion.y = static_cast<Uint16>(var.screenHeight - panel[1].y - 24);
        handleEvent(e);
    }
    EXPECT_EQ(ui.mouseX, panel[1].x + 24);
    EXPECT_EQ(ui.tooltipVisible, 1);
    EXPECT_STREQ(ui.tooltipText, "Dirt");
}

TEST_F(EventTest, EscapeAndTheInventoryKeySwitchStates) {
    var.gameActive = 1;
    var.gameState = 1;
    hidePanel(0);
    showPanel(2);
    pressKey(SDLK_e);
    EXPECT_EQ(var.gameState, 6);
    EXPECT_TRUE(panel[1].visible && panel[4].visible && panel[2].active);
    pressKey(SDLK_ESCAPE);
    EXPECT_EQ(var.gameState, 6) << "Escape does nothing while a panel is open";
    pressKey(SDLK_e);
    EXPECT_EQ(var.gameState, 1);
    EXPECT_FALSE(panel[1].visible);
    EXPECT_EQ(panel[2].active, 0);
    EXPECT_TRUE(panel[2].visible);
    pressKey(SDLK_ESCAPE);
    EXPECT_EQ(var.gameState, 2);
    EXPECT_TRUE(panel[0].visible && panel[0].active);
    EXPECT_FALSE(panel[2].visible) << "the menu hides the quick slots";

    // A key for the Controls panel is stored by its low byte.
    var.gameActive = 0;
    hidePanel(0);
    showPanel(6);
    int x, y;
    buttonCentre(6, 0, &x, &y);  // "Set Forward "
    click(SDL_BUTTON_LEFT, x, y);
    ASSERT_TRUE(panel[8].visible);
    pressKey(SDLK_UP);
    EXPECT_EQ(var.keyForward, SDLK_UP & 0xFF);
    EXPECT_EQ(var.gameState, 2);
    EXPECT_FALSE(panel[8].visible);
    EXPECT_TRUE(panel[6].visible);
}

}  // namespace
