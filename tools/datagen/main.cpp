// Writes every data file the game reads into the directory given, and the
// review sheets into "review" beside it. Deterministic: the same bytes on
// every run.
#include <cstdio>
#include <filesystem>
#include <string>

#include "atlas.h"
#include "font.h"
#include "hud.h"
#include "itemart.h"
#include "mobs.h"
#include "review.h"
#include "sounds.h"

namespace {

std::string dataDir;
int failures = 0;

void check(int ok, const std::string& file) {
    if (!ok) {
        std::fprintf(stderr, "quarrion_datagen: could not write %s\n", file.c_str());
        failures++;
    }
}

// The tiled textures meet the top of a side face at v = 1, their last
// stored row, so they are written bottom row first.
void writeTiled() {
    for (const TiledTexture& t : tiledTextures)
        check(writeRaw(dataDir + "/" + t.file, flippedRows(painted(t.paint, 16))), t.file);
    check(writeRaw(dataDir + "/water_texture.raw", flippedRows(painted(paintWaterStill, 16))), "water_texture.raw");
}

void writeAnimations() {
    std::vector<Pic> water, fire, lava;
    for (int f = 0; f < 8; f++) { Pic p(16, 16); paintWaterFrame(p, f, 8); water.push_back(flippedRows(p)); }
    // The fire quads put v = 0 at the top: its frames are stored top row first.
    for (int f = 0; f < 16; f++) { Pic p(16, 16); paintFireFrame(p, f, 16); fire.push_back(p); }
    for (int f = 0; f < 19; f++) { Pic p(16, 16); paintLavaFrame(p, f, 19); lava.push_back(flippedRows(p)); }
    check(writeRawFrames(dataDir + "/wateranim_texture.raw", water), "wateranim_texture.raw");
    check(writeRawFrames(dataDir + "/fireanim_texture.raw", fire), "fireanim_texture.raw");
    check(writeRawFrames(dataDir + "/lavaanim_texture.raw", lava), "lavaanim_texture.raw");
}

// The interface files are copied so that their first row is the bottom
// row on screen; each icon is flipped on its own to keep the file order.
void writeInterface(const std::vector<Pic>& icons) {
    check(writeRaw(dataDir + "/ui_heartsfull.raw", flippedRows(buildHeartsFull())), "ui_heartsfull.raw");
    check(writeRaw(dataDir + "/ui_heartsempty.raw", flippedRows(buildHeartsEmpty())), "ui_heartsempty.raw");
    check(writeRaw(dataDir + "/ui_foodfull.raw", flippedRows(buildFoodFull())), "ui_foodfull.raw");
    check(writeRaw(dataDir + "/ui_foodempty.raw", flippedRows(buildFoodEmpty())), "ui_foodempty.raw");
    auto column = [&](int first, int count, int height) {
        Pic col(48, height);
        for (int i = 0; i < count; i++) blitScaled(col, flippedRows(icons[size_t(first + i)]), 0, 48 * i, 48, 48, false);
        return col;
    };
    check(writeRaw(dataDir + "/icons1_48x4000.raw", column(0, 80, 4000)), "icons1_48x4000.raw");
    check(writeRaw(dataDir + "/icons2_48x2000.raw", column(80, 25, 2000)), "icons2_48x2000.raw");
    check(writeBytes(dataDir + "/font1088x16.raw", buildFont()), "font1088x16.raw");
}

void writeSounds() {
    for (const SoundDef& s : soundDefs) {
        std::string file = std::string(s.name) + ".wav";
        check(writeWav(dataDir + "/" + file, s.make(), soundRate()), file);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: quarrion_datagen DATA_DIR\n");
        return 2;
    }
    dataDir = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    // The review sheets go beside the data directory ("Data/" names it too).
    std::filesystem::path data(dataDir);
    if (!data.has_filename()) data = data.parent_path();
    std::string reviewDir = (data.parent_path() / "review").string();
    std::filesystem::create_directories(reviewDir, ec);

    writeTiled();
    Pic solid = buildAtlas(solidTiles, solidTileCount);
    check(writeRaw(dataDir + "/tex_solid.raw", solid), "tex_solid.raw");
    writeAnimations();
    Pic transp = buildAtlas(transpTiles, transpTileCount);
    check(writeRaw(dataDir + "/tex_transp.raw", transp), "tex_transp.raw");
    Pic items = buildItemTexture();
    check(writeRaw(dataDir + "/tex_items.raw", flippedRows(items)), "tex_items.raw");
    Pic mobs = buildMobTexture();
    check(writeRaw(dataDir + "/tex_mobs.raw", flippedRows(mobs)), "tex_mobs.raw");
    std::vector<Pic> icons = buildIcons();
    writeInterface(icons);
    writeSounds();
    check(writeReviewSheets(reviewDir, solid, transp, items, icons, mobs), "review sheets");
    return failures ? 1 : 0;
}
