// Texture files: headerless RGB raw images from Data/, converted and
// uploaded once the GL window exists; the tiled set is reloaded when the
// mipmapping option flips.
#include <GL/gl.h>
#include <GL/glu.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <utility>

#include "render/gRender.h"
#include "render/gRenderLocal.h"
#include "shell/gGlobals.h"

// Drives all texture loading from one table whose rows give a file's size, texel conversion,
// filters and the globals that receive its GL names. Reading and converting touch no GL, so a row
// fails before a name is made for it; uploading then makes one name per frame. Binding goes
// through a cached current name, which loading and deleting must keep in step with GL. The tiled
// rows can be dropped and loaded again on their own, while the remaining rows stay until
// everything is freed.
unsigned int texture;
unsigned int textures[13];
unsigned int textureWater;
unsigned int textureWaterAnim[8];
unsigned int textureFireAnim[16];
unsigned int textureLavaAnim[19];
unsigned int textureTransp;
unsigned int textureItems;
unsigned int textureMobs;
unsigned int curTexture;

// The tiled names as loadGreedyTextures made them. textures[11] is replaced
// by the current lava frame every frame, so deleting through `textures`
// would delete an animation frame and leak the tiled lava picture.
static unsigned int tiledMade[13];

// Skips the GL call when the name is already bound. This holds only while curTexture matches GL,
// so code calling glBindTexture directly must set curTexture too, as loadTextureFile does.
void bindTexture(unsigned int name) {
    if (name == curTexture) return;
    glBindTexture(GL_TEXTURE_2D, name);
    curTexture = name;
}

// --- Texel conversions ---

static bool isKey(const uint8_t* t) { return t[0] == 255 && t[1] == 0 && t[2] == 255; }

// rgb must hold 3 * n bytes and rgba 4 * n, in separate buffers: the output outruns the input, so
// converting in place would overwrite texel 1's red with texel 0's alpha.
void convertAlpha(const uint8_t* rgb, uint8_t* rgba, int n, uint8_t alpha) {
    for (int i = 0; i < n; i++, rgb += 3, rgba += 4) {
        rgba[0] = rgb[0];
        rgba[1] = rgb[1];
        rgba[2] = rgb[2];
        rgba[3] = alpha;
    }
}

void convertKey(const uint8_t* rgb, uint8_t* rgba, int n, uint8_t alpha) {
    for (int i = 0; i < n; i++, rgb += 3, rgba += 4) {
        bool key = isKey(rgb);
        rgba[0] = key ? 0 : rgb[0];
        rgba[1] = key ? 0 : rgb[1];
        rgba[2] = key ? 0 : rgb[2];
        rgba[3] = key ? 0 : alpha;
    }
}

// Alpha is only ever 0 or 255 here, so an alpha test of GL_GREATER 0, as drawPlayerOverlays sets
// for the fire, drops exactly the key texels.
void convertFireKey(const uint8_t* rgb, uint8_t* rgba, int n) {
    for (int i = 0; i < n; i++, rgb += 3, rgba += 4) {
        rgba[0] = rgb[0];
        rgba[1] = rgb[1];
        rgba[2] = rgb[2];
        rgba[3] = isKey(rgb) ? 0 : 255;
    }
}

// --- The file table ---

enum Conversion { kRGB, kAlpha127, kKey127, kKey255, kFireKey };
// kMinMipmapOption follows the mipmapping setting at load time; the other two are fixed whatever
// the setting.
enum MinFilter { kMinMipmapOption, kMinLinear, kMinNearest };

// `target` must have room for `frames` consecutive names, since loading writes target[0] to
// target[frames - 1]. The animation arrays of 8, 16 and 19 names match their rows.
struct TextureFile {
    const char* name;
    int width, height, frames;
    Conversion conversion;
    unsigned int* target;  // first of `frames` names
    bool repeat;
    MinFilter minFilter;
};

// Loading order. The first 14 rows are the set that loadGreedyTextures
// (re)loads; every row magnifies with GL_NEAREST.
static unsigned int* const tiled = textures;
// A row's position is its public number, used by textureFileName, textureFileSize and
// readTextureFile. The tiled rows must stay in front, because loadGreedyTextures picks them by
// index alone.
static const TextureFile textureFiles[] = {
    {"Data/grass_texture.raw", 16, 16, 1, kRGB, &tiled[0], true, kMinMipmapOption},
    {"Data/soilgrass_texture.raw", 16, 16, 1, kRGB, &tiled[1], true, kMinMipmapOption},
    {"Data/stone_texture.raw", 16, 16, 1, kRGB, &tiled[2], true, kMinMipmapOption},
    {"Data/leaves_texture.raw", 16, 16, 1, kRGB, &tiled[3], true, kMinMipmapOption},
    {"Data/dirt_texture.raw", 16, 16, 1, kRGB, &tiled[4], true, kMinMipmapOption},
    {"Data/cobble_texture.raw", 16, 16, 1, kRGB, &tiled[5], true, kMinMipmapOption},
    {"Data/planks_texture.raw", 16, 16, 1, kRGB, &tiled[6], true, kMinMipmapOption},
    {"Data/leaves2_texture.raw", 16, 16, 1, kRGB, &tiled[7], true, kMinMipmapOption},
    {"Data/sand_texture.raw", 16, 16, 1, kRGB, &tiled[8], true, kMinMipmapOption},
    {"Data/grassdark_texture.raw", 16, 16, 1, kRGB, &tiled[9], true, kMinMipmapOption},
    {"Data/grasslight_texture.raw", 16, 16, 1, kRGB, &tiled[10], true, kMinMipmapOption},
    {"Data/lava_texture.raw", 16, 16, 1, kRGB, &tiled[11], true, kMinMipmapOption},
    {"Data/netherrack_texture.raw", 16, 16, 1, kRGB, &tiled[12], true, kMinMipmapOption},
    {"Data/water_texture.raw", 16, 16, 1, kAlpha127, &textureWater, true, kMinMipmapOption},
    {"Data/tex_solid.raw", 512, 512, 1, kRGB, &texture, true, kMinLinear},
    {"Data/wateranim_texture.raw", 16, 16, 8, kAlpha127, textureWaterAnim, true, kMinNearest},
    {"Data/fireanim_texture.raw", 16, 16, 16, kFireKey, textureFireAnim, true, kMinNearest},
    {"Data/lavaanim_texture.raw", 16, 16, 19, kRGB, textureLavaAnim, true, kMinMipmapOption},
    {"Data/tex_transp.raw", 512, 512, 1, kKey127, &textureTransp, false, kMinNearest},
    {"Data/tex_items.raw", 1024, 1024, 1, kKey255, &textureItems, false, kMinNearest},
    {"Data/tex_mobs.raw", 512, 512, 1, kKey255, &textureMobs, false, kMinNearest},
};
// The 13 entries of `textures` plus textureWater, the same names that deleteTiledSet releases. A
// row added to the set needs its name deleted there as well.
constexpr int kTiledRows = 14;
constexpr int kFileRows = sizeof textureFiles / sizeof textureFiles[0];
static_assert(kFileRows == kTextureFileCount, "one row per texture file");

struct FileCloser {
    void operator()(FILE* f) const { std::fclose(f); }
};
struct BufferFree {
    void operator()(uint8_t* p) const { std::free(p); }
};

// A row out of range gives an empty string, not null.
const char* textureFileName(int row) { return row >= 0 && row < kFileRows ? textureFiles[row].name : ""; }

// Files hold 3 bytes a texel whatever the conversion: the water animation takes 16 * 16 * 8 * 3 =
// 6144 bytes. A row out of range gives 0.
size_t textureFileSize(int row) {
    if (row < 0 || row >= kFileRows) return 0;
    const TextureFile& t = textureFiles[row];
    return static_cast<size_t>(t.width) * t.height * t.frames * 3;
}

// Steps 1 to 4 of loading one file: read and convert, no GL involved.
int readTextureFile(int row, TexturePixels* out) {
    if (row < 0 || row >= kFileRows) return 0;
    const TextureFile& t = textureFiles[row];
    std::unique_ptr<FILE, FileCloser> file(std::fopen(t.name, "rb"));
    if (!file) return 0;
    const size_t texels = static_cast<size_t>(t.width) * t.height * t.frames;
    std::unique_ptr<uint8_t, BufferFree> raw(static_cast<uint8_t*>(std::malloc(texels * 3)));
    if (!raw) return 0;
    // With an item size of 1, fread returns the bytes read, so a short file shows up as a smaller
    // count. The owners above close the file and free the buffer on each return.
    if (std::fread(raw.get(), 1, texels * 3, file.get()) != texels * 3) return 0;

    // Built in a local and moved out only at the end, so no failure leaves *out half filled.
    TexturePixels got;
    got.width = t.width, got.height = t.height, got.frames = t.frames;
    got.channels = t.conversion == kRGB ? 3 : 4;
    if (t.conversion == kRGB) {
        got.pixels.assign(raw.get(), raw.get() + texels * 3);
    } else {
        got.pixels.resize(texels * 4);
        // The largest image, 1024 x 1024, is 1048576 texels, well within an int.
        const int n = static_cast<int>(texels);
        uint8_t* rgba = got.pixels.data();
        switch (t.conversion) {
            case kRGB: break;
            case kAlpha127: convertAlpha(raw.get(), rgba, n, 127); break;
            case kKey127: convertKey(raw.get(), rgba, n, 127); break;
            case kKey255: convertKey(raw.get(), rgba, n, 255); break;
            case kFireKey: convertFireKey(raw.get(), rgba, n); break;
        }
    }
    *out = std::move(got);
    return 1;
}

// Steps 1 to 5 of loading one file; 0 when the file is missing or short or
// a buffer could not be had (nothing is created then).
static int loadTextureFile(int row, int mipmapping) {
    const TextureFile& t = textureFiles[row];
    TexturePixels texels;
    if (!readTextureFile(row, &texels)) return 0;
    const GLenum format = texels.channels == 3 ? GL_RGB : GL_RGBA;
    const size_t frameBytes = static_cast<size_t>(t.width) * t.height * texels.channels;
    // Decides both the filter and the upload below. They must agree: a mipmap filter on a texture
    // with only level 0 leaves it incomplete, and GL would not texture with it.
    const bool mipmaps = t.minFilter == kMinMipmapOption && mipmapping;

    for (int f = 0; f < t.frames; f++) {
        unsigned int& name = t.target[f];
        glGenTextures(1, &name);
        glBindTexture(GL_TEXTURE_2D, name);
        curTexture = name;
        if (t.repeat) {
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
        }
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        GLint minFilter = GL_NEAREST;
        if (t.minFilter == kMinLinear) minFilter = GL_LINEAR;
        if (t.minFilter == kMinMipmapOption) minFilter = mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
        // Frames lie back to back: a water frame is 16 * 16 * 4 = 1024 bytes, so frame 3 starts at
        // byte 3072.
        const uint8_t* frame = texels.pixels.data() + frameBytes * f;
        // Rows are passed packed, which suits GL's default row alignment of 4: RGB rows here are
        // 48 or 1536 bytes, and RGBA rows are multiples of 4 at any width.
        if (mipmaps)
            gluBuild2DMipmaps(GL_TEXTURE_2D, format, t.width, t.height, format, GL_UNSIGNED_BYTE, frame);
        else
            glTexImage2D(GL_TEXTURE_2D, 0, format, t.width, t.height, 0, format, GL_UNSIGNED_BYTE, frame);
    }
    return 1;
}

// Stops at the first row that fails, keeping the names made so far and leaving tiledMade alone.
// Both callers therefore copy the names again themselves.
int loadGreedyTextures(int mipmapping) {
    for (int i = 0; i < kTiledRows; i++)
        if (!loadTextureFile(i, mipmapping)) return 0;
    for (int i = 0; i < 13; i++) tiledMade[i] = textures[i];
    return 1;
}

int loadTextures() {
    loadGreedyTextures(var.mipmapping);
    // Names made before a failure in the tiled set are still owned by us.
    for (int i = 0; i < 13; i++) tiledMade[i] = textures[i];
    // A failure here also keeps the names already made; freeTextures releases them and skips the
    // entries still 0.
    for (int i = kTiledRows; i < kFileRows; i++)
        if (!loadTextureFile(i, var.mipmapping)) return 0;
    return 1;
}

// Zeroes the variable after deleting, so a second call, or one for a texture that was not loaded,
// does nothing.
static void deleteName(unsigned int* name) {
    if (*name == 0) return;
    glDeleteTextures(1, name);
    // A deleted name may come back from glGenTextures while GL has fallen
    // back to texture 0: forget the binding so the next bind is real.
    if (*name == curTexture) curTexture = 0;
    *name = 0;
}

static void deleteTiledSet() {
    deleteName(&textureWater);
    for (int i = 0; i < 13; i++) {
        deleteName(&tiledMade[i]);
        // Only the reference is cleared: a lava frame held in textures[11] still belongs to
        // textureLavaAnim.
        textures[i] = 0;
    }
}

// Deletes first because loading overwrites the stored names without releasing them; the other way
// round the old textures would leak.
void reloadGreedyTextures() {
    deleteTiledSet();
    loadGreedyTextures(var.mipmapping);
    for (int i = 0; i < 13; i++) tiledMade[i] = textures[i];
}

void freeTextures() {
    deleteTiledSet();
    deleteName(&texture);
    deleteName(&textureTransp);
    deleteName(&textureItems);
    deleteName(&textureMobs);
    for (unsigned int& n : textureWaterAnim) deleteName(&n);
    for (unsigned int& n : textureFireAnim) deleteName(&n);
    // Each lava frame is deleted just once, here, since the tiled set went through tiledMade.
    for (unsigned int& n : textureLavaAnim) deleteName(&n);
    curTexture = 0;
}
