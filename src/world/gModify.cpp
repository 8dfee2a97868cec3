// Block changes: the four operations every change of the loaded world goes
// through, with the upkeep of top and bottom, relighting, re-meshing, drops
// and the tidying of chest and furnace records.
#include <cstdlib>

#include "blocks/gBlocks.h"
#include "blocks/gInits.h"
#include "items/gItems.h"
#include "light/gLight.h"
#include "player/gPlayer.h"
#include "shell/gGlobals.h"
#include "world/gMap.h"

namespace {

constexpr int kObsidian = 49;
constexpr int kGravel = 13;
constexpr int kRipeWheat = 25;
constexpr int kDiamondPickaxe = 1040;
constexpr int kSeeds = 1058;
constexpr int kFlint = 1079;

bool isChest(int id) { return id >= 69 && id <= 72; }
bool isFurnace(int id) { return id >= 61 && id <= 68; }

// The chunk and local column of a world cell. 0 when the cell lies outside
// the height range, the world or the loaded square; *chunk may be null when
// the cell's grid slot holds no chunk.
int locateCell(int x, int y, int z, Chunk** chunk, int* lx, int* lz) {
    if (static_cast<unsigned>(y) >= static_cast<unsigned>(kChunkHeight)) return 0;
    if (x < 0 || z < 0 || x >= world.size || z >= world.size) return 0;
    int gx = (x >> 4) - world.originX, gz = (z >> 4) - world.originZ;
    if (gx < 0 || gz < 0 || gx >= var.viewDistance || gz >= var.viewDistance) return 0;
    *chunk = world.chunks[gx][gz];
    *lx = x & 15;
    *lz = z & 15;
    return 1;
}

// Lowers bottom to y - 1, never below row 0: the light passes and the
// mesher scan down to bottom, and row -1 does not exist.
void lowerBottom(Chunk* c, int y) {
    int b = y - 1 < 0 ? 0 : y - 1;
    if (b < c->bottom) c->bottom = b;
}

// Writes the new ID with the chunk upkeep; returns the old ID.
int storeBlock(Chunk* c, int lx, int y, int lz, int id) {
    int old = c->blocks[lx][y][lz];
    c->blocks[lx][y][lz] = static_cast<uint8_t>(id);
    c->modified = 1;
    if (y > c->top) c->top = y;
    lowerBottom(c, y);
    return old;
}

uint32_t stackOf(int item, int count) {
    return static_cast<uint32_t>(item & 0xFFFF) | (static_cast<uint32_t>((count - 1) & 0xFF) << 16);
}

// The block's own drop: always at a chance of 100, else when a draw of
// rand() mod 100 falls below the chance. A block with no drop item still
// draws, so the random sequence does not depend on the catalogue's zeros.
void dropBlockItem(int x, int y, int z, const BlockProp& b) {
    bool drop = b.dropChance == 100 || std::rand() % 100 < b.dropChance;
    if (drop && b.dropItem != 0 && b.dropCount > 0)
        dropItemToGroundW(x, y, z, stackOf(b.dropItem, b.dropCount));
}

// The extra seeds of a ripe wheat crop: one, a second above 25, a third
// when a further draw is above 75.
void dropWheatSeeds(int x, int y, int z) {
    dropItemToGroundW(x, y, z, stackOf(kSeeds, 1));
    if (std::rand() % 100 > 25) dropItemToGroundW(x, y, z, stackOf(kSeeds, 1));
    if (std::rand() % 100 > 75) dropItemToGroundW(x, y, z, stackOf(kSeeds, 1));
}

// The drop rule of the player's destroy, the tool check included.
void dropByToolRules(int x, int y, int z, int id, int checkTool) {
    const BlockProp& b = blockProp[id];
    if (b.dropItem == 0) return;
    if (checkTool && b.needsTool &&
        (player.toolKind != b.toolKind || b.minToolTier > player.toolTier))
        return;
    if (id == kObsidian) {
        if ((player.heldItem & 0xFFFF) == kDiamondPickaxe)
            dropItemToGroundW(x, y, z, stackOf(kObsidian, 1));
        return;
    }
    dropBlockItem(x, y, z, b);
    if (id == kGravel && std::rand() % 100 > 75) dropItemToGroundW(x, y, z, stackOf(kFlint, 1));
    if (id == kRipeWheat) dropWheatSeeds(x, y, z);
}

}  // namespace

int fastSetBlockW(int x, int y, int z, int id) {
    Chunk* c = nullptr;
    int lx = 0, lz = 0;
    if (!locateCell(x, y, z, &c, &lx, &lz)) return 0;
    if (!c) return 1;
    int old = storeBlock(c, lx, y, lz, id);
    relightAfterFastSetBlockW(x, y, z, old, id & 0xFF);
    return 1;
}

int setBlockW(int x, int y, int z, int id) {
    Chunk* c = nullptr;
    int lx = 0, lz = 0;
    if (!locateCell(x, y, z, &c, &lx, &lz)) return 0;
    if (!c) return 1;
    int old = storeBlock(c, lx, y, lz, id);
    relightAfterSetBlockW(x, y, z, old, id & 0xFF);
    return 1;
}

void fastDestroyBlockW(int x, int y, int z, int withDrops) {
    Chunk* c = nullptr;
    int lx = 0, lz = 0;
    if (!locateCell(x, y, z, &c, &lx, &lz) || !c) return;
    int id = c->blocks[lx][y][lz];
    if (id == 0) return;
    if (isChest(id)) removeChest(x, y, z);
    c->blocks[lx][y][lz] = 0;
    c->modified = 1;
    lowerBottom(c, y);
    const BlockProp& b = blockProp[id];
    if (withDrops && !b.needsTool) {
        dropBlockItem(x, y, z, b);
        if (id == kRipeWheat) dropWheatSeeds(x, y, z);
    }
    relightAfterDestroyBlockW(x, y, z);
}

void destroyBlockW(int x, int y, int z, int checkTool) {
    int id = getBlockW(x, y, z);
    dropByToolRules(x, y, z, id, checkTool);
    setBlockW(x, y, z, 0);
    if (isFurnace(id)) removeFurnace(x, y, z);
    if (isChest(id)) removeChest(x, y, z);
    // Wake the neighbours: liquids flow in, sand falls, torches lose hold.
    addBlockUpdate(x + 1, y, z);
    addBlockUpdate(x - 1, y, z);
    addBlockUpdate(x, y, z + 1);
    addBlockUpdate(x, y, z - 1);
    if (y <= 94) addBlockUpdate(x, y + 1, z);
    if (y >= 2) addBlockUpdate(x, y - 1, z);
    doSelector();
}
