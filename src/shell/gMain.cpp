// Start-up in its fixed order, the main loop and shut-down.
#include <SDL.h>
#include <GL/gl.h>
#include <GL/glu.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "blocks/gBlocks.h"
#include "blocks/gChests.h"
#include "blocks/gInits.h"
#include "entities/gEntities.h"
#include "entities/gProjectiles.h"
#include "items/gCrafting.h"
#include "items/gItems.h"
#include "player/gPlayer.h"
#include "render/gRender.h"
#include "shell/gLauncher.h"
#include "shell/gMain.h"
#include "shell/gWorkers.h"
#include "shell/gReplay.h"
#include "shell/gTiming.h"
#include "sound/gSound.h"
#include "ui/gUI.h"
#include "world/gAutosave.h"
#include "world/gFiles.h"
#include "world/gMap.h"
#include "worldgen/gPerlin.h"

namespace {

// 0 none, 1 a SIGTERM waits for the loop, 2 the loop has begun to end the
// game.
volatile sig_atomic_t terminationAsked = 0;

extern "C" void onTerminate(int) {
    if (terminationAsked == 1) {
        // Asked twice and the loop has not come round: whatever holds it up,
        // the program ends now.
        std::signal(SIGTERM, SIG_DFL);
        std::raise(SIGTERM);
        return;
    }
    if (terminationAsked == 0) terminationAsked = 1;
}

}  // namespace

void installTerminationHandler() {
    struct sigaction on = {};
    on.sa_handler = onTerminate;
    sigemptyset(&on.sa_mask);
    on.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &on, nullptr);
}

int terminationRequested() { return terminationAsked != 0; }

// A flush of the autosave that ended becomes an event of the frame, recorded
// with the rest of its input.
static void announceAutosaveSyncEnd() {
    const int seq = autosaveSyncEndToAnnounce();
    if (seq < 0) return;
    SDL_Event e{};
    e.type = SDL_USEREVENT;
    e.user.code = seq;
    if (SDL_PushEvent(&e) == 0) autosaveSyncEndAnnounced(seq);
}

void runFrame() {
    if (terminationRequested()) {
        terminationAsked = 2;  // saving now: a second signal must not cut it short
        SDL_Event close{};
        close.type = SDL_QUIT;
        handleEvent(close);
        return;
    }
    if (replayRecording()) announceAutosaveSyncEnd();
    SDL_Event e;
    while (replayPollEvent(&e)) {
        handleEvent(e);
        replayAfterEvent(e);
    }
    if ((var.gameState == 1 || var.gameState == 6) && var.gameActive == 1) updateWorld();
    renderScene();
    timingFrameShown();
    replayEndFrame();
}

void setUpGLState() {
    glViewport(0, 0, var.screenWidth, var.screenHeight);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(var.fieldOfView,
                   static_cast<float>(var.screenWidth) / static_cast<float>(var.screenHeight),
                   var.nearPlane, var.farPlane);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glClearColor(var.skyLight * 0.033333335f, var.skyLight * 0.033333335f,
                 var.skyLight * 0.06666667f, 0.0f);
    glClearDepth(1.0);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
}

// The window, the GL state and the textures; 0 when the window could not
// be opened.
static int openWindow() {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 0;
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    Uint32 flags = SDL_HWSURFACE | SDL_OPENGL;
    if (var.fullscreen) flags |= SDL_FULLSCREEN;
    if (!SDL_SetVideoMode(var.screenWidth, var.screenHeight, var.screenDepth, flags)) {
        std::printf("Could not create OpenGL screen.");
        std::fflush(stdout);
        SDL_Quit();
        return 0;
    }
    SDL_WM_SetCaption("Quarrion beta3.1", nullptr);
    SDL_WM_GrabInput(SDL_GRAB_OFF);
    SDL_ShowCursor(SDL_ENABLE);
    setUpGLState();
    if (!loadTextures()) logString("Could not load texture.\n");
    bindTexture(texture);
    var.frameStartTick = getTicks();
    return 1;
}

static void shutDown() {
    // Playback took the recorded settings: the player's own stay as they are.
    if (!replayPlaying()) saveSettings();  // skipped silently when it cannot be written
    finishAutosave();
    if (var.gameActive) {
        for (int gx = 0; gx < var.viewDistance; gx++)
            for (int gz = 0; gz < var.viewDistance; gz++)
                if (world.chunks[gx][gz] && world.chunks[gx][gz]->modified) saveModifiedChunk(gx, gz, 1);
    }
    flushSavedFiles();  // once per file written, after all the writes
    if (var.gameActive) removePlayMarker();  // ended through its own way out
    char line[128];
    std::snprintf(line, sizeof line, "xpos = %.2f zpos = %.2f\nfeet pos(y) %.2f\n", xpos, zpos,
                  ypos - player.eyeHeight);
    logString(line);
    std::snprintf(line, sizeof line, "yrot = %.2f xrot = %.2f\n", yrot, xrot);
    logString(line);
    freeProperties();
    std::free(world.structureMap);
    world.structureMap = nullptr;
    freeTextures();
    stopWorkers();
    freeChunks();
    freeBlockUpdates();
    freeFallingBlocks();
    freeProjectiles();
    freeChests();
    freeFurnaces();
    freeMesh(&world.mobMesh);
    freeMesh(&world.fallingMesh);
    freeMesh(&world.mobFireMesh);
    freeMesh(&world.projectileMesh);
    freeUserInterface();
    SDL_Quit();
    closeAudio();
}

int runGame() {
    timingProgramStarted();
    setRuntimeDefaults();
    initPlayerDefaults();
    loadSettings();
    var.screenWidth = 1024;
    var.screenHeight = 768;
    var.screenDepth = 32;
    var.viewDistance = 12;
    xpos = 520.0f;
    ypos = 120.0f;
    zpos = 520.0f;
    xrot = 0.0f;
    yrot = 0.0f;
    if (replayPlaying())
        replayApplySettings();
    else
        doLauncher();
    timingLauncherClosed();
    // Before the window opens, so that the video library keeps this handler
    // rather than installing its own, which only queues an event that no
    // one reads while a long step holds the loop up.
    installTerminationHandler();
    if (FILE* f = std::fopen("log.txt", "w")) std::fclose(f);
    if (!initProperties()) {
        logString("Could not allocate memory.\n");
        return 0;
    }
    intiRecipes();
    std::srand(75564);
    initPerlin();
    // Without the structure map no world can be made or loaded; initWorld
    // has logged why.
    if (!initWorld()) return 0;
    initItems();
    initAudio();
    initRender();
    initProjectiles();
    if (!initUserInterface()) {
        logString("Could not init ui.\n");
        return 0;
    }
    if (!createChunks(0, 0)) {
        logString("Could not create chunks.\n");
        return 0;
    }
    // One thread per core for filling and meshing whole squares.
    startWorkers(0);
    if (!openWindow()) return 0;
    resetLoopTimers();
    if (replayPlaying()) replayStartPlayback();
    while (!var.quit) runFrame();
    replayEndPlay();
    shutDown();
    return 0;
}
