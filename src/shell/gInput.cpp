// In-game input: held keys and buttons, mouse look, the keys that act at
// once during play, leaving play (Escape, lost focus) and the panels key.
#include <SDL.h>

#include <cmath>

#include "blocks/gBlocks.h"
#include "blocks/gInits.h"
#include "items/gItems.h"
#include "player/gPlayer.h"
#include "shell/gMain.h"
#include "sound/gSound.h"
#include "ui/gUI.h"
#include "world/gAutosave.h"
#include "world/gMap.h"

int garbage = 0;

namespace {

void selectQuickSlot(int k) {
    ui.selectedQuickSlot = k;
    updateQuickSlotPanel();
    player.heldItem = player.quickSlots[k];
}

// Throws one item of the selected quick slot, or the whole slot when it
// holds one or cannot stack. A throw the world refuses (above its top)
// leaves the slot as it was.
void throwFromQuickSlot() {
    uint32_t& slot = player.quickSlots[ui.selectedQuickSlot];
    const float dir[3] = {std::sin(yrot * piover180), 0.0f, -std::cos(yrot * piover180)};
    const uint32_t id = getItemID(slot);
    if (itemProp[id % 2048].maxStack <= 0 || getItemStackAmount(slot) == 0) {
        if (!throwItemToGroundW(xpos, ypos - 0.2f, zpos, dir, slot)) return;
        slot = 0;
        player.heldItem = 0;
    } else {
        if (!throwItemToGroundW(xpos, ypos - 0.2f, zpos, dir, setItemStackAmount(slot, 0))) return;
        slot = setItemStackAmount(slot, getItemStackAmount(slot) - 1);
        player.heldItem = slot;
    }
    updateQuickSlotPanel();
    updateItemsMesh();
}

// The keys that act at once while playing.
void playKeyDown(int sym) {
    if (sym == var.keyForward)
        player.motion.sprinting = getTicks() < var.forwardReleaseTick + 200 ? 1 : 0;
    if (sym == 'f') {
        player.flying = !player.flying;
        if (!player.flying) player.motion.falling = 1;
    }
    if (sym == SDLK_F3) var.showInfo = !var.showInfo;
    if (sym == 'h') {
        var.dayTime += 1000;
        if (var.dayTime > 24000) var.dayTime = 0;
        checkDayTime();
    }
    if (sym == 't') {
        if (player.bedSpawnSet == 0) {
            xpos = player.spawnX;
            ypos = player.spawnY;
            zpos = player.spawnZ;
        } else {
            xpos = player.bedX + 0.5f;
            ypos = player.bedY + player.eyeHeight;
            zpos = player.bedZ + 0.5f;
        }
        restPlayerBody();
        updateMapPosition();
        noteSquareRebuilt();
    }
    if (sym >= '1' && sym <= '9') selectQuickSlot(sym - '1');
    if (sym == '0') selectQuickSlot(9);
    if (sym == var.keyThrow && player.quickSlots[ui.selectedQuickSlot] != 0) throwFromQuickSlot();
}

void keyDown(int sym) {
    if (sym >= 0 && sym < 512) var.keyDown[sym] = 1;
    if (var.gameState == 1) {
        playKeyDown(sym);
    } else if (uiCaptureKey(sym)) {
        // A key taken for a binding does nothing else: binding 'e' must not
        // throw the player back into the game.
        return;
    }
    if (sym == SDLK_ESCAPE && var.gameState == 1) uiLeavePlay();
    if (sym == 'e') uiToggleInventory();
    if (sym == SDLK_F2) saveScreenshot();
}

void keyUp(int sym) {
    if (sym >= 0 && sym < 512) var.keyDown[sym] = 0;
    if (var.gameState == 1 && sym == var.keyForward) {
        player.motion.sprinting = 0;
        var.forwardReleaseTick = getTicks();
    }
}

void mouseMotion(const SDL_MouseMotionEvent& e) {
    // The first motion events after a grab carry the pointer's jump to the
    // window's centre.
    if (garbage <= 8) {
        garbage++;
        return;
    }
    if (var.gameState == 1) {
        const float dx = e.xrel * var.mouseSensitivity, dy = e.yrel * var.mouseSensitivity;
        yrot += var.invertMouseX ? -dx : dx;
        xrot += var.invertMouseY ? -dy : dy;
        if (xrot < -90.0f) xrot = -90.0f;
        if (xrot > 90.0f) xrot = 90.0f;
        doSelector();
    }
    ui.mouseX = e.x;
    ui.mouseY = e.y;
    if (var.gameState != 1) doUIHover();
}

void mouseButton(const SDL_MouseButtonEvent& e, bool down) {
    const bool playing = var.gameState == 1;
    switch (e.button) {
        case SDL_BUTTON_LEFT:
            if (!playing) uiProcessInput(down ? 1 : 2, e.x, e.y);
            if (playing && down) mouseLeftPressed = 1;
            var.mouseLeft = down;
            break;
        case SDL_BUTTON_MIDDLE:
            var.mouseMiddle = down;
            break;
        case SDL_BUTTON_RIGHT:
            if (!playing && down) uiProcessInput(4, e.x, e.y);
            if (playing && down) mouseRightPressed = 1;
            var.mouseRight = down;
            break;
        case SDL_BUTTON_WHEELUP:
        case SDL_BUTTON_WHEELDOWN:
            if (down) uiMouseWheel(e.button);
            break;
        default:
            break;
    }
}

}  // namespace

void handleEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            // Closing the window in play first saves what Escape saves
            // beyond the chunks (the player data and the chest and furnace
            // lists), so that mined blocks never outlive the items they
            // gave; shut-down then writes the settings and modified chunks.
            // The stack on the pointer is put back first, or the save
            // would go without it.
            if (var.gameActive) {
                closeItemPanels();
                saveGame();
            }
            var.quit = 1;
            break;
        case SDL_ACTIVEEVENT:
            // Losing the keyboard in play would leave the game running with
            // no one at the keys: leave play as Escape does.
            if ((e.active.state & SDL_APPINPUTFOCUS) && !e.active.gain && var.gameState == 1) uiLeavePlay();
            break;
        case SDL_KEYDOWN:
            keyDown(e.key.keysym.sym);
            break;
        case SDL_KEYUP:
            keyUp(e.key.keysym.sym);
            break;
        case SDL_MOUSEMOTION:
            mouseMotion(e.motion);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            mouseButton(e.button, e.type == SDL_MOUSEBUTTONDOWN);
            break;
        case SDL_USEREVENT:
            autosaveSyncEndSeen(e.user.code);
            break;
        default:
            break;
    }
    // A press made in play that play did not take before it ended (a
    // panel opened, the menu, death) must not act when play resumes.
    if (var.gameState != 1) mouseLeftPressed = mouseRightPressed = 0;
}
