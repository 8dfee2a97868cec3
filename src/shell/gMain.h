// Start-up, settings, the main loop, the game tick and the day cycle.
#pragma once

#include <cstdint>

#include "shell/gGlobals.h"

// The whole program: start-up, the loop, shut-down. Returns 0 on every path.
int runGame();

// --- Settings ("Data/settings", 40 bytes, big-endian) ---

// Writes the run-time defaults of start-up step 1.
void setRuntimeDefaults();
// Writes the default settings block.
void setDefaultSettings();
// Encodes / decodes the settings block of `var`, field by field.
void encodeSettings(uint8_t out[kSettingsSize]);
void decodeSettings(const uint8_t in[kSettingsSize]);
// Reads "Data/settings" (defaults when missing or short) and clamps the
// mouse sensitivity.
void loadSettings();
// Writes "Data/settings"; 0 when it could not be written whole.
int saveSettings();

// --- Main loop ---

// Timer stamps and the rotation counter of the world update; reset when the
// loop is entered.
struct LoopTimers {
    uint32_t lastTickAt;
    uint32_t randomTicksAt;
    uint32_t mobs2At;
    uint32_t populationsAt;
    uint32_t furnacesAt;
    int rotation;
};
extern LoopTimers loopTimers;

// Zeroes the timer stamps and the rotation; done when the loop is entered.
void resetLoopTimers();
// Runs `job` when more than `period` ms have passed since *stamp, then sets
// *stamp to the clock read after the job; 1 when the job ran.
int runTimedJob(uint32_t* stamp, uint32_t period, void (*job)());
// Counts at most one game tick when more than 50 ms passed since the last.
void gameTicker();
// Applies the day cycle to dayTime.
void checkDayTime();
// Sets skyLight, rebuilds the sky box and, in the overworld, flags every
// chunk of the grid for re-meshing.
void setSkyLightLevel(int level);
// Seconds of the last frame; 0.5 when it took more than one second.
float getSecBetweenFrames();
// Notes that this frame put the player into a square built anew (a portal
// trip, a teleport): the time spent building it is no time walked.
void noteSquareRebuilt();
// Ends the frame's clock at `end`: frameTime and the next frame's start. A
// frame that rebuilt the square counts as at most kFrameAfterRebuildMs, so
// that the next frame's motion does not carry the player that long a way
// (off the nether's small arrival platform).
constexpr uint32_t kFrameAfterRebuildMs = 50;
void endFrameClock(uint32_t end);
// Writes the player data and the chest and furnace lists, each failure
// logged (logSaveFailure) while the game goes on; 1 when both were written.
int savePlayerAndBlockLists();
// Writes the player data and the chest and furnace lists, a structure map
// still unsaved, and flushes what was written; failures are logged.
void saveGame();
// One world update (step 2 of the loop).
void updateWorld();
// The projection and the fixed GL state of start-up, for the window size in
// var (viewport, matrices, clear colour, depth test, culling, client arrays).
void setUpGLState();
// One pass of the loop: events, world update, frame. After a SIGTERM it
// does what the window's close request does instead.
void runFrame();
// Makes SIGTERM end the game as the close request does: the handler only
// notes the signal, the next pass of the loop acts on it. A second SIGTERM
// before that ends the program at once.
void installTerminationHandler();
// 1 once a SIGTERM has arrived.
int terminationRequested();

// --- In-game input ---

// Handles one SDL event (held keys and buttons, mouse look, the keys of
// play, the window's close request and its loss of focus).
union SDL_Event;
void handleEvent(const SDL_Event& event);
// Mouse-motion events still to be skipped after a grab: whoever grabs the
// mouse for play sets it to 0.
extern int garbage;
// Writes the last frame as "screenshots/YYYY-MM-DD_HH.MM.SS.png" and logs
// its name; 0 when it could not be written.
int saveScreenshot();
// The last frame as the PNG file `name`; 0 when it could not be written.
int saveScreenshotAs(const char* name);
