// Chunk meshing, block light and the whole relighting of a player's block
// placement, over a 20 x 20 square of terrain.
//
// Terrain comes from the game's generator when it fills chunks; otherwise a
// hand-made landscape of the same make-up stands in (hills of grass, dirt
// and stone, a lake, caves, trees and flowers), and the run says which.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "blocks/gInits.h"
#include "light/gLight.h"
#include "player/gPlayer.h"
#include "render/gMeshBuild.h"
#include "shell/gGlobals.h"
#include "world/gMap.h"
#include "worldgen/gMapGen.h"
#include "worldgen/gPerlin.h"

namespace {

constexpr int kGrid = 20;
constexpr int kOriginX = 1000, kOriginZ = 1000;

bool generated = false;

void handMadeChunk(Chunk* c, int gx, int gz) {
    for (int lx = 0; lx < 16; lx++)
        for (int lz = 0; lz < 16; lz++) {
            const double x = gx * 16 + lx, z = gz * 16 + lz;
            int h = 58 + static_cast<int>(9 * std::sin(x / 23.0) * std::cos(z / 31.0) +
                                          4 * std::sin((x + 2 * z) / 11.0));
            for (int y = 0; y <= h; y++) {
                uint8_t id = 1;
                if (y == 0) id = 7;
                else if (y == h) id = h <= 49 ? 12 : 2;
                else if (y > h - 4) id = h <= 49 ? 12 : 3;
                else if (std::rand() % 60 == 0) id = 16;
                c->blocks[lx][y][lz] = id;
            }
            for (int y = h + 1; y <= 48; y++) c->blocks[lx][y][lz] = y == 48 ? 164 : 165;
            if (h > 50 && std::rand() % 23 == 0) c->blocks[lx][h + 1][lz] = 100;
            if (h > 50 && std::rand() % 31 == 0) c->blocks[lx][h + 1][lz] = 99;
        }
    // Caves: a few carved blobs.
    for (int k = 0; k < 6; k++) {
        int cx = std::rand() % 16, cy = 12 + std::rand() % 30, cz = std::rand() % 16;
        for (int lx = 0; lx < 16; lx++)
            for (int lz = 0; lz < 16; lz++)
                for (int y = cy - 4; y <= cy + 4; y++) {
                    int d = (lx - cx) * (lx - cx) + (lz - cz) * (lz - cz) + 3 * (y - cy) * (y - cy);
                    if (d < 20 && y > 0) c->blocks[lx][y][lz] = 0;
                }
    }
    // Two trees.
    for (int k = 0; k < 2; k++) {
        int tx = 3 + std::rand() % 10, tz = 3 + std::rand() % 10, y = 95;
        while (y > 0 && c->blocks[tx][y][tz] == 0) y--;
        if (c->blocks[tx][y][tz] != 2 || y > 85) continue;
        for (int lx = tx - 2; lx <= tx + 2; lx++)
            for (int lz = tz - 2; lz <= tz + 2; lz++)
                for (int ly = y + 4; ly <= y + 6; ly++) c->blocks[lx][ly][lz] = 18;
        for (int ly = y + 1; ly <= y + 5; ly++) c->blocks[tx][ly][tz] = 17;
    }
}

// top: highest non-air row; bottom: lowest see-through row minus one.
void setRows(Chunk* c) {
    c->top = 0;
    c->bottom = 95;
    for (int lx = 0; lx < 16; lx++)
        for (int y = 0; y < 96; y++)
            for (int lz = 0; lz < 16; lz++) {
                int id = c->blocks[lx][y][lz];
                if (id && y > c->top) c->top = y;
                if (blockProp[id].transparent && y - 1 < c->bottom) c->bottom = y - 1 < 0 ? 0 : y - 1;
            }
}

void buildWorld() {
    static bool built = false;
    if (built) return;
    built = true;
    initProperties();
    var.viewDistance = kGrid;
    var.skyLight = 15;
    initWorld();
    srand(75564);
    initPerlin();
    createChunks(kOriginX, kOriginZ);
    for (int gx = 0; gx < kGrid; gx++)
        for (int gz = 0; gz < kGrid; gz++) {
            fillChunk(kOriginX + gx, kOriginZ + gz, gx, gz);
            Chunk* c = world.chunks[gx][gz];
            if (c->cx >= 0 && c->blocks[0][1][0] != 0) generated = true;
        }
    std::srand(1234);
    for (int gx = 0; gx < kGrid; gx++)
        for (int gz = 0; gz < kGrid; gz++) {
            Chunk* c = world.chunks[gx][gz];
            if (!generated) {
                std::memset(c->blocks, 0, sizeof c->blocks);
                handMadeChunk(c, gx, gz);
                c->cx = kOriginX + gx;
                c->cz = kOriginZ + gz;
                setRows(c);
                initialSkyLighingMapGen(gx, gz);
            }
            c->skyPassesLeft = 14;
            c->skySpreadPending = 1;
        }
    while (doSomeSkyLighting()) {
    }
    std::fprintf(stderr, "terrain: %s\n", generated ? "generated (fillChunk)" : "hand-made stand-in");
}

// A surface cell near the middle of the square: the first air above ground.
void surfaceCell(int* x, int* y, int* z) {
    *x = (kOriginX + kGrid / 2) * 16 + 7;
    *z = (kOriginZ + kGrid / 2) * 16 + 7;
    int h = 95;
    while (h > 1 && getBlockW(*x, h - 1, *z) == 0) h--;
    *y = h;
}

void BM_UpdateChunkMeshes(benchmark::State& state) {
    buildWorld();
    int k = 0;
    for (auto _ : state) {
        updateChunkMeshes(k % kGrid, (k / kGrid) % kGrid);
        k++;
    }
    state.SetLabel("per chunk");
    // Quads and scanned rows of an average chunk, to compare terrains by.
    long quads = 0, rows = 0;
    for (int gx = 0; gx < kGrid; gx++)
        for (int gz = 0; gz < kGrid; gz++) {
            updateChunkMeshes(gx, gz);
            const Chunk* c = world.chunks[gx][gz];
            quads += (c->meshSolid.vertLen + c->meshAlpha.vertLen + c->meshWater.vertLen +
                      c->meshWaterTop.vertLen + c->meshSolidAlpha.vertLen + c->meshFire.vertLen) / 12;
            for (const Mesh& m : c->meshGreedy) quads += m.vertLen / 12;
            int hi = 0, lo = 95;
            for (int dx = -1; dx <= 1; dx++)
                for (int dz = -1; dz <= 1; dz++) {
                    int x = gx + dx, z = gz + dz;
                    if (x < 0 || z < 0 || x >= kGrid || z >= kGrid) continue;
                    hi = std::max<int>(hi, world.chunks[x][z]->top);
                    lo = std::min<int>(lo, world.chunks[x][z]->bottom);
                }
            rows += hi - lo + 1;
        }
    state.counters["quads"] = static_cast<double>(quads) / (kGrid * kGrid);
    state.counters["rows"] = static_cast<double>(rows) / (kGrid * kGrid);
}
BENCHMARK(BM_UpdateChunkMeshes)->Unit(benchmark::kMicrosecond);

void BM_RecalculateBlockLightW(benchmark::State& state) {
    buildWorld();
    int x, y, z;
    surfaceCell(&x, &y, &z);
    for (auto _ : state) recalculateBlockLightW(x, y, z);
}
BENCHMARK(BM_RecalculateBlockLightW)->Unit(benchmark::kMicrosecond);

// The work of setBlockW short of relighting: store, flag, rows.
void storeBlock(int x, int y, int z, int id) {
    int gx, gz;
    Chunk* c = getChunkW(x, z, &gx, &gz);
    c->blocks[x & 15][y][z & 15] = static_cast<uint8_t>(id);
    c->modified = 1;
    if (y > c->top) c->top = y;
    if (y - 1 < c->bottom) c->bottom = y - 1;
}

// Place a block on the ground: set, relight, the immediate re-mesh, and the
// fourteen sky passes over the nine chunks. Taking it away again is not
// timed. Argument 0: stone in the middle of a chunk; 1: stone on a chunk's
// corner (three chunks re-meshed at once); 2: a torch (block light too).
void BM_PlayerPlacement(benchmark::State& state) {
    buildWorld();
    int x, y, z;
    surfaceCell(&x, &y, &z);
    if (state.range(0) == 1) {
        x &= ~15;
        z &= ~15;
        y = 95;
        while (y > 1 && getBlockW(x, y - 1, z) == 0) y--;
    }
    const int id = state.range(0) == 2 ? 120 : 1;
    for (auto _ : state) {
        int old = getBlockW(x, y, z);
        storeBlock(x, y, z, id);
        relightAfterSetBlockW(x, y, z, old, id);
        while (doSomeSkyLighting()) {
        }
        state.PauseTiming();
        storeBlock(x, y, z, 0);
        relightAfterDestroyBlockW(x, y, z);
        while (doSomeSkyLighting()) {
        }
        state.ResumeTiming();
    }
    static const char* kWhat[3] = {"stone", "stone on a chunk corner", "torch"};
    state.SetLabel(kWhat[state.range(0)]);
}
BENCHMARK(BM_PlayerPlacement)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace
