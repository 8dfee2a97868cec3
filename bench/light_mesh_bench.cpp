// Chunk meshing, block light and the whole relighting of a player's block
// placement, over a 20 x 20 square of terrain.
//
// Each benchmark runs on terrain from the game's generator (argument 0) and
// on a rougher hand-made landscape (argument 1: hills of grass, dirt and
// stone, a lake, many caves, trees and flowers), which shows far more faces.
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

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

// Fills the square with terrain `kind` (0 generated, 1 hand-made) and lets
// the sky light settle; false when the generator makes nothing.
bool buildWorld(int kind) {
    static int current = -1;
    static bool generatorWorks = true;
    if (current == kind) return true;
    if (current == -1) {
        initProperties();
        var.viewDistance = kGrid;
        var.skyLight = 15;
        initWorld();
        setFakeTicks(1);
        createChunks(kOriginX, kOriginZ);
    }
    if (kind == 0 && !generatorWorks) return false;
    current = kind;
    srand(75564);
    initPerlin();
    std::srand(1234);
    bool any = false;
    for (int gx = 0; gx < kGrid; gx++)
        for (int gz = 0; gz < kGrid; gz++) {
            Chunk* c = world.chunks[gx][gz];
            std::memset(c->blocks, 0, sizeof c->blocks);
            c->top = 0;
            if (kind == 0) {
                fillChunk(kOriginX + gx, kOriginZ + gz, gx, gz);
            } else {
                handMadeChunk(c, gx, gz);
                c->cx = kOriginX + gx;
                c->cz = kOriginZ + gz;
                setRows(c);
                initialSkyLighingMapGen(gx, gz);
            }
            any = any || c->top > 0;
            c->skyPassesLeft = 14;
            c->skySpreadPending = 1;
        }
    while (doSomeSkyLighting()) {
    }
    if (!any) {
        generatorWorks = false;
        current = -2;
        return false;
    }
    return true;
}

bool prepare(benchmark::State& state, int kind) {
    if (buildWorld(kind)) {
        state.SetLabel(kind == 0 ? "generated terrain" : "hand-made terrain");
        return true;
    }
    state.SkipWithError("no terrain generator in this build");
    return false;
}

double threadCpuUs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e6 + t.tv_nsec / 1e3;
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
    if (!prepare(state, static_cast<int>(state.range(0)))) return;
    int k = 0;
    for (auto _ : state) {
        updateChunkMeshes(k % kGrid, (k / kGrid) % kGrid);
        k++;
    }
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
// Per chunk, over the whole square in turn.
BENCHMARK(BM_UpdateChunkMeshes)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_RecalculateBlockLightW(benchmark::State& state) {
    if (!prepare(state, static_cast<int>(state.range(0)))) return;
    int x, y, z;
    surfaceCell(&x, &y, &z);
    for (auto _ : state) recalculateBlockLightW(x, y, z);
}
BENCHMARK(BM_RecalculateBlockLightW)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Place a block on the ground: set, relight, the immediate re-mesh, and the
// fourteen sky passes over the nine chunks. Taking it away again is not
// timed. First argument: the terrain; second: 0 stone in the middle of a
// chunk, 1 stone on a chunk's corner (three chunks re-meshed at once), 2 a
// torch (block light too).
void BM_PlayerPlacement(benchmark::State& state) {
    if (!prepare(state, static_cast<int>(state.range(0)))) return;
    int x, y, z;
    surfaceCell(&x, &y, &z);
    if (state.range(1) == 1) {
        x &= ~15;
        z &= ~15;
        y = 95;
        while (y > 1 && getBlockW(x, y - 1, z) == 0) y--;
    }
    const int id = state.range(1) == 2 ? 120 : 1;
    for (auto _ : state) {
        setBlockW(x, y, z, id);
        while (doSomeSkyLighting()) {
        }
        state.PauseTiming();
        fastDestroyBlockW(x, y, z, 0);
        while (doSomeSkyLighting()) {
        }
        state.ResumeTiming();
    }
    static const char* kWhat[3] = {"stone", "stone on a chunk corner", "torch"};
    state.SetLabel(std::string(kWhat[state.range(1)]) + (state.range(0) ? ", hand-made" : ", generated"));
}
BENCHMARK(BM_PlayerPlacement)
    ->ArgsProduct({{0, 1}, {0, 1, 2}})
    ->Unit(benchmark::kMicrosecond);

// Stone placed on 300 random surface cells of the generated square, each
// placement (set, relight, immediate re-mesh, the sky passes to the end)
// timed alone; the counters give its median, 99th percentile and worst
// over the three rounds of 300 in microseconds, on the wall clock and in
// CPU time. Each is taken away again untimed.
void BM_PlacementOn300SurfaceCells(benchmark::State& state) {
    if (!prepare(state, 0)) return;
    std::vector<double> us, cpuUs;
    for (auto _ : state) {
        std::srand(4711);
        for (int k = 0; k < 300; k++) {
            const int x = (kOriginX + 1) * 16 + std::rand() % ((kGrid - 2) * 16);
            const int z = (kOriginZ + 1) * 16 + std::rand() % ((kGrid - 2) * 16);
            int y = 95;
            while (y > 1 && getBlockW(x, y - 1, z) == 0) y--;
            const double c0 = threadCpuUs();
            const auto t0 = std::chrono::steady_clock::now();
            setBlockW(x, y, z, 1);
            while (doSomeSkyLighting()) {
            }
            const auto t1 = std::chrono::steady_clock::now();
            cpuUs.push_back(threadCpuUs() - c0);
            us.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
            fastDestroyBlockW(x, y, z, 0);
            while (doSomeSkyLighting()) {
            }
        }
    }
    // The 99th percentile too: on a loaded machine the very worst is often
    // one placement the scheduler cut into (and whose caches another
    // program emptied meanwhile), which says little about the placement.
    const auto p99 = [](const std::vector<double>& v) { return v[v.size() * 99 / 100]; };
    std::sort(us.begin(), us.end());
    state.counters["median_us"] = us[us.size() / 2];
    state.counters["p99_us"] = p99(us);
    state.counters["worst_us"] = us.back();
    // The same in this thread's CPU time, which a busy machine's other
    // work does not stretch as it does the wall clock's worst case.
    std::sort(cpuUs.begin(), cpuUs.end());
    state.counters["median_cpu_us"] = cpuUs[cpuUs.size() / 2];
    state.counters["p99_cpu_us"] = p99(cpuUs);
    state.counters["worst_cpu_us"] = cpuUs.back();
}
BENCHMARK(BM_PlacementOn300SurfaceCells)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
