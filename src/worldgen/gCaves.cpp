// Caves: tunnels along the zero line of a large-scale noise, cut as short
// vertical slots on a 2 x 2 block lattice at a depth from a smoother noise.
// Every decision depends on world coordinates only, so tunnels run on across
// chunk borders.
#include "blocks/gInits.h"
#include "world/gMap.h"
#include "worldgen/gGenBlocks.h"
#include "worldgen/gMapGen.h"
#include "worldgen/gPerlin.h"

void makeCaves(int cx, int cz, int gx, int gz) {
    Chunk* c = world.chunks[gx][gz];
    // The lattice coordinates are summed step by step in single precision,
    // as the terrain always was; recomputing them from lx would round
    // differently. The 64 values are taken in one batch: PerlinNoise2D of
    // one octave is 0.0 + noise2 / 1.0 (kept so for the sign of a zero).
    double us[64], vs[64], ns[64];
    float u0 = (static_cast<float>(16 * cx + 1600) + 0.1f) / zoom;
    float v = (static_cast<float>(16 * cz + 1600) + 0.1f) / zoom;
    for (int k = 0, lz = 0; lz < 16; lz += 2) {
        float u = u0;
        for (int lx = 0; lx < 16; lx += 2, k++) {
            us[k] = u;
            vs[k] = v;
            u += 2.0f * stepSize1;
        }
        v += 2.0f * stepSize1;
    }
    if (terrainLiteralPath) {
        for (int k = 0; k < 64; k++) ns[k] = PerlinNoise2D(us[k], vs[k], 2, 1, 1);
    } else {
        noise2Batch(us, vs, ns, 64);
        for (int k = 0; k < 64; k++) ns[k] = 0.0 + ns[k] / 1.0;
    }
    for (int lz = 0; lz < 16; lz += 2) {
        for (int lx = 0; lx < 16; lx += 2) {
            float n = static_cast<float>(ns[(lz / 2) * 8 + lx / 2]);
            if (!(n > -0.03f && n < 0.03f)) continue;
            float t = (n + 0.03f) * 40.0f;
            int h = static_cast<int>(t) + 2;
            if (h < 3) h = 3;
            if (!(t > 0.4f)) continue;
            float m = static_cast<float>(PerlinNoise2D((static_cast<float>(16 * cx + lx) + 0.1f) / 160.0f,
                                                       (static_cast<float>(16 * cz + lz) + 0.1f) / 160.0f, 2, 1, 2));
            int y0 = static_cast<int>((m + 0.9f) * 42.0f);
            if (y0 < 1) y0 = 1;
            for (int y = y0; y <= y0 + h - 1 && y <= 95; y++) {
                for (int dx = 0; dx < 2; dx++) {
                    for (int dz = 0; dz < 2; dz++) {
                        uint8_t& cell = c->blocks[lx + dx][y][lz + dz];
                        if (!blockProp[cell].isWater) cell = gen::air;
                    }
                }
                if (y < 13) c->lavaLightPending = 1;
            }
        }
    }
}
