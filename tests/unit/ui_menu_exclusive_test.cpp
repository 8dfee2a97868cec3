// The full-screen menus stand alone: whatever the order of Escape, 'e',
// other keys and menu clicks, one menu panel at most is up, none over play,
// and play begins with no panel of the last game or menu left behind.
#include <SDL.h>

#include <string>
#include <vector>

#include "ui_fixture.h"
#include "world/gMap.h"

using namespace ui_test;

namespace {

constexpr int kMenus[] = {0, 5, 6, 7, 8, 10, 11, 12, 13};

void keyPress(int sym) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = static_cast<SDLKey>(sym);
    handleEvent(e);
    e.type = SDL_KEYUP;
    handleEvent(e);
}

void clickAt(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = static_cast<Uint16>(x);
    e.button.y = static_cast<Uint16>(y);
    handleEvent(e);
    e.type = SDL_MOUSEBUTTONUP;
    handleEvent(e);
}

// The panel that holds the menu button sending `message`.
int panelOfButton(int message, int* index) {
    for (int p : kMenus)
        for (int i = 0; i < panel[p].buttonCount; i++)
            if (panel[p].buttons[i].message == message) {
                *index = i;
                return p;
            }
    return -1;
}

class MenuExclusiveTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        static bool worldReady = false;
        if (!worldReady) {
            ASSERT_EQ(initWorld(), 1);
            worldReady = true;
        }
        var.viewDistance = 4;
        setFakeTicks(4321);
    }
    void TearDown() override {
        clearFakeTicks();
        freeChunks();
        UITest::TearDown();
    }
    void newGameInSlot(int slot) {
        clickButton(0, 1);
        clickButton(7, 51 + slot);
        ASSERT_EQ(var.gameState, 1);
    }
    // Where the menu stands after an action, or "" when it is sound:
    // exactly one menu panel up in the menus, none over play or the item
    // panels, and no panel taking clicks unseen.
    static std::string fault() {
        std::string shown;
        int visible = 0;
        for (int p : kMenus) {
            if (panel[p].visible) {
                visible++;
                shown += " " + std::to_string(p);
            }
            if (panel[p].active && !panel[p].visible) return "panel " + std::to_string(p) + " active unseen";
        }
        const bool playing = var.gameState == 1 || var.gameState == 6;
        if (playing ? visible != 0 : visible != 1)
            return "state " + std::to_string(var.gameState) + " shows menu panels" + (shown.empty() ? " none" : shown);
        return "";
    }
};

// Every ordered pair of menu actions from every menu panel, with and
// without a game loaded. An action is Escape, 'e', another key (taken by
// the key capture) or a left click at the centre of one menu button; the
// click reaches whatever lies under the pointer, as a player's does.
TEST_F(MenuExclusiveTest, EveryPairOfActionsFromEveryMenuLeavesOneMenuAtMost) {
    newGameInSlot(0);
    const float homeX = xpos, homeY = ypos, homeZ = zpos;
    uiLeavePlay();

    struct Action {
        std::string name;
        int key;      // 0: a click
        int message;  // the button clicked
    };
    std::vector<Action> actions = {{"Escape", SDLK_ESCAPE, 0}, {"e", 'e', 0}, {"x", 'x', 0}};
    // 101 (mipmapping) reloads textures, which needs a GL context; 52 to 55
    // act as 51 does on other slots.
    for (int m : {1, 2, 3, 5, 20, 21, 22, 23, 30, 31, 32, 33, 34, 35, 36, 37, 38, 50, 51, 60, 80, 81, 82, 83, 100})
        actions.push_back({"click " + std::to_string(m), 0, m});
    struct Start {
        int panel;
        int gameActive;
    };
    std::vector<Start> starts;
    for (int active : {1, 0})
        for (int p : {0, 5, 6, 7, 8, 11, 12, 13})
            if (active || p != 11) starts.push_back({p, active});

    auto perform = [](const Action& a) {
        if (a.key) {
            keyPress(a.key);
            return;
        }
        int i = -1;
        int p = panelOfButton(a.message, &i);
        ASSERT_GE(p, 0) << a.name;
        const Button& b = panel[p].buttons[i];
        clickAt(panel[p].x + b.x + b.width / 2, var.screenHeight - panel[p].y - b.y - b.height / 2);
    };
    int pairs = 0;
    for (const Start& s : starts) {
        for (const Action& a : actions) {
            for (const Action& b : actions) {
                // The menu as the game leaves it on panel s: the world of
                // slot 0 loaded or not, the quick slots hidden.
                for (int p = 0; p < 15; p++) hidePanel(p);
                showPanel(s.panel);
                panel[0].buttons[0].visible = s.gameActive;
                var.gameActive = s.gameActive;
                var.gameState = 2;
                var.gameSlot = 0;
                var.quit = 0;
                ui.keyCapture = s.panel == 8;
                ui.keyCapturePanel = 6;
                ui.keyCaptureMessage = 31;
                ui.draggedItem = 0;
                player.health = s.panel == 11 ? 0 : 20;
                xpos = homeX, ypos = homeY, zpos = homeZ;
                SCOPED_TRACE("from panel " + std::to_string(s.panel) + (s.gameActive ? " in a game" : " before a game") +
                             ": " + a.name + ", then " + b.name);
                perform(a);
                std::string f = fault();
                EXPECT_EQ(f, "") << "after the first action";
                perform(b);
                f = fault();
                EXPECT_EQ(f, "") << "after the second action";
                if (HasFailure()) return;  // one sequence names the fault
                pairs++;
            }
        }
    }
    EXPECT_EQ(pairs, static_cast<int>(starts.size() * actions.size() * actions.size()));
    var.quit = 0;
}

// A new world shows its own bare character panel, and 'e' on a menu other
// than the main menu leaves no menu over play whose buttons a click in the
// inventory would press (here: a "New Game" slot button starting a game).
TEST_F(MenuExclusiveTest, PlayBeginsWithNoPanelOfTheLastGameOrMenu) {
    newGameInSlot(0);
    player.armour[3] = 1067;  // an iron helmet worn
    updateCharacterPanel();
    ASSERT_EQ(panel[4].slots[3].item, 1067u);
    uiLeavePlay();
    newGameInSlot(1);
    EXPECT_EQ(player.armour[3], 0u);
    for (int k = 0; k < 4; k++) EXPECT_EQ(panel[4].slots[k].item, 0u) << "character slot " << k;

    uiLeavePlay();
    clickButton(0, 1);  // the game slots
    ASSERT_TRUE(panel[7].visible);
    keyPress('e');  // back to play
    EXPECT_EQ(var.gameState, 1);
    EXPECT_FALSE(panel[7].visible || panel[7].active) << "the game slots stayed over play";
    keyPress('e');  // the inventory
    ASSERT_EQ(var.gameState, 6);
    int i = -1;
    ASSERT_EQ(panelOfButton(53, &i), 7);
    const Button& b = panel[7].buttons[i];
    clickAt(panel[7].x + b.x + b.width / 2, var.screenHeight - panel[7].y - b.y - b.height / 2);
    EXPECT_EQ(var.gameSlot, 1) << "a click in the inventory started the game of slot 2";
    EXPECT_EQ(var.gameState, 6);
}

}  // namespace
