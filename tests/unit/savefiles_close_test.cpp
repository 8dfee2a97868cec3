// The window's close request: in play it first saves the game as Escape
// does (the player data, the block lists and whatever a save of the game
// finishes: a structure map still to be written, the flush of every file
// touched), then ends the program; in the menus before any game it only
// ends it.
#include <SDL.h>

#include "shell/gMain.h"
#include "world/gFiles.h"
#include "world_fixture.h"
#include "worldgen/gMapGen.h"

#include <sys/resource.h>

#include <csignal>

namespace {

// A structure map whose first write failed, as on a full disk, and a chunk
// saved since: both wait for the next save of the game.
void leaveWorkForTheNextSave() {
    rlimit old;
    getrlimit(RLIMIT_FSIZE, &old);
    auto handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit lim = old;
    lim.rlim_cur = 1000;
    setrlimit(RLIMIT_FSIZE, &lim);
    generateStructMap();
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, handler);
    ASSERT_FALSE(std::filesystem::exists("game3/structures1"));

    var.viewDistance = 12;
    ASSERT_EQ(createChunks(0, 0), 1);
    world.chunks[0][0]->cx = 33;
    world.chunks[0][0]->cz = 70;
    ASSERT_EQ(saveChunk(0, 0, 1), 1);
    ASSERT_GT(savedFilesPending(), 0);
}

TEST(CloseRequest, InPlaySavesTheGameBeforeQuitting) {
    prepareWorldOnce();
    ScratchSlot slot;
    syncSavedFiles();
    leaveWorkForTheNextSave();
    var.gameActive = 1;
    var.gameState = 1;
    var.quit = 0;
    SDL_Event e{};
    e.type = SDL_QUIT;
    handleEvent(e);
    EXPECT_EQ(var.quit, 1);
    EXPECT_EQ(readWholeFile("game3/structures1").size(), 2048u * 2048u);
    EXPECT_EQ(savedFilesPending(), 0);
    freeChunks();
    var.gameActive = 0;
    var.quit = 0;
}

TEST(CloseRequest, WithNoGameOnlyQuits) {
    prepareWorldOnce();
    ScratchSlot slot;
    syncSavedFiles();
    leaveWorkForTheNextSave();
    var.gameActive = 0;
    var.gameState = 2;
    var.quit = 0;
    SDL_Event e{};
    e.type = SDL_QUIT;
    handleEvent(e);
    EXPECT_EQ(var.quit, 1);
    EXPECT_FALSE(std::filesystem::exists("game3/structures1"));
    EXPECT_EQ(std::filesystem::directory_iterator("game3")->path().filename(), "region.1.2");
    freeChunks();
    syncSavedFiles();
    var.quit = 0;
}

}  // namespace
