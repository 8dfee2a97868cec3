// Dropped items and furnaces at their limits: one doItems step with all 100
// item records in use, the rebuild of their drawing arrays, and one
// smelting step of 1000 burning furnaces.
#include <benchmark/benchmark.h>

#include <cstring>

#include "blocks/gBlocks.h"
#include "blocks/gInits.h"
#include "items/gItems.h"
#include "player/gPlayer.h"
#include "shell/gGlobals.h"
#include "world/gMap.h"

namespace {

constexpr int kView = 8;
constexpr int kOriginX = 10, kOriginZ = 20;  // blocks 160..287 by 320..447
constexpr int kFloorY = 30;

// Catalogue, world record and a flat stone floor under an empty sky.
struct Setup {
    Setup() {
        initProperties();
        initWorld();
        initPlayerDefaults();
        initItems();
        var.viewDistance = kView;
        var.skyLight = 15;
        var.gameState = 1;
        var.frameTime = 16;
        createChunks(kOriginX, kOriginZ);
        for (int gx = 0; gx < kView; gx++)
            for (int gz = 0; gz < kView; gz++) {
                Chunk* c = world.chunks[gx][gz];
                c->cx = kOriginX + gx;
                c->cz = kOriginZ + gz;
                std::memset(c->blocks, 0, sizeof c->blocks);
                std::memset(c->light, 0xF, sizeof c->light);
                for (int lx = 0; lx < 16; lx++)
                    for (int lz = 0; lz < 16; lz++) c->blocks[lx][kFloorY][lz] = 1;
                c->top = kFloorY + 2;
                c->bottom = 0;
            }
        // The player stands well away from every item.
        xpos = 16 * kOriginX + 20.5f;
        ypos = kFloorY + 2.5f;
        zpos = 16 * kOriginZ + 20.5f;
    }
};

Setup& setup() {
    static Setup s;
    return s;
}

// 100 items spread over the inner part of the square, `height` above the
// floor.
void scatterItems(int height = 1) {
    for (DroppedItem& it : world.items) it.active = 0;
    var.tick = 100;
    for (int i = 0; i < 100; i++) {
        int x = 16 * kOriginX + 40 + (i % 10) * 6;
        int z = 16 * kOriginZ + 40 + (i / 10) * 6;
        dropItemToGroundW(x, kFloorY + height + (i % 3), z, 1 + (i % 60));
    }
}

// The usual step: the items have landed and lie on the floor.
void BM_doItems100(benchmark::State& state) {
    setup();
    scatterItems();
    for (int i = 0; i < 50; i++) doItems();
    for (auto _ : state) doItems();
}
BENCHMARK(BM_doItems100)->Unit(benchmark::kMicrosecond);

// All 100 falling from high up (a fall of 55 blocks takes about 95 steps at
// 16 ms a frame; they are put back up every 60 steps).
void BM_doItems100Falling(benchmark::State& state) {
    setup();
    scatterItems(55);
    int steps = 0;
    for (auto _ : state) {
        doItems();
        if (++steps == 60) {
            state.PauseTiming();
            scatterItems(55);
            steps = 0;
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_doItems100Falling)->Unit(benchmark::kMicrosecond);

void BM_updateItemsMesh100(benchmark::State& state) {
    setup();
    scatterItems();
    doItemsMeshUpdate = 1;
    for (auto _ : state) updateItemsMesh();
    benchmark::DoNotOptimize(world.itemsMeshCount);
}
BENCHMARK(BM_updateItemsMesh100)->Unit(benchmark::kMicrosecond);

// 1000 furnaces on a 32 x 32 grid of the floor, each with raw beef and coal.
int furnaceX(int i) { return 16 * kOriginX + 10 + (i % 32) * 3; }
int furnaceZ(int i) { return 16 * kOriginZ + 10 + (i / 32) * 3; }

void placeFurnaces() {
    freeFurnaces();
    for (int i = 0; i < 1000; i++) {
        fastSetBlockW(furnaceX(i), kFloorY + 1, furnaceZ(i), 61 + (i % 4));
        addFurnace(furnaceX(i), kFloorY + 1, furnaceZ(i));
    }
}

void refillFurnaces() {
    for (Furnace* f = furFirst; f; f = f->next) {
        f->input = 1047 | (63u << 16);
        f->fuel = 1045 | (63u << 16);
    }
}

// The usual second: every furnace burning, none changing between lit and
// unlit (the output reaches its cap of 63 and the fire burns on).
void BM_doFurnaces1000(benchmark::State& state) {
    setup();
    placeFurnaces();
    refillFurnaces();
    doFurnaces();
    doFurnaces();  // all lit from here on
    int steps = 0;
    for (auto _ : state) {
        doFurnaces();
        // 64 raw beef last 640 steps: refill before the furnaces run dry.
        if (++steps == 600) {
            state.PauseTiming();
            refillFurnaces();
            steps = 0;
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_doFurnaces1000)->Unit(benchmark::kMicrosecond);

// The worst second: all 1000 furnaces light at once, each a block change
// with its relighting.
void BM_doFurnaces1000AllLighting(benchmark::State& state) {
    setup();
    for (auto _ : state) {
        state.PauseTiming();
        placeFurnaces();
        refillFurnaces();
        doFurnaces();  // takes the coal; the fire shows on the next step
        state.ResumeTiming();
        doFurnaces();
    }
}
BENCHMARK(BM_doFurnaces1000AllLighting)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
