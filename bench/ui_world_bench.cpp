// From the "New Game" release to the first frame of play: the slot
// button's action with the structure map, generation, light and meshes of
// the whole square, at the smallest and largest view. BM_NewGameToPlay runs
// without a window (the set-up alone); BM_NewGameToFirstFrame opens the
// game's window (it needs a display) and adds the "Generating" frame and
// the first frame of play, drawn by whatever GL the display offers.
#include <SDL.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "blocks/gInits.h"
#include "items/gCrafting.h"
#include "player/gPlayer.h"
#include "render/gRender.h"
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

void newGameToPlay(benchmark::State& state, bool drawFirstFrame) {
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
        if (drawFirstFrame) renderScene();
        if (var.gameState != 1) state.SkipWithError("the new game did not start");
    }
}

void BM_NewGameToPlay(benchmark::State& state) {
    prepareOnce();
    newGameToPlay(state, false);
}
BENCHMARK(BM_NewGameToPlay)->Arg(12)->Arg(20)->Unit(benchmark::kMillisecond)->Iterations(5);

// The game's window with its GL state and textures; 0 without a display.
int openWindowOnce() {
    static int open = -1;
    if (open >= 0) return open;
    open = 0;
    if (!std::getenv("DISPLAY") || SDL_Init(SDL_INIT_VIDEO) != 0) return 0;
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    if (!SDL_SetVideoMode(var.screenWidth, var.screenHeight, 32, SDL_OPENGL)) return 0;
    setUpGLState();
    loadTextures();
    bindTexture(texture);
    open = 1;
    return 1;
}

void BM_NewGameToFirstFrame(benchmark::State& state) {
    prepareOnce();
    if (!openWindowOnce()) {
        state.SkipWithError("no display for the game's window");
        for (auto _ : state) {
        }
        return;
    }
    newGameToPlay(state, true);
}
BENCHMARK(BM_NewGameToFirstFrame)->Arg(12)->Arg(20)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
