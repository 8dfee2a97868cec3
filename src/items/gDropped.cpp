// Dropped items: creating them, their step of pick-up, despawning and
// motion, and the image of a record in the player data.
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

// Big-endian fields of the stored image.
void putU32(uint8_t* p, uint32_t v) {
    p[0] = static_cast<uint8_t>(v >> 24);
    p[1] = static_cast<uint8_t>(v >> 16);
    p[2] = static_cast<uint8_t>(v >> 8);
    p[3] = static_cast<uint8_t>(v);
}
void putF32(uint8_t* p, float f) {
    uint32_t v;
    std::memcpy(&v, &f, 4);
    putU32(p, v);
}
uint32_t getU32(const uint8_t* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}
float getF32(const uint8_t* p) {
    uint32_t v = getU32(p);
    float f;
    std::memcpy(&f, &v, 4);
    return f;
}

}  // namespace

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

void throwItemToGroundW(float x, float y, float z, const float direction[3], uint32_t stack) {
    if (!insideWorld(x, y, z)) return;  // also refuses NaN
    float dir[3] = {direction[0], direction[1], direction[2]};
    for (float& d : dir)
        if (!std::isfinite(d)) d = 0;
    bool reused;
    startItem(takeItemRecord(&reused), x, y, z, dir, stack, var.tick + kPickupDelay);
}

void doItems() {
    for (DroppedItem& it : world.items) {
        if (!it.active || it.dimension != player.dimension) continue;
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

void encodeDroppedItem(const DroppedItem& it, uint8_t out[kDroppedItemSize]) {
    std::memset(out, 0, kDroppedItemSize);
    const Motion& m = it.motion;
    putU32(out + 0, it.stack);
    putU32(out + 4, static_cast<uint32_t>(it.active));
    putU32(out + 8, it.dropTick);
    putF32(out + 12, it.x);
    putF32(out + 16, it.y);
    putF32(out + 20, it.z);
    putU32(out + 24, static_cast<uint32_t>(it.dimension));
    const float head[] = {m.x, m.y, m.z, m.newX, m.newY, m.newZ, m.dirX, m.dirY, m.dirZ,
                          m.minX, m.maxX, m.minY, m.maxY, m.minZ, m.maxZ};
    for (int i = 0; i < 15; i++) putF32(out + 28 + 4 * i, head[i]);
    out[88] = m.falling;
    out[89] = m.jumping;
    out[90] = m.sprinting;
    out[91] = m.kind;
    out[92] = m.hitWall;
    out[93] = m.running;
    out[94] = m.jumpKey;
    out[95] = m.sneakKey;
    const float speeds[] = {m.sneakSpeed, m.walkSpeed, m.sprintSpeed, m.throwSpeed,
                            m.jumpSpeed, m.jumpDeceleration, m.jumpStartY, m.fallSpeed,
                            m.fallAcceleration, m.maxFallSpeed};
    for (int i = 0; i < 10; i++) putF32(out + 96 + 4 * i, speeds[i]);
    putF32(out + 140, m.fallStartY);
    putU32(out + 144, m.nextSwimJump);
    putU32(out + 148, static_cast<uint32_t>(m.swimJump));
    putU32(out + 152, static_cast<uint32_t>(m.waterForce.active));
    putF32(out + 160, m.waterForce.dirX);
    putF32(out + 164, m.waterForce.dirY);
    putF32(out + 168, m.waterForce.dirZ);
    putF32(out + 172, m.waterForce.strength);
}

void decodeDroppedItem(const uint8_t in[kDroppedItemSize], DroppedItem* it) {
    std::memset(it, 0, sizeof *it);
    Motion& m = it->motion;
    it->stack = getU32(in + 0);
    it->active = static_cast<int32_t>(getU32(in + 4));
    it->dropTick = getU32(in + 8);
    it->x = getF32(in + 12);
    it->y = getF32(in + 16);
    it->z = getF32(in + 20);
    it->dimension = static_cast<int32_t>(getU32(in + 24));
    float* head[] = {&m.x, &m.y, &m.z, &m.newX, &m.newY, &m.newZ, &m.dirX, &m.dirY, &m.dirZ,
                     &m.minX, &m.maxX, &m.minY, &m.maxY, &m.minZ, &m.maxZ};
    for (int i = 0; i < 15; i++) *head[i] = getF32(in + 28 + 4 * i);
    m.falling = in[88];
    m.jumping = in[89];
    m.sprinting = in[90];
    m.kind = in[91];
    m.hitWall = in[92];
    m.running = in[93];
    m.jumpKey = in[94];
    m.sneakKey = in[95];
    float* speeds[] = {&m.sneakSpeed, &m.walkSpeed, &m.sprintSpeed, &m.throwSpeed,
                       &m.jumpSpeed, &m.jumpDeceleration, &m.jumpStartY, &m.fallSpeed,
                       &m.fallAcceleration, &m.maxFallSpeed};
    for (int i = 0; i < 10; i++) *speeds[i] = getF32(in + 96 + 4 * i);
    m.fallStartY = getF32(in + 140);
    m.nextSwimJump = getU32(in + 144);
    m.swimJump = static_cast<int32_t>(getU32(in + 148));
    m.waterForce.active = static_cast<int32_t>(getU32(in + 152));
    m.waterForce.dirX = getF32(in + 160);
    m.waterForce.dirY = getF32(in + 164);
    m.waterForce.dirZ = getF32(in + 168);
    m.waterForce.strength = getF32(in + 172);
    // A record that is not a finite point of the world, or whose motion
    // holds a value that is not finite, cannot be moved, drawn or picked up
    // safely: it is dropped.
    bool finite = true;
    for (int at = 28; at < 176; at += 4) {
        if (at == 88 || at == 92 || at == 136 || (at >= 144 && at <= 156)) continue;
        finite = finite && std::isfinite(getF32(in + at));
    }
    if (it->active != 1 || !finite || !insideWorld(it->x, it->y, it->z)) it->active = 0;
}
