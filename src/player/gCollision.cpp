// Box tests against the block grid: overlap of two boxes, what a box
// touches, the ground under it, and one horizontal sub-step with sliding.
#include <cmath>

#include "blocks/gInits.h"
#include "player/gPlayer.h"
#include "world/gMap.h"

Box boxAt(const Motion& m, float x, float y, float z) {
    return Box{x + m.minX, x + m.maxX, y + m.minY, y + m.maxY, z + m.minZ, z + m.maxZ};
}

// One end of interval a lies strictly inside interval b.
static bool endInside(float aMin, float aMax, float bMin, float bMax) {
    return (aMin > bMin && aMin < bMax) || (aMax > bMin && aMax < bMax);
}

static bool axisOverlaps(float aMin, float aMax, float bMin, float bMax) {
    return endInside(aMin, aMax, bMin, bMax) || endInside(bMin, bMax, aMin, aMax);
}

int checkBBCollision(const Box& a, const Box& b) {
    return axisOverlaps(a.minX, a.maxX, b.minX, b.maxX) && axisOverlaps(a.minY, a.maxY, b.minY, b.maxY) &&
           axisOverlaps(a.minZ, a.maxZ, b.minZ, b.maxZ);
}

// Calls f(id) for every cell the box covers, y outermost, x innermost, until
// f answers true; true when it did.
template <typename F>
static bool anyCell(const Box& b, F f) {
    const int x0 = static_cast<int>(b.minX), x1 = static_cast<int>(b.maxX);
    const int y0 = static_cast<int>(b.minY), y1 = static_cast<int>(b.maxY);
    const int z0 = static_cast<int>(b.minZ), z1 = static_cast<int>(b.maxZ);
    for (int y = y0; y <= y1; y++)
        for (int z = z0; z <= z1; z++)
            for (int x = x0; x <= x1; x++)
                if (f(getBlockW(x, y, z))) return true;
    return false;
}

static bool isSolid(uint8_t id) { return blockProp[id].passable == 0; }

int boxHitsSolid(const Box& box) { return anyCell(box, isSolid) ? 1 : 0; }

void checkEnvStatus(const Box& box, uint8_t status[7]) {
    for (int i = 0; i < 7; i++) status[i] = 0;
    anyCell(box, [status](uint8_t id) {
        const BlockProp& p = blockProp[id];
        if (p.isWater) {
            status[ENV_LIQUID] = 1;
            if (id >= 166 && id <= 172) status[ENV_FLOWING] = 1;
        }
        if (id == 50 || p.isLava) status[ENV_FIRE] = 1;
        if (id >= 110 && id <= 113) status[ENV_LADDER] = 1;
        if (p.passable == 0) status[ENV_SOLID] = 1;
        if (id == 36) status[ENV_PORTAL] = 1;
        return false;
    });
}

float findGroundHeight(const Box& box) {
    const float h = box.maxY - box.minY;
    Box probe = box;
    for (float y = box.minY; y > 0.0f; y -= 0.01f) {
        probe.minY = y;
        probe.maxY = y + h;
        if (boxHitsSolid(probe)) return static_cast<float>(static_cast<int>(y + 0.1f));
    }
    return 94.0f;
}

static Box requestBox(const MoveRequest& r, float x, float y, float z) {
    return Box{x + r.minX, x + r.maxX, y + r.minY, y + r.maxY, z + r.minZ, z + r.maxZ};
}

int moveEntity(MoveRequest* r) {
    r->blocked = 0;
    if (!boxHitsSolid(requestBox(*r, r->newX, r->newY, r->newZ))) return 1;
    r->blocked = 1;
    const float dx = r->newX - r->oldX, dz = r->newZ - r->oldZ;
    // Straight moves along one axis stop at the wall; only a diagonal can slide.
    if ((dx == 0.0f) != (dz == 0.0f)) return 0;
    const bool aHit = boxHitsSolid(requestBox(*r, r->newX, r->newY, r->oldZ));
    const bool bHit = boxHitsSolid(requestBox(*r, r->oldX, r->newY, r->newZ));
    if (aHit && bHit) return 0;
    // Both slides free: keep the larger part of the motion.
    const bool keepZ = aHit || (!bHit && std::fabs(dz) >= std::fabs(dx));
    if (keepZ)
        r->newX = r->oldX;
    else
        r->newZ = r->oldZ;
    return 1;
}
