#include <gtest/gtest.h>
#include <GL/gl.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "render/gRender.h"

namespace {

// Two glyphs with different ink so a swapped or shifted cell shows:
// 'A' inks its diagonal, 'B' its bottom row and left column.
struct TestFont {
    uint8_t glyphA[256], glyphB[256];
    uint8_t* table[128] = {};
    TestFont() {
        for (int r = 0; r < 16; r++)
            for (int c = 0; c < 16; c++) {
                glyphA[r * 16 + c] = r == c ? 0 : 1;
                glyphB[r * 16 + c] = (r == 0 || c == 0) ? 0 : 7;
            }
        table['A'] = glyphA;
        table['B'] = glyphB;
        font = table;
    }
    ~TestFont() { font = nullptr; }
    // Ink of the cell printed from `x0`, at bitmap pixel (x, y); -1 outside.
    int inkAt(int x, int y) const {
        if (y < 8 || y > 23 || x < 8 || x > 39) return -1;
        const uint8_t* g = x < 24 ? glyphA : glyphB;
        int c = (x - 8) % 16, r = y - 8;
        return g[r * 16 + c] == 0 ? 1 : 0;
    }
};

struct OwnedBitmap : Bitmap {
    OwnedBitmap(int w, int h, int format) { createBitmap(this, w, h, format); }
    ~OwnedBitmap() { std::free(pixels); }
    const uint8_t* at(int x, int y) const { return pixels + (y * width + x) * (format == GL_RGB ? 3 : 4); }
};

}  // namespace

TEST(Bitmap, CreateSizesAndZeroes) {
    struct Case {
        int w, h, format;
        size_t bytes;
    };
    for (const Case& c : {Case{800, 16, GL_RGBA, 51200}, Case{800, 16, GL_RGB, 38400}, Case{3, 5, GL_RGB, 45}}) {
        OwnedBitmap bm(c.w, c.h, c.format);
        ASSERT_NE(bm.pixels, nullptr);
        EXPECT_EQ(bm.width, c.w);
        EXPECT_EQ(bm.height, c.h);
        EXPECT_EQ(bm.format, c.format);
        std::vector<uint8_t> zero(c.bytes, 0);
        EXPECT_EQ(std::memcmp(bm.pixels, zero.data(), c.bytes), 0);
    }
    Bitmap other;
    other.pixels = reinterpret_cast<uint8_t*>(1);
    EXPECT_EQ(createBitmap(&other, 10, 10, GL_LUMINANCE), 1);
    EXPECT_EQ(other.pixels, nullptr);
    EXPECT_EQ(other.format, GL_LUMINANCE);
}

// Two characters at (8, 8) in every mode of both formats, pixel by pixel over
// a background that is not black, so "kept" and "painted" differ.
TEST(Bitmap, PrintStringEveryModeExact) {
    TestFont tf;
    const uint8_t bg[4] = {10, 20, 30, 40};
    struct Case {
        int format, mode;
        uint8_t cellBg[4];  // expected background inside the cells
        bool keepBg;
    };
    const Case cases[] = {
        {GL_RGB, 0, {0, 0, 0, 0}, true},       {GL_RGB, 1, {160, 160, 160, 0}, false},
        {GL_RGB, 2, {0, 0, 0, 0}, false},      {GL_RGB, 7, {0, 0, 0, 0}, true},
        {GL_RGBA, 0, {0, 0, 0, 0}, false},     {GL_RGBA, 1, {0, 0, 0, 0}, false},
        {GL_RGBA, 2, {0, 0, 0, 0}, false},
    };
    for (const Case& c : cases) {
        OwnedBitmap bm(48, 32, c.format);
        const int bpp = c.format == GL_RGB ? 3 : 4;
        for (int i = 0; i < 48 * 32; i++) std::memcpy(bm.pixels + i * bpp, bg, bpp);
        printString(&bm, "AB", 8, 8, c.mode);
        for (int y = 0; y < 32; y++) {
            for (int x = 0; x < 48; x++) {
                const uint8_t* p = bm.at(x, y);
                int ink = tf.inkAt(x, y);
                uint8_t want[4];
                if (ink < 0 || (ink == 0 && c.keepBg))
                    std::memcpy(want, bg, 4);
                else if (ink == 1)
                    std::memset(want, 255, 4);
                else
                    std::memcpy(want, c.cellBg, 4);
                ASSERT_EQ(std::memcmp(p, want, bpp), 0)
                    << "format " << c.format << " mode " << c.mode << " at " << x << "," << y;
            }
        }
    }
}

TEST(Bitmap, PrintStringLeavesAloneWhatItShould) {
    TestFont tf;
    OwnedBitmap bm(64, 16, GL_RGB);
    std::memset(bm.pixels, 99, 64 * 16 * 3);
    std::vector<uint8_t> before(bm.pixels, bm.pixels + 64 * 16 * 3);
    printString(&bm, "", 0, 0, 2);
    EXPECT_EQ(std::memcmp(bm.pixels, before.data(), before.size()), 0) << "empty text";

    // Cells that reach past the edge are cut, never written outside.
    printString(&bm, "AAAAAA", 40, 8, 2);
    EXPECT_EQ(bm.at(40, 8)[0], 255);  // first ink pixel of the first cell
    for (int y = 0; y < 16; y++)
        for (int x = 0; x < 64; x++)
            if (x < 40 || y < 8) {
                ASSERT_EQ(std::memcmp(bm.at(x, y), &before[(y * 64 + x) * 3], 3), 0) << x << "," << y;
            }

    OwnedBitmap luminance(16, 16, GL_LUMINANCE);
    printString(&luminance, "A", 0, 0, 2);    // no pixels, no crash
    EXPECT_EQ(luminance.pixels, nullptr);
}

TEST(Bitmap, BlanksWipeTextInRGBA) {
    TestFont tf;
    uint8_t blank[256];
    std::memset(blank, 1, sizeof blank);
    tf.table[' '] = blank;
    OwnedBitmap bm(64, 16, GL_RGBA);
    printString(&bm, "AB", 0, 0, 2);
    printString(&bm, "    ", 0, 0, 0);
    for (int i = 0; i < 64 * 16 * 4; i++) ASSERT_EQ(bm.pixels[i], 0) << i;
}
