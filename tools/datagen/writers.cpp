// The file formats the generator writes: raw RGB, plain bytes, PNG (for the
// review sheets) and PCM WAV.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "gen.h"
#include "png.h"

namespace {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

void putRgb(std::vector<uint8_t>& out, uint32_t c) {
    out.push_back(uint8_t(c >> 16));
    out.push_back(uint8_t(c >> 8));
    out.push_back(uint8_t(c));
}

void putLe(std::vector<uint8_t>& out, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; i++) out.push_back(uint8_t(v >> (8 * i)));
}

}  // namespace

int writeBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    File f(std::fopen(path.c_str(), "wb"));
    if (!f) return 0;
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), f.get()) != bytes.size()) return 0;
    return std::fflush(f.get()) == 0;
}

int writeRaw(const std::string& path, const Pic& p) {
    std::vector<uint8_t> out;
    out.reserve(p.px.size() * 3);
    for (uint32_t c : p.px) putRgb(out, c);
    return writeBytes(path, out);
}

int writeRawFrames(const std::string& path, const std::vector<Pic>& frames) {
    std::vector<uint8_t> out;
    for (const Pic& p : frames)
        for (uint32_t c : p.px) putRgb(out, c);
    return writeBytes(path, out);
}

int writePng(const std::string& path, const Pic& p) {
    std::vector<uint8_t> rgb;
    rgb.reserve(size_t(p.w) * p.h * 3);
    for (int y = 0; y < p.h; y++)
        for (int x = 0; x < p.w; x++) {
            uint32_t c = p.get(x, y);
            if (c == KEY) c = (((x >> 3) + (y >> 3)) & 1) ? 0xC8C8C8 : 0x989898;
            putRgb(rgb, c);
        }
    return writeBytes(path, encodePng(p.w, p.h, rgb));
}

int writeWav(const std::string& path, const std::vector<float>& samples, int rate) {
    uint32_t dataBytes = uint32_t(samples.size() * 2);
    std::vector<uint8_t> out;
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    putLe(out, 36 + dataBytes, 4);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    putLe(out, 16, 4);
    putLe(out, 1, 2);         // PCM
    putLe(out, 1, 2);         // mono
    putLe(out, uint32_t(rate), 4);
    putLe(out, uint32_t(rate * 2), 4);
    putLe(out, 2, 2);         // block align
    putLe(out, 16, 2);        // bits per sample
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    putLe(out, dataBytes, 4);
    for (float s : samples) {
        float v = s < -1 ? -1 : s > 1 ? 1 : s;
        putLe(out, uint32_t(int32_t(std::lround(v * 32000.0f)) & 0xFFFF), 2);
    }
    return writeBytes(path, out);
}
