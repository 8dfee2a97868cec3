// Terrain generation costs: one noise sample, a chunk of each dimension
// generated over a 20 x 20 square as streaming does, and the structure map.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <cstring>
#include <unistd.h>

#include "blocks/gChests.h"
#include "blocks/gInits.h"
#include "light/gLight.h"
#include "player/gPlayer.h"
#include "shell/gGlobals.h"
#include "world/gMap.h"
#include "worldgen/gMapGen.h"
#include "worldgen/gPerlin.h"

namespace {

void setUp() {
    static bool ready = false;
    if (ready) return;
    ready = true;
    // The structure map (4 MiB) is written into a game slot of a scratch
    // directory, never into the build's run directory.
    static char dir[] = "/tmp/quarrion-worldgen-bench-XXXXXX";
    if (!mkdtemp(dir) || chdir(dir) != 0) std::abort();
    std::atexit([] {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    });
    ensureSlotDirectory(0);
    initProperties();
    if (!blockProp) {
        blockProp = static_cast<BlockProp*>(std::calloc(256, sizeof(BlockProp)));
        blockProp[0].transparent = blockProp[0].passable = 1;
        blockProp[12].falls = blockProp[13].falls = 1;
        for (int id = 164; id <= 172; id++) blockProp[id].isWater = blockProp[id].transparent = 1;
    }
    initWorld();
    setFakeTicks(1);
    var.viewDistance = 20;
    createChunks(1014, 1014);
    std::srand(12345);
    initPerlin();
}

void BM_PerlinNoise2D(benchmark::State& state) {
    setUp();
    double x = 0.1, y = 0.2;
    for (auto _ : state) {
        benchmark::DoNotOptimize(PerlinNoise2D(x, y, 2, 1, 1));
        x += 0.0137;
        y += 0.0071;
    }
}
BENCHMARK(BM_PerlinNoise2D);

// The many-point form on each path (0 point by point, 1 SSE2, 2 AVX2), 64
// points a call spaced as a tile's biome columns are for their last noise
// (0.004 apart: runs of points in one lattice cell); time per point.
void BM_Noise2Batch(benchmark::State& state) {
    setUp();
    if (!setNoisePath(static_cast<int>(state.range(0)))) {
        state.SkipWithError("path not available on this processor");
        return;
    }
    double x[64], y[64], out[64];
    for (int k = 0; k < 64; k++) {
        x[k] = 0.1 + 0.004 * (k / 8);
        y[k] = 0.2 + 0.004 * (k % 8);
    }
    for (auto _ : state) {
        noise2Batch(x, y, out, 64);
        benchmark::DoNotOptimize(out);
        for (int k = 0; k < 64; k++) x[k] += 0.0137;
    }
    state.SetItemsProcessed(state.iterations() * 64);
    setNoisePath(-1);
}
BENCHMARK(BM_Noise2Batch)->DenseRange(0, noisePathCount - 1);

// Per chunk, averaged over a full 20 x 20 square generated row by row.
void fillSquare(benchmark::State& state, int dimension) {
    setUp();
    player.dimension = dimension;
    int n = 0;
    for (auto _ : state) {
        clearTerrainCache();
        for (int gx = 0; gx < 20; gx++)
            for (int gz = 0; gz < 20; gz++) fillChunk(world.originX + gx, world.originZ + gz, gx, gz);
        n += 400;
        freeChests();
    }
    state.SetItemsProcessed(n);
    state.counters["us_per_chunk"] =
        benchmark::Counter(static_cast<double>(n) * 1e-6, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    player.dimension = 0;
}

void BM_FillChunkOverworld(benchmark::State& state) {
    setUp();
    std::srand(12345);
    generateStructMap();  // so structures are built as in a real world
    fillSquare(state, 0);
}
BENCHMARK(BM_FillChunkOverworld)->Unit(benchmark::kMillisecond);

// The same square on the plain path: each window's biomes and heights
// computed afresh, every column scanned when settling. Shows what the
// shortcuts save.
void BM_FillChunkOverworldLiteral(benchmark::State& state) {
    setUp();
    terrainLiteralPath = true;
    fillSquare(state, 0);
    terrainLiteralPath = false;
}
BENCHMARK(BM_FillChunkOverworldLiteral)->Unit(benchmark::kMillisecond);

void BM_FillChunkNether(benchmark::State& state) { fillSquare(state, 1); }
BENCHMARK(BM_FillChunkNether)->Unit(benchmark::kMillisecond);

// The sky light seed fillChunk ends with (the light code's), alone, so its
// share of the chunk cost above can be told apart. Arguments: the form (0
// fast, 1 the cell-by-cell reference) and the cache state: 0 seeds the 400
// chunks in turn, each cold (20 MB of blocks and light, so mostly memory
// traffic), 1 seeds each chunk 8 times running, warm as fillChunk finds the
// blocks it has just written.
void skySeedSquare(benchmark::State& state, int dimension) {
    setUp();
    player.dimension = dimension;
    clearTerrainCache();
    for (int gx = 0; gx < 20; gx++)
        for (int gz = 0; gz < 20; gz++) fillChunk(world.originX + gx, world.originZ + gz, gx, gz);
    freeChests();
    void (*seed)(int, int) = state.range(0) ? initialSkyLighingMapGenReference : initialSkyLighingMapGen;
    const int runs = state.range(1) ? 8 : 1;
    int n = 0;
    for (auto _ : state) {
        for (int gx = 0; gx < 20; gx++)
            for (int gz = 0; gz < 20; gz++)
                for (int r = 0; r < runs; r++) seed(gx, gz);
        n += 400 * runs;
    }
    state.counters["us_per_chunk"] =
        benchmark::Counter(static_cast<double>(n) * 1e-6, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    player.dimension = 0;
}

void BM_SkySeedOverworld(benchmark::State& state) { skySeedSquare(state, 0); }
BENCHMARK(BM_SkySeedOverworld)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMillisecond);

void BM_SkySeedNether(benchmark::State& state) { skySeedSquare(state, 1); }
BENCHMARK(BM_SkySeedNether)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMillisecond);

void BM_GenerateStructMap(benchmark::State& state) {
    setUp();
    var.gameSlot = 0;
    for (auto _ : state) generateStructMap();
}
BENCHMARK(BM_GenerateStructMap)->Unit(benchmark::kMillisecond);

}  // namespace
