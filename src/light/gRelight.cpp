// Relighting after a block change: block light in the cube around the
// cell, sky light re-seeded over the 3 x 3 chunks and spread by passes.
#include "light/gLight.h"
#include "light/gLightLocal.h"
#include "light/gLightSides.h"
#include "render/gMeshBuild.h"

namespace {

struct Where {
    Chunk* chunk;
    int gx, gz, lx, lz;
};

bool locate(int x, int y, int z, Where* w) {
    if (static_cast<unsigned>(y) >= static_cast<unsigned>(kChunkHeight)) return false;
    w->chunk = getChunkW(x, z, &w->gx, &w->gz);
    w->lx = x & 15;
    w->lz = z & 15;
    return w->chunk != nullptr;
}

// Neither block takes or gives light: only the faces can have changed.
bool lightUnaffected(int oldId, int newId) {
    return blockProp[oldId].lightPasses && blockProp[newId].lightPasses &&
           !blockProp[oldId].lightEmission && !blockProp[newId].lightEmission;
}

// Applies f(gx, gz) to the cell's chunk and to each neighbour across a
// border the cell lies on, those inside the grid.
template <typename F>
void forTouched(const Where& w, F f) {
    f(w.gx, w.gz);
    if (w.lx == 0 && inGrid(w.gx - 1, w.gz)) f(w.gx - 1, w.gz);
    if (w.lz == 0 && inGrid(w.gx, w.gz - 1)) f(w.gx, w.gz - 1);
    if (w.lx == 15 && inGrid(w.gx + 1, w.gz)) f(w.gx + 1, w.gz);
    if (w.lz == 15 && inGrid(w.gx, w.gz + 1)) f(w.gx, w.gz + 1);
}

void rebuildTouched(const Where& w) {
    forTouched(w, [](int gx, int gz) { updateChunkMeshes(gx, gz); });
}

void flagTouched(const Where& w) {
    forTouched(w, [](int gx, int gz) {
        if (Chunk* c = gridChunk(gx, gz)) c->remesh = 1;
    });
}

// Sets `remesh` to `value` on the 3 x 3 chunks around the cell's chunk;
// the centre only when `centre` is set.
void flagSquare(const Where& w, uint8_t value, bool centre) {
    for (int dx = -1; dx <= 1; dx++)
        for (int dz = -1; dz <= 1; dz++) {
            if (!centre && dx == 0 && dz == 0) continue;
            if (Chunk* c = gridChunk(w.gx + dx, w.gz + dz)) c->remesh = value;
        }
}

bool neighboursSkyDark(int x, int y, int z) {
    return getSkyLightW(x, y + 1, z) == 0 && getSkyLightW(x, y - 1, z) == 0 &&
           getSkyLightW(x + 1, y, z) == 0 && getSkyLightW(x - 1, y, z) == 0 &&
           getSkyLightW(x, y, z + 1) == 0 && getSkyLightW(x, y, z - 1) == 0;
}

void schedulePasses(const Where& w) {
    for (int dx = -1; dx <= 1; dx++)
        for (int dz = -1; dz <= 1; dz++)
            if (Chunk* c = gridChunk(w.gx + dx, w.gz + dz)) {
                c->skyPassesLeft = 14;
                c->skySpreadPending = 1;
            }
}

// Re-seeds the nine chunks (the outer ones importing across their outer
// sides) and schedules their spreading passes.
void reseedSquare(const Where& w) {
    static constexpr int kOrderBefore[4] = {8, 1, 2, 7};
    static constexpr int kOrderAfter[4] = {3, 6, 5, 4};
    int8_t passMask[256];
    gatherPassMask(passMask);
    for (int code : kOrderBefore)
        reseedSkyWith(w.gx + kNeighbourCodes[code].dx, w.gz + kNeighbourCodes[code].dz, code, passMask);
    reseedSkyWith(w.gx, w.gz, 0, passMask);
    for (int code : kOrderAfter)
        reseedSkyWith(w.gx + kNeighbourCodes[code].dx, w.gz + kNeighbourCodes[code].dz, code, passMask);
    schedulePasses(w);
}

}  // namespace

void relightAfterSetBlockW(int x, int y, int z, int oldId, int newId) {
    Where w;
    if (!locate(x, y, z, &w)) return;
    if (lightUnaffected(oldId & 255, newId & 255)) {
        rebuildTouched(w);
        return;
    }
    recalculateBlockLightW(x, y, z);
    flagSquare(w, 1, false);
    if (neighboursSkyDark(x, y, z)) {
        setSkyLightW(x, y, z, 0);
        rebuildTouched(w);
        return;
    }
    rebuildTouched(w);
    // The surrounding chunks are re-meshed once their passes are done.
    flagSquare(w, 0, false);
    reseedSquare(w);
}

void relightAfterFastSetBlockW(int x, int y, int z, int oldId, int newId) {
    Where w;
    if (!locate(x, y, z, &w)) return;
    if (lightUnaffected(oldId & 255, newId & 255)) {
        flagTouched(w);
        return;
    }
    recalculateBlockLightW(x, y, z);
    flagSquare(w, 1, true);
    if (neighboursSkyDark(x, y, z)) {
        setSkyLightW(x, y, z, 0);
        return;
    }
    flagSquare(w, 0, false);
    reseedSquare(w);
}

void relightAfterDestroyBlockW(int x, int y, int z) {
    Where w;
    if (!locate(x, y, z, &w)) return;
    if (getBlockLightW(x, y + 1, z) > 0 || getBlockLightW(x, y - 1, z) > 0 ||
        getBlockLightW(x + 1, y, z) > 0 || getBlockLightW(x - 1, y, z) > 0 ||
        getBlockLightW(x, y, z + 1) > 0 || getBlockLightW(x, y, z - 1) > 0)
        recalculateBlockLightW(x, y, z);
    else
        setBlockLightW(x, y, z, 0);
    flagTouched(w);

    const int above = getSkyLightW(x, y + 1, z);
    const int others[5] = {getSkyLightW(x, y - 1, z), getSkyLightW(x + 1, y, z),
                           getSkyLightW(x - 1, y, z), getSkyLightW(x, y, z + 1),
                           getSkyLightW(x, y, z - 1)};
    bool all15 = above == 15, all0 = above == 0;
    for (int s : others) {
        all15 = all15 && s == 15;
        all0 = all0 && s == 0;
    }
    if (all15) {
        setSkyLightW(x, y, z, 15);
        return;
    }
    if (all0) {
        setSkyLightW(x, y, z, 0);
        return;
    }
    // Refill the column from the top, then let the passes spread it.
    bool open = true;
    for (int cy = kChunkHeight - 1; cy >= 1; cy--) {
        if (open && !passesLight(getBlockW(x, cy, z))) open = false;
        setSkyLightW(x, cy, z, open ? 15 : 0);
    }
    schedulePasses(w);
}
