// A raw data file of a fixed size made from a fuzz input. The input's
// first byte picks the file (`pick` maps it to one), its second the length: the rest
// of the input as it is (nearly always short), one byte short of the size
// the file needs, the size exactly, or bytes to spare. The rest of the
// input, repeated, fills it.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

namespace fuzz {

struct SizedFile {
    int which;
    size_t needed;
    std::vector<uint8_t> bytes;
};

template <typename Pick, typename NeededOf>
bool makeSizedFile(const uint8_t* data, size_t size, Pick pick, NeededOf neededOf, SizedFile* out) {
    if (size < 2) return false;
    out->which = pick(data[0]);
    out->needed = neededOf(out->which);
    const uint8_t* body = data + 2;
    const size_t n = size - 2;
    size_t length;
    switch (data[1] % 8) {
        case 5: length = out->needed - 1; break;
        case 6: length = out->needed; break;
        case 7: length = out->needed + 1 + n; break;
        default: length = n; break;
    }
    out->bytes.assign(length, 0);
    if (n && length) {
        size_t filled = n < length ? n : length;
        std::memcpy(out->bytes.data(), body, filled);
        while (filled < length) {
            const size_t more = filled < length - filled ? filled : length - filled;
            std::memcpy(out->bytes.data() + filled, out->bytes.data(), more);
            filled += more;
        }
    }
    return true;
}

}  // namespace fuzz
