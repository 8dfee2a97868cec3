// The world record, chunk allocation and the block lookups.
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "blocks/gInits.h"
#include "player/gPlayer.h"
#include "shell/gGlobals.h"
#include "world/gMap.h"
#include "worldgen/gMapGen.h"

World world;
uint8_t lightVal[16];

uint8_t getBlockW(int x, int y, int z) {
    if (static_cast<unsigned>(y) >= static_cast<unsigned>(kChunkHeight)) return 0;
    if (x < 0 || z < 0 || x >= world.size || z >= world.size) return 0;
    int cx = x >> 4, cz = z >> 4;
    int gx = cx - world.originX, gz = cz - world.originZ;
    if (gx < 0 || gz < 0 || gx >= var.viewDistance || gz >= var.viewDistance) return 0;
    const Chunk* c = world.chunks[gx][gz];
    if (!c) return 0;
    return c->blocks[x - 16 * cx][y][z - 16 * cz];
}

// True when truncating v to int is defined; anything else lies far outside
// the world (and a NaN nowhere in it).
static bool fitsInt(float v) { return v > -2147483648.0f && v < 2147483648.0f; }

uint8_t getBlockf(float x, float y, float z) {
    if (!fitsInt(x) || !fitsInt(y) || !fitsInt(z)) return 0;
    return getBlockW(static_cast<int>(x), static_cast<int>(y), static_cast<int>(z));
}

Chunk* getChunkW(int x, int z, int* gxOut, int* gzOut) {
    if (x < 0 || z < 0 || x >= world.size || z >= world.size) return nullptr;
    int gx = (x >> 4) - world.originX, gz = (z >> 4) - world.originZ;
    if (gx < 0 || gz < 0 || gx >= var.viewDistance || gz >= var.viewDistance) return nullptr;
    if (gxOut) *gxOut = gx;
    if (gzOut) *gzOut = gz;
    return world.chunks[gx][gz];
}

Chunk* allocateChunk() {
    // Zeroed: terrain never writes the light of row 0, and those bytes reach
    // the region files.
    Chunk* c = static_cast<Chunk*>(std::calloc(1, sizeof(Chunk)));
    if (!c) return nullptr;
    static constexpr int greedyOver[13] = {1800, 1800, 1800, 1000, 750, 100, 100,
                                           1000, 1800, 1800, 1800, 750, 50};
    static constexpr int greedyNether[13] = {100, 100, 100, 100, 100, 100, 100,
                                             100, 100, 100, 100, 1500, 50};
    const int* greedy = player.dimension == 1 ? greedyNether : greedyOver;
    int ok = allocateMesh(&c->meshSolid, 1000);
    for (int i = 0; i < 13; i++) ok &= allocateMesh(&c->meshGreedy[i], greedy[i]);
    ok &= allocateMesh(&c->meshAlpha, 1000);
    ok &= allocateMesh(&c->meshWater, 200);
    ok &= allocateMesh(&c->meshWaterTop, 1000);
    ok &= allocateMesh(&c->meshSolidAlpha, 500);
    ok &= allocateMesh(&c->meshFire, 50);
    // The mesher writes a block's quads before its first size check, so a
    // mesh without room would be overrun: no chunk rather than a broken one.
    if (!ok) {
        deallocateChunk(c);
        return nullptr;
    }
    c->cx = -1;
    c->cz = -1;
    c->streamState = 3;
    c->modified = 0;
    c->remesh = 0;
    return c;
}

void deallocateChunk(Chunk* c) {
    if (!c) return;
    freeMesh(&c->meshSolid);
    for (Mesh& m : c->meshGreedy) freeMesh(&m);
    freeMesh(&c->meshAlpha);
    freeMesh(&c->meshWater);
    freeMesh(&c->meshWaterTop);
    freeMesh(&c->meshSolidAlpha);
    freeMesh(&c->meshFire);
    std::free(c);
}

int createChunks(int originX, int originZ) {
    // The grid arrays hold 36 x 36 cells; a wider square cannot be loaded.
    if (var.viewDistance < 0 || var.viewDistance > kGridMax) return 0;
    world.originX = originX;
    world.originZ = originZ;
    for (int gx = 0; gx < kGridMax; gx++)
        for (int gz = 0; gz < kGridMax; gz++) world.chunksSpare[gx][gz] = nullptr;
    for (int gx = 0; gx < var.viewDistance; gx++) {
        for (int gz = 0; gz < var.viewDistance; gz++) {
            world.chunks[gx][gz] = allocateChunk();
            if (!world.chunks[gx][gz]) return 0;
        }
    }
    return 1;
}

int recycleChunks(int originX, int originZ) {
    if (var.viewDistance < 0 || var.viewDistance > kGridMax) return 0;
    world.originX = originX;
    world.originZ = originZ;
    for (int gx = 0; gx < kGridMax; gx++) {
        for (int gz = 0; gz < kGridMax; gz++) {
            world.chunksSpare[gx][gz] = nullptr;
            Chunk*& c = world.chunks[gx][gz];
            if (gx >= var.viewDistance || gz >= var.viewDistance) {
                deallocateChunk(c);
                c = nullptr;
                continue;
            }
            if (!c) {
                c = allocateChunk();
                if (!c) return 0;
                continue;
            }
            // Counts as empty: the square fill takes every such record and
            // clears its cells before loading or generating into it, so
            // the stale blocks are never seen by the game.
            c->cx = c->cz = -1;
            c->genTick = 0;
            c->streamState = 3;
            c->modified = 0;
            c->remesh = 0;
            c->visible = 0;
            c->meshSolid.vertLen = c->meshSolid.texLen = 0;
            for (Mesh& m : c->meshGreedy) m.vertLen = m.texLen = 0;
            for (Mesh* m : {&c->meshAlpha, &c->meshWater, &c->meshWaterTop, &c->meshSolidAlpha, &c->meshFire})
                m->vertLen = m->texLen = 0;
        }
    }
    return 1;
}

void freeChunks() {
    for (int gx = 0; gx < kGridMax; gx++) {
        for (int gz = 0; gz < kGridMax; gz++) {
            deallocateChunk(world.chunks[gx][gz]);
            world.chunks[gx][gz] = nullptr;
        }
    }
}

int initWorld() {
    world.originX = 0;
    world.originZ = 0;
    world.size = 32768;
    world.sizeChunks = 2048;
    stepSize1 = 2.1f / zoom - 1.1f / zoom;
    for (auto& row : world.chunks)
        for (Chunk*& c : row) c = nullptr;
    int ok = allocateMesh(&world.mobMesh, 2000);
    ok &= allocateMesh(&world.fallingMesh, 2000);
    ok &= allocateMesh(&world.mobFireMesh, 1000);
    ok &= allocateMesh(&world.projectileMesh, 1000);
    // Their writers append before checking the size: no room, no game.
    if (!ok) {
        logString("Could not allocate memory.\n");
        return 0;
    }
    for (Mob& m : world.mobs) m.active = 0;
    for (DroppedItem& it : world.items) it.active = 0;
    world.itemsMeshCount = 0;
    world.itemsMeshCount2 = 0;
    world.structureMap = static_cast<uint8_t*>(std::malloc(2048 * 2048));
    if (!world.structureMap) {
        logString("Could not allocate memory.\n");
        return 0;
    }
    std::memset(world.structureMap, 0, 2048 * 2048);
    initBlockFaceTiles();
    for (int i = 0; i < 16; i++) lightVal[i] = static_cast<uint8_t>(46 + 12 * i);
    return 1;
}
