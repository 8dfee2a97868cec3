// The population of mobs around the player in the overworld: far mobs are
// removed, and each of the four quadrants around the player is topped up
// with passive mobs on the surface and hostile ones in the dark (on the
// surface at night, in caves by day).
#include <math.h>

#include <cstdlib>

#include "blocks/gInits.h"
#include "light/gLight.h"
#include "mobs/gMobs.h"
#include "player/gPlayer.h"
#include "shell/gGlobals.h"
#include "world/gMap.h"

namespace {

constexpr float kRemoveDistance = 96.0f;
constexpr int kSpawnCeiling = 28;  // no spawning with more mobs than this
constexpr int kPassivePerQuadrant = 3;

bool isNight() { return var.dayTime >= 13000 && var.dayTime <= 23000; }

// Quadrant 0 to 3 of a position around the player.
int quadrantOf(float x, float z) { return (x >= xpos ? 1 : 0) + (z > zpos ? 2 : 0); }

int firstFreeMob() {
    for (int i = 0; i < 100; i++)
        if (world.mobs[i].active != 1) return i;
    return -1;
}

// A random column in the quadrant, at least 5 blocks from the player in x
// or in z; false when no draw of a bounded number qualifies (only a player
// so far out that a block's width no longer shows in a float gets there).
bool pickColumn(int quadrant, float* x, float* z) {
    const float sx = (quadrant & 1) ? 1.0f : -1.0f, sz = (quadrant & 2) ? 1.0f : -1.0f;
    for (int tries = 0; tries < 64; tries++) {
        const int dx = std::rand() % 96, dz = std::rand() % 96;
        *x = xpos + sx * static_cast<float>(dx) + 0.5f;
        *z = zpos + sz * static_cast<float>(dz) + 0.5f;
        if (!(fabsf(*x - xpos) < 5.0f && fabsf(*z - zpos) < 5.0f)) return true;
    }
    return false;
}

// Whether a mob just placed fits where it stands: every column under its
// box in the loaded square (a mob beyond it would fall through ground not
// yet there), and the whole body out of solid blocks.
bool fitsWhereItStands(const Mob& m) {
    const Box b = boxAt(m.motion, m.x, m.y, m.z);
    if (!(b.minX >= 0.0f && b.minZ >= 0.0f && b.maxY <= 96.0f)) return false;
    const int x0 = static_cast<int>(b.minX), x1 = static_cast<int>(b.maxX);
    const int z0 = static_cast<int>(b.minZ), z1 = static_cast<int>(b.maxZ);
    if (!getChunkW(x0, z0) || !getChunkW(x1, z0) || !getChunkW(x0, z1) || !getChunkW(x1, z1)) return false;
    return boxHitsSolid(b) == 0;
}

// Feet height on the surface (first block from the top) or in a cave
// (first empty cell from the bottom); 100 when the column has none.
float spawnHeight(int x, int z, bool surface) {
    if (surface) {
        for (int y = 94; y >= 1; y--)
            if (getBlockW(x, y, z) != 0) return static_cast<float>(y + 1);
    } else {
        for (int y = 2; y <= 92; y++)
            if (getBlockW(x, y, z) == 0) return static_cast<float>(y);
    }
    return 100.0f;
}

void placeMob(int slot, int type, int animation, float x, float y, float z) {
    Mob& m = world.mobs[slot];
    m.x = x;
    m.y = y;
    m.z = z;
    m.type = static_cast<uint8_t>(type);
    loadMobMesh(slot, type);
    loadMobAnimation(slot, animation);
    m.state = 1;
    m.active = 1;
    m.wanderTick = 0;
    m.yaw = static_cast<float>(std::rand() % 359);
    m.health = m.maxHealth = mobProp[type].maxHealth;
    m.motion.kind = 2;
    m.motion.walkSpeed = mobProp[type].slowSpeed;
    m.motion.sprintSpeed = mobProp[type].fastSpeed;
    m.motion.falling = 0;
    m.motion.jumping = 0;
}

// One spawn attempt into the first free record; 0 when none is free.
int spawnOne(int quadrant, bool hostile) {
    const int slot = firstFreeMob();
    if (slot < 0) return 0;
    float x, z;
    if (!pickColumn(quadrant, &x, &z)) return 1;
    // The body stands in the middle of the column its height is taken from:
    // a drawn position on a block corner would straddle four columns.
    x = floorf(x) + 0.5f;
    z = floorf(z) + 0.5f;
    const bool surface = !hostile || isNight();
    const float y = spawnHeight(static_cast<int>(x), static_cast<int>(z), surface);
    if (hostile) {
        if (getLightLevelW(static_cast<int>(x), static_cast<int>(y), static_cast<int>(z)) < 8) {
            const int r = std::rand() % 1000;
            if (r >= 500)
                placeMob(slot, 1, 60, x, y, z);   // zombie
            else if (r < 300)
                placeMob(slot, 2, 70, x, y, z);   // exploder
            else
                placeMob(slot, 5, 100, x, y, z);  // spider
        }
    } else {
        const int r = std::rand() % 1000;
        if (r > 666)
            placeMob(slot, 3, 80, x, y, z);  // sheep
        else if (r < 333)
            placeMob(slot, 4, 90, x, y, z);  // chicken
        else
            placeMob(slot, 0, 50, x, y, z);  // cow
    }
    Mob& m = world.mobs[slot];
    // Placed where it does not fit: the attempt spawns nothing, as one in
    // too bright a light does.
    if (m.active == 1 && !fitsWhereItStands(m)) m.active = 0;
    m.onFire = 0;
    m.hurt = 0;
    m.chasing = 0;
    m.fleeing = 0;
    m.attackReadyAt = 0;
    m.primed = 0;
    m.motion.falling = 0;
    m.motion.jumping = 0;
    return 1;
}

}  // namespace

void doMobPopulations() {
    if (player.dimension != 0) return;

    int total = 0, hostile[4] = {}, passive[4] = {};
    for (Mob& m : world.mobs) {
        if (!m.active) continue;
        if (fabsf(m.x - xpos) > kRemoveDistance || fabsf(m.z - zpos) > kRemoveDistance) {
            m.active = 0;
            continue;
        }
        total++;
        const int q = quadrantOf(m.x, m.z);
        if (mobProp[m.type & 15].hostile)
            hostile[q]++;
        else
            passive[q]++;
    }
    if (total > kSpawnCeiling) return;

    const int hostileCap = isNight() ? 4 : 3;
    for (int q = 0; q < 4; q++) {
        bool room = true;
        for (int n = hostileCap - hostile[q]; n > 0 && room; n--) room = spawnOne(q, true);
        for (int n = kPassivePerQuadrant - passive[q]; n > 0 && room; n--) room = spawnOne(q, false);
    }
}
