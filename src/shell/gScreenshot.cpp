// F2: the last frame as a PNG file in "screenshots/".
#include <GL/gl.h>
#include <sys/stat.h>

#include <cstdio>
#include <ctime>
#include <vector>

#include "png.h"
#include "shell/gMain.h"

int saveScreenshotAs(const char* name) {
    const int w = var.screenWidth, h = var.screenHeight;
    if (w <= 0 || h <= 0) return 0;
    // The frame shown last. Mesa keeps it in the back buffer after the swap,
    // while its front buffer of a window reads back black.
    std::vector<uint8_t> bottomUp(static_cast<size_t>(w) * h * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, w, h, GL_RGB, GL_UNSIGNED_BYTE, bottomUp.data());
    std::vector<uint8_t> rgb(bottomUp.size());
    const size_t row = static_cast<size_t>(w) * 3;
    for (int y = 0; y < h; y++)
        std::copy(bottomUp.begin() + (h - 1 - y) * row, bottomUp.begin() + (h - y) * row, rgb.begin() + y * row);
    return writePng(name, w, h, rgb) ? 1 : 0;
}

int saveScreenshot() {
    mkdir("screenshots", 0755);  // fails harmlessly when it exists
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char name[64];
    std::strftime(name, sizeof name, "screenshots/%Y-%m-%d_%H.%M.%S.png", &local);
    char line[96];
    if (!saveScreenshotAs(name)) {
        std::snprintf(line, sizeof line, "Could not save screenshot %s\n", name);
        logString(line);
        return 0;
    }
    std::snprintf(line, sizeof line, "Saved screenshot %s\n", name);
    logString(line);
    return 1;
}
