// The replay reader: any bytes either are refused with a reason or read to
// a replay whose file, written again, reads back to the same file.
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_scratch.h"
#include "shell/gReplay.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 1 << 20) return 0;
    Replay r;
    std::string error;
    if (!decodeReplay(data, size, &r, &error)) {
        FUZZ_CHECK(!error.empty() && error.find('\n') == std::string::npos);
        return 0;
    }
    const std::vector<uint8_t> once = encodeReplay(r);
    Replay again;
    FUZZ_CHECK(decodeReplay(once.data(), once.size(), &again, &error) == 1);
    FUZZ_CHECK(again.frames.size() == r.frames.size() && again.checkpoints.size() == r.checkpoints.size() &&
               again.ended == r.ended);
    FUZZ_CHECK(encodeReplay(again) == once);
    return 0;
}
