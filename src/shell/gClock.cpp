// The one clock of the game, with a fake for tests.
#include <SDL.h>

#include "shell/gGlobals.h"
#include "shell/gReplay.h"

static bool fakeClockOn = false;
static uint32_t fakeClockMs = 0;

// A replay records each reading, or answers the recorded one.
uint32_t getTicks() { return replayClock(fakeClockOn ? fakeClockMs : SDL_GetTicks()); }

void setFakeTicks(uint32_t ms) {
    fakeClockOn = true;
    fakeClockMs = ms;
}

void clearFakeTicks() { fakeClockOn = false; }
