// Water and lava: still water spreading, Deep Water falling and draining,
// the seven flowing levels, lava falling in columns, and the two reactions
// (Cobblestone where lava meets water below, Obsidian where water lies on
// lava). Every rule runs as a scheduled block update.
#include "blocks/gBlocksLocal.h"
#include "blocks/gWaterLevels.h"

uint32_t lastLavaTick = 0;

namespace {

constexpr int kSideDx[4] = {1, -1, 0, 0};  // +x, -x, +z, -z
constexpr int kSideDz[4] = {0, 0, 1, -1};

// Writes a liquid block and queues the cell. A cell that already holds the
// block is not written again, so that a settled body does not mark its
// chunks modified each time it is woken.
void setAndQueue(int x, int y, int z, int id) {
    if (getBlockW(x, y, z) != id) fastSetBlockW(x, y, z, id);
    addBlockUpdate(x, y, z);
}

int flowingBlock(int level) { return 173 - level; }

bool replaceable(int id) { return blockProp[id].flowReplaceable != 0; }

void queueSides(int x, int y, int z) {
    for (int d = 0; d < 4; d++) addBlockUpdate(x + kSideDx[d], y, z + kSideDz[d]);
}

// Still water: falls into the cell below as Deep Water, and runs out to
// the four sides as Flowing Water 7 (resetting weaker flow there).
void updateStillWater(int x, int y, int z) {
    if (y > 1) {
        int below = getBlockW(x, y - 1, z);
        if (replaceable(below) || isWaterId(below)) setAndQueue(x, y - 1, z, blk::deepWater);
    }
    for (int d = 0; d < 4; d++) {
        int nx = x + kSideDx[d], nz = z + kSideDz[d];
        int nb = getBlockW(nx, y, nz);
        if (replaceable(nb) || (isWaterId(nb) && nb != blk::water && nb != blk::deepWater))
            setAndQueue(nx, y, nz, blk::flowing7);
    }
}

// Deep Water: a falling column. It drains from the top when its supply is
// gone, goes on falling, and spreads again from its foot.
void updateDeepWater(int x, int y, int z) {
    if (!isWaterId(getBlockW(x, y + 1, z))) {
        fastSetBlockW(x, y, z, blk::air);
        addBlockUpdate(x, y - 1, z);
        queueSides(x, y, z);
        return;
    }
    if (y < 2) return;
    int below = getBlockW(x, y - 1, z);
    if (below == blk::deepWater) return;
    if (replaceable(below) || isWaterId(below)) {
        setAndQueue(x, y - 1, z, blk::deepWater);
        return;
    }
    for (int d = 0; d < 4; d++) {
        int nx = x + kSideDx[d], nz = z + kSideDz[d];
        int nb = getBlockW(nx, y, nz);
        if (replaceable(nb) || isFlowingWater(nb)) setAndQueue(nx, y, nz, blk::flowing7);
    }
}

// The four sides and the cells above and below, queued after a flowing
// cell changed its level or dried up.
void queueAroundFlow(int x, int y, int z) {
    queueSides(x, y, z);
    if (y < 95) addBlockUpdate(x, y + 1, z);
    if (y > 1) addBlockUpdate(x, y - 1, z);
}

// Where lava meets water below: the water cell hardens and its sides and
// itself are woken.
void hardenWaterBelow(int x, int y, int z) {
    fastSetBlockW(x, y, z, blk::cobblestone);
    addBlockUpdate(x, y, z - 1);
    addBlockUpdate(x, y, z + 1);
    addBlockUpdate(x + 1, y, z);
    addBlockUpdate(x - 1, y, z);
    addBlockUpdate(x, y, z);
}

// Lava runs one cell down into air, or hardens water below it.
void lavaFallsInto(int x, int y, int z) {
    int below = getBlockW(x, y, z);
    if (below == blk::air)
        setAndQueue(x, y, z, blk::flowingLava);
    else if (isWaterId(below))
        hardenWaterBelow(x, y, z);
}

}  // namespace

void doWaterFlowUpdate(int x, int y, int z, int block) {
    int w = getWaterLevel(block);
    int sideIds[4] = {getBlockW(x - 1, y, z), getBlockW(x + 1, y, z), getBlockW(x, y, z - 1),
                      getBlockW(x, y, z + 1)};
    int m = getWaterLevel(getBlockW(x, y + 1, z));
    int stillSides = 0;
    bool otherWater = false;
    for (int id : sideIds) {
        if (id == blk::water)
            stillSides++;
        else if (isWaterId(id))
            otherWater = true;
        int level = getWaterLevel(id);
        if (level > m) m = level;
    }
    // Two still-water sides and no other water beside: a new source.
    if (!otherWater && stillSides >= 2) {
        fastSetBlockW(x, y, z, blk::water);
        addBlockUpdate(x, y, z);
        queueSides(x, y, z);
        if (y > 1) addBlockUpdate(x, y - 1, z);
        return;
    }
    int n = m - 1;
    if (n <= 0) {
        fastSetBlockW(x, y, z, blk::air);
        queueAroundFlow(x, y, z);
        return;
    }
    if (n != w) {
        fastSetBlockW(x, y, z, flowingBlock(n));
        queueAroundFlow(x, y, z);
    }
    int below = getBlockW(x, y - 1, z);
    if (below == blk::deepWater) return;
    if (isWaterId(below) || replaceable(below)) {
        setAndQueue(x, y - 1, z, blk::deepWater);
        return;
    }
    if (n == 1) return;
    for (int d = 0; d < 4; d++) {
        int nx = x + kSideDx[d], nz = z + kSideDz[d];
        int nb = getBlockW(nx, y, nz);
        if (isWaterId(nb)) {
            if (getWaterLevel(nb) < n - 1) addBlockUpdate(nx, y, nz);
        } else if (replaceable(nb)) {
            setAndQueue(nx, y, nz, flowingBlock(n - 1));
        }
    }
}

int updateWaterBlock(int x, int y, int z, int id) {
    if (id == blk::water)
        updateStillWater(x, y, z);
    else if (id == blk::deepWater)
        updateDeepWater(x, y, z);
    else
        doWaterFlowUpdate(x, y, z, id);
    return 1;
}

int updateLavaBlock(int x, int y, int z, int id, int clockOpen) {
    if (!clockOpen) {
        // Waiting for the clock; water lying on it hardens it meanwhile.
        if (isWaterId(getBlockW(x, y + 1, z))) fastSetBlockW(x, y, z, blk::obsidian);
        return 0;
    }
    if (id == blk::lava) {
        if (y >= 3) lavaFallsInto(x, y - 1, z);
        return 1;
    }
    // Flowing lava: a column whose source is gone vanishes from the top.
    if (!isLavaId(getBlockW(x, y + 1, z))) {
        fastDestroyBlockW(x, y, z, 0);
        addBlockUpdate(x, y, z - 1);
        addBlockUpdate(x, y, z + 1);
        addBlockUpdate(x + 1, y, z);
        addBlockUpdate(x - 1, y, z);
        addBlockUpdate(x, y - 1, z);
        return 1;
    }
    lavaFallsInto(x, y - 1, z);
    return 1;
}
