// The game tick, the day cycle and the world update of the main loop.
#include "blocks/gBlocks.h"
#include "entities/gEntities.h"
#include "entities/gProjectiles.h"
#include "items/gItems.h"
#include "light/gLight.h"
#include "mobs/gMobs.h"
#include "player/gPlayer.h"
#include "render/gRender.h"
#include "shell/gMain.h"
#include "sound/gSound.h"
#include "world/gAutosave.h"
#include "world/gFiles.h"
#include "world/gMap.h"
#include "worldgen/gMapGen.h"

LoopTimers loopTimers;

void resetLoopTimers() { loopTimers = LoopTimers{}; }

void gameTicker() {
    uint32_t now = getTicks();
    // A difference, so the count goes on across the wrap of the clock.
    if (now - loopTimers.lastTickAt > 50u) {
        var.tick++;
        var.dayTime++;
        player.foodTimer++;
        loopTimers.lastTickAt = now;
    }
}

static void markGridForRemesh() {
    for (int gx = 0; gx < var.viewDistance; gx++)
        for (int gz = 0; gz < var.viewDistance; gz++)
            if (world.chunks[gx][gz]) world.chunks[gx][gz]->remesh = 1;
}

void setSkyLightLevel(int level) {
    var.skyLight = level;
    buildSkyBox(level);
    if (player.dimension == 0) markGridForRemesh();
}

void checkDayTime() {
    if (var.dayTime > 24000) var.dayTime = 0;
    uint32_t t = var.dayTime;
    int level;
    if (t <= 12000)
        level = 15;
    else if (t <= 12999)
        level = 9;
    else if (t <= 23000)
        level = 4;
    else if (t <= 23999)
        level = 9;
    else
        return;  // 24000 keeps the dawn level until the wrap
    if (level != var.skyLight) setSkyLightLevel(level);
}

float getSecBetweenFrames() {
    float s = static_cast<float>(var.frameTime) / 1000.0f;
    return s > 1.0f ? 0.5f : s;
}

static bool squareRebuiltThisFrame = false;

void noteSquareRebuilt() { squareRebuiltThisFrame = true; }

void endFrameClock(uint32_t end) {
    var.frameTime = end - var.frameStartTick;
    if (squareRebuiltThisFrame && var.frameTime > kFrameAfterRebuildMs) var.frameTime = kFrameAfterRebuildMs;
    squareRebuiltThisFrame = false;
    var.frameStartTick = end;
}

int savePlayerAndBlockLists() {
    // A failed part keeps the last good file; every later save tries again.
    const int player = savePlayerInfo();
    if (!player) logSaveFailure("the player data", lastSaveError());
    const int lists = saveBlockLists();
    if (!lists) logSaveFailure("the chests and furnaces", lastSaveError());
    return player && lists;
}

void saveGame() {
    savePlayerAndBlockLists();
    saveUnsavedStructuresMap();
    // One flush per file touched, after all the writes.
    flushSavedFiles();
}

int runTimedJob(uint32_t* stamp, uint32_t period, void (*job)()) {
    // Compared as a difference so that the 32-bit wrap of the clock (after
    // 49.7 days) cannot stall a job until the clock catches up again.
    if (getTicks() - *stamp <= period) return 0;
    job();
    *stamp = getTicks();
    return 1;
}

void updateWorld() {
    gameTicker();
    checkDayTime();
    if (player.health <= 0) {
        // The world stops with the player: nothing later in this frame may
        // act on the dead body, such as picking the death drops back up.
        killPlayer();
        return;
    }
    doEntities();
    movePlayer();
    updateListenerPos();
    if (var.gameState == 1) doPlaceingAndMineing();
    checkMapVisUpdates();
    buildMobMesh();
    while (doSomeSkyLighting()) {
    }
    doDirtyLavaLighting();
    switch (loopTimers.rotation) {
        case 0: doBlockUpdates(); break;
        case 1: doItems(); break;
        default: doHostileMobs(); break;
    }
    loopTimers.rotation = (loopTimers.rotation + 1) % 3;
    if (var.randomTicks != 0) runTimedJob(&loopTimers.randomTicksAt, 50, addRandomBlockUpdates);
    runTimedJob(&loopTimers.mobs2At, 4691, doMobs2);
    runTimedJob(&loopTimers.populationsAt, 6063, doMobPopulations);
    runTimedJob(&loopTimers.furnacesAt, 1000, doFurnaces);
    doFoodTickTimer();
    doProjectiles();
    doMobs();
    updateItemsMesh();
    doAutosave();
}
