// A fall or jump under way belongs to the place it started: loading a game,
// a new game, the spawn key and Respawn each put the body down at rest, so
// no fall damage and no leap follow from the motion left behind.
#include <SDL.h>

#include <cmath>

#include "ui_fixture.h"
#include "world/gMap.h"

using namespace ui_test;

namespace {

class AtRest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        static bool worldReady = false;
        if (!worldReady) {
            ASSERT_EQ(initWorld(), 1);
            worldReady = true;
        }
        var.viewDistance = 4;
        setFakeTicks(4321);
        var.frameTime = 20;
        var.gameMode = 2;
    }
    void TearDown() override {
        clearFakeTicks();
        freeChunks();
        UITest::TearDown();
    }
    void newGameInSlot(int slot) {
        clickButton(0, 1);
        clickButton(7, 51 + slot);
    }
    // A body high in a fall and a jump at once, sprinting, as a game left
    // in the middle of a leap off a cliff has it.
    static void midLeap() {
        Motion& m = player.motion;
        m.falling = 1;
        m.fallSpeed = 40.0f;
        m.fallStartY = ypos + 40.0f;
        m.jumping = 1;
        m.jumpSpeed = 6.0f;
        m.jumpStartY = ypos + 20.0f;
        m.sprinting = 1;
    }
};

TEST_F(AtRest, LoadNewGameSpawnKeyAndRespawnStartTheBodyAtRest) {
    newGameInSlot(1);
    const float spawnEye = ypos;
    ASSERT_EQ(savePlayerInfo(), 1);
    struct Case {
        const char* what;
        void (*act)();
    } cases[] = {
        {"loading a game", []() { ASSERT_EQ(uiLoadWorld(1), 1); }},
        {"a new game", []() { ASSERT_EQ(uiLoadWorld(2), 1); }},  // an empty slot: a world is made
        {"the spawn key",
         []() {
             SDL_Event e{};
             e.type = SDL_KEYDOWN;
             e.key.keysym.sym = SDLK_t;
             handleEvent(e);
             e.type = SDL_KEYUP;
             handleEvent(e);
         }},
        {"Respawn", []() { respawnPlayer(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        var.gameState = 1;
        midLeap();
        c.act();
        ASSERT_EQ(var.gameState, 1);
        player.health = 20;
        const float eye = ypos;
        EXPECT_EQ(eye, spawnEye);
        float top = ypos;
        for (int i = 0; i < 75; i++) {
            movePlayer();
            top = std::fmax(top, ypos);
        }
        EXPECT_EQ(player.health, 20) << "no fall damage";
        EXPECT_LE(top, eye + 0.001f) << "no leap";
        EXPECT_NEAR(ypos, eye, 0.01f);
        EXPECT_EQ(player.motion.sprinting, 0);
    }
}

}  // namespace
