// A small GL window for tests that need a real context (Xvfb in CI).
#pragma once

#include <SDL.h>
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "shell/gMain.h"

// Opens a kSize x kSize window with the game's start-up GL state; skips the test
// when there is no display.
class GLTest : public ::testing::Test {
protected:
    static constexpr int kSize = 256;
    static bool open_;
    static const char* why_;
    static void SetUpTestSuite() {
        why_ = "no DISPLAY";
        if (!std::getenv("DISPLAY")) return;
        setenv("SDL_VIDEODRIVER", "x11", 0);
        why_ = "SDL_Init failed";
        // An Xvfb started without -noreset refuses connections for a moment
        // while it resets after its last client left.
        bool init = false;
        for (int i = 0; i < 50 && !init; i++) {
            init = SDL_Init(SDL_INIT_VIDEO) == 0;
            if (!init) SDL_Delay(100);
        }
        if (!init) return;
        why_ = "no GL window";
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        open_ = SDL_SetVideoMode(kSize, kSize, 32, SDL_OPENGL) != nullptr;
        if (!open_) return;
        // As the game's start-up leaves it.
        var.screenWidth = var.screenHeight = kSize;
        var.fieldOfView = 45.0f;
        var.nearPlane = 0.05f;
        var.farPlane = 1000.0f;
        var.skyLight = 15;
        setUpGLState();
    }
    static void TearDownTestSuite() {
        if (open_) SDL_Quit();
        open_ = false;
    }
    void SetUp() override {
        if (!open_) GTEST_SKIP() << why_ << ": " << SDL_GetError();
    }
};
inline bool GLTest::open_ = false;
inline const char* GLTest::why_ = "";
