// The menus: every button action of the option panels, key capture, and
// games created, left and loaded through the slot buttons.
#include <SDL.h>

#include <cstring>

#include "blocks/gBlocks.h"
#include "entities/gEntities.h"
#include "items/gItems.h"
#include "ui_fixture.h"
#include "world/gFiles.h"
#include "world/gMap.h"
#include "worldgen/gMapGen.h"

using namespace ui_test;

namespace {

// Drives the menus through button clicks and reads back the settings, panel flags, button texts
// and save files. The option tests need only the panels, while the game slot tests also create
// worlds, leave them and load them again. Clicks go to screen positions, so the panel being
// clicked must be up and no other may lie over it. A game has to be created and left before its
// slot can be loaded, and several tests change memory in between to prove that the values came
// from disk.
class MenuTest : public UITest {};

// Finds the button by its message, not its index. A missing button yields a text that no
// expectation matches, so the comparison fails with a readable value.
std::string buttonText(int p, int message) {
    for (int i = 0; i < panel[p].buttonCount; i++)
        if (panel[p].buttons[i].message == message) return panel[p].buttons[i].text;
    return "<none>";
}

TEST_F(MenuTest, SensitivityCyclesOneToNineHundredths) {
    var.mouseSensitivity = 0.01f;
    showPanel(6);
    std::string seen;
    // Starting at 0.01, the first click shows 2. The eighth shows 9, the ninth wraps to 1 and the
    // tenth shows 2 again, which is the 0.02 checked below.
    for (int i = 0; i < 10; i++) {
        clickButton(6, 35);
        seen += buttonText(6, 35) + " ";
    }
    EXPECT_EQ(seen, "2 3 4 5 6 7 8 9 1 2 ");
    EXPECT_FLOAT_EQ(var.mouseSensitivity, 0.02f);
    // The button starts 50 to the right of the centre.
    EXPECT_EQ(panel[6].buttons[5].x, 512 + 50);
}

TEST_F(MenuTest, SettingButtonsWrapAndShowTheirValue) {
    struct Case {
        int panel, message;
        const char* texts;  // after each of four clicks
    };
    // The expected texts depend on these starting values, since a click moves to the next value
    // before the text is read.
    var.gameMode = 2;
    var.difficulty = 1;
    var.randomTicks = 1;
    var.invertMouseX = var.invertMouseY = 0;
    const Case cases[] = {
        {12, 81, "Creative Survival Creative Survival "},
        {12, 83, "Hard Easy Normal Hard "},
        {12, 82, "Medium High Off Low "},
        {6, 37, "On Off On Off "},
        {6, 38, "On Off On Off "},
    };
    for (const Case& c : cases) {
        // One menu at a time, as the game shows them: the main menu's
        // buttons lie under the setting buttons.
        for (int p : {0, 6, 12}) hidePanel(p);
        showPanel(c.panel);
        std::string seen;
        for (int i = 0; i < 4; i++) {
            clickButton(c.panel, c.message);
            seen += buttonText(c.panel, c.message) + " ";
        }
        EXPECT_EQ(seen, c.texts) << "button " << c.message;
    }
    // Four clicks bring the settings with two or four values back to where they began. Difficulty
    // has three values, so it ends one step on, at 2.
    EXPECT_EQ(var.gameMode, 2);
    EXPECT_EQ(var.difficulty, 2);
    EXPECT_EQ(var.randomTicks, 1);
    EXPECT_EQ(var.invertMouseX, 0);
}

TEST_F(MenuTest, ButtonsSwitchBetweenThePanels) {
    struct Step {
        int panel, message, shown, hidden;
    };
    // The steps form one chain: each begins on the panel the previous one showed, and the last
    // returns to the main menu, where the quit button is clicked. Reordering them would click on
    // hidden panels.
    const Step steps[] = {
        {0, 5, 5, 0},   {5, 21, 6, 5},  {6, 30, 5, 6},  {5, 22, 12, 5}, {12, 80, 5, 12},
        {5, 23, 13, 5}, {13, 100, 5, 13}, {5, 20, 0, 5}, {0, 1, 7, 0},  {7, 50, 0, 7},
    };
    for (const Step& s : steps) {
        clickButton(s.panel, s.message);
        EXPECT_TRUE(panel[s.shown].visible && panel[s.shown].active) << "after " << s.message;
        EXPECT_FALSE(panel[s.hidden].visible || panel[s.hidden].active) << "after " << s.message;
    }
    clickButton(0, 2);
    EXPECT_EQ(var.quit, 1);
}

TEST_F(MenuTest, ControlsButtonCapturesTheLowByteOfTheNextKey) {
    struct Case {
        int message;
        uint8_t* binding;
    };
    const Case cases[] = {{31, &var.keyForward}, {32, &var.keyBack}, {33, &var.keyLeft},
                          {34, &var.keyRight},   {36, &var.keyThrow}};
    hidePanel(0);  // its hidden "Back To Game" lies over "Set Forward "
    showPanel(6);
    for (const Case& c : cases) {
        clickButton(6, c.message);
        EXPECT_TRUE(panel[8].visible);
        EXPECT_FALSE(panel[6].visible);
        // A return of 1 means the key was taken as a binding. The capture also brings panel 6
        // back, which the next case needs for its click.
        EXPECT_EQ(uiCaptureKey(SDLK_UP), 1);  // 273: stored as 17
        EXPECT_EQ(*c.binding, 17) << c.message;
        EXPECT_FALSE(panel[8].visible);
        EXPECT_TRUE(panel[6].visible && panel[6].active);
        EXPECT_EQ(uiCaptureKey('x'), 0) << "only one key is captured";
    }
}

// Games in the slots, with a small loaded square.
class GameSlotTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        // The world is set up once for the whole run of this fixture. The flag is set only after
        // the assertion, so a failed setup is tried again by the next test.
        static bool worldReady = false;
        if (!worldReady) {
            ASSERT_EQ(initWorld(), 1);
            worldReady = true;
        }
        var.viewDistance = 4;
        // The tick count becomes the seed of a new world, so a fixed value makes worldSeed
        // predictable.
        setFakeTicks(4321);
    }
    void TearDown() override {
        clearFakeTicks();
        freeChunks();
        UITest::TearDown();
    }
    // Slot n is the button with message 51 + n on panel 7, which the first click opens from the
    // main menu.
    void newGameInSlot(int slot) {
        clickButton(0, 1);
        clickButton(7, 51 + slot);
    }
};

TEST_F(GameSlotTest, ANewWorldStartsOnTheCentreColumnAndBackToGameAppears) {
    EXPECT_EQ(panel[0].buttons[0].visible, 0) << "Back To Game before any game";
    EXPECT_EQ(buttonText(0, 3), "Back To Game");
    // Leftovers that creating a world must clear: health has to return to 20 and the inventory
    // slot to empty.
    player.health = 3;
    player.inventory[4] = 5;
    newGameInSlot(2);
    EXPECT_EQ(var.gameSlot, 2);
    EXPECT_EQ(var.gameState, 1);
    EXPECT_EQ(var.gameActive, 1);
    EXPECT_EQ(panel[0].buttons[0].visible, 1);
    EXPECT_TRUE(panel[2].visible);
    EXPECT_FALSE(panel[7].visible || panel[10].visible);
    EXPECT_EQ(worldSeed, 4321);

    // The eye 1.5 above the top of the highest block of the centre column.
    EXPECT_EQ(xpos, 16384.5f);
    EXPECT_EQ(zpos, 16384.5f);
    // Undoes the eye height: with the eye at 42.5 the block's upper face is at 41, so the block
    // itself is at 40. The cast would hide a wrong fraction, so the next check compares ypos
    // exactly.
    int top = static_cast<int>(ypos - 1.5f) - 1;
    EXPECT_EQ(ypos, top + 2.5f);
    EXPECT_NE(getBlockW(16384, top, 16384), 0);
    for (int y = top + 1; y < 96; y++) EXPECT_EQ(getBlockW(16384, y, 16384), 0) << y;
    EXPECT_EQ(player.health, 20);
    EXPECT_EQ(player.inventory[4], 0u);
    EXPECT_EQ(player.spawnY, ypos);

    std::vector<uint8_t> data = readWholeFile("game2/gamedata");
    ASSERT_EQ(data.size(), 18284u);
    // Reads four bytes of the file as a big-endian number. Floats are stored as their bits in the
    // same order, hence the memcpy for y below.
    auto be = [&](size_t at) {
        return (uint32_t{data[at]} << 24) | (uint32_t{data[at + 1]} << 16) | (uint32_t{data[at + 2]} << 8) | data[at + 3];
    };
    EXPECT_EQ(be(0), 1u);
    EXPECT_EQ(be(4), 4321u);
    float y;
    uint32_t u = be(18016 + 4);
    std::memcpy(&y, &u, 4);
    EXPECT_EQ(y, ypos);
    EXPECT_EQ(be(18216), 20u) << "a new world's file loads with full health";
    EXPECT_EQ(readWholeFile("game2/structures1").size(), 4194304u);

    // Escape: saved and flushed to disk, back in the menu; "Back To Game"
    // resumes.
    setBlockW(16384, top, 16384, 0);
    // The highest block was removed just before, so leaving play has a changed region to save.
    uiLeavePlay();
    EXPECT_EQ(savedFilesPending(), 0) << "the region file written was not flushed";
    EXPECT_EQ(var.gameState, 2);
    EXPECT_TRUE(panel[0].visible);
    EXPECT_FALSE(panel[2].visible);
    clickButton(0, 3);
    EXPECT_EQ(var.gameState, 1);
    EXPECT_FALSE(panel[0].visible);
    EXPECT_TRUE(panel[2].visible);
}

TEST_F(GameSlotTest, LoadingAGameBringsBackThePlayerAndTheSeed) {
    newGameInSlot(0);
    const float x = xpos, y = ypos;
    player.quickSlots[3] = 4 | (9u << 16);
    player.health = 13;
    // Moved before leaving, so the file holds x + 2. Memory is then set back to other values, and
    // only a real load can restore the position, health and quick slot.
    xpos += 2.0f;
    uiLeavePlay();
    player.quickSlots[3] = 0;
    player.health = 20;
    xpos = x;
    std::srand(1);
    setFakeTicks(99999);  // a new world now would get another seed

    // Left over from the world just left: a queued cell and a falling body.
    addBlockUpdate(16390, 40, 16390);
    // The body is given a block of its own to fall from. Both it and the queued cell lie in the
    // old world, and loading must drop them even though the same slot is loaded.
    setBlockW(16390, 90, 16390, 12);
    addFallingBlock(16390, 90, 16390);
    ASSERT_NE(entFirst, nullptr);

    clickButton(0, 1);
    // Slot 0 now has a saved game and its button says so, while the untouched slot 1 still offers
    // a new one.
    EXPECT_EQ(buttonText(7, 51), "Load Game");
    EXPECT_EQ(buttonText(7, 52), "New Game");
    clickButton(7, 51);
    EXPECT_EQ(var.gameState, 1);
    EXPECT_EQ(worldSeed, 4321);
    EXPECT_EQ(player.quickSlots[3], 4 | (9u << 16));
    EXPECT_EQ(player.health, 13);
    EXPECT_EQ(xpos, x + 2.0f);
    EXPECT_EQ(ypos, y);
    EXPECT_EQ(yrot, 0.0f);
    EXPECT_EQ(panel[2].slots[3].item, player.quickSlots[3]) << "the quick slots were refreshed";
    EXPECT_EQ(findBlockUpdate(16390, 40, 16390), nullptr) << "the old world's queue was kept";
    EXPECT_EQ(entFirst, nullptr) << "the old world's falling blocks were kept";
}

TEST_F(GameSlotTest, RespawnLeavesTheDeathPanelForPlay) {
    newGameInSlot(4);
    // As dying leaves the screen.
    var.gameState = 2;
    hidePanel(2);
    showPanel(11);
    EXPECT_STREQ(panel[11].labels[1].text, "Death coords:");
    clickButton(11, 60);
    EXPECT_EQ(var.gameState, 1);
    EXPECT_FALSE(panel[11].visible || panel[11].active);
    EXPECT_TRUE(panel[2].visible);
}

TEST_F(GameSlotTest, ADamagedSlotEndsTheProgramInsteadOfLoading) {
    newGameInSlot(1);
    uiLeavePlay();
    const std::vector<uint8_t> gamedata = readWholeFile("game1/gamedata");
    struct Case {
        const char* file;
        size_t keep;  // bytes left; -1: removed
        const char* log;
    };
    // Sizes just short and far short are both covered: 18283 is one byte less than a whole
    // gamedata file, and 1000 is a fraction of the structure map's 4194304.
    const Case cases[] = {
        {"game1/gamedata", 18283, "Could not load game 1: player data.\n"},
        {"game1/chests", size_t(-1), "Could not load game 1: chests and furnaces.\n"},
        {"game1/structures1", size_t(-1), "Could not load game 1: structure map.\n"},
        {"game1/structures1", 1000, "Could not load game 1: structure map.\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.file << " keeps " << c.keep);
        std::vector<uint8_t> whole = readWholeFile(c.file);
        // The removal marker must be handled first, since as a length it would reach far past the
        // end of the data.
        if (c.keep == size_t(-1))
            std::remove(c.file);
        else
            writeWholeFile(c.file, std::vector<uint8_t>(whole.begin(), whole.begin() + c.keep));
        var.quit = 0;
        // Set so that a failed load has to clear it. The state starts at 2, so a 1 afterwards
        // would mean that play had begun.
        var.gameActive = 1;
        var.gameState = 2;
        // The old log is removed so that the text compared holds only this case's message.
        std::remove("log.txt");
        EXPECT_EQ(uiLoadWorld(1), 0);
        EXPECT_EQ(logText(), c.log);
        EXPECT_EQ(var.quit, 1);
        EXPECT_EQ(var.gameActive, 0);
        EXPECT_NE(var.gameState, 1);
        // Puts the file back so that the next case has a single fault, and so that the final load
        // finds an undamaged slot.
        writeWholeFile(c.file, whole);
    }
    var.quit = 0;
    EXPECT_EQ(uiLoadWorld(1), 1);
    EXPECT_EQ(var.quit, 0);
}

}  // namespace
