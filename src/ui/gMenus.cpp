// The menus: the button actions of the full-screen panels, the option
// panels' buttons, loading and creating games, entering and leaving play.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <initializer_list>

#include "blocks/gBlocks.h"
#include "blocks/gChests.h"
#include "entities/gEntities.h"
#include "entities/gProjectiles.h"
#include "items/gItems.h"
#include "player/gPlayer.h"
#include "render/gRender.h"
#include "shell/gMain.h"
#include "shell/gReplay.h"
#include "shell/gTiming.h"
#include "sound/gSound.h"
#include "ui/gUILocal.h"
#include "world/gAutosave.h"
#include "world/gFiles.h"
#include "world/gMap.h"
#include "worldgen/gMapGen.h"
#include "worldgen/gPerlin.h"

int32_t worldSeed = 0;

void setPlayInput(int on) {
    // Without a window (tests, benchmarks) there is no pointer to grab.
    // Playback leaves the pointer to whoever watches.
    if (!SDL_GetVideoSurface() || replayPlaying()) return;
    SDL_WM_GrabInput(on ? SDL_GRAB_ON : SDL_GRAB_OFF);
    SDL_ShowCursor(on ? SDL_DISABLE : SDL_ENABLE);
}

// The full-screen panels. One of them at most is up at a time: each lies
// over the whole screen and takes every click, so two at once would draw
// their captions over each other and both act on one click.
constexpr int kMenuPanels[] = {kMainMenu, kOptions,     kControls, kStartGame, kKeyCapture,
                               kGenerating, kDeath, kGameplay, kGraphics};

void hideMenuPanels() {
    for (int p : kMenuPanels) hidePanel(p);
}

void showMenuPanel(int p) {
    hideMenuPanels();
    showPanel(p);
}

namespace {

void enterPlay() {
    var.gameActive = 1;
    var.gameState = 1;
    setPlayInput(1);
    garbage = 0;
    hideMenuPanels();
    showPanel(kQuickSlots);
    writePlayMarker();
}

// Draws one frame at once so that a panel just shown is on screen before
// long work begins; nothing without a window.
void presentNow() {
    if (SDL_GetVideoSurface()) renderScene();
}

const char* onOff(int v) { return v ? "On" : "Off"; }

void rebuildMipmappingButton() { setSettingButtonText(findButton(kGraphics, 101), onOff(var.mipmapping)); }

void startKeyCapture(int message) {
    showMenuPanel(kKeyCapture);
    ui.keyCapture = 1;
    ui.keyCapturePanel = kControls;
    ui.keyCaptureMessage = message;
}

int readSeed(int32_t* seed) {
    char name[32];
    std::snprintf(name, sizeof name, "game%i/gamedata", var.gameSlot);
    FILE* f = std::fopen(name, "rb");
    if (!f) return 0;
    uint8_t b[8];
    size_t got = std::fread(b, 1, 8, f);
    std::fclose(f);
    if (got != 8) return 0;
    *seed = static_cast<int32_t>((uint32_t{b[4]} << 24) | (uint32_t{b[5]} << 16) | (uint32_t{b[6]} << 8) | b[7]);
    return 1;
}

void deactivateMobs() {
    for (Mob& m : world.mobs) m.active = 0;
}

void resetPlayerForNewWorld() {
    for (uint32_t& s : player.inventory) s = 0;
    for (uint32_t& s : player.quickSlots) s = 0;
    for (uint32_t& s : player.armour) s = 0;
    player.flying = 0;
    player.dimension = 0;
    player.netherPortalBuilt = 0;
    player.health = player.maxHealth = 20;
    player.food = player.maxFood = 20;
    player.saturation = 20;
    player.exhaustion = 0;
    player.foodTimer = 0;
    player.bedSpawnSet = 0;
    player.onFire = 0;
    player.underLiquid = 0;
    player.blockSelected = 0;
    player.mobSelected = 0;
    player.mining = 0;
    player.attackCooldown = 0;
    player.selectedRecipe = -1;
    player.craftingTableOpen = 0;
    restPlayerBody();
}

// No panel of the game or menu left behind may show the last game's state:
// the item panels close, and every panel that shows the player is rebuilt
// (a new world's bare character panel included).
void refreshPanelsForNewPlay() {
    for (int p : {kInventory, kCharacter, kChest, kFurnace, kCrafting}) hidePanel(p);
    panel[kQuickSlots].active = 0;
    ui.tooltipVisible = 0;
    player.selectedRecipe = -1;
    player.recipePage = 0;
    updateStatusPanel();
    updateCharacterPanel();
    updateQuickSlotPanel();
    updateInventoryPanel();
    updateCraftingPanel();
}

int updatePositionOrQuit() {
    if (updateMapPosition()) return 1;
    logString("Couldnt update map position.\n");
    var.quit = 1;
    return 0;
}

}  // namespace

// Writes the new world's gamedata: the markers at offsets 0 and 4 and the
// fresh player (gPlayerSave.cpp).
int writeNewGameData(int32_t seed);

void updateStartGamePanel() {
    populateGameSlots();
    for (int s = 0; s < 5; s++)
        setCentredButtonText(findButton(kStartGame, 51 + s), var.slotUsed[s] ? "Load Game" : "New Game");
}

void updateGameControlsPanel() {
    char text[16];
    std::snprintf(text, sizeof text, "%i", static_cast<int>(var.mouseSensitivity * 100.0f));
    setSettingButtonText(findButton(kControls, 35), text);
    setSettingButtonText(findButton(kControls, 37), onOff(var.invertMouseY));
    setSettingButtonText(findButton(kControls, 38), onOff(var.invertMouseX));
}

void updateGameplayPanel() {
    static const char* const kDifficulty[3] = {"Easy", "Normal", "Hard"};
    static const char* const kTicks[4] = {"Off", "Low", "Medium", "High"};
    setSettingButtonText(findButton(kGameplay, 81), var.gameMode == 1 ? "Creative" : "Survival");
    int d = var.difficulty;
    setSettingButtonText(findButton(kGameplay, 83), d >= 0 && d < 3 ? kDifficulty[d] : "Normal");
    int t = var.randomTicks;
    setSettingButtonText(findButton(kGameplay, 82), t >= 0 && t < 4 ? kTicks[t] : "Low");
}

void uiMenuAction(int message) {
    switch (message) {
        case 1:
            updateStartGamePanel();
            showMenuPanel(kStartGame);
            break;
        case 2: var.quit = 1; break;
        case 3:
            enterPlay();
            break;
        case 5:
            showMenuPanel(kOptions);
            break;
        case 20:
            showMenuPanel(kMainMenu);
            break;
        case 21:
            showMenuPanel(kControls);
            break;
        case 22:
            showMenuPanel(kGameplay);
            updateGameplayPanel();
            break;
        case 23:
            showMenuPanel(kGraphics);
            rebuildMipmappingButton();
            break;
        case 30:
            showMenuPanel(kOptions);
            break;
        case 31:
        case 32:
        case 33:
        case 34:
        case 36: startKeyCapture(message); break;
        case 35: {
            int n = static_cast<int>(var.mouseSensitivity * 100.0f);
            var.mouseSensitivity = n + 1 > 9 ? 0.01f : static_cast<float>(n + 1) / 100.0f;
            updateGameControlsPanel();
            break;
        }
        case 37:
            var.invertMouseY = !var.invertMouseY;
            updateGameControlsPanel();
            break;
        case 38:
            var.invertMouseX = !var.invertMouseX;
            updateGameControlsPanel();
            break;
        case 50:
            showMenuPanel(kMainMenu);
            break;
        case 51:
        case 52:
        case 53:
        case 54:
        case 55:
            var.gameSlot = message - 51;
            hidePanel(kStartGame);
            uiLoadWorld(var.gameSlot);
            break;
        case 60:
            hideMenuPanels();
            showPanel(kQuickSlots);
            setPlayInput(1);
            garbage = 0;
            var.gameState = 1;
            respawnPlayer();
            break;
        case 80:
            showMenuPanel(kOptions);
            break;
        case 81:
            var.gameMode = var.gameMode == 2 ? 1 : 2;
            updateGameplayPanel();
            break;
        case 82:
            var.randomTicks = var.randomTicks + 1 > 3 ? 0 : var.randomTicks + 1;
            updateGameplayPanel();
            break;
        case 83:
            var.difficulty = var.difficulty + 1 > 2 ? 0 : var.difficulty + 1;
            updateGameplayPanel();
            break;
        case 100:
            showMenuPanel(kOptions);
            break;
        case 101:
            var.mipmapping = !var.mipmapping;
            reloadGreedyTextures();
            rebuildMipmappingButton();
            break;
        default: break;
    }
}

void uiGenerateWorld() {
    worldSeed = static_cast<int32_t>(getTicks());
    std::srand(static_cast<unsigned>(worldSeed));
    initPerlin();
    showMenuPanel(kGenerating);
    presentNow();
    generateWorld();
    for (int gx = 0; gx < kGridMax; gx++) {
        for (int gz = 0; gz < kGridMax; gz++) {
            if (!world.chunks[gx][gz]) continue;
            world.chunks[gx][gz]->cx = -1;
            world.chunks[gx][gz]->cz = -1;
        }
    }
    // The records and meshes of the last square are kept for the new one.
    recycleChunks(0, 0);
    loadBlockLists();

    xpos = zpos = static_cast<float>(world.size / 2) + 0.5f;
    updatePositionOrQuit();
    ypos = 60.0f;
    for (int y = 95; y >= 1; y--) {
        if (getBlockW(static_cast<int>(xpos), y, static_cast<int>(zpos)) != 0) {
            ypos = static_cast<float>(y) + 1.0f + player.eyeHeight;
            break;
        }
    }
    resetPlayerForNewWorld();
    var.dayTime = 0;
    setSkyLightLevel(15);
    player.spawnX = xpos;
    player.spawnY = ypos;
    player.spawnZ = zpos;

    if (!writeNewGameData(worldSeed)) logSaveFailure("the player data", lastSaveError());
    // Empty chest and furnace files belong to a new world too, so that a
    // world left without a save (the window closed in play) still loads.
    if (!saveBlockLists()) logSaveFailure("the chests and furnaces", lastSaveError());

    updateAllMapVis();
    updateStatusPanel();
    updateQuickSlotPanel();
    updateInventoryPanel();
    showPanel(kQuickSlots);
    updatePlayerHolding();
}

int uiLoadWorld(int slot) {
    timingPlayAsked(!(slot >= 0 && slot < 5 && var.slotUsed[slot]));
    // The recorder starts here; a replay ends where its play left the world.
    if (!replayBeginPlay(slot)) return 0;
    var.gameSlot = slot;
    populateGameSlots();
    // The square is generated or read before play starts: show that work
    // is under way rather than a frozen menu.
    showMenuPanel(kGenerating);
    presentNow();
    // Queued updates and falling bodies belong to the world left behind.
    freeBlockUpdates();
    freeFallingBlocks();
    if ((slot >= 0 && slot < 5 && var.slotUsed[slot]) || replaySlotHoldsGame(slot)) {
        recoverAutosave();
        deactivateMobs();
        const char* failed = !loadPlayerInfo()       ? "player data"
                             : !loadBlockLists()     ? "chests and furnaces"
                             : !loadStructuresMap() ? "structure map"
                                                     : nullptr;
        if (failed) {
            // The game ends rather than play a half-loaded world; the log
            // says which part of the slot is damaged.
            char line[96];
            std::snprintf(line, sizeof line, "Could not load game %i: %s.\n", slot, failed);
            logString(line);
            hidePanel(kGenerating);
            var.gameActive = 0;
            var.quit = 1;
            return 0;
        }
        int32_t seed;
        if (readSeed(&seed)) {
            worldSeed = seed;
            std::srand(static_cast<unsigned>(seed));
            initPerlin();
        }
        yrot = 0;
        recycleChunks(0, 0);
        checkDayTime();
    } else {
        resetAutosave();
        clearAutosaveFiles();
        uiGenerateWorld();
        var.dayTime = 0;
        setSkyLightLevel(15);
        deactivateMobs();
        for (DroppedItem& it : world.items) it.active = 0;
    }
    updatePositionOrQuit();
    for (int gx = 0; gx < var.viewDistance; gx++)
        for (int gz = 0; gz < var.viewDistance; gz++)
            if (world.chunks[gx][gz]) world.chunks[gx][gz]->remesh = 1;
    freeProjectiles();
    updateAllMapVis();
    hidePanel(kGenerating);
    panel[kMainMenu].buttons[0].visible = 1;  // "Back To Game"
    refreshPanelsForNewPlay();
    enterPlay();
    // The first frame of play measures from here, not from the menu frame
    // before the long set-up: no half-second step for everything that moves.
    var.frameStartTick = getTicks();
    return 1;
}

namespace {

// A chunk that could not be saved on the way out stays loaded and changed,
// so the next save writes it: its changes are not lost yet.
void saveChunkOrSayRetried(int gx, int gz) {
    if (saveChunk(gx, gz, 1)) return;
    char line[96];
    std::snprintf(line, sizeof line, "Could not save chunk %i %i: the next save tries again.\n",
                  world.chunks[gx][gz]->cx, world.chunks[gx][gz]->cz);
    logString(line);
}

}  // namespace

void uiLeavePlay() {
    if (var.gameState != 1) return;
    if (var.gameActive) {
        savePlayerAndBlockLists();
        // A new world's map that could not be written: without it the slot
        // would not load again.
        saveUnsavedStructuresMap();
        hidePanel(kQuickSlots);
        for (int gx = 0; gx < var.viewDistance; gx++)
            for (int gz = 0; gz < var.viewDistance; gz++)
                if (world.chunks[gx][gz] && world.chunks[gx][gz]->modified) saveChunkOrSayRetried(gx, gz);
        flushSavedFiles();  // the region files reach the disk once each
        removePlayMarker();
        resetAutosave();  // all saved: the next autosave is a whole interval away
    }
    var.gameState = 2;
    player.mining = 0;
    setPlayInput(0);
    showMenuPanel(kMainMenu);
}

namespace {

// The stack on the pointer goes back into the player's slots; what does not
// fit falls at the player's cell. Nothing is dragged afterwards.
void returnDraggedStack() {
    if (ui.draggedItem == 0) return;
    const uint32_t left = giveItemToPlayer(ui.draggedItem);
    ui.draggedItem = 0;
    updatePlayerHolding();
    updateQuickSlotPanel();
    updateInventoryPanel();
    if (left == 0) return;
    // Above the top row (flying) the stack still falls into the world.
    int y = static_cast<int>(ypos);
    y = y < 0 ? 0 : y > 95 ? 95 : y;
    dropItemToGroundW(static_cast<int>(xpos), y, static_cast<int>(zpos), left);
}

}  // namespace

void closeItemPanels() {
    bool chestWasOpen = panel[kChest].visible;
    for (int p : {kCrafting, kMainMenu, kFurnace, kInventory, kCharacter, kChest}) hidePanel(p);
    panel[kQuickSlots].active = 0;
    if (chestWasOpen) playSound(18, player.hitX + 0.5f, player.hitY + 0.5f, player.hitZ + 0.5f);
    returnDraggedStack();
}

void uiToggleInventory() {
    if (var.gameState == 1) {
        var.gameState = 6;
        player.mining = 0;
        setPlayInput(0);
        showPanel(kInventory);
        showPanel(kCharacter);
        panel[kQuickSlots].active = 1;
    } else if (var.gameActive) {
        var.gameState = 1;
        closeItemPanels();
        // Whatever menu was up goes too: left over play it would take the
        // clicks meant for the inventory's slots.
        hideMenuPanels();
        // Coming back from the main menu, where Escape hid it, play still
        // shows the quick slots and the status bar.
        panel[kQuickSlots].visible = 1;
        setPlayInput(1);
        garbage = 0;
    }
}

int uiCaptureKey(int sym) {
    if (var.gameState == 1 || !ui.keyCapture) return 0;
    uint8_t key = static_cast<uint8_t>(sym & 0xFF);
    switch (ui.keyCaptureMessage) {
        case 31: var.keyForward = key; break;
        case 32: var.keyBack = key; break;
        case 33: var.keyLeft = key; break;
        case 34: var.keyRight = key; break;
        case 36: var.keyThrow = key; break;
        default: break;
    }
    ui.keyCapture = 0;
    showMenuPanel(ui.keyCapturePanel);
    return 1;
}
