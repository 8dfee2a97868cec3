// Pictures with clear parts: plants, torch, ladder, lattice, door, bed,
// glass and the break cracks. Clear texels stay KEY.
#include <cmath>

#include "paint.h"

namespace {

// Paints the pictures that leave some texels clear, each function drawing into a picture its
// caller supplies. Plants and the torch come from 16 x 16 letter art that art() colours through
// one shared palette and scales to the picture; the rest are drawn from rectangles and per-texel
// patterns placed in sixteenths of the picture, so they follow its size. Clear areas are mostly
// those that no call touches, so the picture must arrive clear. Later calls paint over earlier
// ones, which makes their order part of the design.
const uint32_t STEM = 0x3C8C30, LEAF = 0x4FA83A, LEAF_DARK = 0x2E6E24;

// 16 x 16 string art scaled into the picture.
void art(Pic& p, const char* const (&rows)[16], const std::vector<PalEntry>& pal) {
    // The array reference in the signature fixes the art at 16 rows at compile time; the length of
    // a row string is not checked there, so keep it at 16 characters.
    Pic a = fromArt(rows, 16, pal);
    blitScaled(p, a, 0, 0, p.w, p.h, true);
}

// Case matters: 'g' is the stem green and 'G' the lighter leaf green. The dot used for empty
// texels has no entry here.
const std::vector<PalEntry> plantPal = {
    {'g', STEM}, {'G', LEAF}, {'d', LEAF_DARK}, {'b', 0x6E4E2C}, {'B', 0x8E6A40},
    {'r', 0xB41E26}, {'R', 0xE84848}, {'y', 0xE8C020}, {'Y', 0xFFEC60}, {'o', 0xD08818},
    {'w', 0xF0ECE0}, {'W', 0xC8C0B0}, {'h', 0xC8A040}, {'H', 0xE8CC68}, {'k', 0x907020},
};

}  // namespace

void paintRose(Pic& p) {
    static const char* const a[16] = {
        "................", "................", "................", "......rrr.......",
        ".....rRRRr......", "....rRrrRRr.....", "....rrRRrrr.....", ".....rrrrr......",
        "......rgr.......", ".......g...G....", "..GG...g..GG....", "...GGd.g.Gd.....",
        "....dGgggd......", ".......g........", ".......g........", ".......g........"};
    art(p, a, plantPal);
}

void paintDandelion(Pic& p) {
    static const char* const a[16] = {
        "................", "................", "................", "................",
        "......y.y.......", ".....yYYYy......", "....yYYyYYy.....", ".....yYYYy......",
        "......yoy.......", ".......g........", ".......g..G.....", "..G....g.GG.....",
        "...GG..gGd......", "....dGgg........", ".......g........", ".......g........"};
    art(p, a, plantPal);
}

void paintTallGrass(Pic& p) {
    static const char* const a[16] = {
        "................", "................", "................", "..........G.....",
        "...G......G.....", "...G...G..G..G..", "...Gd..G..d..G..", "....d..Gd.d..G..",
        ".G..d..gd.d.dG..", ".G..dG.gd.dGd...", ".Gd.dG.gdGdGd...", "..d.gGdggGdg..G.",
        "..dggGdggGdgddG.", "..dggGdggGdggdG.", "..dggddggGdggdd.", "...ggddggddggd.."};
    art(p, a, plantPal);
}

void paintSapling(Pic& p) {
    static const char* const a[16] = {
        "................", "................", "......GG........", "....GGGdGG......",
        "...GdGGGGdG.....", "...GGGdGGGGG....", "..GGdGGGdGdG....", "...GGGbGGGG.....",
        "....dGbGdG......", "......b.........", "......bG........", "......b.........",
        "......b.........", "......b.........", ".....bb.........", "......b........."};
    art(p, a, plantPal);
}

void paintMushroom(Pic& p) {
    static const char* const a[16] = {
        "................", "................", "................", "................",
        "................", "................", "......rrrr......", "....rRwRRwRr....",
        "...rRRRRwRRRr...", "...rwRRRRRwRr...", "....rrrrrrrr....", "......wWWw......",
        "......wwWw......", "......wwWw......", "......wwWw......", ".....wwwwWw....."};
    art(p, a, plantPal);
}

// The three wheat pictures are growth steps: the tops start at row 10, then row 5, then row 1,
// while the bottom row stays planted. The third swaps the greens for the straw colours h, H and k.
void paintWheat1(Pic& p) {
    static const char* const a[16] = {
        "................", "................", "................", "................",
        "................", "................", "................", "................",
        "................", "................", "..G.......G.....", "..G..G....G..G..",
        "..Gd.G..G.d..G..", "...d.Gd.G.d.dG..", "...d.gd.gdd.dg..", "...ggggdggdggg.."};
    art(p, a, plantPal);
}

void paintWheat2(Pic& p) {
    static const char* const a[16] = {
        "................", "................", "................", "................",
        "................", "..G......G......", "..G..G...G...G..", "..Gd.G...d.G.G..",
        "..Gd.Gd..d.G.G..", "...d.Gd.GdGd.d..", "...d.gd.Gd.d.d..", "...dgdd.gd.dGd..",
        "...dgddGgd.dgd..", "...dgddggd.dgd..", "...ggddggddggd..", "...ggddggddggd.."};
    art(p, a, plantPal);
}

void paintWheat3(Pic& p) {
    static const char* const a[16] = {
        "................", "..H.....H....H..", "..hH...Hh...Hh..", "..Hh.H.hH.H.hH..",
        "..hH.Hh.H.hHHh..", "..Hk.hH.k.Hhk...", "..k..Hk.k.hk.k..", "..k..k..k.k..k..",
        "..k..k..kk...k..", "...k.kk.k..k.k..", "...k..k.k..k.k..", "...kk.k.k.kk.k..",
        "....k.kkk.k.kk..", "....k.kk..k.k...", "....kkk...kk....", ".....kk...kk...."};
    art(p, a, plantPal);
}

void paintTorch(Pic& p) {
    static const char* const a[16] = {
        "................", "................", "................", ".......y........",
        "......yYy.......", "......YwYy......", "......ywYy......", "......yooy......",
        ".......Bb.......", ".......Bb.......", ".......Bb.......", ".......Bb.......",
        ".......Bb.......", ".......Bb.......", ".......Bb.......", ".......Bb......."};
    art(p, a, plantPal);
}

void paintLadder(Pic& p) {
    uint32_t rail = 0x8A6236, rung = 0xA47A48;
    for (int y = 0; y < p.h; y++) {
        // Drawn row by row so that the brightness can vary from 0.9 to 1.1 along the rail. The
        // first argument of rnd, 0 or 1, keeps the two rails from getting the same pattern.
        fillRect(p, u16(p, 2), y, u16(p, 4), y + 1, shade(rail, 0.9f + 0.2f * rnd(0, y, 501)));
        fillRect(p, u16(p, 12), y, u16(p, 14), y + 1, shade(rail, 0.9f + 0.2f * rnd(1, y, 501)));
    }
    for (int r = 0; r < 4; r++) {
        // Rungs start at 1.5, 5.5, 9.5 and 13.5 sixteenths. The next ladder below would start at
        // 17.5, again 4 further on, so stacked ladders keep even spacing.
        int y = u16(p, 1.5f + 4 * r);
        fillRect(p, u16(p, 4), y, u16(p, 12), y + u16(p, 1.5f), rung);
        // The shadow under the rung is one pixel high whatever the picture size.
        fillRect(p, u16(p, 4), y + u16(p, 1.5f), u16(p, 12), y + u16(p, 1.5f) + 1, shade(rung, 0.6f));
    }
}

void paintLattice(Pic& p) {
    // Diagonal laths crossing each other; the gaps are clear.
    for (int y = 0; y < p.h; y++)
        for (int x = 0; x < p.w; x++) {
            // a is constant along one diagonal and b along the other, both in sixteenths. Adding
            // p.w keeps b from going negative; a negative remainder would pass the test below and
            // fill the area under the diagonal.
            int a = (x + y) * 16 / p.w, b = (x - y + p.w) * 16 / p.w;
            // A lath repeats every 6 units and is 1 unit wide at 16 pixels, 2 in larger pictures.
            // At 16 pixels, x 2 and y 4 give a = 6, remainder 0, a lath; b = 14, remainder 2, is
            // not.
            bool lath1 = a % 6 < 1 + (p.w > 16), lath2 = b % 6 < 1 + (p.w > 16);
            if (lath1 || lath2) p.set(x, y, shade(0xB08850, lath1 && lath2 ? 0.8f : 0.95f + 0.1f * rnd(x, y, 511)));
        }
    // Painted last so the frame covers the lath ends. One counter runs along all four edges, so
    // the picture has to be square.
    for (int i = 0; i < p.w; i++) {
        p.set(i, 0, 0x8A6236); p.set(i, p.h - 1, 0x8A6236);
        p.set(0, i, 0x8A6236); p.set(p.w - 1, i, 0x8A6236);
    }
}

// A door half: vertical boards in a frame.
static void doorWood(Pic& p, int seed) {
    for (int y = 0; y < p.h; y++)
        for (int x = 0; x < p.w; x++) {
            // Stretching x by 5 makes the noise change faster across than down, which reads as
            // upright grain. The p.w * 5 argument follows the same stretch.
            float grain = 0.9f + 0.12f * vnoise(x * 5.0f, float(y), 4, p.w * 5, seed) + 0.05f * rnd(x, y, seed + 1);
            uint32_t c = shade(0x9C7244, grain);
            // Units 4, 9 and 14 are dark gaps, leaving boards 4 units wide between them.
            if (x * 16 / p.w % 5 == 4) c = shade(0x9C7244, 0.7f);
            p.set(x, y, c);
        }
    int e = u16(p, 1.5f);
    // Just the two sides are framed here. The lower door adds the bottom edge and the upper door
    // the top one, so no bar crosses the door where the halves meet.
    fillRect(p, 0, 0, e, p.h, 0x6E4E2C);
    fillRect(p, p.w - e, 0, p.w, p.h, 0x6E4E2C);
}

void paintDoorLower(Pic& p) {
    doorWood(p, 521);
    int e = u16(p, 1.5f);
    fillRect(p, 0, p.h - e, p.w, p.h, 0x6E4E2C);
    fillRect(p, 0, u16(p, 7), p.w, u16(p, 8), 0x7A5632);  // cross brace
    fillRect(p, u16(p, 11), u16(p, 2), u16(p, 13), u16(p, 4), 0x505058);  // handle
    p.set(u16(p, 11), u16(p, 2), 0xA0A0A8);
}

void paintDoorUpper(Pic& p) {
    doorWood(p, 531);
    int e = u16(p, 1.5f);
    fillRect(p, 0, 0, p.w, e, 0x6E4E2C);
    // Two window panes.
    for (int k = 0; k < 2; k++) {
        int x0 = u16(p, 3 + 6 * k), x1 = u16(p, 7 + 6 * k);
        // doorWood sets every texel, so the panes must be cut out after it. They span units 3 to 7
        // and 9 to 13, leaving a 2-unit bar between them.
        for (int y = u16(p, 3); y < u16(p, 9); y++)
            for (int x = x0; x < x1; x++) p.clear(x, y);
    }
}

namespace {
const uint32_t BLANKET = 0xB02830, BLANKET_DARK = 0x801C24, SHEET = 0xECE8E0, FRAME = 0x8A6236;

// Bed sides and ends: clear above the mattress (7 of 16 units), mattress
// and frame below, legs at both ends with clear space between them.
void bedSide(Pic& p, bool pillowRight) {
    // Boundaries from top to bottom: blanket from 7 to 8, sheet to 11, frame to 14, then legs to
    // the bottom edge.
    int top = u16(p, 7), sheet = u16(p, 8), frame = u16(p, 11), floor = u16(p, 14);
    fillRect(p, 0, top, p.w, sheet, BLANKET);
    fillRect(p, 0, sheet, p.w, frame, SHEET);
    fillRect(p, 0, frame, p.w, floor, FRAME);
    fillRect(p, 0, floor, u16(p, 2), p.h, shade(FRAME, 0.75f));
    fillRect(p, p.w - u16(p, 2), floor, p.w, p.h, shade(FRAME, 0.75f));
    // The pillow replaces the blanket strip over the last 5 units, so it must follow the blanket
    // fill.
    if (pillowRight) fillRect(p, p.w - u16(p, 5), top, p.w, sheet, SHEET);
    // A lighter line along the frame's top row; the headboard in paintBedHeadEnd stops at unit 11,
    // so the line survives there too.
    for (int x = 0; x < p.w; x++) p.set(x, frame, shade(FRAME, 1.2f));
}
}  // namespace

void paintBedFootSide(Pic& p) { bedSide(p, false); }
void paintBedHeadSide(Pic& p) { bedSide(p, true); }

void paintBedFootEnd(Pic& p) {
    bedSide(p, false);
    // Corner posts run from the mattress top to the floor and cover the legs that bedSide drew.
    fillRect(p, 0, u16(p, 7), u16(p, 2), p.h, shade(FRAME, 0.85f));
    fillRect(p, p.w - u16(p, 2), u16(p, 7), p.w, p.h, shade(FRAME, 0.85f));
}

void paintBedHeadEnd(Pic& p) {
    bedSide(p, false);
    // A tall headboard.
    fillRect(p, 0, u16(p, 3), p.w, u16(p, 11), FRAME);
    // A lighter panel inset in the headboard, followed by a dark strip on its top edge. The board
    // must already be there, since both go over it.
    fillRect(p, u16(p, 2), u16(p, 4), p.w - u16(p, 2), u16(p, 10), shade(FRAME, 1.15f));
    fillRect(p, 0, u16(p, 3), p.w, u16(p, 4), shade(FRAME, 0.7f));
}

void paintBedFootTop(Pic& p) {
    for (int y = 0; y < p.h; y++)
        for (int x = 0; x < p.w; x++)
            p.set(x, y, ((x + y) % 4 == 0) ? BLANKET_DARK : shade(BLANKET, 0.95f + 0.1f * rnd(x, y, 541)));
    fillRect(p, 0, p.h - u16(p, 2), p.w, p.h, FRAME);  // the foot board's edge
    // The dark side strips run the full height and overwrite the corners of the foot board.
    fillRect(p, 0, 0, u16(p, 1), p.h, BLANKET_DARK);
    fillRect(p, p.w - u16(p, 1), 0, p.w, p.h, BLANKET_DARK);
}

void paintBedHeadTop(Pic& p) {
    paintBedFootTop(p);
    fillRect(p, 0, 0, p.w, u16(p, 2), FRAME);  // head board's edge
    fillRect(p, u16(p, 2), u16(p, 3), p.w - u16(p, 2), u16(p, 8), SHEET);
    // Shades the last of the pillow's 5 units, so it has to follow the pillow fill.
    fillRect(p, u16(p, 2), u16(p, 7), p.w - u16(p, 2), u16(p, 8), 0xC8C4BC);
    fillRect(p, 0, u16(p, 9), p.w, u16(p, 10), 0xECE8E0);  // folded sheet
}

void paintGlass(Pic& p) {
    uint32_t frame = 0xC8DCE4, edge = 0x9CB4C0;
    for (int i = 0; i < p.w; i++) {
        // Light top and left against darker bottom and right gives the pane a bevel. The counter
        // covers both directions, so the picture has to be square.
        p.set(i, 0, frame); p.set(0, i, frame);
        p.set(i, p.h - 1, edge); p.set(p.w - 1, i, edge);
    }
    // A few glints on the clear pane.
    for (int k = 0; k < 3; k++) p.set(u16(p, 3) + k, u16(p, 5) - k, 0xF4FAFF);
    for (int k = 0; k < 2; k++) p.set(u16(p, 4) + k, u16(p, 7) - k, 0xE0F0F8);
    for (int k = 0; k < 2; k++) p.set(u16(p, 11) + k, u16(p, 13) - k, 0xE0F0F8);
}

void paintCracks(Pic& p, int stage) {
    // Jagged rays from the centre, with side branches from stage 4; each
    // stage draws more of every ray, so it holds all earlier cracks.
    uint32_t ink = 0x1C1C1C;
    // Position and angle are the lambda's own copies, so the caller's angle still holds the
    // starting direction for the branch. The walk depends on the seed and step alone, so a longer
    // one repeats the shorter one exactly and then goes on.
    auto ray = [&](float x, float y, float angle, int length, int drawn, int seed) {
        for (int step = 0; step < drawn && step < length; step++) {
            // Every third step turns by up to 0.45 radians either way, which makes the line
            // jagged.
            if (step % 3 == 2) angle += (rnd(step, 0, seed) - 0.5f) * 0.9f;
            x += std::cos(angle);
            y += std::sin(angle);
            // Tested before the cast, because int() would turn -0.5 into column 0 and draw a texel
            // that lies outside. A ray that leaves the picture ends there.
            if (x < 0 || y < 0 || x >= p.w || y >= p.h) return;
            p.set(int(x), int(y), ink);
        }
    };
    float c = p.w / 2.0f;
    for (int k = 0; k < 7; k++) {
        // One ray per seventh of a turn, shifted by up to 0.4 of that share, so neighbours stay at
        // least about 0.54 radians apart.
        float angle = 6.2831853f * (k + 0.4f * rnd(k, 1, 551)) / 7;
        int length = int(p.w * (0.5f + 0.25f * rnd(k, 2, 551)));
        // Rounds up, so stage 1 already shows something and stage 9 reaches the full length. A ray
        // of 10 draws 4 steps at stage 3 (38 / 9) and 10 at stage 9 (98 / 9); stage 0 draws none.
        ray(c, c, angle, length, (length * stage + 8) / 9, 560 + k);
        if (stage >= 4) {
            // A branch from the ray's middle, growing with the later stages.
            float bx = c + std::cos(angle) * length / 2, by = c + std::sin(angle) * length / 2;
            // Odd rays branch to one side and even ones to the other.
            float side = (k % 2 ? 1 : -1) * 0.9f;
            // Grows in sixths from stage 4 to stage 9 and rounds down: for a half length of 5 it
            // draws 0 steps at stage 4, 1 at stage 5 and 5 at stage 9.
            ray(bx, by, angle + side, length / 2, (length / 2) * (stage - 3) / 6, 580 + k);
        }
    }
}
