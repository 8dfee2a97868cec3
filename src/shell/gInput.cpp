// In-game input: held keys and buttons, mouse look, the keys that act at
// once during play, leaving play (Escape, lost focus) and the panels key.
#include <SDL.h>

#include <cmath>
#include <initializer_list>

#include "blocks/gBlocks.h"
#include "blocks/gInits.h"
#include "items/gItems.h"
#include "player/gPlayer.h"
#include "shell/gMain.h"
#include "sound/gSound.h"
#include "ui/gUI.h"
#include "world/gMap.h"

int garbage = 0;

namespace {

enum PanelIndex {
    kMainMenu = 0,
    kInventory = 1,
    kQuickSlots = 2,
    kChest = 3,
    kCharacter = 4,
    kKeyPrompt = 8,
    kCrafting = 9,
    kFurnace = 14,
};

void showPanel(int i, int on) {
    panel[i].visible = on;
    panel[i].active = on;
}

void freeMouse() {
    SDL_WM_GrabInput(SDL_GRAB_OFF);
    SDL_ShowCursor(SDL_ENABLE);
}

void grabMouse() {
    SDL_WM_GrabInput(SDL_GRAB_ON);
    SDL_ShowCursor(SDL_DISABLE);
    garbage = 0;
}

void selectQuickSlot(int k) {
    ui.selectedQuickSlot = k;
    updateQuickSlotPanel();
    player.heldItem = player.quickSlots[k];
}

// Throws one item of the selected quick slot, or the whole slot when it
// holds one or cannot stack.
void throwFromQuickSlot() {
    uint32_t& slot = player.quickSlots[ui.selectedQuickSlot];
    const float dir[3] = {std::sin(yrot * piover180), 0.0f, -std::cos(yrot * piover180)};
    const uint32_t id = getItemID(slot);
    if (itemProp[id % 2048].maxStack <= 0 || getItemStackAmount(slot) == 0) {
        throwItemToGroundW(xpos, ypos - 0.2f, zpos, dir, slot);
        slot = 0;
        player.heldItem = 0;
    } else {
        slot = setItemStackAmount(slot, getItemStackAmount(slot) - 1);
        throwItemToGroundW(xpos, ypos - 0.2f, zpos, dir, setItemStackAmount(slot, 0));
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
        updateMapPosition();
    }
    if (sym >= '1' && sym <= '9') selectQuickSlot(sym - '1');
    if (sym == '0') selectQuickSlot(9);
    if (sym == var.keyThrow && player.quickSlots[ui.selectedQuickSlot] != 0) throwFromQuickSlot();
}

// A key for the Controls panel's binding buttons.
void captureKey(int sym) {
    const uint8_t low = static_cast<uint8_t>(sym & 0xFF);
    switch (ui.keyCaptureMessage) {
        case 31: var.keyForward = low; break;
        case 32: var.keyBack = low; break;
        case 33: var.keyLeft = low; break;
        case 34: var.keyRight = low; break;
        case 36: var.keyThrow = low; break;
        default: break;
    }
    ui.keyCapture = 0;
    showPanel(kKeyPrompt, 0);
    showPanel(ui.keyCapturePanel, 1);
}

// 'e': opens the inventory in play, closes every in-game panel otherwise.
void togglePanels() {
    if (var.gameState == 1) {
        var.gameState = 6;
        player.mining = 0;
        freeMouse();
        showPanel(kInventory, 1);
        showPanel(kCharacter, 1);
        panel[kQuickSlots].active = 1;
        return;
    }
    if (!var.gameActive) return;
    var.gameState = 1;
    const bool chestWasOpen = panel[kChest].visible != 0;
    for (int i : {kMainMenu, kInventory, kCharacter, kChest, kFurnace, kCrafting}) showPanel(i, 0);
    if (chestWasOpen) playSound(18, player.hitX + 0.5f, player.hitY + 0.5f, player.hitZ + 0.5f);
    panel[kQuickSlots].active = 0;
    if (ui.draggedItem) {
        dropItemToGroundW(static_cast<int>(xpos), static_cast<int>(ypos), static_cast<int>(zpos), ui.draggedItem);
        ui.draggedItem = 0;
    }
    grabMouse();
}

void keyDown(int sym) {
    if (sym >= 0 && sym < 512) var.keyDown[sym] = 1;
    if (var.gameState == 1) {
        playKeyDown(sym);
    } else if (ui.keyCapture) {
        // A key taken for a binding does nothing else: binding 'e' must not
        // throw the player back into the game.
        captureKey(sym);
        return;
    }
    if (sym == SDLK_ESCAPE && var.gameState == 1) leavePlay();
    if (sym == 'e') togglePanels();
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
            var.mouseLeft = down;
            break;
        case SDL_BUTTON_MIDDLE:
            var.mouseMiddle = down;
            break;
        case SDL_BUTTON_RIGHT:
            if (!playing && down) uiProcessInput(4, e.x, e.y);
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

void leavePlay() {
    if (var.gameActive) {
        savePlayerInfo();
        saveBlockLists();
        panel[kQuickSlots].visible = 0;
        for (int gx = 0; gx < var.viewDistance; gx++)
            for (int gz = 0; gz < var.viewDistance; gz++)
                if (world.chunks[gx][gz] && world.chunks[gx][gz]->modified) saveModifiedChunk(gx, gz, 1);
    }
    var.gameState = 2;
    player.mining = 0;
    freeMouse();
    showPanel(kMainMenu, 1);
}

void handleEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            // Closing the window ends the game like the main menu's Exit: the
            // normal shut-down writes the settings and modified chunks.
            var.quit = 1;
            break;
        case SDL_ACTIVEEVENT:
            // Losing the keyboard in play would leave the game running with
            // no one at the keys: leave play as Escape does.
            if ((e.active.state & SDL_APPINPUTFOCUS) && !e.active.gain && var.gameState == 1) leavePlay();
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
        default:
            break;
    }
}
