// A player crossing chunk borders at view 20: every frame runs the whole
// world update of the main loop (movement, streaming shifts, re-meshing,
// light, the jobs), everything a frame does outside GL. Reports the CPU
// time of the longest and the median frame (and the wall-clock time of the
// longest, which also counts the time the system gave the core to others);
// the target is a longest frame under 2 ms at view 20. The second argument
// set takes the literal streaming steps (the reference) for a comparison,
// or (2) only the saves of leaving chunks one by one, as before they went
// out together.
#include <benchmark/benchmark.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#include "blocks/gInits.h"
#include "light/gLight.h"
#include "player/gPlayer.h"
#include "shell/gMain.h"
#include "ui/gUI.h"
#include "world/gAutosave.h"
#include "world/gMap.h"
#include "worldgen/gMapGen.h"
#include "worldgen/gPerlin.h"

namespace {

constexpr int kView = 20;
constexpr unsigned kSeed = 1234567;
constexpr int kStartChunk = 1024;
constexpr uint32_t kWalkStartMs = 1000000;

double wallMs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

struct Setup {
    std::filesystem::path dir;
    Setup() {
        initProperties();
        initWorld();
        initPlayerDefaults();
        setRuntimeDefaults();
        char tmpl[] = "/tmp/quarrion-walk-bench-XXXXXX";
        dir = mkdtemp(tmpl);
        std::filesystem::current_path(dir);
        var.gameSlot = 0;
        var.viewDistance = kView;
        var.gameMode = 2;
        var.randomTicks = 1;
        var.keyForward = 'w';
        var.keyBack = 's';
        var.keyLeft = 'a';
        var.keyRight = 'd';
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

// A started game: the square filled and meshed around the player, who
// stands on the ground (or hovers, for flight) facing +x.
// `standMs` is how long the player stood before: chunks generated longer
// than two minutes ago are saved when they leave the square. Every run
// starts from a slot without region files, so that each generates the same
// chunks.
void startGame(bool flying, uint32_t standMs) {
    std::error_code ec;
    std::filesystem::remove_all("game0", ec);
    ensureSlotDirectory(0);
    setFakeTicks(kWalkStartMs - standMs);
    resetAutosave();  // none starts within a walk: its play time counts from 0
    freeChunks();
    createChunks(0, 0);
    xpos = kStartChunk * 16 + 8.5f;
    zpos = kStartChunk * 16 + 8.5f;
    ypos = 90.0f;
    updateMapPosition();
    for (int gx = 0; gx < kView; gx++)
        for (int gz = 0; gz < kView; gz++) world.chunks[gx][gz]->remesh = 1;
    updateAllMapVis();
    while (doSomeSkyLighting()) {
    }
    initPlayerDefaults();
    player.flying = flying ? 1 : 0;
    // Standing on the ground of the start column.
    const float ground = findGroundHeight(boxAt(player.motion, xpos, 94.0f, zpos));
    if (!flying) ypos = ground + player.eyeHeight + 1.0f;
    player.motion.falling = 1;
    player.motion.fallStartY = ypos;
    xrot = 0.0f;
    yrot = 90.0f;
    var.gameState = 1;
    var.gameActive = 1;
    std::memset(var.keyDown, 0, sizeof var.keyDown);
    resetLoopTimers();
}

// Keeps a level way open ahead of a walker: air from the feet up, stone
// under them, written straight into the chunks outside the timed frame.
void carveWayAhead() {
    const int feet = static_cast<int>(ypos - player.eyeHeight);
    const int x0 = static_cast<int>(xpos), z0 = static_cast<int>(zpos);
    for (int x = x0; x <= x0 + 3; x++)
        for (int z = z0 - 1; z <= z0 + 1; z++) {
            Chunk* c = getChunkW(x, z);
            if (!c || feet < 1 || feet > 92) continue;
            for (int y = feet; y <= feet + 2; y++) c->blocks[x & 15][y][z & 15] = 0;
            c->blocks[x & 15][feet - 1][z & 15] = 1;
        }
}

// Runs `frames` frames of 16 ms with forward (and, walking, jump and the
// sprint) held; returns the CPU milliseconds of each (and the wall-clock
// milliseconds in `wall`).
// With `changed`, every chunk of the square counts as changed before each
// frame (outside the timed part), so that every row leaving is saved.
std::vector<double> crossBorders(bool flying, bool changed, int frames, std::vector<double>& wall) {
    std::vector<double> ms;
    ms.reserve(frames);
    wall.reserve(frames);
    var.frameTime = 16;
    var.keyDown['w'] = 1;
    if (!flying) player.motion.sprinting = 1;
    uint32_t clock = kWalkStartMs;
    for (int i = 0; i < frames; i++) {
        clock += 16;
        setFakeTicks(clock);
        if (!flying) carveWayAhead();
        if (changed)
            for (int gx = 0; gx < kView; gx++)
                for (int gz = 0; gz < kView; gz++) world.chunks[gx][gz]->modified = 1;
        const double w0 = wallMs(), t0 = threadCpuMs();
        updateWorld();
        ms.push_back(threadCpuMs() - t0);
        wall.push_back(wallMs() - w0);
    }
    var.keyDown['w'] = 0;
    return ms;
}

void report(benchmark::State& state, std::vector<double> ms, const std::vector<double>& wall, float startX) {
    std::sort(ms.begin(), ms.end());
    state.counters["longest_wall_ms"] = *std::max_element(wall.begin(), wall.end());
    state.counters["longest_ms"] = ms.back();
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["p99_ms"] = ms[ms.size() * 99 / 100];
    state.counters["frames"] = static_cast<double>(ms.size());
    state.counters["borders"] = static_cast<int>(xpos) / 16 - static_cast<int>(startX) / 16;
}

void BM_WalkAcrossChunkBorders(benchmark::State& state) {
    setup();
    const bool flying = state.range(0) == 1;
    const bool changed = state.range(0) == 3;
    const uint32_t standMs = state.range(0) == 2 ? 180000 : 0;
    streamLiteralPath = state.range(1) == 1;
    streamSavesInTurn = state.range(1) == 2;
    const int frames = flying ? 300 : 1200;
    for (auto _ : state) {
        state.PauseTiming();
        startGame(flying, standMs);
        const float startX = xpos;
        state.ResumeTiming();
        std::vector<double> wall;
        std::vector<double> ms = crossBorders(flying, changed, frames, wall);
        state.PauseTiming();
        report(state, ms, wall, startX);
        state.ResumeTiming();
    }
    streamLiteralPath = false;
    streamSavesInTurn = false;
}
// 0: walking (sprinting at 5.6 blocks/s along a level way, a border every
// 2.9 s); 1: flying at 30 blocks/s, a border every half second; 2: walking
// after standing three minutes, so each row that leaves is saved; 3:
// walking with every chunk changed, so each row that leaves is saved as
// changed. Each with the literal streaming steps (1), the fast ones (0),
// and the fast ones but for the saves, made one by one (2).
BENCHMARK(BM_WalkAcrossChunkBorders)
    ->ArgsProduct({{0, 1, 2, 3}, {1, 2, 0}})
    ->ArgNames({"walk", "literal"})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
