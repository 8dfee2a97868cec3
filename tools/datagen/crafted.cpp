// Made blocks: boards, bricks, workbenches, furnaces, chests, TNT.
#include <cmath>

#include "paint.h"

static const uint32_t WOOD = 0xA8844E;  // plank brown

// Horizontal boards of `rows` per 16 units, seams darker, grain streaks.
static void boards(Pic& p, uint32_t base, int rows, int seed) {
    // Board height in pixels: 16 / 4 = 4, with row 3 of each board as its seam. rows must not
    // exceed p.h, or bh becomes 0 and y / bh divides by zero.
    int bh = p.h / rows;
    for (int y = 0; y < p.h; y++) {
        int board = y / bh;
        // Drawn once per board, so the board's end is one straight vertical line: offset 5 at
        // width 16 puts it at x = 11.
        int offset = int(rnd(board, 0, seed) * p.w);
        for (int x = 0; x < p.w; x++) {
            // y is scaled by 6 so the noise changes faster down than across, which stretches the
            // grain along the board. seed + 1 and seed + 2 are used as well as seed, so callers
            // keep their seeds further apart.
            float grain = 0.9f + 0.14f * vnoise(float(x), y * 6.0f, 4, p.w, seed + 1) + 0.06f * rnd(x, y, seed + 2);
            float f = grain * (0.94f + 0.12f * rnd(board, 1, seed));
            uint32_t c = shade(base, f);
            if (y % bh == bh - 1) c = shade(base, 0.6f);
            if ((x + offset) % p.w == 0) c = shade(base, 0.66f);  // board end
            p.set(x, y, c);
        }
    }
}

void paintPlanks(Pic& p) { boards(p, WOOD, 4, 301); }

void paintParquet(Pic& p) {
    // Squares of four short boards, laid alternately across and along.
    int q = p.w / 2, strip = q / 4 > 0 ? q / 4 : 1;
    uint32_t base = rgb(150, 100, 56);
    for (int y = 0; y < p.h; y++)
        for (int x = 0; x < p.w; x++) {
            bool across = ((x / q) + (y / q)) % 2 == 0;
            // along counts from one board to the next, and cross runs down their length. At width
            // 16, (3, 9) is in an odd square, so along = 3, board = 1, and 3 % 2 = 1 makes it a
            // seam.
            int along = across ? y : x, cross = across ? x : y;
            int board = (along % q) / strip;
            uint32_t c = shade(base, 0.86f + 0.06f * board + 0.08f * rnd(x, y, 311));
            if ((along % q) % strip == strip - 1 || cross % q == 0) c = shade(base, 0.6f);
            p.set(x, y, c);
        }
}

void paintWoodPanel(Pic& p) {
    for (int y = 0; y < p.h; y++)
        for (int x = 0; x < p.w; x++) {
            float grain = 0.9f + 0.14f * vnoise(x * 6.0f, float(y), 4, p.w * 6, 321) + 0.06f * rnd(x, y, 322);
            p.set(x, y, shade(rgb(140, 100, 64), grain));
        }
    int e = u16(p, 1.5f);
    // i walks both the horizontal and the vertical edges up to p.w, so this and the similar frames
    // below expect a square picture.
    for (int i = 0; i < p.w; i++)
        for (int k = 0; k < e; k++) {
            p.set(i, k, rgb(100, 70, 42)); p.set(i, p.h - 1 - k, rgb(86, 60, 36));
            p.set(k, i, rgb(110, 78, 48)); p.set(p.w - 1 - k, i, rgb(86, 60, 36));
        }
    for (int y = e; y < p.h - e; y++) p.set(p.w / 2, y, rgb(96, 66, 40));
}

static void bricks(Pic& p, uint32_t base, uint32_t mortar, int seed) {
    int bh = p.h / 4, bw = p.w / 2;
    for (int y = 0; y < p.h; y++) {
        int row = y / bh;
        int shift = (row % 2) * bw / 2;
        for (int x = 0; x < p.w; x++) {
            // Wrapping makes a brick cut by the picture's edge one brick: in row 1 at width 16, x
            // = 14 gives bx = 2 and x = 0 gives bx = 4, both brick 4, so the tone matches across
            // tiles.
            int bx = (x + shift) % p.w;
            int brick = row * 4 + bx / bw;
            uint32_t c = shade(base, 0.9f + 0.15f * rnd(brick, 0, seed) + 0.08f * rnd(x, y, seed + 1));
            if (y % bh == bh - 1 || bx % bw == bw - 1) c = mortar;
            else if (y % bh == 0) c = shade(c, 1.1f);
            p.set(x, y, c);
        }
    }
}

void paintStoneBricks(Pic& p) { bricks(p, rgb(124, 124, 124), rgb(74, 74, 74), 331); }

static void sandstoneBase(Pic& p, int seed) {
    mottle(p, rgb(216, 202, 150), 4, 0.05f, seed);
    specks(p, rgb(196, 180, 128), 0.06f, seed + 1);
}

void paintSandstoneTop(Pic& p) {
    sandstoneBase(p, 341);
    int e = u16(p, 1);
    // Later writes win where edges meet. With a one-pixel edge the top right corner is set dark at
    // i = 0 and light at the last i, and the bottom left ends light too, so the light edges own
    // both shared corners.
    for (int i = 0; i < p.w; i++)
        for (int k = 0; k < e; k++) {
            p.set(i, k, rgb(232, 222, 176)); p.set(i, p.h - 1 - k, rgb(184, 168, 118));
            p.set(k, i, rgb(232, 222, 176)); p.set(p.w - 1 - k, i, rgb(184, 168, 118));
        }
}

void paintSandstoneSide(Pic& p) {
    sandstoneBase(p, 351);
    // Layers: a smooth cap, fine strata, and a rough base band.
    for (int x = 0; x < p.w; x++) {
        // At 16 pixels the cap takes rows 0 to 2, single lines lie at 3, 8 and 11, and the rough
        // base starts at 13; the rows between keep sandstoneBase.
        for (int y = 0; y < u16(p, 3); y++) p.set(x, y, shade(rgb(222, 210, 160), 1.0f + 0.04f * rnd(x, y, 352)));
        p.set(x, u16(p, 3), rgb(180, 164, 114));
        p.set(x, u16(p, 8), rgb(196, 180, 130));
        p.set(x, u16(p, 11), rgb(196, 180, 130));
        for (int y = u16(p, 13); y < p.h; y++) p.set(x, y, shade(rgb(200, 184, 132), 0.9f + 0.2f * rnd(x, y, 353)));
    }
}

void paintSandstoneBottom(Pic& p) {
    sandstoneBase(p, 361);
    specks(p, rgb(180, 162, 112), 0.12f, 362);
}

void paintQuartzBlock(Pic& p) {
    mottle(p, rgb(236, 232, 224), 4, 0.03f, 371);
    int e = u16(p, 1);
    for (int i = 0; i < p.w; i++)
        for (int k = 0; k < e; k++) {
            p.set(i, p.h - 1 - k, rgb(206, 200, 190));
            p.set(p.w - 1 - k, i, rgb(206, 200, 190));
        }
}

void paintCraftingTop(Pic& p) {
    boards(p, rgb(170, 128, 80), 4, 381);
    // A darker frame and the 3 x 3 crafting grid cut into the top.
    for (int i = 0; i < p.w; i++) {
        p.set(i, 0, rgb(100, 70, 40)); p.set(i, p.h - 1, rgb(100, 70, 40));
        p.set(0, i, rgb(100, 70, 40)); p.set(p.w - 1, i, rgb(100, 70, 40));
    }
    int a = u16(p, 3), b = u16(p, 13);
    for (int k = 0; k < 4; k++) {
        // Multiplying before dividing puts the last line exactly on b: from 3 to 13 the lines fall
        // at 3, 6, 9 and 13, whereas (b - a) / 3 * k would end at 12.
        int g = a + (b - a) * k / 3;
        for (int i = a; i <= b; i++) { p.set(i, g, rgb(90, 60, 34)); p.set(g, i, rgb(90, 60, 34)); }
    }
}

void paintCraftingSide(Pic& p) {
    boards(p, WOOD, 4, 391);
    fillRect(p, 0, 0, p.w, u16(p, 3), rgb(150, 108, 62));
    fillRect(p, 0, u16(p, 3), p.w, u16(p, 3) + 1, rgb(96, 66, 38));
    // Hanging saw and hammer.
    fillRect(p, u16(p, 3), u16(p, 5), u16(p, 7), u16(p, 7), rgb(180, 180, 186));
    fillRect(p, u16(p, 3), u16(p, 7), u16(p, 7), u16(p, 8), rgb(120, 120, 126));
    fillRect(p, u16(p, 7), u16(p, 5), u16(p, 9), u16(p, 7), rgb(110, 70, 34));
    fillRect(p, u16(p, 11), u16(p, 5), u16(p, 12), u16(p, 11), rgb(110, 70, 34));
    fillRect(p, u16(p, 10), u16(p, 5), u16(p, 14), u16(p, 7), rgb(90, 90, 96));
}

static void stoneSlab(Pic& p, int seed) {
    mottle(p, rgb(128, 128, 128), 4, 0.06f, seed);
    specks(p, rgb(108, 108, 108), 0.08f, seed + 1);
}

void paintFurnaceTop(Pic& p) {
    stoneSlab(p, 401);
    int e = u16(p, 1);
    for (int i = 0; i < p.w; i++)
        for (int k = 0; k < e; k++) {
            p.set(i, k, rgb(150, 150, 150)); p.set(i, p.h - 1 - k, rgb(90, 90, 90));
            p.set(k, i, rgb(150, 150, 150)); p.set(p.w - 1 - k, i, rgb(90, 90, 90));
        }
}

void paintFurnaceSide(Pic& p) {
    paintCobble(p);
    fillRect(p, 0, 0, p.w, u16(p, 2), rgb(140, 140, 140));
    fillRect(p, 0, u16(p, 2), p.w, u16(p, 2) + 1, rgb(84, 84, 84));
}

static void furnaceFront(Pic& p, bool lit) {
    paintFurnaceTop(p);
    int x0 = u16(p, 4), x1 = u16(p, 12), y0 = u16(p, 8), y1 = u16(p, 13);
    // One pixel larger on every side than the fire box and painted first, so what remains after
    // the loop is a rim.
    fillRect(p, x0 - 1, y0 - 1, x1 + 1, y1 + 1, rgb(70, 70, 70));
    for (int y = y0; y < y1; y++)
        for (int x = x0; x < x1; x++) {
            uint32_t c = rgb(24, 20, 20);
            if (lit) {
                // h runs from 0 in the top row to 0.8 in the last of five rows, so the glow
                // gathers at the bottom: with flick 0.5 the bottom gives 0.8 + 0.25 = 1.05,
                // yellow, and the top 0.25, dark red.
                float h = float(y - y0) / (y1 - y0);
                float flick = rnd(x, y, 411);
                c = h + flick * 0.5f > 1.0f ? rgb(255, 220, 80) : h + flick * 0.5f > 0.6f ? rgb(240, 120, 30) : rgb(120, 30, 10);
            }
            p.set(x, y, c);
        }
    // The grate above the fire box.
    for (int x = x0; x < x1; x += 2) p.set(x, u16(p, 5), rgb(40, 40, 40));
}

void paintFurnaceFront(Pic& p) { furnaceFront(p, false); }
void paintFurnaceFrontLit(Pic& p) { furnaceFront(p, true); }

static void chestWood(Pic& p, int seed) {
    boards(p, rgb(160, 110, 50), 4, seed);
    int e = u16(p, 1);
    for (int i = 0; i < p.w; i++)
        for (int k = 0; k < e; k++) {
            p.set(i, k, rgb(90, 58, 26)); p.set(i, p.h - 1 - k, rgb(90, 58, 26));
            p.set(k, i, rgb(90, 58, 26)); p.set(p.w - 1 - k, i, rgb(90, 58, 26));
        }
}

void paintChestSide(Pic& p) {
    chestWood(p, 421);
    fillRect(p, 0, u16(p, 6), p.w, u16(p, 7), rgb(90, 58, 26));  // lid seam
}

void paintChestFront(Pic& p) {
    // Starting from the side keeps the lid seam at the same height round the chest; the lock
    // plate, units 5 to 9, then covers the seam at 6.
    paintChestSide(p);
    fillRect(p, u16(p, 6.5f), u16(p, 5), u16(p, 9.5f), u16(p, 9), rgb(190, 190, 196));
    fillRect(p, u16(p, 7.5f), u16(p, 6.5f), u16(p, 8.5f), u16(p, 8), rgb(40, 40, 44));
}

void paintChestTop(Pic& p) { chestWood(p, 431); }

static void tntBody(Pic& p) {
    for (int y = 0; y < p.h; y++)
        for (int x = 0; x < p.w; x++) {
            // Counted in units rather than pixels, so each stick is four units wide at any size;
            // units 3, 7, 11 and 15 are the dark gaps.
            int stick = (x * 16 / p.w) % 4;
            p.set(x, y, shade(rgb(200, 40, 30), (stick == 3 ? 0.7f : 1.0f) * (0.94f + 0.1f * rnd(x, y, 441))));
        }
}

void paintTntSide(Pic& p) {
    tntBody(p);
    int y0 = u16(p, 5), y1 = u16(p, 11);
    fillRect(p, 0, y0, p.w, y1, rgb(232, 228, 218));
    // The letters T N T, three units wide each.
    uint32_t ink = rgb(30, 30, 30);
    // Both edges of a cell come from u16, so neighbouring cells share an edge and leave no gap at
    // sizes where a unit is not a whole number of pixels. Letter rows 6 to 9 sit inside the band
    // from 5 to 11.
    auto cell = [&](int cx, int cy) { fillRect(p, u16(p, cx), u16(p, 6 + cy), u16(p, cx + 1), u16(p, 7 + cy), ink); };
    for (int k = 0; k < 3; k++) { cell(1 + k, 0); }              // T
    for (int r = 1; r < 4; r++) cell(2, r);
    for (int r = 0; r < 4; r++) { cell(6, r); cell(9, r); }      // N
    cell(7, 1); cell(8, 2);
    for (int k = 0; k < 3; k++) { cell(12 + k, 0); }             // T
    for (int r = 1; r < 4; r++) cell(13, r);
}

void paintTntTop(Pic& p) {
    tntBody(p);
    int c = u16(p, 8);
    fillRect(p, c - u16(p, 2), c - u16(p, 2), c + u16(p, 2), c + u16(p, 2), rgb(90, 80, 70));
    fillRect(p, c - 1, c - 1, c + 1, c + 1, rgb(220, 210, 180));
}

void paintTntBottom(Pic& p) {
    tntBody(p);
    fillRect(p, u16(p, 2), u16(p, 2), u16(p, 14), u16(p, 14), rgb(150, 30, 24));
}

// x + y is constant along a diagonal, and its units modulo 4 pick the colour: 0 and 1 yellow, 2
// and 3 dark.
void paintUnplaced(Pic& p) {
    // A marker block that should never be seen: loud diagonal stripes.
    for (int y = 0; y < p.h; y++)
        for (int x = 0; x < p.w; x++)
            p.set(x, y, shade(((x + y) * 16 / p.w) % 4 < 2 ? rgb(240, 200, 30) : rgb(40, 40, 40), 0.9f + 0.2f * rnd(x, y, 451)));
}
