// The nether: Netherrack plateaus on a 4 x 4 block grid, lava lakes up to
// row 12 wherever the floor lies low, now and then a cluster of glowstone
// and pockets of quartz ore.
#include <cstdlib>

#include "world/gMap.h"
#include "worldgen/gGenBlocks.h"
#include "worldgen/gMapGen.h"
#include "worldgen/gPerlin.h"

void makeNetherLand(int cx, int cz, int gx, int gz) {
    Chunk* c = world.chunks[gx][gz];
    bool cluster = std::rand() % 1000 > 900;
    int x0 = 0, z0 = 0;
    if (cluster) {
        x0 = std::rand() % 10 + 1;
        z0 = std::rand() % 10 + 1;
    }
    int g[4][4];
    for (int iz = 0; iz < 4; iz++) {
        for (int ix = 0; ix < 4; ix++) {
            float u = (static_cast<float>(16 * cx + 4 * ix) + 0.5f) / 70.0f;
            float v = (static_cast<float>(16 * cz + 4 * iz) + 0.5f) / 70.0f;
            float n = static_cast<float>(PerlinNoise2D(u, v, 2, 1, 1));
            g[ix][iz] = static_cast<int>(45.0f * n) + 7;
        }
    }
    for (int lx = 0; lx < 16; lx++) {
        for (int lz = 0; lz < 16; lz++) {
            int floor = g[lx / 4][lz / 4] + 5;
            bool glow = cluster && lx >= x0 && lx <= x0 + 3 && lz >= z0 && lz <= z0 + 3;
            for (int y = 95; y >= 0; y--) {
                uint8_t b;
                if (y > floor)
                    b = y <= 12 ? gen::lava : gen::air;
                else
                    b = gen::netherrack;
                // Rows only: a floor below -1 leaves part of the cluster
                // under the world, and that part is simply not there.
                if (glow && y >= floor + 1 && y <= floor + 3) b = gen::glowstone;
                if (y == 0) b = gen::bedrock;
                c->blocks[lx][y][lz] = b;
            }
        }
    }
    if (cluster) c->netherLightPending = 1;
    int pockets = std::rand() % 10;
    for (int i = 0; i < pockets; i++) {
        int y0 = std::rand() % 46;
        int px = std::rand() % 12;
        int pz = std::rand() % 12;
        for (int y = y0; y <= y0 + 1; y++)
            for (int x = px; x <= px + 2; x++)
                for (int z = pz; z <= pz + 2; z++)
                    if (c->blocks[x][y][z] != gen::air && std::rand() % 1000 > 450) c->blocks[x][y][z] = gen::quartzOre;
    }
}
