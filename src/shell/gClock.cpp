// The one clock of the game, with a fake for tests.
#include <SDL.h>

#include "shell/gGlobals.h"

static bool fakeClockOn = false;
static uint32_t fakeClockMs = 0;

uint32_t getTicks() { return fakeClockOn ? fakeClockMs : SDL_GetTicks(); }

void setFakeTicks(uint32_t ms) {
    fakeClockOn = true;
    fakeClockMs = ms;
}

void clearFakeTicks() { fakeClockOn = false; }
