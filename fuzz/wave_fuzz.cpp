// The effects' WAV reader: any bytes are either refused, leaving the sound
// it was given as it was, or read to whole frames of mono or stereo 8- or
// 16-bit samples at a rate in range, which lie in the file as they are
// (16-bit ones little-endian); written again as a plain WAV file they read
// back the same.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "fuzz_scratch.h"
#include "sound/gSound.h"

namespace {

void putLe(std::vector<uint8_t>& out, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; i++) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// The sound's samples as a file holds them.
std::vector<uint8_t> fileSamples(const WaveSound& w) {
    std::vector<uint8_t> out;
    if (w.bits == 8) return w.samples;
    for (size_t i = 0; i + 1 < w.samples.size(); i += 2) {
        int16_t v;
        std::memcpy(&v, &w.samples[i], 2);
        putLe(out, static_cast<uint16_t>(v), 2);
    }
    return out;
}

std::vector<uint8_t> encode(const WaveSound& w) {
    const std::vector<uint8_t> data = fileSamples(w);
    std::vector<uint8_t> out = {'R', 'I', 'F', 'F'};
    putLe(out, static_cast<uint32_t>(36 + data.size()), 4);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    putLe(out, 16, 4);
    putLe(out, 1, 2);
    putLe(out, static_cast<uint32_t>(w.channels), 2);
    putLe(out, static_cast<uint32_t>(w.rate), 4);
    putLe(out, static_cast<uint32_t>(w.rate * w.channels * w.bits / 8), 4);
    putLe(out, static_cast<uint32_t>(w.channels * w.bits / 8), 2);
    putLe(out, static_cast<uint32_t>(w.bits), 2);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    putLe(out, static_cast<uint32_t>(data.size()), 4);
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 1 << 20) return 0;
    // The exact size, so that the sanitizer sees any read past the end.
    std::vector<uint8_t> file(data, data + size);
    WaveSound w;
    w.channels = 7, w.bits = 5, w.rate = -3;
    w.samples = {1, 2, 3};
    if (!decodeWave(file.data(), file.size(), &w)) {
        FUZZ_CHECK(w.channels == 7 && w.bits == 5 && w.rate == -3 && w.samples == std::vector<uint8_t>({1, 2, 3}));
        return 0;
    }
    FUZZ_CHECK(w.channels == 1 || w.channels == 2);
    FUZZ_CHECK(w.bits == 8 || w.bits == 16);
    FUZZ_CHECK(w.rate >= 1 && w.rate <= kMaxWaveRate);
    FUZZ_CHECK(w.samples.size() % static_cast<size_t>(w.channels * w.bits / 8) == 0);
    FUZZ_CHECK(w.samples.size() + 44 <= size);
    const std::vector<uint8_t> raw = fileSamples(w);
    FUZZ_CHECK(raw.empty() || std::search(file.begin() + 12, file.end(), raw.begin(), raw.end()) != file.end());

    const std::vector<uint8_t> again = encode(w);
    WaveSound back;
    FUZZ_CHECK(decodeWave(again.data(), again.size(), &back) == 1);
    FUZZ_CHECK(back.channels == w.channels && back.bits == w.bits && back.rate == w.rate && back.samples == w.samples);
    return 0;
}
