// The generated data files: sizes, transparency, orientation, glyphs,
// sounds, and that generating again gives the same bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "blocks/gInits.h"

namespace {

const std::string dataDir = std::string(QUARRION_RUN_DIR) + "/Data/";
const std::string generator = std::string(QUARRION_RUN_DIR) + "/../tools/quarrion_datagen";

std::vector<uint8_t> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

const char* const soundNames[30] = {
    "fallsmall", "fallbig1", "fallbig2", "dooropen", "doorclose", "pop", "wood", "stone", "grass", "cow3",
    "eat3", "hit3", "zombiehurt1", "sand3", "gravel1", "splash", "glass1", "chestopen", "chestclosed", "break",
    "click", "fuse", "creephiss", "explode2", "portal", "trigger", "ignite", "fire", "fizz", "bow"};

const char* const tiledNames[13] = {
    "grass_texture.raw", "soilgrass_texture.raw", "stone_texture.raw", "leaves_texture.raw", "dirt_texture.raw",
    "cobble_texture.raw", "planks_texture.raw", "leaves2_texture.raw", "sand_texture.raw", "grassdark_texture.raw",
    "grasslight_texture.raw", "lava_texture.raw", "netherrack_texture.raw"};

// An RGB raw file seen as texels, stored row order.
struct Raw {
    int w = 0, h = 0;
    std::vector<uint8_t> b;
    Raw(const std::string& name, int width, int height) : w(width), h(height), b(readFile(dataDir + name)) {}
    bool ok() const { return b.size() == size_t(w) * h * 3; }
    uint32_t at(int x, int row) const {
        size_t i = (size_t(row) * w + x) * 3;
        return (uint32_t(b[i]) << 16) | (uint32_t(b[i + 1]) << 8) | b[i + 2];
    }
};
const uint32_t KEY = 0xFF00FF;

// What a rectangle of texels holds: key texels and distinct other colours.
struct Census { int keys = 0, texels = 0; std::set<uint32_t> colours; };
Census census(const Raw& r, int x0, int row0, int w, int h) {
    Census c;
    for (int y = row0; y < row0 + h; y++)
        for (int x = x0; x < x0 + w; x++) {
            uint32_t t = r.at(x, y);
            c.texels++;
            if (t == KEY) c.keys++;
            else c.colours.insert(t);
        }
    return c;
}

// Mean of (red + green) - 2 blue over one row range: high for flame yellow.
double yellowness(const Raw& r, int x0, int row0, int w, int h) {
    double sum = 0;
    int n = 0;
    for (int y = row0; y < row0 + h; y++)
        for (int x = x0; x < x0 + w; x++) {
            uint32_t t = r.at(x, y);
            if (t == KEY) continue;
            sum += double((t >> 16) & 255) + double((t >> 8) & 255) - 2.0 * double(t & 255);
            n++;
        }
    return n ? sum / n : -1e9;
}

}  // namespace

TEST(Datagen, EveryFileExistsWithItsExactSize) {
    struct Expect { std::string name; size_t size; };
    std::vector<Expect> files = {
        {"water_texture.raw", 768},         {"tex_solid.raw", 786432},        {"wateranim_texture.raw", 6144},
        {"fireanim_texture.raw", 12288},    {"lavaanim_texture.raw", 14592},  {"tex_transp.raw", 786432},
        {"tex_items.raw", 3145728},         {"tex_mobs.raw", 786432},         {"ui_heartsfull.raw", 19683},
        {"ui_heartsempty.raw", 19683},      {"ui_foodfull.raw", 19683},       {"ui_foodempty.raw", 19683},
        {"icons1_48x4000.raw", 576000},     {"icons2_48x2000.raw", 288000},   {"font1088x16.raw", 17408},
    };
    for (const char* t : tiledNames) files.push_back({t, 768});
    for (const Expect& e : files) {
        std::error_code ec;
        EXPECT_EQ(std::filesystem::file_size(dataDir + e.name, ec), e.size) << e.name;
        EXPECT_FALSE(ec) << e.name;
    }
    for (const char* s : soundNames) EXPECT_TRUE(std::filesystem::exists(dataDir + s + ".wav")) << s;
}

TEST(Datagen, OpaqueTexturesHaveNoKeyAndArePainted) {
    struct Case { std::string name; int frames; };
    std::vector<Case> cases = {{"water_texture.raw", 1}, {"wateranim_texture.raw", 8}, {"lavaanim_texture.raw", 19}};
    for (const char* t : tiledNames) cases.push_back({t, 1});
    for (const Case& c : cases) {
        Raw r(c.name, 16, 16 * c.frames);
        ASSERT_TRUE(r.ok()) << c.name;
        for (int f = 0; f < c.frames; f++) {
            Census s = census(r, 0, 16 * f, 16, 16);
            EXPECT_EQ(s.keys, 0) << c.name << " frame " << f;
            EXPECT_GE(s.colours.size(), 4u) << c.name << " frame " << f;
        }
    }
}

TEST(Datagen, AnimationFramesDifferFromEachOther) {
    struct Case { const char* name; int frames; };
    for (Case c : {Case{"wateranim_texture.raw", 8}, Case{"fireanim_texture.raw", 16}, Case{"lavaanim_texture.raw", 19}}) {
        std::vector<uint8_t> b = readFile(dataDir + c.name);
        ASSERT_EQ(b.size(), size_t(768) * c.frames) << c.name;
        std::set<std::vector<uint8_t>> distinct;
        for (int f = 0; f < c.frames; f++) distinct.insert(std::vector<uint8_t>(b.begin() + 768 * f, b.begin() + 768 * (f + 1)));
        EXPECT_EQ(distinct.size(), size_t(c.frames)) << c.name;
    }
}

TEST(Datagen, FireFramesAreFlamesOnTheKey) {
    Raw r("fireanim_texture.raw", 16, 256);
    ASSERT_TRUE(r.ok());
    for (int f = 0; f < 16; f++) {
        Census s = census(r, 0, 16 * f, 16, 16);
        EXPECT_GT(s.keys, 16) << "frame " << f;           // clear around the flames
        EXPECT_GT(s.texels - s.keys, 32) << "frame " << f;  // and flames to see
        EXPECT_GE(s.colours.size(), 3u) << "frame " << f;
    }
}

// Orientation: which stored rows are the top of each picture. The tiled
// textures and the item, icon and mob files put the picture's top at the
// end of the stored rows, the atlas tiles and fire frames at the start.
TEST(Datagen, PicturesAreStoredTheRightWayUp) {
    // Grass grows on the top edge of the grass side tile: its last rows.
    Raw side("soilgrass_texture.raw", 16, 16);
    ASSERT_TRUE(side.ok());
    auto green = [](uint32_t t) { return int((t >> 8) & 255) - int((t >> 16) & 255); };
    int topGreen = 0, bottomGreen = 0;
    for (int x = 0; x < 16; x++) { topGreen += green(side.at(x, 15)); bottomGreen += green(side.at(x, 0)); }
    EXPECT_GT(topGreen, bottomGreen + 16 * 40);

    // Flames are hotter at the bottom of a fire frame: its last rows.
    Raw fire("fireanim_texture.raw", 16, 256);
    ASSERT_TRUE(fire.ok());
    Census top = census(fire, 0, 0, 16, 4), bottom = census(fire, 0, 12, 16, 4);
    EXPECT_GT(top.keys, bottom.keys);

    // A torch's flame is above its stick. See-through atlas tile 14 (row 0,
    // column 13): the flame lies in the tile's first stored rows.
    Raw transp("tex_transp.raw", 512, 512);
    ASSERT_TRUE(transp.ok());
    EXPECT_GT(yellowness(transp, 260, 492, 20, 10), yellowness(transp, 260, 502, 20, 10));
    // Item tile 34 (row 1, column 6) from v = 1 down: stored rows 952-987,
    // the picture's top at the end.
    Raw items("tex_items.raw", 1024, 1024);
    ASSERT_TRUE(items.ok());
    EXPECT_GT(yellowness(items, 216, 970, 36, 18), yellowness(items, 216, 952, 36, 18));
    // Icon 46 is the torch: rows 48 x 46 on, bottom row first.
    Raw icons("icons1_48x4000.raw", 48, 4000);
    ASSERT_TRUE(icons.ok());
    EXPECT_GT(yellowness(icons, 0, 48 * 46 + 24, 48, 24), yellowness(icons, 0, 48 * 46, 48, 24));
}

TEST(Datagen, MobBoxFacesArePaintedWithoutKey) {
    // Every face rectangle (column, row from the top, width, height) that a
    // bone box of the six mob models draws from.
    struct Rect { int x, y, w, h; const char* what; };
    std::vector<Rect> faces = {
        // Hand-laid: cow body, leg and head, zombie head.
        {57, 22, 10, 18, "cow body +x"}, {67, 12, 12, 10, "cow body -z"}, {79, 22, 10, 18, "cow body -x"},
        {79, 12, 12, 10, "cow body +z"}, {89, 22, 12, 18, "cow body top"}, {66, 22, 12, 18, "cow body bottom"},
        {39, 28, 4, 12, "cow leg sides"}, {43, 24, 4, 4, "cow leg top"}, {47, 24, 4, 4, "cow leg bottom"},
        {39, 14, 6, 8, "cow head sides"}, {45, 14, 8, 8, "cow head front"}, {59, 14, 8, 8, "cow head back"},
        {45, 8, 8, 6, "cow head top"}, {53, 8, 8, 6, "cow head bottom"},
        {140, 20, 32, 8, "zombie head sides"}, {156, 12, 8, 8, "zombie head bottom"},
    };
    struct Box { int w, h, d, u, v; const char* what; };
    const Box boxes[] = {
        {8, 12, 4, 156, 32, "zombie body"}, {4, 12, 4, 140, 32, "zombie leg"}, {4, 12, 4, 180, 32, "zombie arm"},
        {8, 12, 4, 234, 25, "exploder body"}, {8, 8, 8, 218, 13, "exploder head"}, {4, 6, 4, 218, 25, "exploder foot"},
        {10, 16, 8, 304, 21, "sheep body"}, {6, 6, 6, 276, 15, "sheep head"}, {4, 12, 4, 276, 27, "sheep leg"},
        {6, 8, 6, 40, 86, "chicken body"}, {4, 6, 3, 40, 74, "chicken head"}, {3, 5, 3, 66, 74, "chicken leg"},
        {4, 2, 2, 54, 73, "chicken beak"}, {10, 8, 12, 123, 93, "spider body"}, {8, 8, 8, 155, 85, "spider head"},
        {16, 2, 2, 141, 61, "spider leg"},
    };
    for (const Box& b : boxes) {
        // The standard unwrap: four sides in a row, top and bottom above.
        faces.push_back({b.u, b.v, 2 * b.d + 2 * b.w, b.h, b.what});
        faces.push_back({b.u + b.d, b.v - b.d, 2 * b.w, b.d, b.what});
    }
    Raw mobs("tex_mobs.raw", 512, 512);
    ASSERT_TRUE(mobs.ok());
    for (const Rect& f : faces) {
        // Row r from the top is stored row 511 - r.
        Census c = census(mobs, f.x, 512 - f.y - f.h, f.w, f.h);
        EXPECT_EQ(c.keys, 0) << f.what;
        EXPECT_GE(c.colours.size(), 2u) << f.what;
    }
    // Away from the skins the texture is clear.
    EXPECT_EQ(census(mobs, 400, 0, 112, 200).keys, 112 * 200);
}

TEST(Datagen, StatusImagesHaveTenPicturesOnTheKey) {
    for (const char* name : {"ui_heartsfull.raw", "ui_heartsempty.raw", "ui_foodfull.raw", "ui_foodempty.raw"}) {
        Raw r(name, 243, 27);
        ASSERT_TRUE(r.ok()) << name;
        // The two columns shown even at zero points are clear.
        EXPECT_EQ(census(r, 0, 0, 2, 27).keys, 54) << name;
        // Every one of the ten 24-column cells holds a picture with clear
        // texels around it.
        for (int k = 0; k < 10; k++) {
            Census c = census(r, 24 * k + 2, 0, 24, 27);
            EXPECT_GT(c.keys, 0) << name << " " << k;
            EXPECT_GT(c.texels - c.keys, 150) << name << " " << k;
        }
    }
    // Full and empty pictures differ in colour, not in shape.
    Raw full("ui_heartsfull.raw", 243, 27), empty("ui_heartsempty.raw", 243, 27);
    ASSERT_TRUE(full.ok() && empty.ok());
    EXPECT_EQ(census(full, 0, 0, 243, 27).keys, census(empty, 0, 0, 243, 27).keys);
    EXPECT_NE(full.b, empty.b);
}

TEST(Datagen, EveryIconHasAPictureOnTheKey) {
    Raw a("icons1_48x4000.raw", 48, 4000), b("icons2_48x2000.raw", 48, 2000);
    ASSERT_TRUE(a.ok() && b.ok());
    for (int i = 0; i < 105; i++) {
        const Raw& r = i < 80 ? a : b;
        int row = 48 * (i < 80 ? i : i - 80);
        Census c = census(r, 0, row, 48, 48);
        EXPECT_GT(c.keys, 0) << "icon " << i;
        EXPECT_GT(c.texels - c.keys, 48 * 4) << "icon " << i;
        EXPECT_GE(c.colours.size(), 3u) << "icon " << i;
    }
}

TEST(Datagen, EveryGlyphHasInkButTheSpace) {
    std::vector<uint8_t> font = readFile(dataDir + "font1088x16.raw");
    ASSERT_EQ(font.size(), 1088u * 16);
    for (int g = 0; g < 68; g++) {
        int ink = 0;
        for (int r = 0; r < 16; r++)
            for (int c = 0; c < 16; c++) ink += font[size_t(r) * 1088 + 16 * g + c] == 0;
        if (g == 26) EXPECT_EQ(ink, 0) << "space";
        else EXPECT_GT(ink, 4) << "glyph " << g;
    }
    // Glyph rows are stored bottom row first: the bar of a "T" is high in
    // its cell, a full stop low, the tail of a "y" lowest of all.
    auto inkInRows = [&](int g, int r0, int r1) {
        int ink = 0;
        for (int r = r0; r < r1; r++)
            for (int c = 0; c < 16; c++) ink += font[size_t(r) * 1088 + 16 * g + c] == 0;
        return ink;
    };
    EXPECT_GT(inkInRows(19, 12, 16), inkInRows(19, 0, 4));   // T
    EXPECT_EQ(inkInRows(64, 8, 16), 0);                        // .
    EXPECT_GT(inkInRows(64, 2, 8), 0);
    EXPECT_GT(inkInRows(51, 0, 2), 0);                         // y descends
    EXPECT_EQ(inkInRows(27, 0, 2), 0);                         // a does not
    // Glyphs are distinct from one another (no character drawn twice).
    std::set<std::vector<uint8_t>> distinct;
    for (int g = 0; g < 68; g++) {
        std::vector<uint8_t> cell;
        for (int r = 0; r < 16; r++) cell.insert(cell.end(), font.begin() + r * 1088 + 16 * g, font.begin() + r * 1088 + 16 * g + 16);
        distinct.insert(cell);
    }
    EXPECT_EQ(distinct.size(), 68u);
}

TEST(Datagen, EverySoundIsAShortAudibleMonoWav) {
    std::set<std::vector<uint8_t>> distinct;
    for (const char* name : soundNames) {
        std::vector<uint8_t> w = readFile(dataDir + name + ".wav");
        ASSERT_GE(w.size(), 44u) << name;
        auto le = [&](size_t at, int bytes) {
            uint32_t v = 0;
            for (int i = bytes - 1; i >= 0; i--) v = (v << 8) | w[at + i];
            return v;
        };
        EXPECT_EQ(std::memcmp(w.data(), "RIFF", 4), 0) << name;
        EXPECT_EQ(le(4, 4), w.size() - 8) << name;
        EXPECT_EQ(std::memcmp(w.data() + 8, "WAVEfmt ", 8), 0) << name;
        EXPECT_EQ(le(20, 2), 1u) << name << ": PCM";
        EXPECT_EQ(le(22, 2), 1u) << name << ": mono";
        uint32_t rate = le(24, 4);
        EXPECT_TRUE(rate == 22050 || rate == 44100) << name;
        EXPECT_EQ(le(34, 2), 16u) << name << ": 16-bit";
        EXPECT_EQ(std::memcmp(w.data() + 36, "data", 4), 0) << name;
        uint32_t bytes = le(40, 4);
        ASSERT_EQ(bytes, w.size() - 44) << name;
        double seconds = double(bytes) / 2 / rate;
        EXPECT_GT(seconds, 0.02) << name;
        EXPECT_LT(seconds, 2.0) << name;
        int peak = 0;
        for (size_t i = 44; i + 1 < w.size(); i += 2) peak = std::max(peak, std::abs(int(int16_t(le(i, 2)))));
        EXPECT_GT(peak, 8000) << name;
        distinct.insert(std::vector<uint8_t>(w.begin() + 44, w.end()));
    }
    EXPECT_EQ(distinct.size(), 30u);
}

TEST(Datagen, GeneratingAgainGivesIdenticalBytes) {
    std::filesystem::remove_all("again");
    std::filesystem::create_directories("again/one");
    std::filesystem::create_directories("again/two");
    ASSERT_EQ(std::system((generator + " again/one/Data").c_str()), 0);
    ASSERT_EQ(std::system((generator + " again/two/Data/").c_str()), 0);
    int files = 0;
    for (const auto& e : std::filesystem::directory_iterator(dataDir)) {
        std::string name = e.path().filename().string();
        if (name[0] == '.' || name == "settings") continue;  // the build's stamp, the game's own settings
        EXPECT_EQ(readFile("again/one/Data/" + name), readFile(e.path().string())) << name;
        EXPECT_EQ(readFile("again/two/Data/" + name), readFile(e.path().string())) << name;
        files++;
    }
    EXPECT_EQ(files, 58);
    EXPECT_TRUE(std::filesystem::exists("again/one/review/atlas_solid.png"));
    EXPECT_TRUE(std::filesystem::exists("again/two/review/atlas_solid.png"));
}

TEST(Datagen, GeneratorFailsWithoutAWritableDirectory) {
    EXPECT_NE(std::system((generator + " 2>/dev/null").c_str()), 0);
    std::ofstream("not_a_dir") << "x";
    EXPECT_NE(std::system((generator + " not_a_dir/Data 2>/dev/null").c_str()), 0);
}

// ---- against the catalogue: every picture a block or item names is there

namespace {

// The texel rectangle of four (u, v) corners in a square texture: columns
// from u, stored rows from v (the first stored row lies at v = 0).
struct Span { int x0, x1, row0, row1; };
Span spanOf(const float* corners, int stride, int size) {
    float u0 = corners[0], u1 = corners[0], v0 = corners[1], v1 = corners[1];
    for (int k = 1; k < 4; k++) {
        u0 = std::min(u0, corners[k * stride]); u1 = std::max(u1, corners[k * stride]);
        v0 = std::min(v0, corners[k * stride + 1]); v1 = std::max(v1, corners[k * stride + 1]);
    }
    return {int(std::lround(u0 * size)), int(std::lround(u1 * size)), int(std::lround(v0 * size)), int(std::lround(v1 * size))};
}
Census censusOf(const Raw& r, Span s) { return census(r, s.x0, s.row0, s.x1 - s.x0, s.row1 - s.row0); }

struct DatagenCatalogue : ::testing::Test {
    static void SetUpTestSuite() {
        ASSERT_NE(initProperties(), 0);
        initBlockFaceTiles();
        initItemTexCoords();
    }
    static void TearDownTestSuite() { freeProperties(); }
};

}  // namespace

TEST_F(DatagenCatalogue, EveryCubeFaceTileIsPainted) {
    Raw solid("tex_solid.raw", 512, 512), transp("tex_transp.raw", 512, 512);
    ASSERT_TRUE(solid.ok() && transp.ok());
    int faces = 0;
    for (int b = 1; b < 256; b++) {
        const BlockProp& p = blockProp[b];
        if (p.drawMode != 3 || p.isWater) continue;
        for (int f = 0; f < 6; f++) {
            int t = p.faceTile[f];
            if (t == 0) continue;  // blocks the game never places
            faces++;
            ASSERT_LE(t, 140) << "block " << b;
            if (t >= 128) continue;  // the tiled textures, checked on their own
            Census c = censusOf(p.alphaFaces ? transp : solid, spanOf(texCoord[t], 2, 512));
            if (p.alphaFaces) {
                // Glass: a frame to see and a clear pane.
                EXPECT_GT(c.keys, 0) << "block " << b << " tile " << t;
                EXPECT_GT(c.texels - c.keys, 16) << "block " << b << " tile " << t;
            } else {
                EXPECT_EQ(c.keys, 0) << "block " << b << " tile " << t;
                EXPECT_GE(c.colours.size(), 4u) << "block " << b << " tile " << t;
            }
        }
    }
    EXPECT_GT(faces, 300);
    // Falling sand draws solid tile 8; break cracks draw see-through tiles
    // 1 to 9 over the block, mostly clear; tile 0 means no crack at all.
    EXPECT_EQ(censusOf(solid, spanOf(texCoord[8], 2, 512)).keys, 0);
    for (int t = 1; t <= 9; t++) {
        Census c = censusOf(transp, spanOf(texCoord[t], 2, 512));
        EXPECT_GT(c.keys, c.texels / 2) << "cracks " << t;
        EXPECT_GT(c.texels - c.keys, 2 * t) << "cracks " << t;
    }
    EXPECT_EQ(transp.at(0, 0), KEY);
}

TEST_F(DatagenCatalogue, EveryBlockTemplateShowsAPicture) {
    Raw transp("tex_transp.raw", 512, 512);
    ASSERT_TRUE(transp.ok());
    int quads = 0;
    for (int b = 1; b < 256; b++) {
        const Mesh& m = blockProp[b].shapeMesh;
        if (blockProp[b].drawMode != 2 || b == 50 || m.capacity <= 0 || !m.tex) continue;  // fire has its own frames
        for (int q = 0; q + 4 <= m.capacity; q += 4) {
            Census c = censusOf(transp, spanOf(m.tex + 2 * q, 2, 512));
            EXPECT_GT(c.texels - c.keys, 8) << "block " << b << " quad " << q / 4;
            EXPECT_GE(c.colours.size(), 2u) << "block " << b << " quad " << q / 4;
            quads++;
        }
    }
    EXPECT_GT(quads, 40);
}

TEST_F(DatagenCatalogue, EveryItemIconAndItemTileIsPainted) {
    Raw a("icons1_48x4000.raw", 48, 4000), b("icons2_48x2000.raw", 48, 2000), items("tex_items.raw", 1024, 1024);
    ASSERT_TRUE(a.ok() && b.ok() && items.ok());
    int named = 0;
    for (int id = 0; id < 2048; id++) {
        const ItemProp& p = itemProp[id];
        if (p.icon >= 0) {
            ASSERT_LT(p.icon, 105) << "item " << id;
            Census c = census(p.icon < 80 ? a : b, 0, 48 * (p.icon < 80 ? p.icon : p.icon - 80), 48, 48);
            EXPECT_GT(c.texels - c.keys, 48 * 4) << "item " << id;
            EXPECT_GE(c.colours.size(), 3u) << "item " << id;
        }
        if (std::strcmp(p.name, "null") == 0) continue;
        named++;
        Census c = censusOf(items, spanOf(texCoordItems[p.itemTile], 2, 1024));
        EXPECT_GT(c.keys, 0) << "item " << id << " tile " << p.itemTile;
        EXPECT_GT(c.texels - c.keys, 100) << "item " << id << " tile " << p.itemTile;
        EXPECT_GE(c.colours.size(), 3u) << "item " << id << " tile " << p.itemTile;
    }
    EXPECT_GT(named, 100);
    // A flying arrow is drawn from item tile 98.
    EXPECT_GT(censusOf(items, spanOf(texCoordItems[98], 2, 1024)).colours.size(), 2u);
}

// The generator keeps its own tables of which picture goes where; they must
// name what the catalogue names.
TEST_F(DatagenCatalogue, GeneratorTablesAgreeWithTheCatalogue) {
    std::ifstream list(std::string(QUARRION_RUN_DIR) + "/review/pictures.txt");
    ASSERT_TRUE(list.good());
    std::set<int> solidTiles, transpTiles, tiled;
    std::map<int, std::pair<int, int>> items;  // id -> icon, item tile
    std::string kind;
    while (list >> kind) {
        int n;
        list >> n;
        if (kind == "item") {
            std::string word;
            int icon, tile;
            list >> word >> icon >> word >> tile;
            items[n] = {icon, tile};
        } else {
            (kind == "solid" ? solidTiles : kind == "transp" ? transpTiles : tiled).insert(n);
            std::string rest;
            std::getline(list, rest);
        }
    }
    EXPECT_EQ(tiled.size(), 13u);

    for (int id = 0; id < 2048; id++) {
        const ItemProp& p = itemProp[id];
        bool isItem = std::strcmp(p.name, "null") != 0;
        if (p.icon < 0 && !isItem) {
            EXPECT_EQ(items.count(id), 0u) << "not an item: " << id;
            continue;
        }
        ASSERT_EQ(items.count(id), 1u) << "item " << id << " has no picture";
        EXPECT_EQ(items[id].first, p.icon) << "item " << id;
        EXPECT_EQ(items[id].second, isItem ? p.itemTile : -1) << "item " << id;
    }

    for (int b = 1; b < 256; b++) {
        const BlockProp& p = blockProp[b];
        if (p.drawMode == 3 && !p.isWater)
            for (int f = 0; f < 6; f++) {
                int t = p.faceTile[f];
                if (t == 0 || t >= 128) continue;
                EXPECT_EQ((p.alphaFaces ? transpTiles : solidTiles).count(t), 1u) << "block " << b << " tile " << t;
            }
        const Mesh& m = p.shapeMesh;
        if (p.drawMode != 2 || b == 50 || m.capacity <= 0 || !m.tex) continue;
        for (int q = 0; q + 4 <= m.capacity; q += 4) {
            // The atlas tile whose rectangle holds this quad's corners.
            Span s = spanOf(m.tex + 2 * q, 2, 512);
            int found = 0;
            for (int t = 1; t <= 100 && !found; t++) {
                Span a = spanOf(texCoord[t], 2, 512);
                if (s.x0 >= a.x0 && s.x1 <= a.x1 && s.row0 >= a.row0 && s.row1 <= a.row1) found = t;
            }
            EXPECT_EQ(transpTiles.count(found), 1u) << "block " << b << " quad " << q / 4 << " tile " << found;
        }
    }
    for (int t = 1; t <= 9; t++) EXPECT_EQ(transpTiles.count(t), 1u) << "cracks " << t;
    EXPECT_EQ(solidTiles.count(8), 1u) << "falling sand";
}
