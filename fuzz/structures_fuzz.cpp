// The structure map file: a file of any length loads whole or not at all (a
// short one leaves an empty map, never half of one), and a loaded map saves
// back byte for byte.
#include <cstdint>
#include <cstring>
#include <vector>

#include "fuzz_scratch.h"
#include "shell/gGlobals.h"
#include "world/gMap.h"
#include "worldgen/gMapGen.h"

namespace {

constexpr size_t kMap = 2048 * 2048;

}  // namespace

// The first byte picks the file's length: the rest of the input itself
// (short files, by far the most, as they are cheap), one byte short of a
// map, a map exactly, or a map with bytes to spare. The rest of the input,
// repeated, fills it.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::enterScratchDirectory();
    static bool ready = false;
    if (!ready) {
        ready = true;
        if (!initWorld()) std::abort();
        var.gameSlot = 0;
    }
    if (size < 1) return 0;
    const uint8_t* body = data + 1;
    size_t n = size - 1;
    size_t length;
    switch (data[0] % 64) {
        case 61: length = kMap - 1; break;
        case 62: length = kMap; break;
        case 63: length = kMap + n; break;
        default: length = n; break;
    }
    static std::vector<uint8_t> file;
    file.resize(length);
    if (n && length) {
        // The body, then the filled part doubled until the file is full.
        size_t filled = n < length ? n : length;
        std::memcpy(file.data(), body, filled);
        while (filled < length) {
            size_t more = filled < length - filled ? filled : length - filled;
            std::memcpy(file.data() + filled, file.data(), more);
            filled += more;
        }
    } else {
        std::memset(file.data(), 0, length);
    }
    fuzz::writeFile("game0/structures1", file.data(), file.size());

    std::memset(world.structureMap, 0xEE, kMap);
    int loaded = loadStructuresMap();
    FUZZ_CHECK(loaded == (length >= kMap ? 1 : 0));
    if (!loaded) {
        for (size_t i = 0; i < kMap; i += 4099) FUZZ_CHECK(world.structureMap[i] == 0);
        FUZZ_CHECK(world.structureMap[kMap - 1] == 0);
        return 0;
    }
    FUZZ_CHECK(std::memcmp(world.structureMap, file.data(), kMap) == 0);
    FUZZ_CHECK(saveStructuresMap() == 1);
    std::string back = fuzz::readFile("game0/structures1");
    FUZZ_CHECK(back.size() == kMap && std::memcmp(back.data(), file.data(), kMap) == 0);
    return 0;
}
