// Helpers shared by the light sources: locating world cells and reading the
// catalogue's light flags.
#pragma once

#include <cstdint>

#include "blocks/gInits.h"
#include "player/gPlayer.h"
#include "shell/gGlobals.h"
#include "world/gMap.h"

// The chunk holding world cell (x, y, z) and the cell's index in its arrays,
// or null when the cell is not loaded.
inline Chunk* lightCell(int x, int y, int z, int* index) {
    if (static_cast<unsigned>(y) >= static_cast<unsigned>(kChunkHeight)) return nullptr;
    if (x < 0 || z < 0 || x >= world.size || z >= world.size) return nullptr;
    int cx = x >> 4, cz = z >> 4;
    int gx = cx - world.originX, gz = cz - world.originZ;
    if (gx < 0 || gz < 0 || gx >= var.viewDistance || gz >= var.viewDistance) return nullptr;
    Chunk* c = world.chunks[gx][gz];
    if (c) *index = cellIndex(x & 15, y, z & 15);
    return c;
}

inline bool inGrid(int gx, int gz) {
    return gx >= 0 && gz >= 0 && gx < var.viewDistance && gz < var.viewDistance;
}

// Chunk of grid cell (gx, gz), or null outside the grid.
inline Chunk* gridChunk(int gx, int gz) { return inGrid(gx, gz) ? world.chunks[gx][gz] : nullptr; }

inline bool inNether() { return player.dimension == 1; }

inline bool passesLight(int id) { return blockProp[id].lightPasses != 0; }

inline uint8_t* lightBytes(Chunk* c) { return static_cast<uint8_t*>(static_cast<void*>(c->light)); }
inline uint8_t* blockBytes(Chunk* c) { return static_cast<uint8_t*>(static_cast<void*>(c->blocks)); }

// The catalogue's light-passing flag of every block as a byte (-1 passes,
// 0 blocks). The catalogue's records lie far apart, so a batch of scans
// gathers the flags once and shares them.
inline void gatherPassMask(int8_t* mask) {
    for (int id = 0; id < 256; id++) mask[id] = passesLight(id) ? -1 : 0;
}

// initialSkyLighing (code 0) or initialSkyLighingEx (codes 1-8), and
// updateChunkLight, with the gathered mask.
void reseedSkyWith(int gx, int gz, int code, const int8_t* passMask);
void updateChunkLightWith(int gx, int gz, int from, int to, const int8_t* passMask);
