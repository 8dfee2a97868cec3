// A generated world in a real window, for the drawing test programs.
#pragma once

#include <cstdint>
#include <vector>

// Opens a width x height GL window with the game's start-up state, starts
// the catalogue, noise, world record and renderer, and loads the textures
// from `runDir`/Data. 0 when there is no display or no window.
int openSceneWindow(const char* runDir, int width, int height);
// Generates, lights and meshes a square of `view` chunks centred on block
// (x, z) of the current dimension with the given noise seed.
void buildSceneWorld(unsigned seed, int view, float x, float z);
// Re-meshes every chunk (after a sky light change).
void remeshSceneWorld();
// Reads the frame just drawn: RGB rows bottom first.
std::vector<uint8_t> readFrame(int width, int height);
// Reads the depth buffer of the frame just drawn (0 near, 1 far).
std::vector<float> readDepth(int width, int height);
// Writes RGB rows (bottom first, as GL reads them) to a PNG file; 0 on failure.
int writeScreenshot(const char* path, const std::vector<uint8_t>& rgb, int width, int height);
