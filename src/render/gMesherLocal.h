// State of one chunk mesh build, shared by the mesher's solid and water parts.
#pragma once

#include <cstdint>

#include "render/gMeshBuild.h"
#include "world/gMap.h"

// Face directions, in the catalogue's faceTile order.
enum Face { kTop = 0, kBottom = 1, kMinusX = 2, kPlusX = 3, kPlusZ = 4, kMinusZ = 5 };

// Scratch bit of each face: set once a merged quad covers it.
constexpr uint8_t kFaceBit[6] = {1, 2, 4, 8, 16, 32};
// Grey added to a face's light by its direction.
constexpr int kFaceShade[6] = {28, 0, 18, 18, 9, 9};

// What the mesher reads of a block record, copied once per build.
struct MeshLook {
    int32_t face[6];
    uint8_t transparent;
    uint8_t isWater;
    uint8_t drawTemplate;
    uint8_t alphaFaces;
};

// Face bits of the cells of the chunk being meshed, one set per meshing
// thread.
extern __thread uint8_t meshScratch[kChunkCells];

struct MeshBuild {
    Chunk* c;
    Chunk* side[6];      // the chunk across each face direction (null: none)
    int gx, gz;
    int worldX, worldZ;  // world coordinates of the chunk's local (0, 0)
    bool failed;         // a mesh could not grow: stop, keep remesh
    MeshLook look[256];
    uint8_t level[256];  // light byte -> drawn brightness
    // Per block: 1 transparent, 2 meshed by the plain cube test (not air,
    // water or Glass), 4 water or Glass (tested cell by cell).
    uint8_t kind[256];
};

// The cell in front of face `f` of local cell (lx, y, lz): false when the
// face is hidden by the world's edge (top row, bottom row, missing chunk).
inline bool frontCell(const MeshBuild& b, int lx, int y, int lz, int f, const Chunk** chunk,
                      int* index) {
    const Chunk* c = b.c;
    switch (f) {
        case kTop:
            if (y >= kChunkHeight - 1) return false;
            *chunk = c;
            *index = cellIndex(lx, y + 1, lz);
            return true;
        case kBottom:
            if (y <= 0) return false;
            *chunk = c;
            *index = cellIndex(lx, y - 1, lz);
            return true;
        case kMinusX:
            if (lx > 0) {
                *chunk = c;
                *index = cellIndex(lx - 1, y, lz);
            } else {
                *chunk = b.side[kMinusX];
                *index = cellIndex(15, y, lz);
            }
            return *chunk != nullptr;
        case kPlusX:
            if (lx < 15) {
                *chunk = c;
                *index = cellIndex(lx + 1, y, lz);
            } else {
                *chunk = b.side[kPlusX];
                *index = cellIndex(0, y, lz);
            }
            return *chunk != nullptr;
        case kPlusZ:
            if (lz < 15) {
                *chunk = c;
                *index = cellIndex(lx, y, lz + 1);
            } else {
                *chunk = b.side[kPlusZ];
                *index = cellIndex(lx, y, 0);
            }
            return *chunk != nullptr;
        default:  // kMinusZ
            if (lz > 0) {
                *chunk = c;
                *index = cellIndex(lx, y, lz - 1);
            } else {
                *chunk = b.side[kMinusZ];
                *index = cellIndex(lx, y, 15);
            }
            return *chunk != nullptr;
    }
}

inline uint8_t cellBlock(const Chunk* c, int index) { return (&c->blocks[0][0][0])[index]; }
inline uint8_t cellLight(const Chunk* c, int index) { return (&c->light[0][0][0])[index]; }

// Makes room for `vertices` more vertices before they are written; false
// (and the build fails) when the mesh cannot grow.
bool meshRoom(MeshBuild& b, Mesh* m, int vertices);
// checkMeshSize after a block; marks the build failed on 0.
bool meshCheck(MeshBuild& b, Mesh* m);
// Appends one quad: 4 positions (x, y, z), 4 texture pairs, one grey.
void meshQuad(Mesh* m, const float pos[12], const float tex[8], uint8_t grey);

// Water cells (the water rules of the mesher).
void meshWaterBlock(MeshBuild& b, int lx, int y, int lz, int id);
