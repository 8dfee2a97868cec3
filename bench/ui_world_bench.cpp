// From the "New Game" release to the world ready for its first frame of
// play: the slot button's action with the structure map, generation, light
// and meshes of the whole square, at the smallest and largest view. The
// frame itself (GL drawing) is not included: no window is opened.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "blocks/gInits.h"
#include "items/gCrafting.h"
#include "player/gPlayer.h"
#include "shell/gMain.h"
#include "ui/gUI.h"
#include "world/gMap.h"

namespace {

// A scratch run directory with the built Data and empty slots, and the
// game prepared as start-up leaves it.
void prepareOnce() {
    static bool done = false;
    if (done) return;
    done = true;
    char tmpl[] = "/tmp/quarrion-bench-XXXXXX";
    const char* dir = mkdtemp(tmpl);
    if (!dir) std::abort();
    std::filesystem::current_path(dir);
    static std::string scratch = dir;
    std::atexit([] {
        std::error_code ec;
        std::filesystem::remove_all(scratch, ec);
    });
    std::filesystem::create_directory_symlink(std::string(QUARRION_RUN_DIR) + "/Data", "Data");
    std::filesystem::create_directory("game0");
    setRuntimeDefaults();
    setDefaultSettings();
    initPlayerDefaults();
    var.screenWidth = 1024;
    var.screenHeight = 768;
    if (!initProperties() || !initWorld()) std::abort();
    intiRecipes();
    if (!initUserInterface()) std::abort();
}

// Presses and releases the button of panel `pi` that sends `message`.
void click(int pi, int message) {
    const Panel& p = panel[pi];
    for (int i = 0; i < p.buttonCount; i++) {
        const Button& b = p.buttons[i];
        if (b.message != message) continue;
        int x = p.x + b.x + b.width / 2, y = var.screenHeight - p.y - b.y - b.height / 2;
        uiProcessInput(1, x, y);
        uiProcessInput(2, x, y);
        return;
    }
}

void BM_NewGameToPlay(benchmark::State& state) {
    prepareOnce();
    var.viewDistance = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all("game0");
        std::filesystem::create_directory("game0");
        var.gameState = 2;
        var.gameActive = 0;
        for (int p = 0; p < 15; p++) hidePanel(p);
        showPanel(0);
        click(0, 1);  // " Start Game ": the slot buttons
        state.ResumeTiming();
        click(7, 51);  // "New Game" of slot 0
        if (var.gameState != 1) state.SkipWithError("the new game did not start");
    }
}
BENCHMARK(BM_NewGameToPlay)->Arg(12)->Arg(20)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
