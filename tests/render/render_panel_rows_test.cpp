// Bitmaps drawn in the 2D layer are read with their rows packed, as the
// Bitmap record stores them. The panels' drawing is wrapped at link time
// (--wrap on its mangled name) to put one RGB bitmap on the screen whose rows are not
// a multiple of 4 bytes long.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "player/gPlayer.h"
#include "render/gRender.h"
#include "render_gl.h"
#include "shell/gGlobals.h"

namespace {

constexpr int kW = 3, kH = 4, kX = 40, kY = 40;
Bitmap panelBM;

// A distinct colour for every pixel of the bitmap.
void pixelColour(int x, int y, uint8_t out[3]) {
    out[0] = static_cast<uint8_t>(40 + 50 * x);
    out[1] = static_cast<uint8_t>(30 + 60 * y);
    out[2] = static_cast<uint8_t>(200 - 10 * (x + y));
}

}  // namespace

// The mangled name of drawPanels(), which --wrap takes as it is.
extern "C" void __wrap__Z10drawPanelsv() {
    glRasterPos2f(kX, kY);
    glDrawPixels(panelBM.width, panelBM.height, GL_RGB, GL_UNSIGNED_BYTE, panelBM.pixels);
}

namespace {

class PanelRowsTest : public GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        if (IsSkipped()) return;
        // Room past the last row, so that a reader padding rows to 4 bytes
        // shows its fault on the screen instead of outside the allocation.
        ASSERT_EQ(createBitmap(&panelBM, kW, kH + 2, GL_RGB), 1);
        panelBM.height = kH;
        for (int y = 0; y < kH; y++)
            for (int x = 0; x < kW; x++) pixelColour(x, y, panelBM.pixels + (y * kW + x) * 3);
        var.screenWidth = var.screenHeight = kSize;
        var.gameState = 2;  // menus: the 2D layer over the menu background
    }
    void TearDown() override {
        if (IsSkipped()) return;
        std::free(panelBM.pixels);
        panelBM.pixels = nullptr;
    }
};

}  // namespace

TEST_F(PanelRowsTest, OddWidthRGBBitmapKeepsItsRows) {
    renderScene();
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    uint8_t shown[kW * kH * 3];
    glReadPixels(kX, kY, kW, kH, GL_RGB, GL_UNSIGNED_BYTE, shown);
    for (int y = 0; y < kH; y++)
        for (int x = 0; x < kW; x++) {
            uint8_t want[3];
            pixelColour(x, y, want);
            const uint8_t* p = shown + (y * kW + x) * 3;
            EXPECT_TRUE(p[0] == want[0] && p[1] == want[1] && p[2] == want[2])
                << "pixel " << x << "," << y << ": " << int(p[0]) << "," << int(p[1]) << "," << int(p[2]);
        }
    GLint alignment = 0;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    EXPECT_EQ(alignment, 4) << "the frame leaves GL's unpacking as it found it";
}
