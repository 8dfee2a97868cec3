// One frame's work for many bodies at once: 500 falling blocks over an empty
// square, and 500 arrows in flight over it, each with its mesh rebuilt.
#include <benchmark/benchmark.h>

#include <cstring>

#include "blocks/gInits.h"
#include "entities/gEntities.h"
#include "entities/gProjectiles.h"
#include "items/gItems.h"
#include "player/gPlayer.h"
#include "shell/gGlobals.h"
#include "world/gMap.h"

namespace {

constexpr int kView = 4;
constexpr int kBodies = 500;

// An all-air square of 4 x 4 chunks at the world's corner.
struct Setup {
    Setup() {
        initProperties();
        initWorld();
        initItems();
        initPlayerDefaults();
        initProjectiles();
        var.viewDistance = kView;
        createChunks(0, 0);
        for (int gx = 0; gx < kView; gx++) {
            for (int gz = 0; gz < kView; gz++) {
                Chunk* c = world.chunks[gx][gz];
                c->cx = gx;
                c->cz = gz;
                std::memset(c->blocks, 0, sizeof c->blocks);
            }
        }
        var.frameTime = 16;
    }
};

Setup& setup() {
    static Setup s;
    return s;
}

void addFallingBlocks() {
    for (int i = 0; i < kBodies; i++) {
        int x = i % 64, z = (i / 64) * 3;
        world.chunks[x / 16][z / 16]->blocks[x % 16][90][z % 16] = 12;
        addFallingBlock(x, 90, z);
        world.chunks[x / 16][z / 16]->blocks[x % 16][90][z % 16] = 0;
    }
}

// The blocks fall through empty columns for over a thousand frames; a new
// set starts whenever the last one has dropped out below the world.
void BM_FallingBlocksFrame(benchmark::State& state) {
    setup();
    freeFallingBlocks();
    addFallingBlocks();
    for (auto _ : state) {
        if (!entFirst) {
            state.PauseTiming();
            addFallingBlocks();
            state.ResumeTiming();
        }
        doEntities();
    }
    freeFallingBlocks();
}
BENCHMARK(BM_FallingBlocksFrame)->Unit(benchmark::kMicrosecond);

void BM_ArrowsFrame(benchmark::State& state) {
    setup();
    const float dir[3] = {0.0f, 0.0f, 1.0f};
    for (auto _ : state) {
        state.PauseTiming();
        freeProjectiles();
        for (int i = 0; i < kBodies; i++) {
            const float pos[3] = {static_cast<float>(i % 64) + 0.5f, 80.0f, static_cast<float>(i / 64)};
            addProjectile(dir, pos, 3, 0.0f, 90.0f);
        }
        state.ResumeTiming();
        doProjectiles();
    }
    freeProjectiles();
}
BENCHMARK(BM_ArrowsFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
