// Pieces of the renderer shared between its files and open to the tests:
// texel conversions, the clocks and counters a frame advances.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "render/gMeshBuild.h"

// --- Texel conversions (n texels of RGB in, RGBA out) ---

// Every texel becomes (r, g, b, alpha).
void convertAlpha(const uint8_t* rgb, uint8_t* rgba, int n, uint8_t alpha);
// The key colour (255, 0, 255) becomes (0, 0, 0, 0), the rest (r, g, b, alpha).
void convertKey(const uint8_t* rgb, uint8_t* rgba, int n, uint8_t alpha);
// The key colour keeps its colour with alpha 0; the rest is opaque.
void convertFireKey(const uint8_t* rgb, uint8_t* rgba, int n);

// --- Texture files ---

// The texels of one texture file as they go to GL: `frames` images of
// width x height, RGB or RGBA, one after the other.
struct TexturePixels {
    int width = 0, height = 0, frames = 0;
    int channels = 0;  // 3 or 4
    std::vector<uint8_t> pixels;
};
constexpr int kTextureFileCount = 21;
// The name ("Data/...raw") of texture file `row` (0 to 20) in loading order.
const char* textureFileName(int row);
// The bytes its images take: what a file needs at least.
size_t textureFileSize(int row);
// Reads and converts texture file `row`: 0 when the file is missing or
// shorter than its images (*out is left as it was); bytes past them are
// not read.
int readTextureFile(int row, TexturePixels* out);

// --- Clocks and counters ---

// Steps an animation when more than `period` ms passed since *tick (unsigned);
// after count - 1 comes 0. 1 when it stepped.
int stepAnimation(int* frame, uint32_t* tick, uint32_t period, int count, uint32_t now);

// Frames counted towards the FPS shown; fps is refreshed every 3 s.
struct FrameStats {
    uint32_t frames;
    uint32_t fpsTick;
    int32_t fps;
};
// Counts one frame ending at `now`.
void countFrame(FrameStats* stats, uint32_t now);

// Extra field of view while sprinting: grows by 50 a second up to 5, shrinks
// back to 0 otherwise.
float easeFov(float fovOff, int sprinting, float dt);

// The held item's swing: angle in degrees, 0 swinging out, 1 back.
struct HeldSwing {
    float zr;
    int swingDirection;
};
extern HeldSwing heldSwing;

// The held item's swing while the left button is held: advances the angle
// by 275 degrees a second; 1 on the frame it turns at the outer end.
int advanceSwing(float* zr, int* swingDirection, float dt);

// Raises the break stage (at most 9) once the time is past breakAnimNext.
void advanceBreakAnimation(uint32_t now);
// Sets all six faces of the crack cube to atlas tile `tile`.
void setBreakTile(int tile);

// Draws a mesh's first `vertFloats` / 3 vertices as quads.
void drawMeshArrays(const Mesh& mesh, int vertFloats);

// Writes the fixed sun and moon quads (initRender).
void fillSunAndMoon();
// Fills the crack cube's colours and its start-up tile (initRender).
void fillBreakArrays();
// The colour the frame is cleared to, for the game state, dimension and sky light.
void getClearColour(float out[4]);
