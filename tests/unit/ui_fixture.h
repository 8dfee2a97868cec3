// Shared set-up of the interface tests: a scratch run directory whose Data
// is the built one, the catalogue, and the interface built for a 1024 x 768
// window. No window is opened: building and clicking panels needs none.
#pragma once

#include <GL/gl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "blocks/gInits.h"
#include "player/gPlayer.h"
#include "render/gRender.h"
#include "shell/gMain.h"
#include "ui/gUI.h"
#include "world_fixture.h"

namespace ui_test {

inline void prepareCatalogueOnce() {
    static bool done = false;
    if (done) return;
    done = true;
    ASSERT_EQ(initProperties(), 1);
}

// RGB of pixel (x, y) of a bitmap (bottom row first).
struct RGB {
    int r, g, b;
    bool operator==(const RGB& o) const { return r == o.r && g == o.g && b == o.b; }
};
inline std::ostream& operator<<(std::ostream& os, const RGB& c) {
    return os << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}
inline RGB pixelAt(const Bitmap& bm, int x, int y) {
    int bpp = bm.format == GL_RGBA ? 4 : 3;
    const uint8_t* p = bm.pixels + (static_cast<size_t>(y) * bm.width + x) * bpp;
    return {p[0], p[1], p[2]};
}
inline int alphaAt(const Bitmap& bm, int x, int y) { return bm.pixels[(static_cast<size_t>(y) * bm.width + x) * 4 + 3]; }

inline std::string logText() {
    std::vector<uint8_t> d = readWholeFile("log.txt");
    return std::string(d.begin(), d.end());
}

// A scratch directory made the working directory, with Data linked to the
// built one and the five empty slot directories.
class ScratchRun {
public:
    ScratchRun() {
        char tmpl[] = "/tmp/quarrion-ui-XXXXXX";
        char* made = mkdtemp(tmpl);
        EXPECT_NE(made, nullptr);
        dir_ = made ? made : "";
        oldDir_ = std::filesystem::current_path();
        std::filesystem::current_path(dir_);
        std::filesystem::create_directory_symlink(std::string(QUARRION_RUN_DIR) + "/Data", "Data");
        for (int s = 0; s < 5; s++) std::filesystem::create_directory("game" + std::to_string(s));
    }
    ~ScratchRun() {
        std::filesystem::current_path(oldDir_);
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    ScratchRun(const ScratchRun&) = delete;
    ScratchRun& operator=(const ScratchRun&) = delete;
    const std::string& dir() const { return dir_; }

private:
    std::string dir_;
    std::filesystem::path oldDir_;
};

// The interface as start-up leaves it, in a scratch run directory.
class UITest : public ::testing::Test {
protected:
    void SetUp() override {
        prepareCatalogueOnce();
        run_ = std::make_unique<ScratchRun>();
        setRuntimeDefaults();
        setDefaultSettings();
        initPlayerDefaults();
        var.screenWidth = 1024;
        var.screenHeight = 768;
        var.viewDistance = 12;
        ui.selectedQuickSlot = 0;
        ui.draggedItem = 0;
        ASSERT_EQ(initUserInterface(), 1);
    }
    void TearDown() override {
        freeUserInterface();
        run_.reset();
    }
    // Window position (top-left origin) of a point of a widget given in
    // panel-relative bottom-left coordinates.
    static int screenX(int p, int wx) { return panel[p].x + wx; }
    static int screenY(int p, int wy) { return var.screenHeight - panel[p].y - wy; }
    // The centre of button b of panel p in window coordinates.
    static void buttonCentre(int p, int b, int* x, int* y) {
        const Button& bt = panel[p].buttons[b];
        *x = screenX(p, bt.x) + bt.width / 2;
        *y = screenY(p, bt.y) - bt.height / 2;
    }
    // A left press and release at the centre of the first button of panel
    // p sending `message`.
    static void clickButton(int p, int message) {
        for (int i = 0; i < panel[p].buttonCount; i++) {
            if (panel[p].buttons[i].message != message) continue;
            int x, y;
            buttonCentre(p, i, &x, &y);
            uiProcessInput(1, x, y);
            uiProcessInput(2, x, y);
            return;
        }
        ADD_FAILURE() << "no button " << message << " in panel " << p;
    }

    std::unique_ptr<ScratchRun> run_;
};

}  // namespace ui_test
