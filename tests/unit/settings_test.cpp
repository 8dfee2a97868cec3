// The settings block and its 40-byte big-endian file image.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "shell/gMain.h"

namespace {

using Bytes = std::vector<uint8_t>;

// The image of the default settings block.
const Bytes kDefaultImage = {
    'w', 's', 'a', 'd', 'q', 2, 0, 0, 0, 0, 0, 0,  // keys, mode, flags, padding
    0, 0, 0, 1,                                    // difficulty 1
    0, 0, 0, 1,                                    // randomTicks 1
    0x3D, 0x4C, 0xCC, 0xCD,                        // 0.05f
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};

// Creates the directory if needed; an existing one makes mkdir fail harmlessly, so its result is
// ignored. A failed ASSERT here returns from this helper only: the failure is recorded, but the
// calling test runs on.
void writeFile(const Bytes& b) {
    mkdir("Data", 0755);
    FILE* f = std::fopen("Data/settings", "wb");
    ASSERT_NE(f, nullptr);
    // fwrite of a zero-sized item returns 0, not 1, so the check would fail for an empty vector.
    // Opening with "wb" has already left the file at zero length.
    if (!b.empty()) {
        ASSERT_EQ(std::fwrite(b.data(), b.size(), 1, f), 1u);
    }
    std::fclose(f);
}

// A missing file and an empty one both come back as an empty vector, which can never equal a
// 40-byte image.
Bytes readFile() {
    Bytes b;
    FILE* f = std::fopen("Data/settings", "rb");
    if (!f) return b;
    // Kept as int so that a stored 0xFF byte, as in a field of -1, is not taken for EOF.
    int c;
    while ((c = std::fgetc(f)) != EOF) b.push_back(static_cast<uint8_t>(c));
    std::fclose(f);
    return b;
}

// Reads the block in memory through the encoder, without the disk, so one comparison covers all
// fields and the padding.
Bytes encoded() {
    Bytes b(kSettingsSize);
    encodeSettings(b.data());
    return b;
}

// Fills the settings block with values no path would leave behind, so a
// field that is not written shows.
void scramble() { std::memset(&var.keyForward, 0x5A, kSettingsSize); }

// Puts the float's bit pattern at offsets 20 to 23, high byte first: 0.05f is 0x3D4CCCCD and gives
// 3D 4C CC CD. Copying the bits keeps NaN and out-of-range values as they are.
Bytes withSensitivity(float v) {
    Bytes b = kDefaultImage;
    uint32_t u;
    std::memcpy(&u, &v, 4);
    for (int i = 0; i < 4; i++) b[20 + i] = static_cast<uint8_t>(u >> (24 - 8 * i));
    return b;
}

TEST(Settings, MissingOrShortFileGivesTheWholeDefaultBlock) {
    Bytes almost(39, 0xFF);  // one byte short of a whole block
    struct Case {
        const char* name;
        bool present;
        Bytes content;
    } cases[] = {{"missing", false, {}}, {"empty", true, {}}, {"39 bytes", true, almost}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::remove("Data/settings");
        if (c.present) writeFile(c.content);
        // Without this, defaults left by an earlier case would pass even if loadSettings wrote
        // nothing.
        scramble();
        loadSettings();
        EXPECT_EQ(encoded(), kDefaultImage);
        EXPECT_EQ(var.mouseSensitivity, 0.05f);
    }
}

TEST(Settings, FileBytesAreBigEndianAtTheirOffsets) {
    // Gives the padding a known state, since no assignment below reaches it: offsets 9 to 11 are
    // expected as zeros.
    setDefaultSettings();
    var.keyForward = 1;
    var.keyBack = 2;
    var.keyLeft = 3;
    var.keyRight = 4;
    var.keyThrow = 5;
    var.gameMode = 1;
    var.mipmapping = 1;
    var.invertMouseY = 1;
    var.invertMouseX = 0;
    var.difficulty = 0x01020304;
    // A negative value shows the sign kept in two's complement: FF FF FF FE at offsets 16 to 19.
    var.randomTicks = -2;
    var.mouseSensitivity = 0.1f;  // 0x3DCCCCCD
    var.resolutionChoice = 0x11223344;
    var.depthChoice = 2;
    var.viewDistanceChoice = 4;
    var.fullscreenChoice = -1;
    ASSERT_EQ(saveSettings(), 1);
    const Bytes expected = {1,    2,    3,    4,    5,    1,    1,    1,    0,    0,
                            0,    0,    0x01, 0x02, 0x03, 0x04, 0xFF, 0xFF, 0xFF, 0xFE,
                            0x3D, 0xCC, 0xCC, 0xCD, 0x11, 0x22, 0x33, 0x44, 0,    0,
                            0,    2,    0,    0,    0,    4,    0xFF, 0xFF, 0xFF, 0xFF};
    EXPECT_EQ(readFile(), expected);
}

TEST(Settings, RoundTripKeepsEveryFieldAndThePadding) {
    // A file from elsewhere: every byte set, padding included.
    Bytes image(kSettingsSize);
    // Each byte tells its own offset: difficulty starts at 12, so it must load as 0x8C8D8E8F.
    for (size_t i = 0; i < kSettingsSize; i++) image[i] = static_cast<uint8_t>(0x80 + i);
    // The pattern would put 94 95 96 97 here, a negative float that loading replaces with the
    // default, and the round trip would then differ. 0.0625f is within range.
    const Bytes sens = withSensitivity(0.0625f);
    std::copy(sens.begin() + 20, sens.begin() + 24, image.begin() + 20);
    writeFile(image);
    scramble();
    loadSettings();
    EXPECT_EQ(var.keyForward, 0x80);
    EXPECT_EQ(var.invertMouseX, 0x88);
    EXPECT_EQ(var.difficulty, static_cast<int32_t>(0x8C8D8E8Fu));
    EXPECT_EQ(var.mouseSensitivity, 0.0625f);
    EXPECT_EQ(var.fullscreenChoice, static_cast<int32_t>(0xA4A5A6A7u));
    // Ensures that the bytes read back come from saveSettings and not from the input file.
    std::remove("Data/settings");
    ASSERT_EQ(saveSettings(), 1);
    EXPECT_EQ(readFile(), image);
}

// Both ends of the range are kept. NaN needs its own case because every ordered comparison with it
// is false.
TEST(Settings, SensitivityOutsideZeroToOneTenthBecomesDefault) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float stored, loaded;
    } cases[] = {{0.1f, 0.1f}, {0.0f, 0.0f}, {0.07f, 0.07f}, {0.11f, 0.05f},
                 {-0.01f, 0.05f}, {1000.0f, 0.05f}, {nan, 0.05f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        writeFile(withSensitivity(c.stored));
        loadSettings();
        EXPECT_EQ(var.mouseSensitivity, c.loaded);
        EXPECT_EQ(var.keyForward, 'w');  // the rest of the block was read
    }
}

TEST(Settings, UnwritableFileIsReportedAndLeavesNothing) {
    std::remove("Data/settings");
    mkdir("Data", 0755);
    ASSERT_EQ(mkdir("Data/settings", 0755), 0);  // a directory cannot be opened for writing
    EXPECT_EQ(saveSettings(), 0);
    // Frees the path, so that later tests can create a plain file there.
    rmdir("Data/settings");
}

TEST(Settings, RuntimeDefaults) {
    // A non-zero fill makes a default of 0 count only if it is really written.
    std::memset(&var, 0x77, sizeof var);
    setRuntimeDefaults();
    EXPECT_EQ(var.gameState, 2);
    EXPECT_EQ(var.gameActive, 0);
    for (int32_t used : var.slotUsed) EXPECT_EQ(used, 0);
    EXPECT_EQ(var.quit, 0);
    EXPECT_EQ(var.soundEnabled, 1);
    EXPECT_EQ(var.skyLight, 15);
    EXPECT_EQ(var.fieldOfView, 45.0f);
    EXPECT_EQ(var.nearPlane, 0.05f);
    EXPECT_EQ(var.farPlane, 1000.0f);
    EXPECT_EQ(var.tick, 1u);
    EXPECT_EQ(var.dayTime, 0u);
}

TEST(Log, LinesAreAppendedAndDroppedWhenTheFileCannotBeOpened) {
    // Lines are appended, so text logged earlier would break the exact comparison below.
    std::remove("log.txt");
    logString("one\n");
    logString("two\n");
    FILE* f = std::fopen("log.txt", "r");
    ASSERT_NE(f, nullptr);
    char buf[32] = {};
    size_t n = std::fread(buf, 1, sizeof buf - 1, f);
    std::fclose(f);
    EXPECT_EQ(std::string(buf, n), "one\ntwo\n");
    std::remove("log.txt");
    ASSERT_EQ(mkdir("log.txt", 0755), 0);
    logString("lost\n");  // must not crash
    rmdir("log.txt");
}

}  // namespace
