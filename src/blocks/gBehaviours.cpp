// What single blocks do by themselves: grass spreading and dying, saplings,
// farmland, leaves, wheat, fire, torches losing their hold and sand and
// gravel starting to fall.
#include <algorithm>
#include <cstdlib>

#include "blocks/gBlocksLocal.h"
#include "entities/gEntities.h"
#include "worldgen/gMapGen.h"

namespace {

constexpr int kDx[6] = {0, 0, 1, -1, 0, 0};  // above, below, +x, -x, +z, -z
constexpr int kDy[6] = {1, -1, 0, 0, 0, 0};
constexpr int kDz[6] = {0, 0, 0, 0, 1, -1};

bool isGrass(int id) {
    return id == blk::grassyDirt || id == blk::darkGrassyDirt || id == blk::lightGrassyDirt;
}

bool isLeaves(int id) { return id == blk::leaves || id == blk::leaves2 || id == blk::appleLeaves; }

bool hasNeighbour(int x, int y, int z, int id) {
    for (int d = 0; d < 6; d++)
        if (getBlockW(x + kDx[d], y + kDy[d], z + kDz[d]) == id) return true;
    return false;
}

// A cell that fire turns to Air wakes its neighbours like any other removal:
// sand above falls, water runs in, torches on it drop.
void burnToAir(int x, int y, int z) {
    fastSetBlockW(x, y, z, blk::air);
    queueSixNeighbours(x, y, z);
}

void irrigate(int x, int y, int z) {
    // One cell more on the negative sides than on the positive ones.
    for (int cx = x - 5; cx <= x + 4; cx++)
        for (int cz = z - 5; cz <= z + 4; cz++)
            for (int cy = y - 1; cy <= y; cy++)
                if (isWaterId(getBlockW(cx, cy, cz))) {
                    fastSetBlockW(x, y, z, blk::irrigatedFarmland);
                    return;
                }
}

void decayLeaves(int x, int y, int z) {
    int x0 = std::max(0, x - 3), x1 = std::min(world.size - 1, x0 + 7);
    int z0 = std::max(0, z - 3), z1 = std::min(world.size - 1, z0 + 7);
    int y0 = std::max(0, y - 3), y1 = std::min(95, y0 + 7);
    for (int cx = x0; cx < x1; cx++)
        for (int cy = y0; cy < y1; cy++)
            for (int cz = z0; cz < z1; cz++)
                if (getBlockW(cx, cy, cz) == blk::wood) return;
    destroyBlockW(x, y, z, 0);
}

// The fire's jump: Air cells of the 5 x 5 x 5 box next to fuel catch fire
// with 24 chances in 100.
void spreadFire(int x, int y, int z) {
    int x0 = std::max(0, x - 2), z0 = std::max(0, z - 2);
    int x1 = std::min(world.size - 1, x0 + 5), z1 = std::min(world.size - 1, z0 + 5);
    int y0 = y < 2 ? 0 : y - 2;
    int y1 = std::min(94, y0 + 4);
    for (int cx = x0; cx < x1; cx++)
        for (int cz = z0; cz < z1; cz++)
            for (int cy = y0; cy <= y1; cy++) {
                if (getBlockW(cx, cy, cz) != blk::air) continue;
                if (std::rand() % 100 >= 76 && fireCanBurn(cx, cy, cz))
                    fastSetBlockW(cx, cy, cz, blk::fire);
            }
}

// The cell a torch hangs on.
void torchSupport(int id, int x, int y, int z, int* sx, int* sy, int* sz) {
    *sx = x;
    *sy = y;
    *sz = z;
    switch (id) {
        case 121: *sz = z - 1; break;
        case 122: *sx = x + 1; break;
        case 123: *sz = z + 1; break;
        case 124: *sx = x - 1; break;
        default: *sy = y - 1; break;
    }
}

void startFalling(int x, int y, int z) {
    addFallingBlock(x, y, z);
    fastDestroyBlockW(x, y, z, 0);
    addBlockUpdate(x, y, z - 1);
    addBlockUpdate(x, y, z + 1);
    addBlockUpdate(x + 1, y, z);
    addBlockUpdate(x - 1, y, z);
    addBlockUpdate(x, y + 1, z);
    addBlockUpdate(x, y - 1, z);
}

}  // namespace

int checkGrassSpread(int x, int y, int z) {
    if (!propAt(x, y + 1, z).transparent) return 0;
    const int sides[4][2] = {{x + 1, z}, {x - 1, z}, {x, z + 1}, {x, z - 1}};
    for (const auto& s : sides) {
        int id = getBlockW(s[0], y, s[1]);
        if (isGrass(id)) {
            fastSetBlockW(x, y, z, id);
            return 1;
        }
    }
    return 0;
}

int growWheat(int x, int y, int z, int block) {
    int ground = getBlockW(x, y - 1, z);
    bool grows = ground == blk::irrigatedFarmland ||
                 (ground == blk::farmland && std::rand() % 1000 > 500);
    if (!grows) return 0;
    fastSetBlockW(x, y, z, block + 1);
    return 1;
}

int fireCanBurn(int x, int y, int z) {
    for (int d = 0; d < 6; d++)
        if (propAt(x + kDx[d], y + kDy[d], z + kDz[d]).flammable) return 1;
    return 0;
}

int checkFire(int x, int y, int z) {
    if (hasNeighbour(x, y, z, blk::netherrack)) return 0;  // burns for ever
    if (!fireCanBurn(x, y, z)) {
        burnToAir(x, y, z);
        return 1;
    }
    for (int d = 0; d < 6; d++) {
        int fx = x + kDx[d], fy = y + kDy[d], fz = z + kDz[d];
        if (!propAt(fx, fy, fz).flammable) continue;
        burnToAir(fx, fy, fz);
        // Fires that lived on this fuel alone go out with it.
        for (int e = 0; e < 6; e++) {
            int gx = fx + kDx[e], gy = fy + kDy[e], gz = fz + kDz[e];
            if (getBlockW(gx, gy, gz) == blk::fire && !fireCanBurn(gx, gy, gz)) burnToAir(gx, gy, gz);
        }
    }
    if (getBlockW(x, y, z) == blk::fire) burnToAir(x, y, z);
    spreadFire(x, y, z);
    return 1;
}

void doRandomBlockBehaviour(int x, int y, int z, int id) {
    if (id == blk::dirt)
        checkGrassSpread(x, y, z);
    else if (id == blk::sapling)
        growTree(x, y, z, 1);
    else if (id == blk::farmland)
        irrigate(x, y, z);
    else if (isLeaves(id))
        decayLeaves(x, y, z);
    else if (id == blk::wheat1 || id == blk::wheat2)
        growWheat(x, y, z, id);
    else if (id == blk::fire)
        checkFire(x, y, z);
}

int doScheduledBlockBehaviour(BlockUpdate*, int x, int y, int z, int id) {
    if (isGrass(id)) {
        if (!propAt(x, y + 1, z).transparent) fastSetBlockW(x, y, z, blk::dirt);
    } else if (id >= blk::torch && id <= blk::torchLast) {
        int sx, sy, sz;
        torchSupport(id, x, y, z, &sx, &sy, &sz);
        if (propAt(sx, sy, sz).transparent) destroyBlockW(x, y, z, 0);
    } else if (blockProp[id].falls) {
        int below = getBlockW(x, y - 1, z);
        if (below == blk::air || isWaterId(below) || isLavaId(below)) startFalling(x, y, z);
    }
    return 1;
}
