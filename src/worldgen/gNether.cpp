// The nether: Netherrack plateaus on a 4 x 4 block grid, lava lakes up to
// row 12 wherever the floor lies low, now and then a cluster of glowstone
// and pockets of quartz ore.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "blocks/gInits.h"
#include "world/gMap.h"
#include "worldgen/gGenBlocks.h"
#include "worldgen/gGenRandom.h"
#include "worldgen/gMapGen.h"
#include "worldgen/gPerlin.h"
#include "worldgen/gRows.h"

int makeNetherLand(int cx, int cz, int gx, int gz) {
    Chunk* c = world.chunks[gx][gz];
    bool cluster = genRand() % 1000 > 900;
    int x0 = 0, z0 = 0;
    if (cluster) {
        x0 = genRand() % 10 + 1;
        z0 = genRand() % 10 + 1;
    }
    // The 16 plateau heights' noise in one batch (PerlinNoise2D of one
    // octave is 0.0 + noise2 / 1.0).
    double us[16], vs[16], ns[16];
    for (int iz = 0; iz < 4; iz++) {
        for (int ix = 0; ix < 4; ix++) {
            us[iz * 4 + ix] = (static_cast<float>(16 * cx + 4 * ix) + 0.5f) / 70.0f;
            vs[iz * 4 + ix] = (static_cast<float>(16 * cz + 4 * iz) + 0.5f) / 70.0f;
        }
    }
    if (terrainLiteralPath) {
        for (int k = 0; k < 16; k++) ns[k] = PerlinNoise2D(us[k], vs[k], 2, 1, 1);
    } else {
        noise2Batch(us, vs, ns, 16);
        for (int k = 0; k < 16; k++) ns[k] = 0.0 + ns[k] / 1.0;
    }
    int g[4][4];
    for (int iz = 0; iz < 4; iz++)
        for (int ix = 0; ix < 4; ix++) g[ix][iz] = static_cast<int>(45.0f * static_cast<float>(ns[iz * 4 + ix])) + 7;
    // Rows up to a slice's lowest floor are all netherrack and rows above
    // its highest floor or glowstone all lava or air: plain fills. Only the
    // rows between are chosen lane by lane.
    int lowestTop = 127, highestTop = -128;
    for (int lx = 0; lx < 16; lx++) {
        // Floors lie within about -19 .. 43, glow marks the cluster's columns;
        // bytes and no branches let each row of 16 cells be filled at once.
        int8_t floors[16];
        uint8_t glow[16];
        int lo = 127, hi = -128;
        for (int lz = 0; lz < 16; lz++) {
            floors[lz] = static_cast<int8_t>(g[lx / 4][lz / 4] + 5);
            glow[lz] = (cluster && lx >= x0 && lx <= x0 + 3 && lz >= z0 && lz <= z0 + 3) ? 0xFF : 0;
            // The last row of the column that is not lava or air.
            const int top = floors[lz] + (glow[lz] ? 3 : 0);
            lo = std::min<int>(lo, floors[lz]);
            hi = std::max(hi, top);
            lowestTop = std::min(lowestTop, top);
        }
        highestTop = std::max(highestTop, hi);
        uint8_t* slice = c->blocks[lx][0];
        const int rackRows = std::clamp(lo + 1, 0, 96), openFrom = std::clamp(hi + 1, rackRows, 96);
        std::memset(slice, gen::netherrack, static_cast<size_t>(rackRows) * 16);
        const Row16 fl = loadRow(reinterpret_cast<const uint8_t*>(floors)), fl3 = fl + 3;
        const Row16 lit = loadRow(glow), rack = splat(gen::netherrack), stoneGlow = splat(gen::glowstone);
        for (int y = rackRows; y < openFrom; y++) {
            const Row16 yy = splat(y);
            const Row16 open = splat(y <= 12 ? gen::lava : gen::air);
            const Row16 above = yy > fl;
            Row16 b = selectRow(above, open, rack);
            // Only rows that exist: a floor below -1 leaves part of the
            // cluster under the world, and that part is simply not there.
            b = selectRow(lit & above & (yy <= fl3), stoneGlow, b);
            storeRow(slice + y * 16, b);
        }
        const int lavaTo = std::max(openFrom, 13);
        std::memset(slice + openFrom * 16, gen::lava, static_cast<size_t>(lavaTo - openFrom) * 16);
        std::memset(slice + lavaTo * 16, gen::air, static_cast<size_t>(96 - lavaTo) * 16);
        std::memset(slice, gen::bedrock, 16);
    }
    if (cluster) c->netherLightPending = 1;
    withGenDraws([c](auto draw) {
        int pockets = draw() % 10;
        for (int i = 0; i < pockets; i++) {
            int y0 = draw() % 46;
            int px = draw() % 12;
            int pz = draw() % 12;
            for (int y = y0; y <= y0 + 1; y++)
                for (int x = px; x <= px + 2; x++)
                    for (int z = pz; z <= pz + 2; z++)
                        if (c->blocks[x][y][z] != gen::air && draw() % 1000 > 450) c->blocks[x][y][z] = gen::quartzOre;
        }
    });
    if (terrainLiteralPath) return 0;
    // The height range follows from the fill. Rows 1 to 12 are never air,
    // and the ore only replaces what is not air: the top is the highest
    // floor or glowstone, or row 12. With air the only see-through block
    // here, the bottom lies under the first row with air in it.
    const auto see = [](int id) { return blockProp[id].transparent != 0; };
    if (!see(gen::air) || see(gen::lava) || see(gen::netherrack) || see(gen::glowstone) || see(gen::quartzOre))
        return 0;
    c->top = std::clamp(highestTop, 12, 95);
    const int firstAir = std::max(13, lowestTop + 1);
    c->bottom = firstAir <= 95 ? firstAir - 1 : 0;
    return 1;
}
