// Dropped items: creating them, and their step of pick-up, despawning and
// motion.
#include <cmath>
#include <cstring>

#include "blocks/gInits.h"
#include "items/gItems.h"
#include "render/gRender.h"
#include "shell/gGlobals.h"
#include "sound/gSound.h"
#include "ui/gUI.h"
#include "world/gMap.h"

namespace {

constexpr uint32_t kPickupDelay = 20;    // game ticks, one second
constexpr uint32_t kLifetime = 3600;     // game ticks, three minutes
constexpr float kPickupDistance = 1.75f;

bool insideWorld(float x, float y, float z) {
    return y >= 0 && y <= 95 && x >= 0 && z >= 0 && x <= world.size && z <= world.size;
}

// The first free record, else the oldest (smallest dropTick, lowest index on
// a tie); *reused tells which.
DroppedItem* takeItemRecord(bool* reused) {
    DroppedItem* oldest = &world.items[0];
    for (DroppedItem& it : world.items) {
        if (!it.active) {
            *reused = false;
            return &it;
        }
        if (it.dropTick < oldest->dropTick) oldest = &it;
    }
    *reused = true;
    return oldest;
}

void startItem(DroppedItem* it, float x, float y, float z, const float dir[3], uint32_t stack,
               uint32_t dropTick) {
    std::memset(it, 0, sizeof *it);
    it->stack = stack;
    it->active = 1;
    it->dropTick = dropTick;
    it->x = x;
    it->y = y;
    it->z = z;
    it->dimension = player.dimension;
    Motion& m = it->motion;
    m.x = x;
    m.y = y;
    m.z = z;
    m.kind = 3;
    m.minX = m.minY = m.minZ = -0.25f;
    m.maxX = m.maxY = m.maxZ = 0.25f;
    m.throwSpeed = 9.0f;
    m.dirX = dir[0];
    m.dirY = dir[1];
    m.dirZ = dir[2];
    doItemsMeshUpdate = 1;
    updateItemsMesh();
}

// Inside the loaded square less a border of one chunk: only there is the
// ground under an item sure to be loaded.
bool inPhysicsArea(const DroppedItem& it) {
    int x = static_cast<int>(it.x), z = static_cast<int>(it.z);
    int n = var.viewDistance;
    return x > 16 * (world.originX + 1) && z > 16 * (world.originZ + 1) &&
           x < 16 * (world.originX + n) - 16 && z < 16 * (world.originZ + n) - 16;
}

void pickUp(DroppedItem* it) {
    float fx = xpos - it->x, fy = ypos - player.eyeHeight - it->y, fz = zpos - it->z;
    if (std::sqrt(fx * fx + fy * fy + fz * fz) >= kPickupDistance) return;
    uint32_t left = giveItemToPlayer(it->stack);
    if (left == 0) {
        it->active = 0;
        playSound(5, xpos, ypos, zpos);
    } else {
        it->stack = left;
    }
    updatePlayerHolding();
    updateQuickSlotPanel();
    updateInventoryPanel();
    doItemsMeshUpdate = 1;
}

}  // namespace

int isDroppedItemInWorld(const DroppedItem& it) {
    // Generous bounds: an item made at the top cell sits at 95.5, and the
    // physics may leave one a little past an edge; what matters is that the
    // position converts to a cell without overflow.
    auto within = [](float v, float lo, float hi) { return std::isfinite(v) && v >= lo && v <= hi; };
    float s = static_cast<float>(world.size);
    return within(it.x, -16, s + 16) && within(it.y, -16, 112) && within(it.z, -16, s + 16);
}

void dropItemToGroundW(int x, int y, int z, uint32_t stack) {
    if (y < 0 || y > 95 || x < 0 || z < 0 || x > world.size || z > world.size) return;
    bool reused;
    DroppedItem* it = takeItemRecord(&reused);
    // An item that pushed out an older one waits a second before it can be
    // picked up.
    const float still[3] = {0, 0, 0};
    startItem(it, x + 0.5f, y + 0.5f, z + 0.5f, still, stack,
              reused ? var.tick + kPickupDelay : var.tick);
}

int throwItemToGroundW(float x, float y, float z, const float direction[3], uint32_t stack) {
    if (!insideWorld(x, y, z)) return 0;  // also refuses NaN
    float dir[3] = {direction[0], direction[1], direction[2]};
    for (float& d : dir)
        if (!std::isfinite(d)) d = 0;
    bool reused;
    startItem(takeItemRecord(&reused), x, y, z, dir, stack, var.tick + kPickupDelay);
    return 1;
}

void doItems() {
    for (DroppedItem& it : world.items) {
        if (!it.active || it.dimension != player.dimension) continue;
        if (!isDroppedItemInWorld(it)) {
            // Only a damaged save can bring such a record: it cannot be
            // moved, drawn or reached, so it goes.
            it.active = 0;
            doItemsMeshUpdate = 1;
            continue;
        }
        if (var.tick >= it.dropTick) pickUp(&it);
        if (!it.active) continue;
        if (uint64_t{it.dropTick} + kLifetime < var.tick) {
            it.active = 0;
            doItemsMeshUpdate = 1;
            continue;
        }
        if (!inPhysicsArea(it)) continue;
        it.motion.x = it.x;
        it.motion.y = it.y;
        it.motion.z = it.z;
        motionPhysics(&it.motion);
        it.x = it.motion.x;
        it.y = it.motion.y;
        it.z = it.motion.z;
        doItemsMeshUpdate = 1;
    }
}
