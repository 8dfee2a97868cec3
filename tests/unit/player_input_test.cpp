// Input during play: double-tap sprint, the keys that act at once,
// throwing, mouse look, the panels key, Escape and the loss of focus.
#include <SDL.h>

#include "player_fixture.h"
#include "ui/gUI.h"

namespace {

// Feeds hand-made SDL events to handleEvent() and checks what they do to the player, the panels,
// the game state and the saved region file. The helpers build the events; tests combine them with
// faked ticks and direct writes to the globals. The game state decides what an event means: 1 is
// play, 6 has the panels open, and 2 is where leaving play, the death screen and key capture are
// tested. SetUp() starts in play, and a test that needs another state sets it first.
class Input : public PlayerWorld {
protected:
    // The base SetUp() comes first, since it loads the defaults, the key bindings and the floor
    // that the values below build on.
    void SetUp() override {
        PlayerWorld::SetUp();
        for (Panel& p : panel) p.visible = p.active = 0;
        panel[2].visible = panel[2].active = 1;
        ui = UI{};
        // Nine is the full count of skipped motions, so the view turns from the first event; from
        // 0, the first nine would be swallowed.
        garbage = 9;
        xpos = kX0 + 20.5f;
        ypos = kStandEye;
        zpos = kZ0 + 20.5f;
        xrot = yrot = 0.0f;
    }
    void key(int sym, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.sym = static_cast<SDLKey>(sym);
        handleEvent(e);
    }
    // Faked ticks stand still between the two events, so press and release carry the same time.
    void press(int sym) {
        key(sym, true);
        key(sym, false);
    }
    // The pointer position is fixed whatever the movement, so a test can tell the turn, taken from
    // xrel and yrel, from the position, taken from x and y.
    void motion(int dx, int dy) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.xrel = static_cast<Sint16>(dx);
        e.motion.yrel = static_cast<Sint16>(dy);
        e.motion.x = 100;
        e.motion.y = 200;
        handleEvent(e);
    }
};

// The time that counts runs from the release of the first tap to the second press, and must be
// under 200 ms: 199 sprints, 200 does not.
TEST_F(Input, DoubleTapForwardSprints) {
    struct Case {
        const char* what;
        uint32_t secondPressAfterRelease;
        uint8_t sprinting;
    } cases[] = {{"within 200 ms", 150, 1}, {"199 ms", 199, 1}, {"200 ms is too late", 200, 0}, {"slow", 900, 0}};
    uint32_t t = 50000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Ten seconds between cases keep the first press of one from pairing with the last release
        // of the one before.
        t += 10000;
        setFakeTicks(t);
        key('w', true);
        EXPECT_EQ(player.motion.sprinting, 0);
        setFakeTicks(t + 100);
        key('w', false);
        EXPECT_EQ(var.forwardReleaseTick, t + 100);
        setFakeTicks(t + 100 + c.secondPressAfterRelease);
        key('w', true);
        EXPECT_EQ(player.motion.sprinting, c.sprinting);
        EXPECT_EQ(var.keyDown['w'], 1);
        key('w', false);
        EXPECT_EQ(player.motion.sprinting, 0);  // releasing stops it
    }
}

// The hour adds 1000, and a sum past 24000 becomes 0 rather than the remainder: 23000 gives 24000,
// but 23500 gives 0, not 500.
TEST_F(Input, HourKeyWrapsToMorning) {
    struct Case {
        uint32_t before, after;
        int skyLight;
    } cases[] = {{0, 1000, 15}, {11500, 12500, 9}, {23000, 24000, 9}, {23500, 0, 15}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        var.dayTime = c.before;
        // Nine is a marker: where it survives, the key left the sky light alone.
        var.skyLight = 9;
        press('h');
        EXPECT_EQ(var.dayTime, c.after);
        EXPECT_EQ(var.skyLight, c.skyLight);
    }
}

// Key 0 stands for the tenth slot, after 9. The ten slots hold different blocks, so the held item
// also shows which slot was taken.
TEST_F(Input, QuickSlotKeysSelectAndHold) {
    for (int k = 0; k < 10; k++) player.quickSlots[k] = 1 + k;  // blocks 1..10
    struct Case {
        int sym, slot;
    } cases[] = {{'1', 0}, {'5', 4}, {'9', 8}, {'0', 9}};
    for (const Case& c : cases) {
        press(c.sym);
        EXPECT_EQ(ui.selectedQuickSlot, c.slot);
        EXPECT_EQ(player.heldItem, player.quickSlots[c.slot]);
    }
    // Slot 9 is still selected from the last case, so a 3 that got through would show as slot 2.
    var.gameState = 6;  // only in play
    press('3');
    EXPECT_EQ(ui.selectedQuickSlot, 9);
}

// The stored amount is the count less one: five is 4, and after one throw 3 means four left. A
// single item has amount 0, so throwing it has to clear the slot instead of lowering the amount.
TEST_F(Input, ThrowingOneOfFiveThenTheLast) {
    ui.selectedQuickSlot = 3;
    player.quickSlots[3] = setItemStackAmount(4, 4);  // five cobblestone
    player.heldItem = player.quickSlots[3];
    press('q');
    EXPECT_EQ(getItemID(player.quickSlots[3]), 4u);
    EXPECT_EQ(getItemStackAmount(player.quickSlots[3]), 3u);  // four left
    EXPECT_EQ(player.heldItem, player.quickSlots[3]);
    player.quickSlots[3] = 4;  // the last one
    player.heldItem = 4;
    press('q');
    EXPECT_EQ(player.quickSlots[3], 0u);
    EXPECT_EQ(player.heldItem, 0u);
    // heldItem is still 0 from the throw before, so the item has to come from the slot.
    player.quickSlots[3] = 1033;  // a pickaxe does not stack: thrown whole
    press('q');
    EXPECT_EQ(player.quickSlots[3], 0u);
    press('q');  // an empty slot throws nothing
    EXPECT_EQ(player.quickSlots[3], 0u);
}

// The tenth motion alone turns the view: 40 * 0.05 = 2 degrees. Had the first nine counted, yaw
// would already be 18.
TEST_F(Input, MotionAfterAGrabIsSkippedNineTimes) {
    garbage = 0;
    for (int i = 0; i < 9; i++) motion(40, 0);
    EXPECT_EQ(yrot, 0.0f);
    motion(40, 0);
    EXPECT_FLOAT_EQ(yrot, 2.0f);
}

// Turn is movement times the sensitivity of 0.05, so 20 across gives 1 degree of yaw (yrot) and 10
// down gives 0.5 of pitch (xrot). A movement of 3000 would give 150, which is cut to 90.
TEST_F(Input, MouseLookInversionAndClamp) {
    struct Case {
        const char* what;
        uint8_t invertX, invertY;
        int dx, dy;
        float yaw, pitch;
    } cases[] = {
        {"plain", 0, 0, 20, 10, 1.0f, 0.5f},
        {"inverted x", 1, 0, 20, 10, -1.0f, 0.5f},
        {"inverted y", 0, 1, 20, 10, 1.0f, -0.5f},
        {"pitch clamps at 90", 0, 0, 0, 3000, 0.0f, 90.0f},
        {"and at -90", 0, 0, 0, -3000, 0.0f, -90.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        xrot = yrot = 0.0f;
        var.invertMouseX = c.invertX;
        var.invertMouseY = c.invertY;
        motion(c.dx, c.dy);
        EXPECT_FLOAT_EQ(yrot, c.yaw);
        EXPECT_FLOAT_EQ(xrot, c.pitch);
        EXPECT_EQ(ui.mouseX, 100);
        EXPECT_EQ(ui.mouseY, 200);
    }
    // The last case left yaw at 0, so a turn of 1 degree would show here.
    var.gameState = 6;  // the view does not turn over a panel
    motion(20, 20);
    EXPECT_FLOAT_EQ(yrot, 0.0f);
}

// The respawn key uses the world spawn as it stands until bedSpawnSet is on; then the bed wins.
TEST_F(Input, FlyToggleAndRespawnKey) {
    press('f');
    EXPECT_EQ(player.flying, 1);
    press('f');
    EXPECT_EQ(player.flying, 0);
    EXPECT_EQ(player.motion.falling, 1);  // leaving flight drops
    player.spawnX = kX0 + 25.5f;
    player.spawnY = 70.0f;
    player.spawnZ = kZ0 + 26.5f;
    press('t');
    EXPECT_EQ(xpos, kX0 + 25.5f);
    EXPECT_EQ(ypos, 70.0f);
    player.bedSpawnSet = 1;
    player.bedX = kX0 + 30;
    player.bedY = 64;
    player.bedZ = kZ0 + 31;
    press('t');
    EXPECT_EQ(xpos, kX0 + 30.5f);
    // The bed is stored as a block position: half a block centres the player on it in x and z, and
    // the eye goes 1.5 above its y, so 64 gives 65.5.
    EXPECT_EQ(ypos, 65.5f);
    EXPECT_EQ(zpos, kZ0 + 31.5f);
    press(SDLK_F3);
    EXPECT_EQ(var.showInfo, 1);
}

// A throw the world refuses (from an eye above its top row) keeps the item:
// the quick slot keeps its stack and a stack thrown out of a panel stays
// on the pointer.
TEST_F(Input, AThrowRefusedByTheWorldKeepsTheItem) {
    const struct Case {
        const char* what;
        float eye;
        bool thrown;
    } cases[] = {
        {"from a standing eye", kStandEye, true},
        {"from an eye above the top row", 96.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (DroppedItem& it : world.items) it.active = 0;
        ypos = c.eye;
        // The second half of the case leaves state 6, so play is set again for the quick slot
        // throw.
        var.gameState = 1;
        ui.selectedQuickSlot = 0;
        player.quickSlots[0] = player.heldItem = setItemStackAmount(4, 1);  // two cobblestone
        press('q');
        // A successful throw takes one of the two and leaves the plain word 4; a refused one
        // leaves the stack of two as it was.
        const uint32_t left = c.thrown ? 4u : setItemStackAmount(4, 1);
        EXPECT_EQ(player.quickSlots[0], left);
        EXPECT_EQ(player.heldItem, left);
        var.gameState = 6;
        ui.draggedItem = 1033;
        uiReceiveMessage({0, 3, 0});  // a press beside every panel
        EXPECT_EQ(ui.draggedItem, c.thrown ? 0u : 1033u);
        // One item from the slot and one from the pointer make 2; a refused throw must not leave
        // an item behind either.
        int lying = 0;
        for (const DroppedItem& it : world.items) lying += it.active;
        EXPECT_EQ(lying, c.thrown ? 2 : 0);
    }
}

// The panels key works as a switch between states 1 and 6. Panel 2 stays visible throughout and is
// active just while the others are open.
TEST_F(Input, PanelsKeyOpensAndClosesAndEscapeWaitsForIt) {
    player.mining = 1;
    press('e');
    EXPECT_EQ(var.gameState, 6);
    EXPECT_EQ(player.mining, 0);
    EXPECT_EQ(panel[1].visible + panel[1].active + panel[4].visible + panel[4].active, 4);
    EXPECT_EQ(panel[2].active, 1);
    press(SDLK_ESCAPE);  // a panel is open: Escape does nothing
    EXPECT_EQ(var.gameState, 6);
    EXPECT_EQ(panel[0].visible, 0);
    ui.draggedItem = 4;
    // Set away from 0 so that the reset shows: going back to play starts the skipping of mouse
    // motion again.
    garbage = 5;
    press('e');
    EXPECT_EQ(var.gameState, 1);
    EXPECT_EQ(panel[1].visible + panel[4].visible + panel[2].active, 0);
    EXPECT_EQ(panel[2].visible, 1);
    EXPECT_EQ(ui.draggedItem, 0u);  // the dragged stack was put back
    EXPECT_EQ(garbage, 0);
}

// gameActive is what tells a world to return to from none; with it at 0 the key leaves state 2 as
// it is.
TEST_F(Input, PanelsKeyReturnsFromTheDeathScreenOnlyWithAWorld) {
    var.gameState = 2;
    panel[11].visible = 1;
    var.gameActive = 0;
    press('e');
    EXPECT_EQ(var.gameState, 2);
    var.gameActive = 1;
    press('e');
    EXPECT_EQ(var.gameState, 1);
}

// SDLK_UP is 273 = 256 + 17, so 17 is stored. The message number picks the binding: 33 sets
// keyLeft and 36 sets keyThrow.
TEST_F(Input, KeyCaptureStoresTheLowByte) {
    var.gameState = 2;
    ui.keyCapture = 1;
    ui.keyCapturePanel = 6;
    ui.keyCaptureMessage = 33;
    panel[8].visible = panel[8].active = 1;
    key(SDLK_UP, true);  // 273: only its low byte fits a binding
    EXPECT_EQ(var.keyLeft, 273 & 0xFF);
    EXPECT_EQ(ui.keyCapture, 0);
    EXPECT_EQ(panel[8].visible, 0);
    EXPECT_EQ(panel[6].visible + panel[6].active, 2);
    // The panels key taken as a binding does not also return to play.
    ui.keyCapture = 1;
    // The world is active and the state is 2, where this key would otherwise return to play, so
    // the capture has to take the press first.
    ui.keyCaptureMessage = 36;
    key('e', true);
    EXPECT_EQ(var.keyThrow, 'e');
    EXPECT_EQ(var.gameState, 2);
}

// Escape and the loss of input focus both leave play and save: the player
// data, and every modified chunk into its region file.
TEST_F(Input, LeavingPlaySavesModifiedChunks) {
    struct Case {
        const char* what;
        bool focus;
    } cases[] = {{"Escape", false}, {"lost focus", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchSlot slot;
        var.gameState = 1;
        // Grid cells [1][2] and [3][0] are chunks (11, 22) and (13, 20). They are marked anew in
        // each case, so both ways of leaving play have something to save.
        world.chunks[1][2]->modified = 1;
        world.chunks[3][0]->modified = 1;
        player.mining = 1;
        if (c.focus) {
            SDL_Event e{};
            e.type = SDL_ACTIVEEVENT;
            e.active.state = SDL_APPINPUTFOCUS;
            // In SDL 1.2 a gain of 0 with the input focus bit means that keyboard focus was lost.
            e.active.gain = 0;
            handleEvent(e);
        } else {
            press(SDLK_ESCAPE);
        }
        EXPECT_EQ(var.gameState, 2);
        EXPECT_EQ(player.mining, 0);
        EXPECT_EQ(panel[0].visible + panel[0].active, 2);
        EXPECT_EQ(panel[2].visible, 0);
        // Both chunks (11, 22) and (13, 20) lie in region 0, 0; the grid's
        // other chunks were not modified and stay out of it.
        const std::vector<uint8_t> region = readWholeFile("game3/region.0.0");
        ASSERT_GE(region.size(), size_t{kRegionTableSize});
        // The region file opens with a table of four-byte big-endian entries, where 0 means that
        // the chunk is not stored. Chunk (12, 22), loaded but not marked, has to read 0.
        EXPECT_NE(beU32(region, 4 * regionEntry(11, 22)), 0u);
        EXPECT_NE(beU32(region, 4 * regionEntry(13, 20)), 0u);
        EXPECT_EQ(beU32(region, 4 * regionEntry(12, 22)), 0u);
        // Put back so that the panel checks of the second case test its own event.
        panel[0].visible = panel[0].active = 0;
        panel[2].visible = 1;
    }
}

// With the panels open, losing focus neither changes the state nor brings up panel 0, as it does
// in play.
TEST_F(Input, FocusLossOutsidePlayChangesNothing) {
    var.gameState = 6;
    SDL_Event e{};
    e.type = SDL_ACTIVEEVENT;
    e.active.state = SDL_APPINPUTFOCUS;
    e.active.gain = 0;
    handleEvent(e);
    EXPECT_EQ(var.gameState, 6);
    EXPECT_EQ(panel[0].visible, 0);
}

}  // namespace
