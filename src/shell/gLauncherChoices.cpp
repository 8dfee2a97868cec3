// The launcher's tables and what each pick does to var.
#include "shell/gGlobals.h"
#include "shell/gLauncher.h"

// The row number is what the settings file keeps, so reordering rows changes what an already
// stored choice selects. The closing null is what stops the loops that walk a list.
const char* const resolutionLabels[6] = {"1024 * 768", "1440 * 900", "1600 * 900",
                                         "1680 * 1050", "1920 * 1080", nullptr};
const char* const depthLabels[4] = {"32 bit", "24 bit", "16 bit", nullptr};
const char* const chunkviewLabels[6] = {"6 Chunks", "7 Chunks", "8 Chunks",
                                        "9 Chunks", "10 Chunks", nullptr};

namespace {

// Effects, row for row with the label tables.
struct Size { int width, height; };
constexpr Size kResolutions[] = {{1024, 768}, {1440, 900}, {1600, 900}, {1680, 1050}, {1920, 1080}};
constexpr int kDepths[] = {32, 24, 16};
// The label counts chunks on each side; the loaded square is twice that.
constexpr int kViewDistances[] = {12, 14, 16, 18, 20};

// A new row needs its count raised here as well as a matching label and a larger label array in
// the header.
static_assert(sizeof kResolutions / sizeof kResolutions[0] == 5);
static_assert(sizeof kDepths / sizeof kDepths[0] == 3);
static_assert(sizeof kViewDistances / sizeof kViewDistances[0] == 5);

// N is deduced from the array passed in, so the bound follows each table's own length.
template <typename T, int N>
bool inTable(int index, const T (&)[N]) { return index >= 0 && index < N; }

void applyResolution(int index) {
    if (!inTable(index, kResolutions)) return;
    var.screenWidth = kResolutions[index].width;
    var.screenHeight = kResolutions[index].height;
}

void applyDepth(int index) {
    if (inTable(index, kDepths)) var.screenDepth = kDepths[index];
}

void applyViewDistance(int index) {
    if (inTable(index, kViewDistances)) var.viewDistance = kViewDistances[index];
}

}  // namespace

// Runs before any pick, so launching untouched still applies the stored choices. A bad index keeps
// the values runGame set just before, which equal row 0 of each table.
void applyLauncherChoices() {
    var.fullscreen = static_cast<uint8_t>(var.fullscreenChoice);
    applyResolution(var.resolutionChoice);
    applyViewDistance(var.viewDistanceChoice);
    applyDepth(var.depthChoice);
}

void chooseResolution(int index) {
    var.resolutionChoice = index;
    applyResolution(index);
}

void chooseDepth(int index) {
    var.depthChoice = index;
    applyDepth(index);
}

void chooseViewDistance(int index) {
    var.viewDistanceChoice = index;
    applyViewDistance(index);
}

void chooseFullscreen(int ticked) {
    var.fullscreen = ticked ? 1 : 0;
    var.fullscreenChoice = ticked ? 1 : 0;
}

// Walks up from 0 so that a large index meets the null before reading past the list: with
// depthLabels, 2 returns 2, while 3 or 50 stops at entry 3 and returns 0.
int launcherShownItem(int storedIndex, const char* const* labels) {
    if (storedIndex < 0) return 0;
    for (int i = 0; i <= storedIndex; i++)
        if (!labels[i]) return 0;
    return storedIndex;
}
