// The settings file: any contents load to a whole settings block (the file's
// own when it holds 40 bytes, the defaults when it is shorter), with the
// mouse sensitivity kept in range; saving writes exactly that block back.
#include <cstdint>
#include <cstring>

#include "fuzz_scratch.h"
#include "shell/gMain.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::enterScratchDirectory();
    if (size > 4096) return 0;
    fuzz::writeFile("Data/settings", data, size);
    std::memset(&var, 0x5A, sizeof var);  // nothing of a previous run may show through
    loadSettings();

    uint8_t want[kSettingsSize];
    if (size >= kSettingsSize) {
        std::memcpy(want, data, kSettingsSize);
    } else {
        setDefaultSettings();
        encodeSettings(want);
    }
    uint8_t got[kSettingsSize];
    encodeSettings(got);
    // A sensitivity out of 0 .. 0.1 (a NaN included) comes back as 0.05;
    // every other byte is kept exactly as the file has it.
    uint32_t bits = (uint32_t{want[20]} << 24) | (uint32_t{want[21]} << 16) | (uint32_t{want[22]} << 8) | want[23];
    float sensitivity;
    std::memcpy(&sensitivity, &bits, 4);
    if (!(sensitivity >= 0.0f && sensitivity <= 0.1f)) {
        const float fallback = 0.05f;
        std::memcpy(&bits, &fallback, 4);
        for (int i = 0; i < 4; i++) want[20 + i] = static_cast<uint8_t>(bits >> (24 - 8 * i));
    }
    FUZZ_CHECK(std::memcmp(got, want, kSettingsSize) == 0);

    FUZZ_CHECK(saveSettings() == 1);
    std::string file = fuzz::readFile("Data/settings");
    FUZZ_CHECK(file.size() == kSettingsSize && std::memcmp(file.data(), got, kSettingsSize) == 0);
    loadSettings();
    uint8_t again[kSettingsSize];
    encodeSettings(again);
    FUZZ_CHECK(std::memcmp(again, got, kSettingsSize) == 0);
    return 0;
}
