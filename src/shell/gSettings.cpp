// The settings block and its 40-byte file image.
#include <cstdio>
#include <cstring>
#include <memory>

#include "shell/gMain.h"
#include "world/gFiles.h"

// Holds the global settings block, the view globals and the log writer, and turns part of var into
// a big-endian file image and back. loadSettings fills var through decodeSettings, or through
// setDefaultSettings when no full image can be read, then bounds the mouse sensitivity.
// saveSettings goes the other way, from encodeSettings to saveWholeFile. The fields reset by
// setRuntimeDefaults are not part of that image.
Var var;
float xpos, ypos, zpos;
float xrot, yrot;
// Pi / 180: degrees times this give radians, so 90 becomes about 1.5708.
float piover180 = 0.0174532925f;

namespace {

// unique_ptr calls its deleter for non-null pointers alone, so a failed fopen never reaches
// fclose.
struct FileCloser {
    void operator()(FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<FILE, FileCloser>;

// Shifting puts the most significant byte first whatever the host's order: 0x01020304 is stored as
// 01 02 03 04.
void putU32(uint8_t* p, uint32_t v) {
    p[0] = static_cast<uint8_t>(v >> 24);
    p[1] = static_cast<uint8_t>(v >> 16);
    p[2] = static_cast<uint8_t>(v >> 8);
    p[3] = static_cast<uint8_t>(v);
}

// Bytes are widened before the shift: left alone they would promote to signed int, which cannot
// hold 0x80 << 24.
uint32_t getU32(const uint8_t* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

void putI32(uint8_t* p, int32_t v) { putU32(p, static_cast<uint32_t>(v)); }
int32_t getI32(const uint8_t* p) { return static_cast<int32_t>(getU32(p)); }

// Copies the bits where a cast would convert the value: 1.0f is 0x3F800000, stored as 3F 80 00 00.
void putF32(uint8_t* p, float v) {
    uint32_t u;
    std::memcpy(&u, &v, 4);
    putU32(p, u);
}

float getF32(const uint8_t* p) {
    uint32_t u = getU32(p);
    float v;
    std::memcpy(&v, &u, 4);
    return v;
}

}  // namespace

// Opens and closes the log on each call, so a line has left the program's buffer before this
// returns. No newline is added; callers bring their own.
int logString(const char* text) {
    FILE* f = std::fopen("log.txt", "a");
    if (!f) return 0;
    int ok = std::fputs(text, f) >= 0;
    // A full disk shows only when the buffer goes out.
    if (std::fclose(f) != 0) ok = 0;
    return ok;
}

void setRuntimeDefaults() {
    var.gameState = 2;
    var.gameActive = 0;
    var.gameSlot = 0;
    for (int32_t& used : var.slotUsed) used = 0;
    var.quit = 0;
    var.fullscreen = 0;
    var.soundEnabled = 1;
    var.showInfo = 0;
    var.forwardReleaseTick = 0;
    var.skyLight = 15;
    var.fieldOfView = 45.0f;
    var.nearPlane = 0.05f;
    var.farPlane = 1000.0f;
    var.tick = 1;
    var.dayTime = 0;
}

// Must cover the same fields as decodeSettings, since loadSettings relies on one or the other to
// fill them all.
void setDefaultSettings() {
    var.keyForward = 'w';
    var.keyBack = 's';
    var.keyLeft = 'a';
    var.keyRight = 'd';
    var.keyThrow = 'q';
    var.gameMode = 2;
    var.mipmapping = 0;
    var.invertMouseY = 0;
    var.invertMouseX = 0;
    std::memset(var.settingsPad, 0, sizeof var.settingsPad);
    var.difficulty = 1;
    var.randomTicks = 1;
    var.mouseSensitivity = 0.05f;
    var.resolutionChoice = 0;
    var.depthChoice = 0;
    var.viewDistanceChoice = 0;
    var.fullscreenChoice = 0;
}

// Nine single bytes, three pad bytes, then seven 4-byte values from offset 12: 9 + 3 + 28 = 40.
// The offsets must match decodeSettings.
void encodeSettings(uint8_t out[kSettingsSize]) {
    out[0] = var.keyForward;
    out[1] = var.keyBack;
    out[2] = var.keyLeft;
    out[3] = var.keyRight;
    out[4] = var.keyThrow;
    out[5] = var.gameMode;
    out[6] = var.mipmapping;
    out[7] = var.invertMouseY;
    out[8] = var.invertMouseX;
    std::memcpy(out + 9, var.settingsPad, 3);
    putI32(out + 12, var.difficulty);
    putI32(out + 16, var.randomTicks);
    putF32(out + 20, var.mouseSensitivity);
    putI32(out + 24, var.resolutionChoice);
    putI32(out + 28, var.depthChoice);
    putI32(out + 32, var.viewDistanceChoice);
    putI32(out + 36, var.fullscreenChoice);
}

void decodeSettings(const uint8_t in[kSettingsSize]) {
    var.keyForward = in[0];
    var.keyBack = in[1];
    var.keyLeft = in[2];
    var.keyRight = in[3];
    var.keyThrow = in[4];
    var.gameMode = in[5];
    var.mipmapping = in[6];
    var.invertMouseY = in[7];
    var.invertMouseX = in[8];
    // The pad bytes are kept, so a load followed by a save writes them back unchanged.
    std::memcpy(var.settingsPad, in + 9, 3);
    var.difficulty = getI32(in + 12);
    var.randomTicks = getI32(in + 16);
    var.mouseSensitivity = getF32(in + 20);
    var.resolutionChoice = getI32(in + 24);
    var.depthChoice = getI32(in + 28);
    var.viewDistanceChoice = getI32(in + 32);
    var.fullscreenChoice = getI32(in + 36);
}

// fread is asked for one item of the full size, so a short file counts as unread and gives
// defaults, not a half-filled block.
void loadSettings() {
    uint8_t image[kSettingsSize];
    File f(std::fopen("Data/settings", "rb"));
    if (f && std::fread(image, kSettingsSize, 1, f.get()) == 1)
        decodeSettings(image);
    else
        setDefaultSettings();
    // Out of 0..0.1, and a NaN from a damaged file, would spin the view.
    if (!(var.mouseSensitivity >= 0.0f && var.mouseSensitivity <= 0.1f)) var.mouseSensitivity = 0.05f;
}

int saveSettings() {
    uint8_t image[kSettingsSize];
    encodeSettings(image);
    // Through a temporary file: a kill in the middle never leaves an empty
    // file that would silently reset every setting.
    return saveWholeFile("Data/settings", image, kSettingsSize);
}
