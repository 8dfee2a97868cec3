// The autosave at view 20 with every chunk of the square changed (400):
//  - BM_AutosaveWhileWalking: a sprinting player crosses chunk borders
//    while the autosave runs from the first frame; the CPU time of the
//    longest and the median world update (which does the autosave's share).
//    The target is a longest frame under 8 ms.
//  - BM_AutosaveFrames: the same square standing still, frames paced at
//    16 ms; the main-thread CPU time of each frame's autosave share (max,
//    median; the target is 1 ms at most), and the play time until the
//    autosave is safe on disk (its journal committed; the target is under
//    1 s) and until it is written through into the region files.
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
#include "world/gAutosave.h"
#include "world/gMap.h"
#include "worldgen/gMapGen.h"
#include "worldgen/gPerlin.h"

namespace {

constexpr int kView = 20;
constexpr unsigned kSeed = 1234567;
constexpr int kStartChunk = 1024;

double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}
double wallMs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

struct Setup {
    std::filesystem::path dir;
    Setup() {
        initProperties();
        initWorld();
        initPlayerDefaults();
        setRuntimeDefaults();
        char tmpl[] = "/tmp/quarrion-autosave-bench-XXXXXX";
        dir = mkdtemp(tmpl);
        std::filesystem::current_path(dir);
        var.gameSlot = 0;
        var.viewDistance = kView;
        var.gameMode = 2;
        var.randomTicks = 1;
        var.keyForward = 'w';
        ensureSlotDirectory(0);
        std::srand(kSeed);
        initPerlin();
        generateWorld();
        std::vector<uint8_t> data(18284, 0);
        data[3] = 1;
        FILE* f = std::fopen("game0/gamedata", "wb");
        std::fwrite(data.data(), 1, data.size(), f);
        std::fclose(f);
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

// A started game at view 20 with every chunk of the square changed.
void startGame() {
    resetAutosave();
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
    const float ground = findGroundHeight(boxAt(player.motion, xpos, 94.0f, zpos));
    ypos = ground + player.eyeHeight + 1.0f;
    player.motion.falling = 1;
    player.motion.fallStartY = ypos;
    xrot = 0.0f;
    yrot = 90.0f;
    var.gameState = 1;
    var.gameActive = 1;
    std::memset(var.keyDown, 0, sizeof var.keyDown);
    resetLoopTimers();
    for (int gx = 0; gx < kView; gx++)
        for (int gz = 0; gz < kView; gz++) world.chunks[gx][gz]->modified = 1;
}

// A level way ahead of the walker, as in the walking benchmark.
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

void report(benchmark::State& state, std::vector<double> ms, const char* name) {
    std::sort(ms.begin(), ms.end());
    state.counters[std::string(name) + "_longest_ms"] = ms.back();
    state.counters[std::string(name) + "_median_ms"] = ms[ms.size() / 2];
}

void BM_AutosaveWhileWalking(benchmark::State& state) {
    setup();
    for (auto _ : state) {
        state.PauseTiming();
        startGame();
        const float startX = xpos;
        startAutosave();
        std::vector<double> ms;
        var.frameTime = 16;
        var.keyDown['w'] = 1;
        player.motion.sprinting = 1;
        uint32_t clock = 100000;
        int autosaveFrames = 0;
        state.ResumeTiming();
        for (int i = 0; i < 1200; i++) {
            clock += 16;
            setFakeTicks(clock);
            carveWayAhead();
            if (autosavePhase() != kAutosaveIdle) autosaveFrames++;
            const double w0 = wallMs();
            const double t0 = threadCpuMs();
            updateWorld();
            ms.push_back(threadCpuMs() - t0);
            // Frames of 16 ms, so the worker's flushes end within the walk.
            const double left = 16.0 - (wallMs() - w0);
            if (left > 0) usleep(static_cast<useconds_t>(left * 1000));
        }
        state.PauseTiming();
        var.keyDown['w'] = 0;
        report(state, ms, "update");
        state.counters["autosave_frames"] = autosaveFrames;
        state.counters["borders"] = static_cast<int>(xpos) / 16 - static_cast<int>(startX) / 16;
        finishAutosave();
        clearFakeTicks();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AutosaveWhileWalking)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_AutosaveFrames(benchmark::State& state) {
    setup();
    for (auto _ : state) {
        state.PauseTiming();
        startGame();
        var.frameTime = 16;
        startAutosave();
        std::vector<double> ms;
        int frames = 0;
        state.ResumeTiming();
        double phaseMax[8] = {};
        int phaseFrames[8] = {};
        while (autosavePhase() != kAutosaveIdle && frames < 100000) {
            const int phase = autosavePhase();
            const double w0 = wallMs();
            const double t0 = threadCpuMs();
            doAutosave();
            ms.push_back(threadCpuMs() - t0);
            phaseMax[phase] = std::max(phaseMax[phase], ms.back());
            phaseFrames[phase]++;
            frames++;
            // The rest of a 16 ms frame, so the worker's flushes take as
            // many frames as they would in play.
            const double left = 16.0 - (wallMs() - w0);
            if (left > 0) usleep(static_cast<useconds_t>(left * 1000));
        }
        state.PauseTiming();
        report(state, ms, "autosave");
        static const char* const kNames[8] = {"", "gather", "journal", "sync1", "commit", "apply", "sync2", ""};
        for (int p = 1; p <= 6; p++) {
            state.counters[std::string("max_") + kNames[p] + "_ms"] = phaseMax[p];
            state.counters[std::string("frames_") + kNames[p]] = phaseFrames[p];
        }
        state.counters["frames"] = frames;
        // Safe from a kill or a power cut once the journal is committed
        // (the write-through after it only repeats the journal's content).
        state.counters["play_ms_to_commit"] = 16.0 * (phaseFrames[1] + phaseFrames[2] + phaseFrames[3] + phaseFrames[4]);
        state.counters["play_ms_to_end"] = frames * 16.0;
        int saved = 0;
        for (int gx = 0; gx < kView; gx++)
            for (int gz = 0; gz < kView; gz++) saved += world.chunks[gx][gz]->modified == 0;
        state.counters["chunks_saved"] = saved;
        state.ResumeTiming();
    }
}
// Twice: the first autosave of a game also allocates its copy buffers.
BENCHMARK(BM_AutosaveFrames)->Iterations(1)->Repetitions(2)->Unit(benchmark::kMillisecond);

}  // namespace
