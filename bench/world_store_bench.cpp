// The world store's heavy moments: filling the whole square when a world
// starts (generated, or read back from region files), one shift of the
// square by a row while walking, and saving every modified chunk.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "blocks/gInits.h"
#include "player/gPlayer.h"
#include "shell/gGlobals.h"
#include "shell/gWorkers.h"
#include "world/gMap.h"
#include "worldgen/gMapGen.h"
#include "worldgen/gPerlin.h"

namespace {

int kView = 20;  // the view distance of the square; some benchmarks widen it

// Arguments of the square benchmarks: threads (0: one per core this process
// may run on, so `taskset -c 0,1` gives 2) and the view distance.
void useThreads(benchmark::State& state, int threads) {
    stopWorkers();
    const int got = startWorkers(threads);
    state.counters["threads"] = got;
}
constexpr unsigned kSeed = 1234567;

// Catalogue, world record and noise once; a scratch run directory with an
// empty slot so that region files are our own.
struct Setup {
    std::filesystem::path dir;
    Setup() {
        initProperties();
        initWorld();
        initPlayerDefaults();
        char tmpl[] = "/tmp/quarrion-bench-XXXXXX";
        dir = mkdtemp(tmpl);
        std::filesystem::current_path(dir);
        var.gameSlot = 0;
        var.viewDistance = kView;
        ensureSlotDirectory(0);
        std::srand(kSeed);
        initPerlin();
        generateWorld();
    }
    ~Setup() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

Setup& setup() {
    static Setup s;
    return s;
}

void clearRegionFiles() {
    std::filesystem::remove_all("game0");
    ensureSlotDirectory(0);
}

void standAt(int cx, int cz) {
    xpos = cx * 16 + 8.5f;
    zpos = cz * 16 + 8.5f;
    ypos = 80.0f;
}

// What starting a world does with the square: the grid's records made
// empty, the streaming fill (load or generate, light seeds), then every
// chunk meshed.
void startSquare(int cx, int cz) {
    recycleChunks(0, 0);
    standAt(cx, cz);
    updateMapPosition();
    for (int gx = 0; gx < kView; gx++)
        for (int gz = 0; gz < kView; gz++) world.chunks[gx][gz]->remesh = 1;
    updateAllMapVis();
}

// Quads in the square's meshes: shows that the fill really built them.
double squareQuads() {
    double floats = 0;
    for (int gx = 0; gx < kView; gx++) {
        for (int gz = 0; gz < kView; gz++) {
            const Chunk* c = world.chunks[gx][gz];
            floats += c->meshSolid.vertLen + c->meshAlpha.vertLen + c->meshWater.vertLen +
                      c->meshWaterTop.vertLen + c->meshSolidAlpha.vertLen + c->meshFire.vertLen;
            for (const Mesh& m : c->meshGreedy) floats += m.vertLen;
        }
    }
    return floats / 12;  // 4 vertices of 3 floats
}

void saveWholeSquare() {
    for (int gx = 0; gx < kView; gx++)
        for (int gz = 0; gz < kView; gz++) saveChunk(gx, gz, 1);
}

// The grid set-up alone, for a square that has been filled and meshed:
// 0 frees every record with its 19 meshes and allocates them again (what a
// new world did before), 1 keeps them (what it does now).
void BM_GridSetUp(benchmark::State& state) {
    setup();
    clearRegionFiles();
    startSquare(1024, 1024);
    for (auto _ : state) {
        if (state.range(0) == 0) {
            freeChunks();
            createChunks(0, 0);
        } else {
            recycleChunks(0, 0);
        }
        state.PauseTiming();
        startSquare(1024, 1024);
        state.ResumeTiming();
    }
    freeChunks();
}
BENCHMARK(BM_GridSetUp)->Arg(0)->Arg(1)->Iterations(20)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_GenerateSquare(benchmark::State& state) {
    setup();
    useThreads(state, static_cast<int>(state.range(0)));
    kView = var.viewDistance = static_cast<int>(state.range(1));
    clearRegionFiles();
    for (auto _ : state) startSquare(1024, 1024);
    state.counters["quads"] = squareQuads();
    freeChunks();
    kView = var.viewDistance = 20;
    stopWorkers();
}
BENCHMARK(BM_GenerateSquare)
    ->ArgsProduct({{1, 2, 0}, {20, 36}})
    ->ArgNames({"threads", "view"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Second argument: the literal streaming steps (the reference) or not.
void BM_LoadSquareFromRegionFiles(benchmark::State& state) {
    setup();
    useThreads(state, static_cast<int>(state.range(0)));
    streamLiteralPath = state.range(1) != 0;
    clearRegionFiles();
    startSquare(1024, 1024);
    saveWholeSquare();
    for (auto _ : state) startSquare(1024, 1024);
    state.counters["quads"] = squareQuads();
    freeChunks();
    stopWorkers();
    streamLiteralPath = false;
}
BENCHMARK(BM_LoadSquareFromRegionFiles)
    ->ArgsProduct({{1, 2, 0}, {1, 0}})
    ->ArgNames({"threads", "literal"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Walking east: each step into the next chunk column shifts the square by
// one row of kView new chunks, generated and lit; meshing waits for the
// one-per-frame rebuilds. The counter gives the longest step.
void BM_ShiftByOneRow(benchmark::State& state) {
    setup();
    useThreads(state, static_cast<int>(state.range(0)));
    clearRegionFiles();
    int cx = 400;
    startSquare(cx, 1024);
    double longest = 0;
    for (auto _ : state) {
        if (cx > 1900) {
            state.PauseTiming();
            cx = 400;
            startSquare(cx, 1024);
            state.ResumeTiming();
        }
        standAt(++cx, 1024);
        const auto t0 = std::chrono::steady_clock::now();
        updateMapPosition();
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        if (ms > longest) longest = ms;
    }
    state.counters["longest_ms"] = longest;
    freeChunks();
    stopWorkers();
}
BENCHMARK(BM_ShiftByOneRow)->Arg(1)->Arg(2)->Arg(4)->Arg(0)->ArgName("threads")->Unit(benchmark::kMillisecond)->UseRealTime();

// Every chunk of the square modified and written back, as leaving play
// does; the chunks are already in their files (overwritten in place).
void BM_Save400ModifiedChunks(benchmark::State& state) {
    setup();
    clearRegionFiles();
    startSquare(1024, 1024);
    saveWholeSquare();
    for (auto _ : state) saveWholeSquare();
    freeChunks();
}
BENCHMARK(BM_Save400ModifiedChunks)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same 400 chunks written for the first time into new region files.
void BM_Save400NewChunks(benchmark::State& state) {
    setup();
    clearRegionFiles();
    startSquare(1024, 1024);
    for (auto _ : state) {
        state.PauseTiming();
        clearRegionFiles();
        state.ResumeTiming();
        saveWholeSquare();
    }
    freeChunks();
}
BENCHMARK(BM_Save400NewChunks)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
