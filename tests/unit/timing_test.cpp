// The timing lines of the performance report: silent unless switched on,
// and then each moment reported once, in the words the report reads.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "shell/gGlobals.h"
#include "shell/gTiming.h"

namespace {

// Start-up, two menu frames, New Game and two frames of play at view 20,
// then Load Game and a frame of play; what went to standard error.
std::string playThrough(const char* switchValue) {
    if (switchValue)
        setenv("QUARRION_TIMING", switchValue, 1);
    else
        unsetenv("QUARRION_TIMING");
    testing::internal::CaptureStderr();
    timingProgramStarted();
    timingLauncherClosed();
    var.gameActive = 0;
    var.gameState = 2;
    timingFrameShown();
    timingFrameShown();
    var.viewDistance = 20;
    timingPlayAsked(1);
    var.gameActive = 1;
    var.gameState = 1;
    timingFrameShown();
    timingFrameShown();
    var.gameState = 2;
    timingFrameShown();
    timingPlayAsked(0);
    var.gameState = 1;
    timingFrameShown();
    return testing::internal::GetCapturedStderr();
}

int count(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) n++;
    return n;
}

TEST(Timing, SilentUnlessSwitchedOn) {
    for (const char* value : {static_cast<const char*>(nullptr), "", "0"})
        EXPECT_EQ(playThrough(value), "") << "QUARRION_TIMING=" << (value ? value : "(unset)");
}

TEST(Timing, EachMomentOnceInTheReportsWords) {
    const std::string out = playThrough("1");
    EXPECT_EQ(count(out, "timing: main menu drawn "), 1) << out;
    EXPECT_EQ(count(out, " ms after the launcher closed"), 1) << out;
    EXPECT_EQ(count(out, "timing: new game: first frame of play "), 1) << out;
    EXPECT_EQ(count(out, "timing: load game: first frame of play "), 1) << out;
    EXPECT_EQ(count(out, " ms after the slot button at view 20\n"), 2) << out;
    EXPECT_EQ(count(out, "\n"), 3) << out;
}

}  // namespace
