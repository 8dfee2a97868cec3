// Global records shared by every subsystem: the settings and run-time
// switches (`var`), the player's eye position and view angles, and the one
// clock every part of the game reads.
#pragma once

#include <cstddef>
#include <cstdint>

// Settings and run-time switches. Lives for the whole program: defaults are
// written once at start-up, the settings block is read from and written back
// to "Data/settings".
struct Var {
    int32_t screenWidth;
    int32_t screenHeight;
    int32_t screenDepth;
    int32_t gameState;     // 1 playing, 2 menus, 6 panel over the running game
    int32_t gameActive;    // 1 once a world has been generated or loaded
    int32_t gameSlot;
    int32_t slotUsed[5];
    uint8_t quit;
    uint8_t fullscreen;
    uint8_t soundEnabled;
    uint8_t keyDown[512];  // indexed by SDL key symbol
    uint8_t showInfo;
    uint32_t forwardReleaseTick;
    int32_t skyLight;      // 15 day, 9 dusk and dawn, 4 night
    int32_t mouseLeft, mouseMiddle, mouseRight;
    int32_t viewDistance;  // chunks across the loaded square, at most 36
    float fieldOfView;
    float nearPlane, farPlane;
    uint32_t frameTime;
    uint32_t frameStartTick;
    uint32_t tick;
    uint32_t dayTime;
    // The settings block: these fields lie together in this order and make
    // up the 40-byte image of "Data/settings".
    uint8_t keyForward, keyBack, keyLeft, keyRight, keyThrow;
    uint8_t gameMode;      // 1 Creative, 2 Survival
    uint8_t mipmapping;
    uint8_t invertMouseY;
    uint8_t invertMouseX;
    uint8_t settingsPad[3];  // zero in a file we made, else carried over
    int32_t difficulty;
    int32_t randomTicks;
    float mouseSensitivity;
    int32_t resolutionChoice, depthChoice, viewDistanceChoice, fullscreenChoice;
};

constexpr size_t kSettingsSize = 40;
static_assert(offsetof(Var, fullscreenChoice) + 4 - offsetof(Var, keyForward) == kSettingsSize,
              "the settings block must be one contiguous 40-byte run");

extern Var var;

// Eye position (blocks, y up) and view angles (degrees).
extern float xpos, ypos, zpos;
extern float xrot, yrot;
extern float piover180;

// Milliseconds since start. Every part of the game reads time through this
// one function so that tests can drive a fake clock.
uint32_t getTicks();
// Test seam: while set, getTicks() answers the given value instead of SDL.
void setFakeTicks(uint32_t ms);
void clearFakeTicks();

// Appends text to "log.txt" (opened, written, closed per line); dropped when
// the file cannot be opened. 1 when the text reached the file, 0 otherwise
// (a full or read-only disk), for callers whose line must not be lost.
int logString(const char* text);
