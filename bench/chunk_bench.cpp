// Block lookups are the innermost operation of meshing, light and physics;
// appending to a mesh with room left must not allocate.
#include <benchmark/benchmark.h>

#include "blocks/gInits.h"
#include "player/gPlayer.h"
#include "shell/gMain.h"
#include "world/gMap.h"

namespace {

void setUpWorld() {
    static bool done = false;
    if (done) return;
    done = true;
    setRuntimeDefaults();
    initPlayerDefaults();
    initProperties();
    initWorld();
    var.viewDistance = 12;
    createChunks(100, 100);
}

// Reads every cell of one chunk column plus its border (the mesher's pattern).
void BM_getBlockW(benchmark::State& state) {
    setUpWorld();
    const int x0 = 100 * 16 + 64, z0 = 100 * 16 + 64;
    for (auto _ : state) {
        unsigned sum = 0;
        for (int x = x0 - 1; x <= x0 + 16; x++)
            for (int y = 0; y < 96; y++)
                for (int z = z0 - 1; z <= z0 + 16; z++) sum += getBlockW(x, y, z);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * 18 * 96 * 18);
}
BENCHMARK(BM_getBlockW);

// One block's worth of quads (24 vertices), then the size check.
void BM_appendAndCheck(benchmark::State& state) {
    Mesh m;
    allocateMesh(&m, 1000);
    for (auto _ : state) {
        if (m.vertLen > 2000 * 3) m.vertLen = m.texLen = 0;
        for (int v = 0; v < 24; v++) {
            m.vert[m.vertLen] = m.vert[m.vertLen + 1] = m.vert[m.vertLen + 2] = 1.0f;
            m.tex[m.texLen] = m.tex[m.texLen + 1] = 0.5f;
            m.col[m.vertLen] = m.col[m.vertLen + 1] = m.col[m.vertLen + 2] = 200;
            m.vertLen += 3;
            m.texLen += 2;
        }
        benchmark::DoNotOptimize(checkMeshSize(&m));
    }
    freeMesh(&m);
}
BENCHMARK(BM_appendAndCheck);

}  // namespace
