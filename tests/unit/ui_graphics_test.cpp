// The graphics options with a real GL context: the mipmapping button
// reloads the tiled block textures with or without mipmaps.
#include "render_gl.h"
#include "ui_fixture.h"

using namespace ui_test;

namespace {

// Needs both a GL context and a built interface, so it extends the GL fixture and repeats the
// scratch-directory and panel set-up itself.
class GraphicsMenuTest : public GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        if (IsSkipped()) return;
        prepareCatalogueOnce();
        run_ = std::make_unique<ScratchRun>();
        var.screenWidth = 1024;
        var.screenHeight = 768;
        // Off before the panels are built, so the test's first click turns mipmapping on.
        var.mipmapping = 0;
        ASSERT_EQ(initUserInterface(), 1);
        ASSERT_EQ(loadGreedyTextures(0), 1);
    }
    void TearDown() override {
        // A skipped SetUp leaves run_ null, and then there is nothing to free.
        if (!run_) return;
        freeTextures();
        freeUserInterface();
        run_.reset();
    }
    static GLint minFilterOf(unsigned int name) {
        glBindTexture(GL_TEXTURE_2D, name);
        // The bind goes straight to GL, so curTexture is updated to keep matching what is bound.
        curTexture = name;
        GLint f = 0;
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &f);
        return f;
    }
    static void clickMipmapping() {
        for (int i = 0; i < panel[13].buttonCount; i++) {
            const Button& b = panel[13].buttons[i];
            if (b.message != 101) continue;
            // Panel coordinates count up from the bottom and window ones down from the top, hence
            // the subtraction from the screen height.
            int x = panel[13].x + b.x + b.width / 2, y = var.screenHeight - panel[13].y - b.y - b.height / 2;
            uiProcessInput(1, x, y);
            uiProcessInput(2, x, y);
        }
    }
    std::unique_ptr<ScratchRun> run_;
};

TEST_F(GraphicsMenuTest, MipmappingButtonReloadsTheTiledTextures) {
    // "  Graphics  " of the options panel shows the current choice.
    hidePanel(0);
    showPanel(5);
    // The panel's own x and y are left out, which holds only while panel 5 sits at the window's
    // lower-left corner.
    int x = panel[5].buttons[2].x + panel[5].buttons[2].width / 2, y = 768 - panel[5].buttons[2].y - 16;
    ASSERT_EQ(panel[5].buttons[2].message, 23);
    uiProcessInput(1, x, y);
    uiProcessInput(2, x, y);
    ASSERT_TRUE(panel[13].visible);
    EXPECT_STREQ(panel[13].buttons[0].text, "Off");
    EXPECT_EQ(panel[13].buttons[0].x, 512 + 50);
    EXPECT_EQ(minFilterOf(textures[0]), GL_LINEAR);

    clickMipmapping();
    EXPECT_EQ(var.mipmapping, 1);
    EXPECT_STREQ(panel[13].buttons[0].text, "On");
    // The name is read again after the reload; 0 would make the filter query hit GL's default
    // texture.
    ASSERT_NE(textures[0], 0u);
    EXPECT_EQ(minFilterOf(textures[0]), GL_LINEAR_MIPMAP_LINEAR);
    clickMipmapping();
    EXPECT_EQ(var.mipmapping, 0);
    EXPECT_STREQ(panel[13].buttons[0].text, "Off");
    EXPECT_EQ(minFilterOf(textures[0]), GL_LINEAR);
}

}  // namespace
