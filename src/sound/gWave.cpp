// The effects' WAV files, read without the sound device: a RIFF "WAVE" file
// with a PCM "fmt " chunk and a "data" chunk, other chunks skipped.
#include <cstring>

#include "sound/gSound.h"

namespace {

uint32_t le32(const uint8_t* p) {
    return uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) | (uint32_t{p[3]} << 24);
}
uint32_t le16(const uint8_t* p) { return uint32_t{p[0]} | (uint32_t{p[1]} << 8); }

}  // namespace

int decodeWave(const uint8_t* bytes, size_t size, WaveSound* out) {
    if (size < 12 || std::memcmp(bytes, "RIFF", 4) != 0 || std::memcmp(bytes + 8, "WAVE", 4) != 0) return 0;
    WaveSound w;
    bool haveFormat = false;
    // The RIFF length is not trusted: the chunks are walked to the file's end.
    size_t at = 12;
    while (size - at >= 8) {
        const uint8_t* head = bytes + at;
        const uint32_t length = le32(head + 4);
        at += 8;
        if (length > size - at) return 0;  // a chunk cut short
        const uint8_t* body = bytes + at;
        if (std::memcmp(head, "fmt ", 4) == 0) {
            if (length < 16 || le16(body) != 1) return 0;  // PCM only
            w.channels = static_cast<int>(le16(body + 2));
            w.rate = static_cast<int>(le32(body + 4) > 0x7FFFFFFFu ? 0 : le32(body + 4));
            w.bits = static_cast<int>(le16(body + 14));
            if ((w.channels != 1 && w.channels != 2) || (w.bits != 8 && w.bits != 16) || w.rate < 1 ||
                w.rate > kMaxWaveRate)
                return 0;
            haveFormat = true;
        } else if (std::memcmp(head, "data", 4) == 0) {
            if (!haveFormat) return 0;
            // A last frame cut short is left out: the device takes whole frames.
            const size_t frame = static_cast<size_t>(w.channels * w.bits / 8);
            const size_t n = length - length % frame;
            w.samples.resize(n);
            if (w.bits == 8) {
                if (n) std::memcpy(w.samples.data(), body, n);
            } else {
                for (size_t i = 0; i < n; i += 2) {
                    const int16_t v = static_cast<int16_t>(le16(body + i));
                    std::memcpy(&w.samples[i], &v, 2);  // the host's order, as the device wants
                }
            }
            *out = std::move(w);
            return 1;
        }
        at += length;
        if (length % 2 && at < size) at++;  // chunks are padded to an even length
    }
    return 0;
}
