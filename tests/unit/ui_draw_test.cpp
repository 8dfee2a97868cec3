// Panels on a real GL screen: what drawPanels puts where, labels and the
// drag icon through the alpha test, the "Generating" screen shown before a
// new world is made, and the mouse grabbed exactly while playing.
#include <cstring>

#include "render_gl.h"
#include "ui_fixture.h"
#include "world/gMap.h"

using namespace ui_test;

namespace {

class DrawTest : public GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        if (IsSkipped()) return;
        prepareCatalogueOnce();
        run_ = std::make_unique<ScratchRun>();
        initPlayerDefaults();
        var.screenWidth = var.screenHeight = kSize;
        var.gameState = 2;
        ASSERT_EQ(initUserInterface(), 1);
        for (Panel& p : panel) p.visible = p.active = 0;
    }
    void TearDown() override {
        if (!run_) return;
        freeUserInterface();
        run_.reset();
    }
    // Clears to black and draws the panels in a pixel projection.
    static void drawOnBlack() {
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glMatrixMode(GL_PROJECTION);
        glPushMatrix();
        glLoadIdentity();
        glOrtho(0, kSize, 0, kSize, -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glDisable(GL_TEXTURE_2D);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        drawPanels();
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        glEnable(GL_TEXTURE_2D);
        glMatrixMode(GL_PROJECTION);
        glPopMatrix();
        glMatrixMode(GL_MODELVIEW);
    }
    static RGB screenAt(int x, int y) {
        glReadBuffer(GL_BACK);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        uint8_t p[3];
        glReadPixels(x, y, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, p);
        return {p[0], p[1], p[2]};
    }
    std::unique_ptr<ScratchRun> run_;
};

TEST_F(DrawTest, BackgroundButtonsSlotsThenLabelsThroughTheAlphaTest) {
    // The character panel, moved to fit the small window: its background
    // 8 pixels around it, its slots, its button, and its labels on top.
    Panel& p = panel[4];
    p.x = 20, p.y = 20;
    p.visible = 1;
    drawOnBlack();
    const RGB black{0, 0, 0}, face{160, 160, 160}, light{224, 224, 224}, dark{96, 96, 96};
    EXPECT_EQ(screenAt(11, 11), black) << "outside the background";
    EXPECT_EQ(screenAt(12, 12), light) << "the background's corner at x - 8, y - 8";
    EXPECT_EQ(screenAt(20 + 128, 20), light) << "slot 0's bevel at (128, 0)";
    EXPECT_EQ(screenAt(20 + 128 + 47, 20 + 5), dark) << "slot 0's right column";
    // "Feet" at (0, 16): the ink white, the rest of its cell shows the
    // background below, not the label's transparent black.
    const Label& feet = p.labels[0];
    int inkX = -1, inkY = -1, clearX = -1, clearY = -1;
    for (int y = 0; y < 16; y++)
        for (int x = 0; x < feet.bitmap.width; x++) {
            bool ink = feet.bitmap.pixels[(y * feet.bitmap.width + x) * 4 + 3] == 255;
            if (ink && inkX < 0) inkX = x, inkY = y;
            if (!ink && clearX < 0) clearX = x, clearY = y;
        }
    ASSERT_GE(inkX, 0);
    ASSERT_GE(clearX, 0);
    EXPECT_EQ(screenAt(20 + inkX, 20 + 16 + inkY), (RGB{255, 255, 255}));
    EXPECT_EQ(screenAt(20 + clearX, 20 + 16 + clearY), face);
    // "Crafting": its bottom bevel row over the background; hidden, only
    // the background. A disabled panel draws nothing.
    EXPECT_EQ(screenAt(20 + 205 + 3, 20 + 80), dark);
    p.buttons[0].visible = 0;
    drawOnBlack();
    EXPECT_EQ(screenAt(20 + 205 + 3, 20 + 80), face) << "the background where the button was";
    p.enabled = 0;
    drawOnBlack();
    EXPECT_EQ(screenAt(12, 12), black);
}

TEST_F(DrawTest, TheDragIconFollowsThePointerOnlyWithAPanelOpen) {
    for (int i = 0; i < 48 * 48; i++) {
        uint8_t* px = icons[9].pixels + i * 3;
        px[0] = 0, px[1] = 200, px[2] = 0;
    }
    std::memset(icons[9].pixels, 0, 3);
    icons[9].pixels[0] = 255, icons[9].pixels[2] = 255;  // pixel (0, 0): the key
    ui.draggedItem = 1;
    setDragIcon(9);
    ui.mouseX = 100;
    ui.mouseY = kSize - 50;  // the icon's lower-left corner at (100, 50)
    var.gameState = 2;
    drawOnBlack();
    EXPECT_EQ(screenAt(110, 60), (RGB{0, 0, 0})) << "no drag icon in the menus";
    var.gameState = 6;
    drawOnBlack();
    EXPECT_EQ(screenAt(110, 60), (RGB{0, 200, 0}));
    EXPECT_EQ(screenAt(100, 50), (RGB{0, 0, 0})) << "the key pixel lets the screen through";
    EXPECT_EQ(screenAt(147, 97), (RGB{0, 200, 0}));
    EXPECT_EQ(screenAt(148, 98), (RGB{0, 0, 0}));
}

TEST_F(DrawTest, ANewWorldShowsGeneratingFirstThenGrabsTheMouseForPlay) {
    static bool worldReady = false;
    if (!worldReady) {
        ASSERT_EQ(initWorld(), 1);
        worldReady = true;
    }
    var.viewDistance = 4;
    showPanel(7);
    // The last frame shown before play begins is the "Generating" screen:
    // its title centred at H - 32.
    ASSERT_EQ(uiLoadWorld(0), 1);
    const Label& title = panel[10].labels[0];
    ASSERT_STREQ(title.text, "Generating");
    // Mesa keeps the last frame in the back buffer after the swap (its front
    // buffer cannot be read back under Xvfb); nothing is drawn after it.
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    std::vector<uint8_t> shown(static_cast<size_t>(title.bitmap.width) * 16 * 3);
    glReadPixels(title.x, title.y, title.bitmap.width, 16, GL_RGB, GL_UNSIGNED_BYTE, shown.data());
    int same = 0, ink = 0;
    for (int i = 0; i < title.bitmap.width * 16; i++) {
        if (title.bitmap.pixels[i * 4 + 3] != 255) continue;
        ink++;
        same += shown[i * 3] == 255 && shown[i * 3 + 1] == 255 && shown[i * 3 + 2] == 255;
    }
    ASSERT_GT(ink, 50);
    EXPECT_EQ(same, ink) << "every ink pixel of \"Generating\" is on the screen";
    EXPECT_FALSE(panel[10].visible) << "and gone once play begins";
    // In play the mouse is grabbed and the cursor hidden; the menu frees
    // both again, "Back To Game" takes them back.
    EXPECT_EQ(SDL_WM_GrabInput(SDL_GRAB_QUERY), SDL_GRAB_ON);
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
    uiLeavePlay();
    EXPECT_EQ(SDL_WM_GrabInput(SDL_GRAB_QUERY), SDL_GRAB_OFF);
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
    uiReceiveMessage({3, 1, 0});
    uiReceiveMessage({3, 2, 0});
    EXPECT_EQ(var.gameState, 1);
    EXPECT_EQ(SDL_WM_GrabInput(SDL_GRAB_QUERY), SDL_GRAB_ON);
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
    setPlayInput(0);
    freeChunks();
}

}  // namespace
