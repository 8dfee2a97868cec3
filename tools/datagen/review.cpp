// The review sheets: every atlas and sheet as a scaled-up PNG, each
// picture labelled with its number, the way a person reads them in game
// (top row at the top).
#include "review.h"

#include <cstring>
#include <string>

#include "atlas.h"
#include "font.h"
#include "hud.h"
#include "itemart.h"
#include "mobs.h"
#include "sounds.h"

namespace {

// Turns the generator's finished pictures and sounds into PNG sheets and one text list for
// checking by eye. writeReviewSheets collects numbered pictures into lists, and grid lays a list
// out, scaled and labelled, before writePng saves it. Atlas tiles are first cut out of the stored
// atlas through the same tables that writePictureList prints, so a number on a sheet can be looked
// up in the list. The sheets do not depend on one another; they share just the running success
// flag.
const uint32_t BACK = 0x50545C, LABEL = 0xF0F0F0;

// Text in the game's own font, one texel per font pixel.
void text(Pic& p, int x, int y, const std::string& s, uint32_t c, int advance = 12) {
    static const std::vector<uint8_t> font = buildFont();
    const char* order = fontOrder();
    for (size_t k = 0; k < s.size(); k++) {
        // strchr also matches the terminator when asked for a zero byte, so the second test is
        // needed. A character the font lacks is skipped but keeps its space, because x is worked
        // out from k.
        const char* at = std::strchr(order, s[k]);
        if (!at || !*at) continue;
        int g = int(at - order);
        // Font rows are stored bottom first, hence 15 - r, and a zero byte is ink. With an advance
        // of 12 the glyph moves 2 pixels left, which centres its 16-pixel cell on the 12 it is
        // given.
        for (int r = 0; r < 16; r++)
            for (int col = 0; col < 16; col++)
                if (font[size_t(r) * 1088 + 16 * g + col] == 0) p.set(x + int(k) * advance + col - (16 - advance) / 2, y + 15 - r, c);
    }
}

// Pictures in a grid, each scaled and labelled.
Pic grid(const std::vector<std::pair<int, Pic>>& items, int cols, int scale) {
    int cw = 0, ch = 0;
    for (const auto& it : items) { cw = std::max(cw, it.second.w * scale); ch = std::max(ch, it.second.h * scale); }
    // The minimum of 40 leaves room for a three-digit label (3 * 12 = 36) under a narrow picture;
    // the 8 is the gap between cells.
    cw = std::max(cw, 40) + 8;
    ch += 8 + 18;
    // Rounds up so a part-filled last row gets its space: 15 pictures in 7 columns give 21 / 7 = 3
    // rows. An empty list gives no rows and a sheet that is just margin.
    int rows = (int(items.size()) + cols - 1) / cols;
    Pic sheet(cols * cw + 8, rows * ch + 8, BACK);
    for (size_t i = 0; i < items.size(); i++) {
        int x = 8 + int(i % cols) * cw, y = 8 + int(i / cols) * ch;
        const Pic& p = items[i].second;
        blitScaled(sheet, p, x, y, p.w * scale, p.h * scale, false);
        // A negative number marks a picture without a label.
        if (items[i].first >= 0) text(sheet, x, y + p.h * scale + 2, std::to_string(items[i].first), LABEL);
    }
    return sheet;
}

Pic atlasTile(const Pic& atlas, int tile) {
    int x, y;
    atlasTileOrigin(tile, &x, &y);
    // The 16 x 16 middle that texCoord shows.
    Pic t(16, 16);
    for (int r = 0; r < 16; r++)
        for (int c = 0; c < 16; c++) t.px[size_t(r) * 16 + c] = atlas.get(x + 2 + c, y + 2 + r);
    return t;
}

Pic atlasSheet(const Pic& atlas, const AtlasTile* tiles, int count) {
    std::vector<std::pair<int, Pic>> items;
    // The label is the atlas tile number from the table, not the position in the list.
    for (int i = 0; i < count; i++) items.push_back({tiles[i].tile, atlasTile(atlas, tiles[i].tile)});
    return grid(items, 10, 5);
}

// Each sound's waveform over two seconds (the longest allowed), so length,
// attack and decay can be seen side by side.
Pic soundSheet() {
    // Two seconds at 22050 samples a second, 50 to a column, make 882 columns. The rate is written
    // out here, so it has to change together with RATE in sounds.cpp.
    const int rowH = 44, left = 168, samplesPerColumn = 50, cols = 2 * 22050 / samplesPerColumn;
    Pic sheet(left + cols + 8, 30 * rowH + 8, BACK);
    for (int i = 0; i < 30; i++) {
        int top = 8 + i * rowH, mid = top + rowH / 2 - 4;
        text(sheet, 8, mid - 8, soundDefs[i].name, LABEL);
        fillRect(sheet, left, top, left + cols, top + rowH - 8, 0x30343A);
        std::vector<float> w = soundDefs[i].make();
        for (int c = 0; c < cols && size_t(c) * samplesPerColumn < w.size(); c++) {
            // Both start at zero, so a column reaches the middle line even where the samples lie
            // on one side of it.
            float lo = 0, hi = 0;
            for (int k = 0; k < samplesPerColumn && size_t(c * samplesPerColumn + k) < w.size(); k++) {
                float v = w[size_t(c * samplesPerColumn + k)];
                lo = std::min(lo, v);
                hi = std::max(hi, v);
            }
            // Full scale is 16 pixels either way (44 / 2 - 6), which stays inside the 36-pixel
            // band; a peak of 0.9 draws 14. Screen y grows downward, so the highest sample gives
            // the upper end.
            int y0 = mid - int(hi * (rowH / 2 - 6)), y1 = mid - int(lo * (rowH / 2 - 6));
            fillRect(sheet, left + c, y0, left + c + 1, y1 + 1, 0x7CC8F0);
        }
    }
    return sheet;
}

}  // namespace

int writeReviewSheets(const std::string& dir, const Pic& solid, const Pic& transp, const Pic& itemsTopDown,
                      const std::vector<Pic>& icons, const Pic& mobsTopDown) {
    // Combined with a bitwise and, so a failed write clears the flag but the remaining sheets are
    // still written.
    int ok = 1;
    {
        std::vector<std::pair<int, Pic>> items;
        for (int i = 0; i < 13; i++) items.push_back({128 + i, painted(tiledTextures[i].paint, 16)});
        items.push_back({-1, painted(paintWaterStill, 16)});
        ok &= writePng(dir + "/tiled_textures.png", grid(items, 7, 8));
    }
    {
        std::vector<std::pair<int, Pic>> items;
        // Eight columns give the 8 water frames the first row and the 16 fire frames the next two,
        // so lava starts on a fresh row. The labels restart at 0 for each animation.
        for (int f = 0; f < 8; f++) { Pic p(16, 16); paintWaterFrame(p, f, 8); items.push_back({f, p}); }
        for (int f = 0; f < 16; f++) { Pic p(16, 16); paintFireFrame(p, f, 16); items.push_back({f, p}); }
        for (int f = 0; f < 19; f++) { Pic p(16, 16); paintLavaFrame(p, f, 19); items.push_back({f, p}); }
        ok &= writePng(dir + "/animations.png", grid(items, 8, 6));
    }
    ok &= writePng(dir + "/atlas_solid.png", atlasSheet(solid, solidTiles, solidTileCount));
    ok &= writePng(dir + "/atlas_transparent.png", atlasSheet(transp, transpTiles, transpTileCount));
    {
        std::vector<std::pair<int, Pic>> items;
        for (int t = 0; t < 112; t++) {
            // The 32 x 32 middle that texCoordItems shows.
            Pic p(32, 32);
            // Tiles sit 28 to a row at a pitch of 36 with a 2-texel border. Tile 30 is column 2,
            // row 1, so its picture starts at x 74, y 38.
            for (int r = 0; r < 32; r++)
                for (int c = 0; c < 32; c++) p.px[size_t(r) * 32 + c] = itemsTopDown.get(36 * (t % 28) + 2 + c, 36 * (t / 28) + 2 + r);
            items.push_back({t, p});
        }
        ok &= writePng(dir + "/item_tiles.png", grid(items, 14, 2));
    }
    {
        std::vector<std::pair<int, Pic>> items;
        for (size_t i = 0; i < icons.size(); i++) items.push_back({int(i), icons[i]});
        ok &= writePng(dir + "/icons.png", grid(items, 15, 2));
    }
    {
        Pic crop(360, 112);
        for (int y = 0; y < crop.h; y++)
            for (int x = 0; x < crop.w; x++) crop.px[size_t(y) * crop.w + x] = mobsTopDown.get(x, y);
        ok &= writePng(dir + "/mob_skins.png", scaled(crop, crop.w * 3, crop.h * 3));
    }
    {
        std::vector<std::pair<int, Pic>> items = {
            {-1, buildHeartsFull()}, {-1, buildHeartsEmpty()}, {-1, buildFoodFull()}, {-1, buildFoodEmpty()}};
        ok &= writePng(dir + "/status.png", grid(items, 1, 2));
    }
    {
        // Sized for the longest line: 34 characters at 16 pixels plus the margin of 8 end at 552.
        Pic sheet(560, 136, 0xA0A0A0);
        const char* lines[] = {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "abcdefghijklmnopqrstuvwxyz", "0123456789 - . / > <",
                               "Quarrion beta3.1", "x 120 y 64 z -5 light s 15 b 0", "Iron Pickaxe  Needs Crafting Table"};
        // As the game prints: 16 pixels per character, no spacing.
        for (int i = 0; i < 6; i++) text(sheet, 8, 8 + i * 20, lines[i], 0xFFFFFF, 16);
        ok &= writePng(dir + "/font.png", scaled(sheet, sheet.w * 2, sheet.h * 2));
    }
    ok &= writePictureList(dir + "/pictures.txt");
    ok &= writePng(dir + "/sounds.png", soundSheet());
    return ok;
}

int writePictureList(const std::string& path) {
    std::string out;
    // The 128 + i numbering must match the labels on the tiled texture sheet above.
    for (int i = 0; i < 13; i++) out += "tiled " + std::to_string(128 + i) + " " + tiledTextures[i].file + "\n";
    for (int i = 0; i < solidTileCount; i++) out += "solid " + std::to_string(solidTiles[i].tile) + " " + solidTiles[i].what + "\n";
    for (int i = 0; i < transpTileCount; i++) out += "transp " + std::to_string(transpTiles[i].tile) + " " + transpTiles[i].what + "\n";
    for (int i = 0; i < itemArtCount; i++)
        out += "item " + std::to_string(itemArt[i].id) + " icon " + std::to_string(itemArt[i].icon) + " tile " +
               std::to_string(itemArt[i].itemTile) + "\n";
    return writeBytes(path, std::vector<uint8_t>(out.begin(), out.end()));
}
