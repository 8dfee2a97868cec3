// The interface files (headerless raw images): the four status images, the
// two icon files and the font. A file shorter than its images is refused
// (0) with what it fills left as it was; otherwise every bitmap holds the
// file's texels (a status image with the key colour (255, 0, 255) clear and
// all else opaque; the font's glyphs in the file's order, every character
// the file lacks blank), the bytes past them unread.
#include <GL/gl.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "fuzz_scratch.h"
#include "fuzz_sized.h"
#include "render/gRender.h"
#include "ui/gUILocal.h"

namespace {

constexpr size_t kStatus = 243 * 27 * 3, kIcon = 48 * 48 * 3;
// The place of a character here is its glyph's column in the font image: 68 glyphs of 16 texels
// make rows of 1088 bytes.
constexpr char kFontOrder[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnopqrstuvwxyz-0123456789./><";

struct File {
    const char* name;
    size_t size;
};
const File kFiles[] = {
    {"Data/ui_heartsfull.raw", kStatus}, {"Data/ui_heartsempty.raw", kStatus}, {"Data/ui_foodfull.raw", kStatus},
    {"Data/ui_foodempty.raw", kStatus},  {"Data/icons1_48x4000.raw", 80 * kIcon},
    {"Data/icons2_48x2000.raw", 25 * kIcon}, {"Data/font1088x16.raw", 68 * 16 * 16},
};
// In the order of the first four entries of kFiles, as one index picks both the file and its
// bitmap.
Bitmap* const kStatusImages[] = {&ui.heartsFull, &ui.heartsEmpty, &ui.foodFull, &ui.foodEmpty};

void writeBlank(int i) {
    std::vector<uint8_t> zeros(kFiles[i].size, 0);
    fuzz::writeFile(kFiles[i].name, zeros.data(), zeros.size());
}

// Everything file `which` fills.
std::vector<uint8_t> filled(int which) {
    std::vector<uint8_t> out;
    // Appends a copy of the texels and then a byte of 1, or only a 0 when the bitmap has none, so
    // a bitmap that loses its pixels shows up as a difference.
    auto add = [&](const Bitmap& b) {
        const size_t n = static_cast<size_t>(b.width) * b.height * (b.format == GL_RGBA ? 4 : 3);
        if (b.pixels) out.insert(out.end(), b.pixels, b.pixels + n);
        out.push_back(b.pixels ? 1 : 0);
    };
    if (which < 4) add(*kStatusImages[which]);
    if (which == 4)
        for (int i = 0; i < 80; i++) add(icons[i]);
    if (which == 5)
        for (int i = 80; i < 105; i++) add(icons[i]);
    if (which == 6 && font)
        for (int c = 0; c < 128; c++) out.insert(out.end(), font[c], font[c] + 256);
    return out;
}

int load(int which) {
    if (which < 4) return loadStatusImage(kFiles[which].name, kStatusImages[which]);
    if (which == 4) return loadIcons(kFiles[4].name, 0, 80);
    if (which == 5) return loadIcons(kFiles[5].name, 80, 25);
    return loadFont();
}

void checkStatusImage(const Bitmap& b, const uint8_t* in) {
    FUZZ_CHECK(b.width == 243 && b.height == 27 && b.format == GL_RGBA && b.pixels);
    for (size_t i = 0; i < 243 * 27; i++) {
        const uint8_t* s = in + 3 * i;
        const uint8_t* p = b.pixels + 4 * i;
        FUZZ_CHECK(std::memcmp(p, s, 3) == 0);
        // Only the alpha depends on the key colour. The check above wants the three colour bytes
        // kept even where the texel is clear.
        FUZZ_CHECK(p[3] == ((s[0] == 255 && s[1] == 0 && s[2] == 255) ? 0 : 255));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::enterScratchDirectory();
    static bool ready = false;
    // Each file is loaded once from zeros, so that a later refusal has a complete earlier state to
    // be compared with.
    if (!ready) {
        ready = true;
        for (int i = 0; i < 7; i++) {
            writeBlank(i);
            if (!load(i)) std::abort();
        }
    }
    if (size > 1 << 16) return 0;
    fuzz::SizedFile f;
    // An input under two bytes names no file and length, and ends here.
    if (!fuzz::makeSizedFile(data, size, [](uint8_t b) { return b % 7; }, [](int i) { return kFiles[i].size; }, &f)) return 0;
    fuzz::writeFile(kFiles[f.which].name, f.bytes.data(), f.bytes.size());
    // Taken before the load, and as a copy of the bytes, so it stays valid whatever the loader
    // does with the old bitmaps.
    const std::vector<uint8_t> before = filled(f.which);
    const int ok = load(f.which);
    std::remove(kFiles[f.which].name);
    // For a status image the limit is 19683 bytes: 19682 must be refused with nothing changed,
    // while 19683 or more must load.
    if (f.bytes.size() < f.needed) {
        FUZZ_CHECK(ok == 0 && filled(f.which) == before);
        return 0;
    }
    FUZZ_CHECK(ok == 1);
    const uint8_t* in = f.bytes.data();
    if (f.which < 4) {
        checkStatusImage(*kStatusImages[f.which], in);
    } else if (f.which < 6) {
        // Both icon files fill one array, the first entries 0 to 79 and the second 80 to 104.
        const int first = f.which == 4 ? 0 : 80, count = f.which == 4 ? 80 : 25;
        for (int i = 0; i < count; i++) {
            const Bitmap& b = icons[first + i];
            FUZZ_CHECK(b.width == 48 && b.height == 48 && b.format == GL_RGB && b.pixels);
            FUZZ_CHECK(std::memcmp(b.pixels, in + i * kIcon, kIcon) == 0);
        }
    } else {
        FUZZ_CHECK(font && fontsize == 16);
        bool inFont[128] = {};
        for (int n = 0; n < 68; n++) {
            const uint8_t* g = font[static_cast<unsigned char>(kFontOrder[n])];
            inFont[static_cast<unsigned char>(kFontOrder[n])] = true;
            // The file stores whole rows across all glyphs, whereas font[c] holds the 256 bytes of
            // one glyph together. Row 2 of 'B' (n = 1) is therefore at 2 * 1088 + 16 = 2192 in the
            // file and at 32 in the glyph.
            for (int r = 0; r < 16; r++) FUZZ_CHECK(std::memcmp(g + 16 * r, in + r * 68 * 16 + n * 16, 16) == 0);
        }
        // The 60 codes without a glyph in the file must be filled with 255, not 0.
        for (int c = 0; c < 128; c++)
            if (!inFont[c])
                for (int i = 0; i < 256; i++) FUZZ_CHECK(font[c][i] == 255);
    }
    return 0;
}
