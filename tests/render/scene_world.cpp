#include "scene_world.h"

#include <SDL.h>
#include <GL/gl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "blocks/gInits.h"
#include "light/gLight.h"
#include "player/gPlayer.h"
#include "render/gMeshBuild.h"
#include "render/gRender.h"
#include "shell/gGlobals.h"
#include "shell/gMain.h"
#include "ui/gUI.h"
#include "world/gMap.h"
#include "worldgen/gMapGen.h"
#include "worldgen/gPerlin.h"
#include "png.h"

int openSceneWindow(const char* runDir, int width, int height) {
    if (!std::getenv("DISPLAY")) return 0;
    setenv("SDL_VIDEODRIVER", "x11", 0);
    if (chdir(runDir) != 0) return 0;
    setRuntimeDefaults();
    initPlayerDefaults();
    var.screenWidth = width;
    var.screenHeight = height;
    var.screenDepth = 32;
    var.mipmapping = 1;
    if (!initProperties()) return 0;
    std::srand(75564);
    initPerlin();
    if (!initWorld()) return 0;
    initItems();
    initRender();
    initUserInterface();
    // The scene is drawn as in play: the main menu is not over it.
    hidePanel(0);
    // The crosshair as the interface draws it: white bars on rows and
    // columns 7 and 8.
    for (int i = 0; i < 256; i++) {
        int r = i / 16, c = i % 16;
        std::memset(&crosshairbm[4 * i], (r == 7 || r == 8 || c == 7 || c == 8) ? 255 : 0, 4);
    }

    // An Xvfb started without -noreset refuses connections for a moment
    // while it resets after its last client left.
    bool init = false;
    for (int i = 0; i < 50 && !init; i++) {
        init = SDL_Init(SDL_INIT_VIDEO) == 0;
        if (!init) SDL_Delay(100);
    }
    if (!init) return 0;
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    if (!SDL_SetVideoMode(width, height, 32, SDL_OPENGL)) return 0;
    var.screenWidth = width;
    var.screenHeight = height;
    setUpGLState();
    if (!loadTextures()) std::fprintf(stderr, "some texture files are missing; drawing without them\n");
    bindTexture(texture);
    var.frameStartTick = getTicks();
    return 1;
}

void remeshSceneWorld() {
    for (int gx = 0; gx < var.viewDistance; gx++)
        for (int gz = 0; gz < var.viewDistance; gz++) updateChunkMeshes(gx, gz);
}

void buildSceneWorld(unsigned seed, int view, float x, float z) {
    freeChunks();
    std::srand(seed);
    initPerlin();
    var.viewDistance = view;
    int ox = static_cast<int>(x) / 16 - view / 2, oz = static_cast<int>(z) / 16 - view / 2;
    createChunks(ox, oz);
    for (int gx = 0; gx < view; gx++)
        for (int gz = 0; gz < view; gz++) fillChunk(ox + gx, oz + gz, gx, gz);
    while (doSomeSkyLighting()) {
    }
    doDirtyLavaLighting();
    remeshSceneWorld();
}

std::vector<uint8_t> readFrame(int width, int height) {
    std::vector<uint8_t> rgb(static_cast<size_t>(width) * height * 3);
    // Mesa's software swap copies the back buffer and keeps it.
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    return rgb;
}

std::vector<float> readDepth(int width, int height) {
    std::vector<float> d(static_cast<size_t>(width) * height);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_DEPTH_COMPONENT, GL_FLOAT, d.data());
    return d;
}

int writeScreenshot(const char* path, const std::vector<uint8_t>& rgb, int width, int height) {
    // GL reads rows bottom first; pictures list them top first.
    std::vector<uint8_t> top(rgb.size());
    const size_t row = static_cast<size_t>(width) * 3;
    for (int y = 0; y < height; y++)
        std::memcpy(&top[static_cast<size_t>(height - 1 - y) * row], &rgb[static_cast<size_t>(y) * row], row);
    return writePng(path, width, height, top);
}
