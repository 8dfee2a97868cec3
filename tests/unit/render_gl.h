// A small GL window for tests that need a real context (Xvfb in CI).
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

// Opens a 64 x 64 window with the game's start-up GL state; skips the test
// when there is no display.
class GLTest : public ::testing::Test {
protected:
    static bool open_;
    static void SetUpTestSuite() {
        if (!std::getenv("DISPLAY")) return;
        setenv("SDL_VIDEODRIVER", "x11", 0);
        if (SDL_Init(SDL_INIT_VIDEO) != 0) return;
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        open_ = SDL_SetVideoMode(64, 64, 32, SDL_OPENGL) != nullptr;
    }
    static void TearDownTestSuite() {
        if (open_) SDL_Quit();
        open_ = false;
    }
    void SetUp() override {
        if (!open_) GTEST_SKIP() << "no display for a GL window";
    }
};
inline bool GLTest::open_ = false;
