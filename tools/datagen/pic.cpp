// Colours, noise and picture operations shared by every painter.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "gen.h"

static int clampByte(float v) { return v < 0 ? 0 : v > 255 ? 255 : int(v + 0.5f); }

uint32_t rgb(int r, int g, int b) {
    r = std::clamp(r, 0, 255); g = std::clamp(g, 0, 255); b = std::clamp(b, 0, 255);
    return (uint32_t(r) << 16) | (uint32_t(g) << 8) | uint32_t(b);
}

uint32_t shade(uint32_t c, float f) {
    return rgb(clampByte(((c >> 16) & 255) * f), clampByte(((c >> 8) & 255) * f), clampByte((c & 255) * f));
}

uint32_t mix(uint32_t a, uint32_t b, float t) {
    auto ch = [&](int s) { return clampByte(((a >> s) & 255) * (1 - t) + ((b >> s) & 255) * t); };
    return rgb(ch(16), ch(8), ch(0));
}

uint32_t hash3(int x, int y, int seed) {
    uint32_t h = uint32_t(x) * 0x8da6b343u ^ uint32_t(y) * 0xd8163841u ^ uint32_t(seed) * 0xcb1ab31fu;
    h ^= h >> 15; h *= 0x2c1b3c6du;
    h ^= h >> 12; h *= 0x297a2d39u;
    h ^= h >> 15;
    return h;
}

float rnd(int x, int y, int seed) { return (hash3(x, y, seed) >> 8) * (1.0f / 16777216.0f); }

float vnoise(float x, float y, int cell, int period, int seed) {
    int cells = std::max(1, period / cell);
    float fx = x / cell, fy = y / cell;
    int ix = int(std::floor(fx)), iy = int(std::floor(fy));
    float tx = fx - ix, ty = fy - iy;
    tx = tx * tx * (3 - 2 * tx);
    ty = ty * ty * (3 - 2 * ty);
    auto at = [&](int gx, int gy) { return rnd(((gx % cells) + cells) % cells, ((gy % cells) + cells) % cells, seed); };
    float a = at(ix, iy), b = at(ix + 1, iy), c = at(ix, iy + 1), d = at(ix + 1, iy + 1);
    return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

void fillRect(Pic& p, int x0, int y0, int x1, int y1, uint32_t c) {
    for (int y = y0; y < y1; y++)
        for (int x = x0; x < x1; x++) p.set(x, y, c);
}

void blitScaled(Pic& dst, const Pic& src, int dx, int dy, int w, int h, bool skipKey) {
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            uint32_t c = src.get(x * src.w / w, y * src.h / h);
            if (skipKey && c == KEY) continue;
            int tx = dx + x, ty = dy + y;
            if (tx < 0 || ty < 0 || tx >= dst.w || ty >= dst.h) continue;
            dst.px[size_t(ty) * dst.w + tx] = c;
        }
}

Pic scaled(const Pic& src, int w, int h) {
    Pic out(w, h);
    blitScaled(out, src, 0, 0, w, h, false);
    return out;
}

Pic flippedRows(const Pic& p) {
    Pic out(p.w, p.h);
    for (int y = 0; y < p.h; y++)
        std::memcpy(&out.px[size_t(p.h - 1 - y) * p.w], &p.px[size_t(y) * p.w], sizeof(uint32_t) * p.w);
    return out;
}

Pic fromArt(const char* const* rows, int h, const std::vector<PalEntry>& pal) {
    int w = int(std::strlen(rows[0]));
    Pic p(w, h);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w && rows[y][x]; x++)
            for (const PalEntry& e : pal)
                if (e.ch == rows[y][x]) { p.set(x, y, e.c); break; }
    return p;
}

// One face of the cube: the parallelogram origin + s*e1 + t*e2, s, t in
// [0, 1), textured with `src` (s across, t down) and darkened by `light`.
static void drawFace(Pic& dst, const Pic& src, float ox, float oy, float e1x, float e1y, float e2x, float e2y, float light) {
    float det = e1x * e2y - e1y * e2x;
    for (int y = 0; y < dst.h; y++)
        for (int x = 0; x < dst.w; x++) {
            float px = x + 0.5f - ox, py = y + 0.5f - oy;
            float s = (px * e2y - py * e2x) / det;
            float t = (e1x * py - e1y * px) / det;
            if (s < 0 || t < 0 || s >= 1 || t >= 1) continue;
            uint32_t c = src.get(std::min(src.w - 1, int(s * src.w)), std::min(src.h - 1, int(t * src.h)));
            if (c == KEY) continue;
            dst.set(x, y, shade(c, light));
        }
}

Pic isoCube(const Pic& top, const Pic& left, const Pic& right, int size) {
    Pic out(size, size);
    float a = size * 0.44f;            // half width of the top diamond
    float cx = size * 0.5f, y0 = size * 0.06f;
    float hgt = a * 1.08f;             // height of the side faces
    // Top: from the back corner, one edge to the right, one to the left.
    drawFace(out, top, cx, y0, a, a * 0.5f, -a, a * 0.5f, 1.0f);
    // Left face: from the left corner down to the front corner, then downwards.
    drawFace(out, left, cx - a, y0 + a * 0.5f, a, a * 0.5f, 0, hgt, 0.78f);
    // Right face: from the front corner to the right corner, then downwards.
    drawFace(out, right, cx, y0 + a, a, -a * 0.5f, 0, hgt, 0.6f);
    return out;
}
