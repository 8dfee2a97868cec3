// Shared pieces of the data generator: pictures, colours, our own
// deterministic noise, and the writers of the file formats.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Colours are 0xRRGGBB; KEY marks a see-through texel in the keyed files.
constexpr uint32_t KEY = 0xFF00FF;

// A picture, row 0 at the top, as a person looks at it.
struct Pic {
    int w = 0, h = 0;
    std::vector<uint32_t> px;
    Pic() = default;
    Pic(int width, int height, uint32_t fill = KEY) : w(width), h(height), px(size_t(width) * height, fill) {}
    uint32_t get(int x, int y) const { return px[size_t(y) * w + x]; }
    // Painted colours are kept off the key so that only KEY means "clear".
    void set(int x, int y, uint32_t c) {
        if (x < 0 || y < 0 || x >= w || y >= h) return;
        px[size_t(y) * w + x] = (c == KEY) ? 0xFE00FE : c;
    }
    void clear(int x, int y) { px[size_t(y) * w + x] = KEY; }
};

// ---- colours ----
uint32_t rgb(int r, int g, int b);
// Multiplies each channel by f (clamped).
uint32_t shade(uint32_t c, float f);
// Linear mix from a (t = 0) to b (t = 1).
uint32_t mix(uint32_t a, uint32_t b, float t);

// ---- deterministic noise (never rand(): the data must not depend on it) ----
uint32_t hash3(int x, int y, int seed);
// 0 <= value < 1
float rnd(int x, int y, int seed);
// Smooth value noise with a grid of `cell` texels, wrapping every `period`
// texels so that tiling textures have no seams.
float vnoise(float x, float y, int cell, int period, int seed);

// ---- picture helpers ----
void fillRect(Pic& p, int x0, int y0, int x1, int y1, uint32_t c);  // x1, y1 exclusive
// Nearest-neighbour copy of `src` scaled into the w x h box at (dx, dy);
// key texels are skipped when skipKey is set.
void blitScaled(Pic& dst, const Pic& src, int dx, int dy, int w, int h, bool skipKey);
Pic scaled(const Pic& src, int w, int h);
Pic flippedRows(const Pic& p);
// A 16 x 16 string picture: one character per texel, looked up in a
// palette of (character, colour) pairs; '.' and unknown characters are KEY.
struct PalEntry { char ch; uint32_t c; };
Pic fromArt(const char* const* rows, int h, const std::vector<PalEntry>& pal);
// A block drawn as an upright cube seen from above one corner, size x size,
// from its top and two side pictures.
Pic isoCube(const Pic& top, const Pic& left, const Pic& right, int size);

// ---- file writers ----
// Headerless RGB rows in the order of p's rows (callers flip where the
// readers want the bottom row first). 1 on success.
int writeRaw(const std::string& path, const Pic& p);
int writeRawFrames(const std::string& path, const std::vector<Pic>& frames);
int writeBytes(const std::string& path, const std::vector<uint8_t>& bytes);
// A truecolour PNG (stored deflate blocks), key texels drawn as a checker
// so that see-through parts are plain to a reviewer.
int writePng(const std::string& path, const Pic& p);
// Mono 16-bit PCM WAV.
int writeWav(const std::string& path, const std::vector<float>& samples, int rate);
