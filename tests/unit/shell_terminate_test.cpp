// SIGTERM ends the game as the window's close request does: the handler
// only notes it, and the next pass of the main loop saves and quits.
#include <csignal>

#include "ui_fixture.h"
#include "world/gMap.h"

using namespace ui_test;

namespace {

class Terminate : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        world.size = 32768;
        var.gameSlot = 3;
        xpos = zpos = 16384.5f;
        ypos = 70.5f;
        std::vector<uint8_t> d(18284, 0);
        d[3] = 1;  // a slot holding a game
        writeWholeFile("game3/gamedata", d);
        installTerminationHandler();
    }
};

TEST_F(Terminate, TheNextPassOfTheLoopSavesLikeTheCloseRequestAndQuits) {
    var.gameActive = 1;
    var.gameState = 1;
    var.quit = 0;
    xpos = 16400.25f;  // moved since the last save
    ASSERT_EQ(std::raise(SIGTERM), 0);
    EXPECT_EQ(var.quit, 0) << "the handler itself does nothing but note it";
    runFrame();
    EXPECT_EQ(var.quit, 1);
    xpos = 0.0f;
    ASSERT_EQ(loadPlayerInfo(), 1);
    EXPECT_EQ(xpos, 16400.25f) << "saved as the close request saves";
}

}  // namespace
