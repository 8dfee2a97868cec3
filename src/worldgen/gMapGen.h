// Terrain generation.
#pragma once

// Cave noise scale and the noise distance of one block (set by initWorld).
extern float zoom;
extern float stepSize1;

// Generates chunk (cx, cz) into grid cell [gx][gz] for the current dimension.
void fillChunk(int cx, int cz, int gx, int gz);
// New-world generation: builds and saves the structure map.
void generateWorld();
