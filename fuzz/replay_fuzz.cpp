// The replay reader: any bytes either are refused with a reason or read to
// a replay whose file, written again, reads back to the same file (unless
// the writing packs it so much smaller that its zeros pass the bound for its
// new size: only a file written by hand can do that). What it
// reads is what playback may rely on: a start that names a slot the game
// has, a view and a window it can make, start files (only of a loaded game)
// with plain names whose zeros unpack to no more than a bound set by the
// file's size, panels, buttons, keys and the quick slot in their ranges,
// and checkpoints each after the frame it names, in a known dimension.
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_scratch.h"
#include "shell/gReplay.h"

namespace {

size_t zerosOf(const ReplayStart& s) {
    size_t n = 0;
    for (const ReplayFile& f : s.files)
        for (uint8_t b : f.data) n += b == 0;
    return n;
}

void checkStart(const ReplayStart& s, size_t size) {
    FUZZ_CHECK(s.loaded <= 1 && s.slot <= 4);
    FUZZ_CHECK(s.viewDistance >= 1 && s.viewDistance <= 36);
    FUZZ_CHECK(s.screenWidth >= 1 && s.screenWidth <= 16384 && s.screenHeight >= 1 && s.screenHeight <= 16384);
    FUZZ_CHECK(s.loaded || s.files.empty());
    size_t bytes = 0;
    for (const ReplayFile& f : s.files) {
        FUZZ_CHECK(!f.name.empty() && f.name.size() <= 64 && f.name[0] != '.');
        for (char c : f.name)
            FUZZ_CHECK((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                       c == '-' || c == '_');
        bytes += f.data.size();
    }
    FUZZ_CHECK(bytes <= (size_t{16} << 20) + 65 * size);
    for (uint8_t p : s.panels) FUZZ_CHECK(p <= 3);
    for (uint8_t m : s.mouse) FUZZ_CHECK(m <= 1);
    FUZZ_CHECK(s.rotation >= 0 && s.rotation <= 2 && s.quickSlot >= 0 && s.quickSlot <= 9);
    for (uint16_t k : s.keysDown) FUZZ_CHECK(k < 512);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 1 << 20) return 0;
    Replay r;
    std::string error;
    if (!decodeReplay(data, size, &r, &error)) {
        FUZZ_CHECK(!error.empty() && error.find('\n') == std::string::npos);
        return 0;
    }
    checkStart(r.start, size);
    for (const ReplayCheckpoint& c : r.checkpoints) {
        FUZZ_CHECK(c.frame < r.frames.size() && c.last <= 1 && c.dimension <= 1);
        FUZZ_CHECK(c.chunks.size() <= 36 * 36 && c.mobs.size() <= 100 && c.items.size() <= 100);
        for (const ReplayIndexHash& h : c.mobs) FUZZ_CHECK(h.index < 100);
        for (const ReplayIndexHash& h : c.items) FUZZ_CHECK(h.index < 100);
    }
    const std::vector<uint8_t> once = encodeReplay(r);
    if (zerosOf(r.start) > (size_t{16} << 20) + 64 * once.size()) return 0;
    Replay again;
    FUZZ_CHECK(decodeReplay(once.data(), once.size(), &again, &error) == 1);
    FUZZ_CHECK(again.frames.size() == r.frames.size() && again.checkpoints.size() == r.checkpoints.size() &&
               again.ended == r.ended);
    FUZZ_CHECK(encodeReplay(again) == once);
    return 0;
}
