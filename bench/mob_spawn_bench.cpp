// A measurement more than a timing: one simulated day (24000 game ticks)
// of the mob jobs of the main loop around a player standing at the spawn
// point of a new world at view 12, for two seeds. Reports how many mobs
// spawned with the body inside a solid block or in a column outside the
// loaded square, the share of mob-frames with the body inside a solid block,
// and how many mobs stayed inside blocks for 10 s or more. The player is in
// creative mode, so that no hit or explosion changes the scene.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "blocks/gInits.h"
#include "light/gLight.h"
#include "mobs/gMobs.h"
#include "player/gPlayer.h"
#include "shell/gMain.h"
#include "world/gMap.h"
#include "worldgen/gMapGen.h"
#include "worldgen/gPerlin.h"

namespace {

constexpr int kView = 12;
constexpr uint32_t kFrameMs = 51;  // one game tick a frame
constexpr int kStuckFrames = 10000 / kFrameMs;

struct Figures {
    int spawns = 0, spawnsInside = 0, spawnsOutside = 0, stuck = 0;
    long mobFrames = 0, mobFramesInside = 0;
};

Box mobBox(const Mob& m) { return boxAt(m.motion, m.x, m.y, m.z); }

bool outsideSquare(const Mob& m) {
    const Box b = mobBox(m);
    return !getChunkW(static_cast<int>(b.minX), static_cast<int>(b.minZ)) ||
           !getChunkW(static_cast<int>(b.maxX), static_cast<int>(b.maxZ));
}

// A new world of the seed made as the menu makes one, the player standing
// on the centre column.
void newWorld(unsigned seed) {
    std::srand(seed);
    initPerlin();
    generateWorld();
    freeChunks();
    createChunks(0, 0);
    initPlayerDefaults();
    xpos = zpos = static_cast<float>(world.size / 2) + 0.5f;
    ypos = 90.0f;
    updateMapPosition();
    while (doSomeSkyLighting()) {
    }
    for (int y = 95; y >= 1; y--)
        if (getBlockW(static_cast<int>(xpos), y, static_cast<int>(zpos)) != 0) {
            ypos = static_cast<float>(y) + 1.0f + player.eyeHeight;
            break;
        }
    for (Mob& m : world.mobs) std::memset(&m, 0, sizeof m);
    var.dayTime = 0;
    var.tick = 0;
    setSkyLightLevel(15);
    resetLoopTimers();
}

Figures simulateDay() {
    Figures f;
    int insideFor[100] = {};
    bool counted[100] = {};
    uint32_t clock = 100000;
    var.frameTime = kFrameMs;
    for (int frame = 0; frame <= 24000; frame++) {
        clock += kFrameMs;
        setFakeTicks(clock);
        gameTicker();
        checkDayTime();
        doMobs();
        if (frame % 3 == 2) doHostileMobs();
        runTimedJob(&loopTimers.mobs2At, 4691, doMobs2);
        bool was[100];
        for (int i = 0; i < 100; i++) was[i] = world.mobs[i].active == 1;
        runTimedJob(&loopTimers.populationsAt, 6063, doMobPopulations);
        for (int i = 0; i < 100; i++) {
            const Mob& m = world.mobs[i];
            if (was[i] || m.active != 1) continue;
            f.spawns++;
            f.spawnsInside += boxHitsSolid(mobBox(m));
            f.spawnsOutside += outsideSquare(m);
            insideFor[i] = 0;
            counted[i] = false;
        }
        for (int i = 0; i < 100; i++) {
            const Mob& m = world.mobs[i];
            if (m.active != 1) continue;
            f.mobFrames++;
            if (boxHitsSolid(mobBox(m))) {
                f.mobFramesInside++;
                if (++insideFor[i] >= kStuckFrames && !counted[i]) {
                    counted[i] = true;
                    f.stuck++;
                }
            } else {
                insideFor[i] = 0;
            }
        }
    }
    return f;
}

struct Setup {
    std::filesystem::path dir, old;
    Setup() {
        initProperties();
        initWorld();
        setRuntimeDefaults();
        char tmpl[] = "/tmp/quarrion-spawn-bench-XXXXXX";
        dir = mkdtemp(tmpl);
        old = std::filesystem::current_path();
        std::filesystem::current_path(dir);
        var.gameSlot = 0;
        var.viewDistance = kView;
        var.gameMode = 1;
        var.difficulty = 1;
        var.gameState = 1;
        var.gameActive = 1;
        ensureSlotDirectory(0);
    }
    ~Setup() {
        std::filesystem::current_path(old);
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

void BM_MobSpawnsOverADay(benchmark::State& state) {
    static Setup setup;
    const unsigned seed = static_cast<unsigned>(state.range(0));
    Figures f;
    for (auto _ : state) {
        state.PauseTiming();
        newWorld(seed);
        state.ResumeTiming();
        f = simulateDay();
    }
    state.counters["spawns"] = f.spawns;
    state.counters["spawns_inside"] = f.spawnsInside;
    state.counters["spawns_outside_square"] = f.spawnsOutside;
    state.counters["mob_frames_inside_pct"] = f.mobFrames ? 100.0 * f.mobFramesInside / f.mobFrames : 0.0;
    state.counters["stuck_10s"] = f.stuck;
}
BENCHMARK(BM_MobSpawnsOverADay)->Arg(4242)->Arg(11)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
