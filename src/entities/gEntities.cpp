// Falling blocks: the list, the fall, the landing and the shared mesh.
#include "entities/gEntities.h"

#include <cmath>
#include <cstdlib>

#include "blocks/gInits.h"
#include "items/gItems.h"
#include "light/gLight.h"
#include "shell/gMain.h"
#include "world/gMap.h"

FallingBlock* entFirst = nullptr;

namespace {

constexpr int kSand = 12;
constexpr int kSandTile = 8;  // Sand's catalogue tiles lie outside the atlas

// Air and the liquids let a falling block through and may be replaced by it.
bool letsThrough(int id) {
    return id == 0 || blockProp[id].isWater || blockProp[id].isLava;
}

// Where the item of a block that cannot land goes: the first cell from
// `from` upward that a falling block could occupy, else `from` itself.
int freeCellAbove(int x, int from, int z) {
    for (int y = from; y < kChunkHeight; y++)
        if (letsThrough(getBlockW(x, y, z))) return y;
    return from;
}

// Finishes a fall whose lower face has met ground at row floor(y): the
// carried block goes into the cell above. When that cell is taken (a block
// was put into the path, or another falling block landed there first) the
// block comes down as an item on top, instead of sinking through the ground
// and being lost below the world or turning up in a cave underneath.
void land(const FallingBlock& f, int x, int z) {
    int l = static_cast<int>(std::floor(f.y) + 1);
    if (letsThrough(getBlockW(x, l, z))) {
        fastSetBlockW(x, l, z, f.block);
        return;
    }
    dropItemToGroundW(x, freeCellAbove(x, l, z), z, f.block);
}

// Six faces in drawing order: the face-tile word and the four corners, each
// corner as (x or X, y or Y, z or Z) with 1 picking the far side.
struct Face {
    int tileWord;
    int corner[4][3];
};
constexpr Face kFaces[6] = {
    {0, {{1, 1, 0}, {0, 1, 0}, {0, 1, 1}, {1, 1, 1}}},  // top
    {4, {{1, 1, 1}, {0, 1, 1}, {0, 0, 1}, {1, 0, 1}}},  // +z
    {5, {{0, 1, 0}, {1, 1, 0}, {1, 0, 0}, {0, 0, 0}}},  // -z
    {2, {{0, 1, 1}, {0, 1, 0}, {0, 0, 0}, {0, 0, 1}}},  // -x
    {3, {{1, 1, 0}, {1, 1, 1}, {1, 0, 1}, {1, 0, 0}}},  // +x
    {1, {{1, 0, 1}, {0, 0, 1}, {0, 0, 0}, {1, 0, 0}}},  // bottom
};

// Appends the cube of one falling block, lit evenly by its lower cell.
void appendCube(Mesh* m, const FallingBlock& f) {
    uint8_t c = lightVal[getLightLevelW(static_cast<int>(f.x), static_cast<int>(f.y),
                                        static_cast<int>(f.z)) & 15];
    for (const Face& face : kFaces) {
        int tile = f.block == kSand ? kSandTile : blockProp[f.block].faceTile[face.tileWord];
        const float* uv = texCoord[static_cast<unsigned>(tile) < 128 ? tile : 0];
        for (int k = 0; k < 4; k++) {
            float* v = m->vert + m->vertLen;
            v[0] = f.x + static_cast<float>(face.corner[k][0]);
            v[1] = f.y + static_cast<float>(face.corner[k][1]);
            v[2] = f.z + static_cast<float>(face.corner[k][2]);
            m->col[m->vertLen] = m->col[m->vertLen + 1] = m->col[m->vertLen + 2] = c;
            m->vertLen += 3;
            m->tex[m->texLen] = uv[2 * k];
            m->tex[m->texLen + 1] = uv[2 * k + 1];
            m->texLen += 2;
        }
    }
}

// Moves every falling block down by d (under one block), landing or
// discarding those that finish; true when any block was moved.
bool fallStep(float d) {
    bool moved = false;
    FallingBlock** link = &entFirst;
    while (FallingBlock* f = *link) {
        if (f->state != 1) {
            link = &f->next;
            continue;
        }
        moved = true;
        f->y -= d;
        int x = static_cast<int>(f->x), z = static_cast<int>(f->z);
        bool done = false;
        if (!letsThrough(getBlockW(x, static_cast<int>(f->y), z))) {
            land(*f, x, z);
            done = true;
        }
        if (done || f->y < 0.0f) {
            *link = f->next;
            std::free(f);
        } else {
            link = &f->next;
        }
    }
    return moved;
}

}  // namespace

void addFallingBlock(int x, int y, int z) {
    int id = getBlockW(x, y, z);
    auto* f = static_cast<FallingBlock*>(std::malloc(sizeof(FallingBlock)));
    if (!f) return;
    f->x = static_cast<float>(x);
    f->y = static_cast<float>(y);
    f->z = static_cast<float>(z);
    f->state = 1;
    f->block = static_cast<uint8_t>(id);
    f->next = entFirst;
    entFirst = f;
    buildEntityMesh();
}

void doEntities() {
    // Never a whole block per frame, so no cell is skipped.
    float d = 4.0f * getSecBetweenFrames();
    if (d > 0.99f) d = 0.99f;
    if (fallStep(d)) buildEntityMesh();
}

void landFallingBlocks() {
    // Steps of 0.99 land each block where the frames would have; none falls
    // further than the world is high, so the steps end.
    for (int step = 0; entFirst && step <= 2 * kChunkHeight; step++) fallStep(0.99f);
    freeFallingBlocks();
    buildEntityMesh();
}

void buildEntityMesh() {
    Mesh* m = &world.fallingMesh;
    m->vertLen = m->texLen = 0;
    for (const FallingBlock* f = entFirst; f; f = f->next) {
        if (!checkMeshSize(m)) return;  // no room: draw what fits
        if (f->state != 1) continue;
        appendCube(m, *f);
        if (!checkMeshSize(m)) return;
    }
}

void freeFallingBlocks() {
    while (FallingBlock* f = entFirst) {
        entFirst = f->next;
        std::free(f);
    }
}
