// What the launcher's gadgets do to the settings, the stored choices at the
// next start, and a start without any window toolkit.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "shell/gLauncher.h"
#include "shell/gMain.h"

namespace {

// The state start-up leaves just before the launcher runs.
void startUpState() {
    // The screen fields are written after both default calls, so these values win over whatever
    // the defaults put there. fullscreen is not written here: the 0 in kStartUp has to come from
    // those calls.
    setRuntimeDefaults();
    setDefaultSettings();
    var.screenWidth = 1024;
    var.screenHeight = 768;
    var.screenDepth = 32;
    var.viewDistance = 12;
}

// The fields of var that a pick may change, taken as one value, so a test also notices a pick that
// disturbs a field it should leave alone. The stored choice indices are not part of it and are
// checked separately.
struct Screen { int width, height, depth, viewDistance, fullscreen; };

Screen screen() { return {var.screenWidth, var.screenHeight, var.screenDepth, var.viewDistance, var.fullscreen}; }

bool operator==(const Screen& a, const Screen& b) {
    return a.width == b.width && a.height == b.height && a.depth == b.depth &&
           a.viewDistance == b.viewDistance && a.fullscreen == b.fullscreen;
}

// Used by the test library when a comparison fails; kStartUp prints as "1024x768x32 view 12
// windowed".
std::ostream& operator<<(std::ostream& o, const Screen& s) {
    return o << s.width << "x" << s.height << "x" << s.depth << " view " << s.viewDistance
             << (s.fullscreen ? " fullscreen" : " windowed");
}

// Must agree with the numbers in startUpState(), since tests compare against it to show that
// nothing changed.
const Screen kStartUp = {1024, 768, 32, 12, 0};

TEST(LauncherTables, LabelsInOrderEndedByNull) {
    const std::vector<std::string> res = {"1024 * 768", "1440 * 900", "1600 * 900", "1680 * 1050", "1920 * 1080"};
    const std::vector<std::string> depth = {"32 bit", "24 bit", "16 bit"};
    const std::vector<std::string> view = {"6 Chunks", "7 Chunks", "8 Chunks", "9 Chunks", "10 Chunks"};
    // Compares text, not pointers, then reads the slot just past the last expected label: a table
    // with an extra row fails there because that slot is not null.
    auto check = [](const char* const* table, const std::vector<std::string>& want) {
        for (size_t i = 0; i < want.size(); i++) EXPECT_EQ(table[i], want[i]);
        EXPECT_EQ(table[want.size()], nullptr);
    };
    check(resolutionLabels, res);
    check(depthLabels, depth);
    check(chunkviewLabels, view);
}

TEST(LauncherPicks, EveryRowOfTheTablesDrivesItsField) {
    // choice is a pointer to member, so one loop can check a different stored index for each
    // picker. View distances are twice the number in the label: index 4, "10 Chunks", gives 20.
    struct Case { void (*pick)(int); int index; Screen want; int32_t Var::*choice; };
    const Case cases[] = {
        {chooseResolution, 0, {1024, 768, 32, 12, 0}, &Var::resolutionChoice},
        {chooseResolution, 1, {1440, 900, 32, 12, 0}, &Var::resolutionChoice},
        {chooseResolution, 2, {1600, 900, 32, 12, 0}, &Var::resolutionChoice},
        {chooseResolution, 3, {1680, 1050, 32, 12, 0}, &Var::resolutionChoice},
        {chooseResolution, 4, {1920, 1080, 32, 12, 0}, &Var::resolutionChoice},
        {chooseDepth, 0, {1024, 768, 32, 12, 0}, &Var::depthChoice},
        {chooseDepth, 1, {1024, 768, 24, 12, 0}, &Var::depthChoice},
        {chooseDepth, 2, {1024, 768, 16, 12, 0}, &Var::depthChoice},
        {chooseViewDistance, 0, {1024, 768, 32, 12, 0}, &Var::viewDistanceChoice},
        {chooseViewDistance, 1, {1024, 768, 32, 14, 0}, &Var::viewDistanceChoice},
        {chooseViewDistance, 2, {1024, 768, 32, 16, 0}, &Var::viewDistanceChoice},
        {chooseViewDistance, 3, {1024, 768, 32, 18, 0}, &Var::viewDistanceChoice},
        {chooseViewDistance, 4, {1024, 768, 32, 20, 0}, &Var::viewDistanceChoice},
        // Outside a table: stored, but nothing else changes.
        {chooseResolution, 5, kStartUp, &Var::resolutionChoice},
        {chooseResolution, -1, kStartUp, &Var::resolutionChoice},
        {chooseDepth, 3, kStartUp, &Var::depthChoice},
        {chooseViewDistance, 5, kStartUp, &Var::viewDistanceChoice},
        {chooseViewDistance, 1000, kStartUp, &Var::viewDistanceChoice},
    };
    for (const Case& c : cases) {
        // Starts each case afresh; otherwise an out-of-range pick would be compared with what the
        // previous case left behind.
        startUpState();
        c.pick(c.index);
        EXPECT_EQ(screen(), c.want) << "index " << c.index;
        EXPECT_EQ(var.*c.choice, c.index);
    }
}

TEST(LauncherPicks, TheLastPickHoldsAndTheCheckBoxSetsBothFields) {
    startUpState();
    // Row 0 equals the start-up size, so a larger size goes first: the second pick passes only if
    // it really writes 1024 x 768 back.
    chooseResolution(4);
    chooseResolution(0);
    EXPECT_EQ(screen(), kStartUp);
    EXPECT_EQ(var.resolutionChoice, 0);
    chooseFullscreen(1);
    EXPECT_EQ(var.fullscreen, 1);
    EXPECT_EQ(var.fullscreenChoice, 1);
    chooseFullscreen(0);
    EXPECT_EQ(var.fullscreen, 0);
    EXPECT_EQ(var.fullscreenChoice, 0);
}

TEST(LauncherStoredChoices, AppliedThroughTheTablesAndOutOfRangeChangesNothing) {
    // The indices are put straight into var, without the choose functions. Each one is judged by
    // itself: in {-1, 2, 9, 1} the resolution and view distance stay as they were, while depth
    // becomes 16 and full screen is turned on.
    struct Case { int res, depth, view, full; Screen want; };
    const Case cases[] = {
        {3, 1, 2, 1, {1680, 1050, 24, 16, 1}},
        {7, 0, 0, 0, kStartUp},                 // resolution 7: still 1024 x 768
        {7, 3, -2, 0, kStartUp},
        {-1, 2, 9, 1, {1024, 768, 16, 12, 1}},
    };
    for (const Case& c : cases) {
        startUpState();
        var.resolutionChoice = c.res;
        var.depthChoice = c.depth;
        var.viewDistanceChoice = c.view;
        var.fullscreenChoice = c.full;
        applyLauncherChoices();
        EXPECT_EQ(screen(), c.want) << c.res << " " << c.depth << " " << c.view << " " << c.full;
        // The chooser shows the stored item, or the first one whose effect
        // is then in force.
        EXPECT_EQ(launcherShownItem(c.res, resolutionLabels), c.res >= 0 && c.res < 5 ? c.res : 0);
        EXPECT_EQ(launcherShownItem(c.depth, depthLabels), c.depth >= 0 && c.depth < 3 ? c.depth : 0);
    }
}

// "10 Chunks", launched, kept by a normal exit: the next start applies and
// shows it.
TEST(LauncherStoredChoices, APickSurvivesANormalExitAndIsPreselectedNextTime) {
    mkdir("Data", 0755);
    // A settings file left by an earlier run would otherwise be loaded below.
    std::remove("Data/settings");
    startUpState();
    loadSettings();
    chooseViewDistance(4);
    EXPECT_EQ(var.viewDistance, 20);
    ASSERT_EQ(saveSettings(), 1);  // the end of a normal run

    // Stands in for a new process: the stored index is back to 0, so the 4 seen later can only
    // have come from the file.
    startUpState();
    ASSERT_EQ(var.viewDistanceChoice, 0);
    loadSettings();
    // Has to follow loadSettings(), which brings back the index; this call turns index 4 into view
    // distance 20.
    applyLauncherChoices();
    EXPECT_EQ(var.viewDistance, 20);
    EXPECT_EQ(launcherShownItem(var.viewDistanceChoice, chunkviewLabels), 4);
    std::remove("Data/settings");
}

// Without a display the launcher shows nothing and applies nothing, even a
// stored full-screen choice; the toolkit must not end the program.
TEST(LauncherWithoutDisplay, ReturnsZeroAndTheStartUpValuesStand) {
    const char* saved = std::getenv("DISPLAY");
    // Copied because setenv and unsetenv may invalidate the pointer getenv returned; after this,
    // saved only tells whether the variable existed.
    const std::string keep = saved ? saved : "";
    // The cast gives the list a single element type; a bare nullptr beside string literals would
    // not deduce.
    for (const char* display : {static_cast<const char*>(nullptr), "", ":97531"}) {
        SCOPED_TRACE(display ? display : "(unset)");
        if (display) setenv("DISPLAY", display, 1); else unsetenv("DISPLAY");
        startUpState();
        // All four choices are valid and differ from the start-up state, so applying any of them
        // would show: together they would give 1920x1080x16, view 20, fullscreen.
        var.resolutionChoice = 4;
        var.depthChoice = 2;
        var.viewDistanceChoice = 4;
        var.fullscreenChoice = 1;
        EXPECT_EQ(doLauncher(), 0);
        EXPECT_EQ(screen(), kStartUp);
        EXPECT_EQ(var.resolutionChoice, 4);  // kept for the settings file
    }
    if (saved) setenv("DISPLAY", keep.c_str(), 1);
}

}  // namespace
