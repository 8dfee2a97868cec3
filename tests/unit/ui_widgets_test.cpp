// Widget bitmaps pixel by pixel: the button and slot bevels, the highlight,
// icons with their key colour, the durability bar, counts, the drag icon,
// and the interface files with their key colour and their failures.
#include <cstring>
#include <memory>

#include "ui_fixture.h"

using namespace ui_test;

namespace {

const RGB kWhite{255, 255, 255}, kFace{160, 160, 160}, kLight{224, 224, 224}, kDark{96, 96, 96};
const RGB kPink{224, 144, 144}, kGreen{0, 255, 0}, kRed{255, 0, 0};

bool ink(char c, int x, int y) { return font[static_cast<unsigned char>(c)][y * 16 + x] == 0; }

// Bevel of a w x h bitmap: the left column owns the left corners, the right
// column the right ones.
RGB bevelAt(int x, int y, int w, int h, RGB inside) {
    if (x == 0) return kLight;
    if (x == w - 1) return kDark;
    if (y == h - 1) return kLight;
    if (y == 0) return kDark;
    return inside;
}

class WidgetTest : public UITest {};

TEST_F(WidgetTest, ButtonIsBevelledGreyWithItsTextInWhiteAtEightEight) {
    Button b{};
    makeButtonBitmap(&b, "Ab");
    EXPECT_STREQ(b.text, "Ab");
    ASSERT_EQ(b.width, 48);
    ASSERT_EQ(b.height, 32);
    ASSERT_EQ(b.bitmap.format, GL_RGB);
    for (int y = 0; y < 32; y++) {
        for (int x = 0; x < 48; x++) {
            RGB want = bevelAt(x, y, 48, 32, kFace);
            int tx = x - 8, ty = y - 8;
            if (tx >= 0 && tx < 32 && ty >= 0 && ty < 16) want = ink("Ab"[tx / 16], tx % 16, ty) ? kWhite : kFace;
            ASSERT_EQ(pixelAt(b.bitmap, x, y), want) << "pixel " << x << ", " << y;
        }
    }
    free(b.bitmap.pixels);
}

// An icon of our own: a key-colour pixel, a near-key pixel, the rest blue.
void paintTestIcon(int icon) {
    Bitmap& bm = icons[icon];
    for (int i = 0; i < 48 * 48; i++) {
        bm.pixels[i * 3] = 10;
        bm.pixels[i * 3 + 1] = 20;
        bm.pixels[i * 3 + 2] = 200;
    }
    uint8_t* key = bm.pixels + (20 * 48 + 20) * 3;
    key[0] = 255, key[1] = 0, key[2] = 255;
    uint8_t* nearKey = bm.pixels + (20 * 48 + 21) * 3;
    nearKey[0] = 255, nearKey[1] = 1, nearKey[2] = 255;
}

TEST_F(WidgetTest, SlotBitmapsPixelExact) {
    paintTestIcon(7);
    struct Case {
        const char* what;
        int icon, highlighted, durability, count;
    };
    const Case cases[] = {
        {"empty frame", -1, 0, -1, -1},
        {"highlighted empty", -1, 1, -1, -1},
        {"icon alone", 7, 0, -1, -1},
        {"stack of one shows no number", 7, 0, -1, 1},
        {"stack of 37", 7, 1, -1, 37},
        {"full tool", 7, 0, 100, -1},
        {"half worn tool", 7, 0, 50, -1},
        {"worn out tool", 7, 0, 0, -1},
    };
    const Bitmap& ic = icons[7];
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Slot s{};
        makeIconSlotBitmap(&s, c.icon, c.highlighted, c.durability, c.count);
        ASSERT_EQ(s.width, 48);
        ASSERT_EQ(s.height, 48);
        char digits[16] = "";
        if (c.count > 1) std::snprintf(digits, sizeof digits, "%i", c.count);
        for (int y = 0; y < 48; y++) {
            for (int x = 0; x < 48; x++) {
                RGB want = bevelAt(x, y, 48, 48, c.highlighted ? kPink : kFace);
                if (c.icon >= 0) {
                    RGB src = pixelAt(ic, x, y);
                    if (!(src == RGB{255, 0, 255})) want = src;
                }
                if (c.durability >= 0 && (y == 2 || y == 3) && x >= 2 && x <= 45)
                    want = (x - 2) + 2 <= c.durability / 2.27 ? kGreen : kRed;
                int tx = x - 16;
                if (tx >= 0 && tx < 16 * static_cast<int>(std::strlen(digits)) && y < 16 && ink(digits[tx / 16], tx % 16, y))
                    want = kWhite;
                ASSERT_EQ(pixelAt(s.bitmap, x, y), want) << "pixel " << x << ", " << y;
            }
        }
        free(s.bitmap.pixels);
    }
    // The edges of the bar: at full durability its last pixel is still red,
    // at half it turns red after 21 green pixels.
    Slot s{};
    makeIconSlotBitmap(&s, 7, 0, 100, -1);
    EXPECT_EQ(pixelAt(s.bitmap, 44, 2), kGreen);
    EXPECT_EQ(pixelAt(s.bitmap, 45, 2), kRed);
    makeIconSlotBitmap(&s, 7, 0, 50, -1);
    EXPECT_EQ(pixelAt(s.bitmap, 22, 3), kGreen);
    EXPECT_EQ(pixelAt(s.bitmap, 23, 3), kRed);
    // The near-key pixel is drawn, the key pixel shows the face behind it.
    EXPECT_EQ(pixelAt(s.bitmap, 21, 20), (RGB{255, 1, 255}));
    EXPECT_EQ(pixelAt(s.bitmap, 20, 20), kFace);
    free(s.bitmap.pixels);
}

TEST_F(WidgetTest, DragIconTakesTheIconWithItsKeyTransparentAndTheCount) {
    paintTestIcon(7);
    ui.draggedItem = 4 | (4u << 16);  // five Cobblestone
    setDragIcon(7);
    const Bitmap& d = ui.dragIcon;
    ASSERT_EQ(d.format, GL_RGBA);
    EXPECT_EQ(alphaAt(d, 20, 20), 0);
    EXPECT_EQ(alphaAt(d, 21, 20), 255);
    EXPECT_EQ(pixelAt(d, 21, 20), (RGB{255, 1, 255}));
    EXPECT_EQ(pixelAt(d, 5, 40), (RGB{10, 20, 200}));
    // "5" at (16, 0): ink opaque white, the rest of its cell cleared.
    for (int y = 0; y < 16; y++) {
        for (int x = 16; x < 32; x++) {
            bool on = ink('5', x - 16, y);
            ASSERT_EQ(alphaAt(d, x, y), on ? 255 : 0) << x << ", " << y;
        }
    }
    // A single item prints no count.
    ui.draggedItem = 4;
    setDragIcon(7);
    EXPECT_EQ(alphaAt(d, 16 + 8, 8), 255);
    EXPECT_EQ(pixelAt(d, 16 + 8, 8), (RGB{10, 20, 200}));
}

TEST_F(WidgetTest, DragIconOutOfRangeIsLoggedAndChangesNothing) {
    paintTestIcon(7);
    ui.draggedItem = 1024;
    setDragIcon(7);
    std::vector<uint8_t> before(ui.dragIcon.pixels, ui.dragIcon.pixels + 48 * 48 * 4);
    for (int icon : {-1, 105}) {
        std::remove("log.txt");
        setDragIcon(icon);
        char want[96];
        std::snprintf(want, sizeof want, "Error in setDragIcon()\niconid = %i, item = 1024\n", icon);
        EXPECT_EQ(logText(), want);
        EXPECT_EQ(std::vector<uint8_t>(ui.dragIcon.pixels, ui.dragIcon.pixels + 48 * 48 * 4), before);
    }
}

TEST_F(WidgetTest, FontHoldsTheFilesGlyphsAndBlanksElsewhere) {
    std::vector<uint8_t> file = readWholeFile("Data/font1088x16.raw");
    ASSERT_EQ(file.size(), 1088u * 16);
    // Glyph 1 is "B", 26 the space, 54 "0", 67 "<".
    for (auto [glyph, c] : {std::pair{1, 'B'}, {26, ' '}, {54, '0'}, {67, '<'}}) {
        for (int r = 0; r < 16; r++)
            for (int col = 0; col < 16; col++)
                ASSERT_EQ(font[static_cast<unsigned char>(c)][r * 16 + col], file[r * 1088 + glyph * 16 + col]) << c;
    }
    for (int code : {0, 33, 126, 127})
        for (int i = 0; i < 256; i++) ASSERT_NE(font[code][i], 0) << "ink in blank glyph " << code;
    // Crosshair: opaque white on rows and columns 7 and 8 only.
    for (int y = 0; y < 16; y++) {
        for (int x = 0; x < 16; x++) {
            const uint8_t* p = crosshairbm + (y * 16 + x) * 4;
            EXPECT_EQ(p[0] + p[1] + p[2], 765);
            EXPECT_EQ(p[3], (x == 7 || x == 8 || y == 7 || y == 8) ? 255 : 0);
        }
    }
}

// Interface files in a Data directory of the test's own: copies of the
// built ones, to be changed.
class DataFilesTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        freeUserInterface();
        std::filesystem::remove("Data");
        std::filesystem::create_directory("Data");
        for (const char* f : kFiles)
            std::filesystem::copy_file(std::string(QUARRION_RUN_DIR) + "/Data/" + f, std::string("Data/") + f);
    }
    static constexpr const char* kFiles[7] = {"ui_heartsfull.raw",   "ui_heartsempty.raw", "ui_foodfull.raw",
                                              "ui_foodempty.raw",    "icons1_48x4000.raw", "icons2_48x2000.raw",
                                              "font1088x16.raw"};
};

TEST_F(DataFilesTest, OnlyTheExactKeyColourIsTransparentInStatusImages) {
    std::vector<uint8_t> hearts = readWholeFile("Data/ui_heartsfull.raw");
    auto put = [&](int x, int y, uint8_t r, uint8_t g, uint8_t b) {
        uint8_t* p = &hearts[(y * 243 + x) * 3];
        p[0] = r, p[1] = g, p[2] = b;
    };
    put(3, 0, 255, 0, 255);   // first row of the file: bottom of the bitmap
    put(4, 0, 255, 1, 255);
    put(5, 26, 254, 0, 255);
    writeWholeFile("Data/ui_heartsfull.raw", hearts);
    ASSERT_EQ(initUserInterface(), 1);
    EXPECT_EQ(alphaAt(ui.heartsFull, 3, 0), 0);
    EXPECT_EQ(alphaAt(ui.heartsFull, 4, 0), 255);
    EXPECT_EQ(pixelAt(ui.heartsFull, 4, 0), (RGB{255, 1, 255}));
    EXPECT_EQ(alphaAt(ui.heartsFull, 5, 26), 255);
}

TEST_F(DataFilesTest, AMissingOrShortFileFailsTheStart) {
    for (const char* f : kFiles) {
        SCOPED_TRACE(f);
        std::string name = std::string("Data/") + f;
        std::vector<uint8_t> whole = readWholeFile(name);
        // The icon files hold more than is read: short means shorter than
        // the icons read from them.
        size_t needed = std::strcmp(f, "icons1_48x4000.raw") == 0   ? 80u * 6912
                        : std::strcmp(f, "icons2_48x2000.raw") == 0 ? 25u * 6912
                                                                    : whole.size();
        writeWholeFile(name, std::vector<uint8_t>(whole.begin(), whole.begin() + needed - 1));
        EXPECT_EQ(initUserInterface(), 0);
        freeUserInterface();
        std::filesystem::remove(name);
        EXPECT_EQ(initUserInterface(), 0);
        freeUserInterface();
        writeWholeFile(name, std::vector<uint8_t>(whole.begin(), whole.begin() + needed));
        EXPECT_EQ(initUserInterface(), 1);
        freeUserInterface();
        writeWholeFile(name, whole);
    }
    ASSERT_EQ(initUserInterface(), 1);
}

}  // namespace
