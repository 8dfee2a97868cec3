// The file formats the generator writes: raw RGB, plain bytes, PNG (for the
// review sheets) and PCM WAV.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "gen.h"

namespace {

// Closes the file on every return path. unique_ptr skips its deleter for a null pointer, so a
// failed fopen never reaches fclose.
struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

void putRgb(std::vector<uint8_t>& out, uint32_t c) {
    out.push_back(uint8_t(c >> 16));
    out.push_back(uint8_t(c >> 8));
    out.push_back(uint8_t(c));
}

void putBe32(std::vector<uint8_t>& out, uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out.push_back(uint8_t(v >> s));
}

// Writes the low `bytes` bytes of v, lowest first; higher bytes are dropped.
void putLe(std::vector<uint8_t>& out, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; i++) out.push_back(uint8_t(v >> (8 * i)));
}

// Inverting on entry and exit lets calls be chained: passing an earlier result as crc continues
// that checksum over more data.
uint32_t crc32(const uint8_t* data, size_t n, uint32_t crc = 0) {
    static uint32_t table[256];
    static bool made = false;
    if (!made) {
        for (uint32_t i = 0; i < 256; i++) {
            uint32_t c = i;
            for (int k = 0; k < 8; k++) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            table[i] = c;
        }
        made = true;
    }
    crc = ~crc;
    for (size_t i = 0; i < n; i++) crc = table[(crc ^ data[i]) & 255] ^ (crc >> 8);
    return ~crc;
}

// The length counts the body alone, while the CRC covers the type and the body. An empty body, as
// in IEND, still gets a CRC over its four type bytes.
void putChunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& body) {
    putBe32(out, uint32_t(body.size()));
    size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), body.begin(), body.end());
    putBe32(out, crc32(&out[start], out.size() - start));
}

}  // namespace

int writeBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    File f(std::fopen(path.c_str(), "wb"));
    if (!f) return 0;
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), f.get()) != bytes.size()) return 0;
    // The closer discards fclose's result, so flushing here is what lets a failed buffered write
    // reach the caller.
    return std::fflush(f.get()) == 0;
}

// No header is written, so a reader must already know the picture's size.
int writeRaw(const std::string& path, const Pic& p) {
    std::vector<uint8_t> out;
    out.reserve(p.px.size() * 3);
    for (uint32_t c : p.px) putRgb(out, c);
    return writeBytes(path, out);
}

// Frames follow one another without a count or separator.
int writeRawFrames(const std::string& path, const std::vector<Pic>& frames) {
    std::vector<uint8_t> out;
    for (const Pic& p : frames)
        for (uint32_t c : p.px) putRgb(out, c);
    return writeBytes(path, out);
}

int writePng(const std::string& path, const Pic& p) {
    // Filter byte 0 before every row, then the rows as stored deflate
    // blocks of at most 65535 bytes, then the zlib Adler-32.
    std::vector<uint8_t> raw;
    raw.reserve(size_t(p.w * 3 + 1) * p.h);
    for (int y = 0; y < p.h; y++) {
        raw.push_back(0);
        for (int x = 0; x < p.w; x++) {
            uint32_t c = p.get(x, y);
            // Key-coloured pixels show as a checkerboard of 8 x 8 squares, starting with the
            // darker grey at the top left.
            if (c == KEY) c = (((x >> 3) + (y >> 3)) & 1) ? 0xC8C8C8 : 0x989898;
            putRgb(raw, c);
        }
    }
    std::vector<uint8_t> z = {0x78, 0x01};
    size_t pos = 0;
    // The body runs at least once, because even empty data needs a final block.
    do {
        size_t n = std::min<size_t>(65535, raw.size() - pos);
        // The header byte is 1 on the last block only, followed by the length and its complement,
        // low byte first. 70000 raw bytes become a block of 65535 flagged 0 and one of 4465
        // flagged 1.
        z.push_back(pos + n == raw.size() ? 1 : 0);
        putLe(z, uint32_t(n), 2);
        putLe(z, uint32_t(~n & 0xFFFF), 2);
        z.insert(z.end(), raw.begin() + pos, raw.begin() + pos + n);
        pos += n;
    } while (pos < raw.size());
    // The checksum runs over the raw rows, not the block headers, and is stored high byte first,
    // unlike the block lengths.
    uint32_t a = 1, b = 0;
    for (uint8_t v : raw) {
        a = (a + v) % 65521;
        b = (b + a) % 65521;
    }
    putBe32(z, (b << 16) | a);

    std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> ihdr;
    putBe32(ihdr, uint32_t(p.w));
    putBe32(ihdr, uint32_t(p.h));
    ihdr.insert(ihdr.end(), {8, 2, 0, 0, 0});  // 8-bit truecolour, no interlace
    putChunk(out, "IHDR", ihdr);
    putChunk(out, "IDAT", z);
    putChunk(out, "IEND", {});
    return writeBytes(path, out);
}

int writeWav(const std::string& path, const std::vector<float>& samples, int rate) {
    uint32_t dataBytes = uint32_t(samples.size() * 2);
    std::vector<uint8_t> out;
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size leaves out its own first eight bytes: 100 samples make 200 data bytes, a size
    // field of 236 and a file of 244 bytes.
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
        // Scaling by 32000 keeps the clamped range inside 16 bits. The mask keeps the two's
        // complement low half, so -1 becomes -32000, stored as 0x8300.
        putLe(out, uint32_t(int32_t(std::lround(v * 32000.0f)) & 0xFFFF), 2);
    }
    return writeBytes(path, out);
}
