// Texture files: conversions, the loading order and its failures, filters
// and mipmaps, read back from a real GL context.
#include <GL/gl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "render/gRender.h"
#include "render/gRenderLocal.h"
#include "render_gl.h"
#include "shell/gGlobals.h"

// Checks the texel converters on three hand-made texels, then the texture loaders against raw RGB
// files written for the purpose. The fixture enters a directory named after the test, fills Data
// with files whose colours encode their place in kFiles and their frame, and leaves the loading to
// each test. A test calls the loaders, in some cases after spoiling a file or setting
// var.mipmapping, and asks GL for texels, filters and level widths. The texture names are globals
// shared with the loaders, so teardown frees them before stepping back out of the directory.
TEST(TexelConversion, KeyAlphaAndFire) {
    const uint8_t rgb[9] = {255, 0, 255, 10, 20, 30, 255, 1, 255};  // key, plain, near-key
    struct Case {
        int kind;  // 0 alpha 127, 1 key 127, 2 key 255, 3 fire key
        uint8_t out[12];
    };
    // The third texel is one off the key in green and must come out as an ordinary colour, so the
    // key match is exact. Kinds 1 and 2 clear all four bytes of a key texel, while kind 3 clears
    // its alpha and keeps 255, 0, 255.
    const Case cases[] = {
        {0, {255, 0, 255, 127, 10, 20, 30, 127, 255, 1, 255, 127}},
        {1, {0, 0, 0, 0, 10, 20, 30, 127, 255, 1, 255, 127}},
        {2, {0, 0, 0, 0, 10, 20, 30, 255, 255, 1, 255, 255}},
        {3, {255, 0, 255, 0, 10, 20, 30, 255, 255, 1, 255, 255}},
    };
    for (const Case& c : cases) {
        uint8_t out[12];
        if (c.kind == 0) convertAlpha(rgb, out, 3, 127);
        if (c.kind == 1) convertKey(rgb, out, 3, 127);
        if (c.kind == 2) convertKey(rgb, out, 3, 255);
        if (c.kind == 3) convertFireKey(rgb, out, 3);
        for (int i = 0; i < 12; i++) EXPECT_EQ(out[i], c.out[i]) << "kind " << c.kind << " byte " << i;
    }
}

namespace {

struct RawFile {
    const char* name;
    int width, height, frames;
};
// The order matters twice: an entry's index becomes the red byte of its texels, which the tests
// expect as literals (tex_items is 19), and the first 13 entries line up with the slots of
// textures[]. A new entry also needs the loop bound in SetUp raised.
const RawFile kFiles[] = {
    {"grass_texture", 16, 16, 1},     {"soilgrass_texture", 16, 16, 1}, {"stone_texture", 16, 16, 1},
    {"leaves_texture", 16, 16, 1},    {"dirt_texture", 16, 16, 1},      {"cobble_texture", 16, 16, 1},
    {"planks_texture", 16, 16, 1},    {"leaves2_texture", 16, 16, 1},   {"sand_texture", 16, 16, 1},
    {"grassdark_texture", 16, 16, 1}, {"grasslight_texture", 16, 16, 1}, {"lava_texture", 16, 16, 1},
    {"netherrack_texture", 16, 16, 1}, {"water_texture", 16, 16, 1},    {"tex_solid", 512, 512, 1},
    {"wateranim_texture", 16, 16, 8}, {"fireanim_texture", 16, 16, 16}, {"lavaanim_texture", 16, 16, 19},
    {"tex_transp", 512, 512, 1},      {"tex_items", 1024, 1024, 1},     {"tex_mobs", 512, 512, 1},
};

std::string path(const char* name) { return std::string("Data/") + name + ".raw"; }

// Every file in a fresh Data directory: texel 0 of each frame is the key
// colour, the rest (file index, frame, 77).
class TextureFilesTest : public GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        // A skipped test has not changed directory, and TearDown returns early on the same
        // condition so that it does not climb out of the wrong one.
        if (IsSkipped()) return;
        // CTest may run the cases of this file at once in one working
        // directory: each gets a Data directory of its own.
        std::string dir = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        mkdir(dir.c_str(), 0755);
        ASSERT_EQ(chdir(dir.c_str()), 0);
        mkdir("Data", 0755);
        for (int i = 0; i < 21; i++) {
            const RawFile& f = kFiles[i];
            std::vector<uint8_t> bytes(static_cast<size_t>(f.width) * f.height * f.frames * 3);
            for (size_t t = 0; t < bytes.size() / 3; t++) {
                // Frames lie one after another with no header. In wateranim a frame is 256 texels,
                // so t = 1795 is texel 3 of frame 7 and gets (15, 7, 77), while t = 1792 is that
                // frame's key texel.
                int frame = static_cast<int>(t / (f.width * f.height));
                bool key = t % (f.width * f.height) == 0;
                bytes[3 * t] = key ? 255 : static_cast<uint8_t>(i);
                bytes[3 * t + 1] = key ? 0 : static_cast<uint8_t>(frame);
                bytes[3 * t + 2] = key ? 255 : 77;
            }
            FILE* out = std::fopen(path(f.name).c_str(), "wb");
            ASSERT_NE(out, nullptr);
            std::fwrite(bytes.data(), 1, bytes.size(), out);
            std::fclose(out);
        }
        // The option is a global that outlives a test, so each one starts with mipmaps off and
        // turns them on before loading if it wants them.
        var.mipmapping = 0;
    }
    void TearDown() override {
        if (IsSkipped()) return;
        freeTextures();
        ASSERT_EQ(chdir(".."), 0);
    }
    // RGBA of texel i at level 0 of texture `name`.
    static std::vector<uint8_t> texels(unsigned int name, int size) {
        // The size must be the texture's real side: GL writes the whole level, and a smaller
        // buffer would be overrun.
        std::vector<uint8_t> out(static_cast<size_t>(size) * size * 4);
        glBindTexture(GL_TEXTURE_2D, name);
        // The bind above goes straight to GL, so curTexture is given the same name to keep the two
        // in step.
        curTexture = name;
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
        return out;
    }
    static int param(unsigned int name, GLenum p) {
        glBindTexture(GL_TEXTURE_2D, name);
        curTexture = name;
        GLint v = 0;
        glGetTexParameteriv(GL_TEXTURE_2D, p, &v);
        return v;
    }
    static int levelWidth(unsigned int name, int level) {
        glBindTexture(GL_TEXTURE_2D, name);
        curTexture = name;
        GLint v = 0;
        // GL reports width 0 for a level that was not specified, which is how the tests see that a
        // texture has no mipmaps.
        glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_WIDTH, &v);
        return v;
    }
    static void expectTexel(const std::vector<uint8_t>& t, int i, std::vector<int> rgba, const char* what) {
        for (int k = 0; k < 4; k++) EXPECT_EQ(t[4 * i + k], rgba[k]) << what << " texel " << i << " byte " << k;
    }
};

}  // namespace

TEST_F(TextureFilesTest, EveryFileWithItsConversionAndFilters) {
    ASSERT_EQ(loadTextures(), 1);
    // The key colour: transparent black in the items, kept magenta with
    // alpha 0 in the fire, an ordinary opaque texel in the solid atlas.
    auto items = texels(textureItems, 1024);
    expectTexel(items, 0, {0, 0, 0, 0}, "items key");
    expectTexel(items, 5, {19, 0, 77, 255}, "items");
    auto fire = texels(textureFireAnim[0], 16);
    expectTexel(fire, 0, {255, 0, 255, 0}, "fire key");
    expectTexel(fire, 1, {16, 0, 77, 255}, "fire");
    expectTexel(texels(textureFireAnim[15], 16), 1, {16, 15, 77, 255}, "fire frame 15");
    expectTexel(texels(texture, 512), 0, {255, 0, 255, 255}, "solid key");
    auto transp = texels(textureTransp, 512);
    expectTexel(transp, 0, {0, 0, 0, 0}, "see-through key");
    // Texel 1000 lies in the second row of the 512-wide atlas, away from the key texel, so it
    // shows the plain colour with the half-transparent alpha.
    expectTexel(transp, 1000, {18, 0, 77, 127}, "see-through");
    expectTexel(texels(textureWater, 16), 0, {255, 0, 255, 127}, "still water");
    expectTexel(texels(textureWaterAnim[7], 16), 3, {15, 7, 77, 127}, "water frame 7");
    expectTexel(texels(textureLavaAnim[18], 16), 3, {17, 18, 77, 255}, "lava frame 18");
    expectTexel(texels(textures[12], 16), 3, {12, 0, 77, 255}, "netherrack");
    expectTexel(texels(textureMobs, 512), 0, {0, 0, 0, 0}, "mob key");

    struct Filters {
        unsigned int name;
        int wrap, mag, min;
    };
    const Filters filters[] = {
        {textures[0], GL_REPEAT, GL_NEAREST, GL_LINEAR},
        {textureWater, GL_REPEAT, GL_NEAREST, GL_LINEAR},
        {texture, GL_REPEAT, GL_NEAREST, GL_LINEAR},
        {textureWaterAnim[3], GL_REPEAT, GL_NEAREST, GL_NEAREST},
        {textureFireAnim[3], GL_REPEAT, GL_NEAREST, GL_NEAREST},
        {textureLavaAnim[3], GL_REPEAT, GL_NEAREST, GL_LINEAR},
        {textureItems, GL_REPEAT, GL_NEAREST, GL_NEAREST},  // GL's default wrap
    };
    for (const Filters& f : filters) {
        EXPECT_EQ(param(f.name, GL_TEXTURE_WRAP_S), f.wrap) << f.name;
        EXPECT_EQ(param(f.name, GL_TEXTURE_WRAP_T), f.wrap) << f.name;
        EXPECT_EQ(param(f.name, GL_TEXTURE_MAG_FILTER), f.mag) << f.name;
        EXPECT_EQ(param(f.name, GL_TEXTURE_MIN_FILTER), f.min) << f.name;
    }
}

TEST_F(TextureFilesTest, MissingTiledFileFailsTheSetButNotTheAtlas) {
    std::remove(path("leaves_texture").c_str());
    EXPECT_EQ(loadGreedyTextures(0), 0);
    // Drops the textures made before the failure, so that the names checked below come from
    // loadTextures alone.
    freeTextures();
    EXPECT_EQ(loadTextures(), 1);
    EXPECT_NE(textures[2], 0u);
    // Leaves is entry 3, so slots 0 to 2 are filled before the failure, and slots 3 to 12 and the
    // still water, which come later in the set, stay 0. The full load still returns 1 and goes on
    // to the atlases.
    for (int k = 3; k < 13; k++) EXPECT_EQ(textures[k], 0u) << k;
    EXPECT_EQ(textureWater, 0u);
    EXPECT_NE(texture, 0u);
    EXPECT_NE(textureMobs, 0u);
}

TEST_F(TextureFilesTest, ShortFileStopsTheLoadThere) {
    // The file opens but holds 5 bytes where 1024 x 1024 x 3 are needed, so the failure comes from
    // its length and not from its absence. Unlike a missing tiled file, it makes the whole load
    // return 0.
    FILE* f = std::fopen(path("tex_items").c_str(), "wb");
    std::fputs("short", f);
    std::fclose(f);
    EXPECT_EQ(loadTextures(), 0);
    EXPECT_NE(textureTransp, 0u);
    EXPECT_EQ(textureItems, 0u);
    EXPECT_EQ(textureMobs, 0u) << "files after the failure are never created";
}

TEST_F(TextureFilesTest, MipmapChainsFollowTheOption) {
    var.mipmapping = 1;
    ASSERT_EQ(loadTextures(), 1);
    for (unsigned int name : {textures[0], textures[12], textureWater, textureLavaAnim[0], textureLavaAnim[18]}) {
        EXPECT_EQ(param(name, GL_TEXTURE_MIN_FILTER), GL_LINEAR_MIPMAP_LINEAR);
        // A 16-texel side halves to 8, 4, 2 and 1, so level 4 is the last of the chain.
        EXPECT_EQ(levelWidth(name, 1), 8);
        EXPECT_EQ(levelWidth(name, 4), 1) << "a full chain down to 1 x 1";
    }
    EXPECT_EQ(levelWidth(texture, 1), 0) << "the atlas is level 0 only";
    EXPECT_EQ(levelWidth(textureWaterAnim[0], 1), 0);

    // The renderer puts a lava frame into the tiled slot 11 every frame; a
    // reload must not delete that frame.
    textures[11] = textureLavaAnim[5];
    // The name is kept apart from the arrays so that the checks after the reload ask about this
    // very texture.
    const unsigned int lava5 = textureLavaAnim[5];
    var.mipmapping = 0;
    reloadGreedyTextures();
    EXPECT_TRUE(glIsTexture(lava5));
    // Slot 11 must hold a texture of its own again; otherwise it would still share the frame's
    // name.
    EXPECT_NE(textures[11], lava5);
    for (unsigned int name : {textures[0], textures[11], textureWater}) {
        EXPECT_EQ(param(name, GL_TEXTURE_MIN_FILTER), GL_LINEAR);
        EXPECT_EQ(levelWidth(name, 1), 0) << "level 0 only";
    }
    // The reload rebuilds the tiled set and leaves the animation alone, so these frames stay
    // mipmapped although the option is now 0.
    EXPECT_EQ(param(textureLavaAnim[0], GL_TEXTURE_MIN_FILTER), GL_LINEAR_MIPMAP_LINEAR)
        << "the lava frames keep the filtering of start-up";
    var.mipmapping = 1;
    reloadGreedyTextures();
    EXPECT_EQ(param(textures[4], GL_TEXTURE_MIN_FILTER), GL_LINEAR_MIPMAP_LINEAR);
    EXPECT_EQ(levelWidth(textures[4], 4), 1);
    // Red 4 is dirt's index in kFiles, so the slot still holds its own file's pixels and not just
    // a texture with the right filters.
    expectTexel(texels(textures[4], 16), 2, {4, 0, 77, 255}, "dirt after two reloads");
}
