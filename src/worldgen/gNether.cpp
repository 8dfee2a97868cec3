// The nether: Netherrack plateaus on a 4 x 4 block grid, lava lakes up to
// row 12 wherever the floor lies low, now and then a cluster of glowstone
// and pockets of quartz ore.
#include <cstdlib>
#include <cstring>

#include "world/gMap.h"
#include "worldgen/gGenBlocks.h"
#include "worldgen/gGenRandom.h"
#include "worldgen/gMapGen.h"
#include "worldgen/gPerlin.h"
#include "worldgen/gRows.h"

void makeNetherLand(int cx, int cz, int gx, int gz) {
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
    for (int lx = 0; lx < 16; lx++) {
        // Floors lie within about -19 .. 43, glow marks the cluster's columns;
        // bytes and no branches let each row of 16 cells be filled at once.
        int8_t floors[16];
        uint8_t glow[16];
        for (int lz = 0; lz < 16; lz++) {
            floors[lz] = static_cast<int8_t>(g[lx / 4][lz / 4] + 5);
            glow[lz] = (cluster && lx >= x0 && lx <= x0 + 3 && lz >= z0 && lz <= z0 + 3) ? 0xFF : 0;
        }
        const Row16 fl = loadRow(reinterpret_cast<const uint8_t*>(floors)), fl3 = fl + 3;
        const Row16 lit = loadRow(glow), rack = splat(gen::netherrack), stoneGlow = splat(gen::glowstone);
        for (int y = 0; y < 96; y++) {
            const Row16 yy = splat(y);
            const Row16 open = splat(y <= 12 ? gen::lava : gen::air);
            const Row16 above = yy > fl;
            Row16 b = selectRow(above, open, rack);
            // Only rows that exist: a floor below -1 leaves part of the
            // cluster under the world, and that part is simply not there.
            b = selectRow(lit & above & (yy <= fl3), stoneGlow, b);
            storeRow(c->blocks[lx][y], b);
        }
        std::memset(c->blocks[lx][0], gen::bedrock, 16);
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
}
