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

// A box coordinate as a cell index: a value far outside the world (or a
// NaN) is held just outside it, where every cell reads as air, so that the
// truncation stays defined and a damaged position cannot make a huge loop.
static int cellOf(float v, float hi) {
    if (!(v > -1.0f)) return -1;
    if (v > hi) return static_cast<int>(hi);
    return static_cast<int>(v);
}

static int cellOfX(float v) { return cellOf(v, static_cast<float>(world.size)); }
static int cellOfY(float v) { return cellOf(v, 96.0f); }

// Calls f(id) for every cell the box covers, y outermost, x innermost, until
// f answers true; true when it did.
template <typename F>
static bool anyCell(const Box& b, F f) {
    const int x0 = cellOfX(b.minX), x1 = cellOfX(b.maxX);
    const int y0 = cellOfY(b.minY), y1 = cellOfY(b.maxY);
    const int z0 = cellOfX(b.minZ), z1 = cellOfX(b.maxZ);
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

// The box lowered 0.01 at a time from minY first meets a block when its
// bottom row reaches the highest solid row under the free box; that scan's
// answer is then the top of that row. So the box is tested once and then
// one row of the columns it covers at a time, downwards: a few cell reads
// for a standing body, and a bounded number for any height.
float findGroundHeight(const Box& box) {
    if (!(box.minY > 0.0f)) return 94.0f;  // also a NaN
    if (boxHitsSolid(box)) return static_cast<float>(static_cast<int>(box.minY + 0.1f));
    Box row = box;
    for (int y = cellOfY(box.minY) - 1; y >= 0; y--) {
        row.minY = row.maxY = static_cast<float>(y);
        if (boxHitsSolid(row)) return static_cast<float>(y + 1);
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
