// What a save of the whole game costs: the 400 chunks of a 20 x 20 square
// written back after they changed, the shut-down save (settings, every
// modified chunk, then each touched file flushed to disk once), and the
// whole-file saves that go through a temporary file.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "blocks/gInits.h"
#include "player/gPlayer.h"
#include "shell/gGlobals.h"
#include "shell/gMain.h"
#include "world/gFiles.h"
#include "world/gMap.h"
#include "worldgen/gMapGen.h"
#include "worldgen/gPerlin.h"

namespace {

constexpr int kView = 20;

// A scratch run directory on the real disk (syncs cost what they cost
// there) with a square of generated chunks already in their region files.
struct Setup {
    std::filesystem::path dir;
    Setup() {
        initProperties();
        initWorld();
        initPlayerDefaults();
        char tmpl[] = "/tmp/quarrion-savebench-XXXXXX";
        dir = mkdtemp(tmpl);
        std::filesystem::current_path(dir);
        std::filesystem::create_directory("Data");
        var.gameSlot = 0;
        var.viewDistance = kView;
        ensureSlotDirectory(0);
        std::srand(1234567);
        initPerlin();
        generateWorld();
        freeChunks();
        createChunks(0, 0);
        xpos = 1024 * 16 + 8.5f;
        zpos = 1024 * 16 + 8.5f;
        ypos = 80.0f;
        updateMapPosition();
        saveSquare();
    }
    ~Setup() {
        freeChunks();
        std::error_code ec;
        std::filesystem::current_path("/");
        std::filesystem::remove_all(dir, ec);
    }
    static void saveSquare() {
        for (int gx = 0; gx < kView; gx++)
            for (int gz = 0; gz < kView; gz++) saveChunk(gx, gz, 1);
    }
};

Setup& setup() {
    static Setup s;
    return s;
}

// Every chunk of the square changed and written back, as leaving play does.
void BM_SaveModified400(benchmark::State& state) {
    setup();
    for (auto _ : state) Setup::saveSquare();
}
BENCHMARK(BM_SaveModified400)->Unit(benchmark::kMillisecond)->UseRealTime();

// Shut-down: the settings, the 400 modified chunks, then the files touched
// flushed to disk.
void BM_ShutDownSave(benchmark::State& state) {
    setup();
    syncSavedFiles();
    int files = 0;
    for (auto _ : state) {
        saveSettings();
        Setup::saveSquare();
        files = savedFilesPending();
        syncSavedFiles();
    }
    state.counters["files_synced"] = files;  // region files and directories, once each
}
BENCHMARK(BM_ShutDownSave)->Unit(benchmark::kMillisecond)->UseRealTime();

// The 4 MiB structure map as a whole-file save.
void BM_SaveWholeFile4MiB(benchmark::State& state) {
    setup();
    std::vector<uint8_t> data(2048 * 2048, 7);
    for (auto _ : state) saveWholeFile("game0/structures1", data.data(), data.size());
}
BENCHMARK(BM_SaveWholeFile4MiB)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
