// Explosions and the TNT fuse: a 5 x 5 x 5 box blown out of the world, TNT
// in it lit in turn, and damage to the player and the mobs nearby.
#include <algorithm>
#include <cstdlib>

#include "blocks/gBlocksLocal.h"
#include "mobs/gMobs.h"
#include "player/gPlayer.h"
#include "shell/gGlobals.h"
#include "sound/gSound.h"
#include "worldgen/gMath.h"

namespace {

constexpr int kSoundFuse = 21;
constexpr int kSoundExplode = 23;
constexpr int kFuseTicks = 40;

// The six neighbours of a blown-out cell: -x, +x, below, above, -z, +z.
void queueBlastNeighbours(int x, int y, int z) {
    addBlockUpdate(x - 1, y, z);
    addBlockUpdate(x + 1, y, z);
    addBlockUpdate(x, y - 1, z);
    addBlockUpdate(x, y + 1, z);
    addBlockUpdate(x, y, z - 1);
    addBlockUpdate(x, y, z + 1);
}

// One cell of the box. The drop draw comes first for every cell, then a
// second draw for shell cells, so the random sequence is the same whatever
// the cells hold.
void blastCell(int cx, int cy, int cz, bool shell) {
    bool drops = std::rand() % 100 > 49;
    int id = getBlockW(cx, cy, cz);
    if (id == blk::tnt) {
        fastSetBlockW(cx, cy, cz, blk::litTnt);
        playSound(kSoundFuse, cx + 0.5f, cy + 0.5f, cz + 0.5f);
        addBlockUpdate(cx, cy, cz);
        return;
    }
    if (id == blk::litTnt) return;
    bool hard = blockProp[id].hardness >= 3.0f;
    if (shell) {
        bool spared = std::rand() % 100 < 51;
        if (spared || hard) return;
    } else if (hard) {
        return;
    }
    fastDestroyBlockW(cx, cy, cz, drops ? 1 : 0);
    queueBlastNeighbours(cx, cy, cz);
}

void hurtBodies(int x, int y, int z) {
    int damage = explosionDamage(x, y, z, xpos, ypos, zpos);
    if (damage >= 0) hitPlayer(damage);
    for (int i = 0; i < 100; i++) {
        const Mob& m = world.mobs[i];
        if (!m.active) continue;
        damage = explosionDamage(x, y, z, m.x, m.y, m.z);
        if (damage >= 0) hitMob(i, damage, x + 0.5f, y + 0.5f, z + 0.5f);
    }
}

}  // namespace

int explosionDamage(int x, int y, int z, float px, float py, float pz) {
    const float centre[3] = {x + 0.5f, y + 0.5f, z + 0.5f};
    const float body[3] = {px, py, pz};
    float d = distanceBetween2Vert(centre, body);
    if (!(d < 7.0f)) return -1;
    return static_cast<int>((1.0f - d / 7.0f) * 30.0f);
}

void explosion(int x, int y, int z) {
    int x0 = std::max(0, x - 2), x1 = std::min(world.size - 1, x0 + 5);
    int y0 = std::max(0, y - 2), y1 = std::min(95, y0 + 5);
    int z0 = std::max(0, z - 2), z1 = std::min(world.size - 1, z0 + 5);
    for (int cz = z0; cz < z1; cz++)
        for (int cx = x0; cx < x1; cx++)
            for (int cy = y0; cy < y1; cy++) {
                bool shell = cx == x0 || cx == x1 - 1 || cy == y0 || cy == y1 - 1 || cz == z0 ||
                             cz == z1 - 1;
                blastCell(cx, cy, cz, shell);
            }
    hurtBodies(x, y, z);
}

int updateLitTnt(BlockUpdate* node, int x, int y, int z) {
    if (var.tick <= node->queuedTick + kFuseTicks) return 0;
    fastSetBlockW(x, y, z, blk::air);
    playSound(kSoundExplode, x + 0.5f, y + 0.5f, z + 0.5f);
    explosion(x, y, z);
    return 1;
}
