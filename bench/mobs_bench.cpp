// One frame's mob work with 100 active mobs on a flat meadow around the
// player: the per-frame update (doMobs), the hostile step (doHostileMobs,
// which the loop runs every third frame) and the mesh rebuild
// (buildMobMesh). Half the mobs are hostile, all within chasing range; the
// mobs stand in front of the player, so every one is drawn (the worst case).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>

#include "blocks/gInits.h"
#include "light/gLight.h"
#include "mobs/gMobs.h"
#include "player/gPlayer.h"
#include "shell/gGlobals.h"
#include "shell/gMain.h"
#include "world/gMap.h"

namespace {

constexpr int kGrid = 8;
constexpr int kOrigin = 1000;
constexpr float kX = kOrigin * 16 + 64.5f, kZ = kOrigin * 16 + 64.5f;
constexpr int kGround = 50;

struct Place {
    float x, z, yaw;
};
Place places[100];

void setUpWorld() {
    static bool done = false;
    if (done) return;
    done = true;
    initProperties();
    initWorld();
    var.viewDistance = kGrid;
    var.skyLight = 4;  // night: the hostile mobs do not burn away
    var.dayTime = 18000;
    var.gameMode = 2;
    var.difficulty = 1;
    var.frameTime = 16;
    var.fieldOfView = 45.0f;
    createChunks(kOrigin, kOrigin);
    for (int gx = 0; gx < kGrid; gx++)
        for (int gz = 0; gz < kGrid; gz++) {
            Chunk* c = world.chunks[gx][gz];
            c->cx = kOrigin + gx;
            c->cz = kOrigin + gz;
            c->top = 95;
            c->bottom = 0;
            for (int lx = 0; lx < 16; lx++)
                for (int lz = 0; lz < 16; lz++)
                    for (int y = 0; y < 96; y++) {
                        c->blocks[lx][y][lz] = y < kGround ? 2 : 0;
                        c->light[lx][y][lz] = y >= kGround ? 15 : 0;
                    }
        }
    initPlayerDefaults();
    xpos = kX;
    ypos = kGround + 1.5f;
    zpos = kZ;
    xrot = 10.0f;
    yrot = 0.0f;
    std::srand(5);
    // Rows 5 to 24 blocks ahead, passive and hostile types in turn; no
    // exploder comes within its fuse range.
    const int types[6] = {0, 1, 3, 5, 4, 2};
    for (int i = 0; i < 100; i++) {
        Mob& m = world.mobs[i];
        std::memset(&m, 0, sizeof m);
        const int type = types[i % 6];
        places[i] = {kX - 9.5f + (i % 10) * 2.0f, kZ - 5.0f - (i / 10) * 2.0f, static_cast<float>(std::rand() % 359)};
        m.type = static_cast<uint8_t>(type);
        loadMobMesh(i, type);
        loadMobAnimation(i, mobProp[type].moveAnimation);
        m.state = 2;
        m.stateEndTick = 1u << 30;
        m.active = 1;
        m.health = m.maxHealth = 1000;  // burning never kills one during the run
        m.onFire = i % 7 == 0;
        m.onFireSince = 0;
        m.motion.kind = 2;
        m.motion.walkSpeed = mobProp[type].slowSpeed;
        m.motion.sprintSpeed = mobProp[type].fastSpeed;
    }
}

// Puts every mob back where it started, so that each frame does the same work.
void resetMobs() {
    for (int i = 0; i < 100; i++) {
        Mob& m = world.mobs[i];
        m.x = places[i].x;
        m.y = kGround;
        m.z = places[i].z;
        m.yaw = places[i].yaw;
        m.active = 1;
        m.primed = 0;
        m.motion.falling = m.motion.jumping = 0;
    }
    var.tick = 100;
}

void BM_MobFrame(benchmark::State& state) {
    setUpWorld();
    resetMobs();
    uint32_t ms = 1000000;
    for (auto _ : state) {
        setFakeTicks(ms += 16);
        doMobs();
        doHostileMobs();
        buildMobMesh();
        benchmark::DoNotOptimize(world.mobMesh.vertLen);
        state.PauseTiming();
        resetMobs();
        state.ResumeTiming();
    }
    state.counters["vertices"] = world.mobMesh.vertLen / 3;
}
BENCHMARK(BM_MobFrame)->Unit(benchmark::kMicrosecond);

template <void (*step)()>
void BM_MobStep(benchmark::State& state) {
    setUpWorld();
    resetMobs();
    uint32_t ms = 1000000;
    for (auto _ : state) {
        setFakeTicks(ms += 16);
        step();
        state.PauseTiming();
        resetMobs();
        state.ResumeTiming();
    }
}
BENCHMARK_TEMPLATE(BM_MobStep, doMobs)->Name("BM_doMobs")->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_MobStep, doHostileMobs)->Name("BM_doHostileMobs")->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_MobStep, buildMobMesh)->Name("BM_buildMobMesh")->Unit(benchmark::kMicrosecond);

}  // namespace
