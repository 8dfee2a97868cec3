// The block-update queue under load: a sweep over 10,000 queued cells, one
// request into a queue of 10,000, and a water flood over a flat 64 x 64
// stone floor run until it settles.
#include <benchmark/benchmark.h>

#include <cstring>

#include "blocks/gBlocks.h"
#include "blocks/gInits.h"
#include "player/gPlayer.h"
#include "shell/gGlobals.h"
#include "world/gMap.h"

namespace {

constexpr int kView = 4;  // 64 x 64 blocks from block (0, 0)
constexpr int kStone = 1, kWater = 164, kDeepWater = 165;
constexpr int kQueued = 10000;

// An empty 4 x 4 square at the world's corner; the catalogue once.
void freshSquare() {
    static bool once = false;
    if (!once) {
        once = true;
        initProperties();
        initWorld();
        initPlayerDefaults();
    }
    freeBlockUpdates();
    freeChunks();
    var.viewDistance = kView;
    var.tick = 1000;
    player.dimension = 0;
    createChunks(0, 0);
    for (int gx = 0; gx < kView; gx++)
        for (int gz = 0; gz < kView; gz++) {
            Chunk* c = world.chunks[gx][gz];
            c->cx = gx;
            c->cz = gz;
            c->top = 95;
            c->bottom = 0;
        }
    setFakeTicks(100000);
}

// Fills rows y0..y1 of the whole square with one block.
void fillRows(int y0, int y1, int id) {
    for (int gx = 0; gx < kView; gx++)
        for (int gz = 0; gz < kView; gz++)
            for (int lx = 0; lx < 16; lx++)
                for (int y = y0; y <= y1; y++) std::memset(world.chunks[gx][gz]->blocks[lx][y], id, 16);
}

// Queues 10,000 distinct cells of rows first.. of the square.
void queueCells(int first) {
    for (int i = 0; i < kQueued; i++) addBlockUpdate(i % 64, first + i / 4096, i / 64 % 64);
}

// Cells that ignore updates (stone): the queue's own cost per node.
void BM_SweepOf10000StoneCells(benchmark::State& state) {
    freshSquare();
    fillRows(10, 15, kStone);
    for (auto _ : state) {
        state.PauseTiming();
        queueCells(11);
        state.ResumeTiming();
        doBlockUpdates();
    }
    state.SetItemsProcessed(state.iterations() * kQueued);
    freeChunks();
}
BENCHMARK(BM_SweepOf10000StoneCells)->Unit(benchmark::kMillisecond);

// The inside of a deep body of water woken at once: every update reads its
// neighbours and the lava clock and finds nothing to do.
void BM_SweepOf10000DeepWaterCells(benchmark::State& state) {
    freshSquare();
    fillRows(10, 16, kDeepWater);
    for (auto _ : state) {
        state.PauseTiming();
        queueCells(12);
        state.ResumeTiming();
        doBlockUpdates();
    }
    state.SetItemsProcessed(state.iterations() * kQueued);
    freeChunks();
}
BENCHMARK(BM_SweepOf10000DeepWaterCells)->Unit(benchmark::kMillisecond);

// A new cell into a queue that holds 10,000; refilled every 1000 requests.
void BM_RequestIntoQueueOf10000(benchmark::State& state) {
    freshSquare();
    queueCells(40);
    int k = 0;
    for (auto _ : state) {
        addBlockUpdate(k % 64, 60 + k / 4096, k / 64 % 64);
        if (++k == 1000) {
            state.PauseTiming();
            freeBlockUpdates();
            queueCells(40);
            k = 0;
            state.ResumeTiming();
        }
    }
    state.counters["queued"] = countBlockUpdates();
    freeBlockUpdates();
    freeChunks();
}
BENCHMARK(BM_RequestIntoQueueOf10000)->Unit(benchmark::kNanosecond);

// A request for a cell already queued (the common case of a flood).
void BM_RepeatedRequestIntoQueueOf10000(benchmark::State& state) {
    freshSquare();
    queueCells(40);
    int k = 0;
    for (auto _ : state) {
        addBlockUpdate(k % 64, 40 + k / 4096, k / 64 % 64);
        if (++k == kQueued) k = 0;
    }
    freeBlockUpdates();
    freeChunks();
}
BENCHMARK(BM_RepeatedRequestIntoQueueOf10000)->Unit(benchmark::kNanosecond);

// Water sources every 8 cells over a flat stone floor filling the square,
// swept until the queue is empty; relighting of the changed cells included.
void BM_FloodOverFlatFloor64(benchmark::State& state) {
    freshSquare();
    double sweeps = 0, water = 0;
    for (auto _ : state) {
        state.PauseTiming();
        freeBlockUpdates();
        fillRows(10, 10, kStone);
        fillRows(11, 12, 0);
        for (int x = 4; x < 64; x += 8)
            for (int z = 4; z < 64; z += 8) {
                fastSetBlockW(x, 11, z, kWater);
                addBlockUpdate(x, 11, z);
            }
        state.ResumeTiming();
        int s = 0;
        while (bupFirst) {
            doBlockUpdates();
            s++;
        }
        sweeps = s;
    }
    for (int x = 0; x < 64; x++)
        for (int z = 0; z < 64; z++) water += blockProp[getBlockW(x, 11, z)].isWater;
    state.counters["sweeps"] = sweeps;
    state.counters["wetCells"] = water;
    freeChunks();
}
BENCHMARK(BM_FloodOverFlatFloor64)->Unit(benchmark::kMillisecond);

}  // namespace
