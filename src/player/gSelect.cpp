// The view ray: what the player looks at, and the liquids, fire and mobs
// met on the way.
#include <cmath>

#include "blocks/gInits.h"
#include "player/gPlayer.h"
#include "shell/gGlobals.h"
#include "world/gMap.h"

namespace {

// Strict on all six sides: a point exactly on a face is outside, so a box with no thickness along
// an axis can never be hit.
bool strictlyInside(float px, float py, float pz, const Box& b) {
    return px > b.minX && px < b.maxX && py > b.minY && py < b.maxY && pz > b.minZ && pz < b.maxZ;
}

// The selection box of a block placed in cell (x, y, z); an upper door half
// uses the box of the lower half below it.
Box selectBoxIn(uint8_t id, int x, int y, int z) {
    const uint8_t owner = (id == 133 || id == 134) ? getBlockW(x, y - 1, z) : id;
    const float* s = blockProp[owner].selectBox;
    return Box{x + s[0], x + s[1], y + s[2], y + s[3], z + s[4], z + s[5]};
}

// Returns the index of the first active mob whose box holds the point, or -1; where boxes overlap,
// the lowest index wins. The 10-block check on x and z spares distant mobs the box test.
int mobOnRay(float px, float py, float pz) {
    for (int i = 0; i < 100; i++) {
        const Mob& mob = world.mobs[i];
        if (!mob.active || std::fabs(mob.x - px) > 10.0f || std::fabs(mob.z - pz) > 10.0f) continue;
        const Motion& m = mob.motion;
        const Box b{mob.x + m.minX, mob.x + m.maxX, mob.y + m.minY, mob.y + m.maxY, mob.z + m.minZ, mob.z + m.maxZ};
        if (strictlyInside(px, py, pz, b)) return i;
    }
    return -1;
}

}  // namespace

int doSelector() {
    Player& p = player;
    p.blockSelected = p.mobSelected = p.waterSourceOnRay = p.liquidOnRay = p.lavaOnRay = p.fireOnRay = 0;
    const float pitch = xrot * piover180, yaw = yrot * piover180;
    // (0, 0, -0.1) turned about x by the pitch, then about y by the yaw.
    const float ry = -0.1f * std::sin(pitch), rz = -0.1f * std::cos(pitch);
    const float sx = -rz * std::sin(yaw), sy = ry, sz = rz * std::cos(yaw);
    float px = xpos, py = ypos, pz = zpos;
    int last = 0;
    // Sixty steps of 0.1 reach 6 blocks. The eye's own position is not sampled, as the point moves
    // before the first lookup.
    for (int step = 0; step < 60; step++) {
        px += sx;
        py += sy;
        pz += sz;
        const uint8_t b = getBlockf(px, py, pz);
        last = b;
        const int cx = static_cast<int>(px), cy = static_cast<int>(py), cz = static_cast<int>(pz);
        const BlockProp& bp = blockProp[b];
        if (b != 0 && b != 50 && !bp.isWater && !bp.isLava) {
            p.hitX = px;
            p.hitY = py;
            p.hitZ = pz;
            p.selX = cx;
            p.selY = cy;
            p.selZ = cz;
            // A ray can enter the cell yet miss the box. It then goes on, with selX and hitX still
            // holding that cell, so they name a selected block only while blockSelected is set.
            if (!bp.hasSelectBox || strictlyInside(px, py, pz, selectBoxIn(b, cx, cy, cz))) {
                p.blockSelected = 1;
                break;
            }
        }
        // Fire has no first-only guard as the liquids do: the farthest fire cell met before the
        // ray stops is kept.
        if (b == 50) {
            p.fireOnRay = 1;
            p.fireX = cx;
            p.fireY = cy;
            p.fireZ = cz;
        }
        if (bp.isLava && !p.lavaOnRay) {
            p.lavaOnRay = 1;
            p.lavaX = cx;
            p.lavaY = cy;
            p.lavaZ = cz;
        }
        if (bp.isWater && !p.liquidOnRay) {
            p.liquidOnRay = 1;
            p.liquidX = cx;
            p.liquidY = cy;
            p.liquidZ = cz;
        }
        // Shares liquidX, liquidY and liquidZ with the test above, so the first 164 cell replaces
        // the position of a nearer liquid.
        if (b == 164 && !p.waterSourceOnRay) {
            p.waterSourceOnRay = 1;
            p.liquidX = cx;
            p.liquidY = cy;
            p.liquidZ = cz;
        }
        // Mobs can be picked for 36 steps, 3.6 blocks. The block test ran first, so a block hit at
        // the same point wins.
        if (step < 36) {
            const int mob = mobOnRay(px, py, pz);
            if (mob >= 0) {
                p.selectedMob = static_cast<uint8_t>(mob);
                p.mobSelected = 1;
                break;
            }
        }
    }
    return last;
}
