// Natural block materials: earth, stone, ores, plants, liquids.
#include <cmath>

#include "paint.h"

// ---------------------------------------------------------------- helpers

Pic painted(Painter f, int size) {
    // The picture is square, and some painters count on it: paintWoodTop and paintCactusTop run
    // one index along both the rows and the columns.
    Pic p(size, size);
    f(p);
    return p;
}

int u16(const Pic& p, float v) { return int(std::floor(v * p.w / 16.0f + 0.5f)); }

// Two noises are blended, 0.6 smooth and 0.4 per texel, so n stays within 0 to 1 and the shading
// factor within 1 - depth to 1 + depth. Seeds seed and seed + 1 are both used up here.
void mottle(Pic& p, uint32_t base, int cell, float depth, int seed) {
    for (int y = 0; y < p.h; y++)
        for (int x = 0; x < p.w; x++) {
            // The period is the picture width, so the lattice wraps round. With cell 4 and width
            // 16 there are 4 cells, and texels 12 to 15 blend towards lattice column 0 again,
            // which lets the tile repeat.
            float n = 0.6f * vnoise(float(x), float(y), cell, p.w, seed) + 0.4f * rnd(x, y, seed + 1);
            p.set(x, y, shade(base, 1.0f - depth + 2 * depth * n));
        }
}

// The random value lies in [0, 1), so density is the expected share of texels hit: 0.08 on a 16 x
// 16 picture is about 20. Hits are overwritten, not blended, so a later call wins over an earlier
// one.
void specks(Pic& p, uint32_t c, float density, int seed) {
    for (int y = 0; y < p.h; y++)
        for (int x = 0; x < p.w; x++)
            if (rnd(x, y, seed) < density) p.set(x, y, c);
}

// Draws count blobs of 3 to 5 texels over whatever is already there. The 3 x 3 grid is filled row
// by row, so a count above 9 starts again at the first cell.
void flecks(Pic& p, uint32_t c, int count, int seed) {
    static const int blob[5][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {2, 1}};
    for (int i = 0; i < count; i++) {
        // Spread the flecks over a jittered grid so they never clump into one.
        int gx = i % 3, gy = i / 3 % 3;
        int x = int((gx + 0.15f + 0.5f * rnd(i, 1, seed)) * p.w / 3);
        int y = int((gy + 0.15f + 0.5f * rnd(i, 2, seed)) * p.h / 3);
        // The size is at most 5, the length of the blob table; raising it needs more entries
        // there.
        int size = 3 + int(rnd(i, 3, seed) * 3);
        for (int k = 0; k < size; k++) {
            // Blobs wrap round the edges so the tile still repeats. At width 16 a blob in the last
            // grid column can start at x = 14, and its texel at offset 2 then lands on 0.
            int bx = (x + blob[k][0]) % p.w, by = (y + blob[k][1]) % p.h;
            p.set(bx, by, k == 0 ? shade(c, 1.3f) : k == size - 1 ? shade(c, 0.65f) : c);
        }
    }
}

// ---------------------------------------------------------------- earth

void paintDirt(Pic& p) {
    // The mottle sets every texel, so it has to come before the specks. Seed 12 is also the fine
    // noise of this mottle, so the dark specks land where that noise is lowest.
    mottle(p, rgb(134, 96, 67), 4, 0.16f, 11);
    specks(p, rgb(96, 66, 44), 0.08f, 12);
    specks(p, rgb(160, 122, 90), 0.05f, 13);
}

// Uses seeds seed to seed + 2. The dark specks are drawn last and win where both kinds hit the
// same texel.
static void grassTop(Pic& p, uint32_t base, int seed) {
    mottle(p, base, 3, 0.18f, seed);
    specks(p, shade(base, 1.25f), 0.10f, seed + 1);
    specks(p, shade(base, 0.72f), 0.10f, seed + 2);
}

void paintGrassTop(Pic& p) { grassTop(p, rgb(98, 160, 58), 21); }
void paintGrassDarkTop(Pic& p) { grassTop(p, rgb(62, 120, 48), 23); }
void paintGrassLightTop(Pic& p) { grassTop(p, rgb(150, 178, 70), 25); }

void paintGrassSide(Pic& p) {
    paintDirt(p);
    // A grass fringe hanging over the dirt, deeper in some columns.
    Pic top(p.w, p.h);
    // The real top picture is painted aside and copied texel by texel, so the fringe has the same
    // colours as the grass on top.
    paintGrassTop(top);
    for (int x = 0; x < p.w; x++) {
        // At height 16 the depth is 3 plus 0 to 2, so 3 to 5 rows; at height 20 it is 3 to 6. The
        // row just below gets the darkened shadow texel, which stays well inside the picture.
        int depth = p.h * 3 / 16 + int(rnd(x, 0, 27) * p.h * 3 / 16);
        for (int y = 0; y < depth; y++) p.set(x, y, top.get(x, y));
        p.set(x, depth, shade(top.get(x, depth), 0.7f));
    }
}

void paintSand(Pic& p) {
    mottle(p, rgb(219, 207, 160), 4, 0.06f, 31);
    specks(p, rgb(190, 176, 128), 0.10f, 32);
    specks(p, rgb(238, 230, 192), 0.06f, 33);
}

// Rounded pebbles: each texel takes the shade of its nearest jittered seed.
static void pebbles(Pic& p, uint32_t base, int cells, float spread, int seed) {
    // Texels per cell: 4 cells on 16 texels give 4, 5 cells give 3.2. One pebble seed sits in each
    // cell.
    float cw = float(p.w) / cells;
    for (int y = 0; y < p.h; y++)
        for (int x = 0; x < p.w; x++) {
            float best = 1e9f, second = 1e9f;
            int bi = 0;
            for (int gy = -1; gy <= cells; gy++)
                for (int gx = -1; gx <= cells; gx++) {
                    // The search runs one cell past each edge, and those outer cells take the
                    // jitter of the cell they wrap to. A pebble cut by the left edge therefore
                    // goes on at the right edge.
                    int wx = (gx + cells) % cells, wy = (gy + cells) % cells;
                    float sx = (gx + 0.2f + 0.6f * rnd(wx, wy, seed)) * cw;
                    float sy = (gy + 0.2f + 0.6f * rnd(wx, wy, seed + 1)) * cw;
                    float d = (sx - x - 0.5f) * (sx - x - 0.5f) + (sy - y - 0.5f) * (sy - y - 0.5f);
                    // The wrapped index is kept, so both parts of a pebble cut by an edge get the
                    // same shade below.
                    if (d < best) { second = best; best = d; bi = wy * cells + wx; }
                    else if (d < second) second = d;
                }
            float f = 1.0f - spread + 2 * spread * rnd(bi, 0, seed + 2);
            uint32_t c = shade(base, f);
            // Distances are squared until here, so the roots are needed to compare in texels. A
            // texel 1.5 from its nearest seed and 2.1 from the next differs by 0.6 and becomes
            // mortar.
            if (std::sqrt(second) - std::sqrt(best) < 0.9f) c = shade(base, 0.55f);  // mortar between
            p.set(x, y, c);
        }
}

void paintGravel(Pic& p) {
    pebbles(p, rgb(136, 128, 124), 5, 0.25f, 41);
    specks(p, rgb(170, 150, 140), 0.05f, 42);
}

// Fewer cells than gravel give larger stones, and the smaller spread keeps their greys closer
// together.
void paintCobble(Pic& p) {
    pebbles(p, rgb(122, 122, 122), 4, 0.18f, 51);
    specks(p, rgb(150, 150, 150), 0.07f, 52);
}

// ---------------------------------------------------------------- stone

void paintStone(Pic& p) {
    // The ore painters start from this picture, so a change here changes the rock around their
    // flecks too.
    mottle(p, rgb(125, 125, 125), 4, 0.08f, 61);
    specks(p, rgb(104, 104, 104), 0.12f, 62);
    specks(p, rgb(146, 146, 146), 0.08f, 63);
}

void paintBedrock(Pic& p) {
    mottle(p, rgb(70, 70, 70), 3, 0.45f, 71);
    specks(p, rgb(20, 20, 20), 0.15f, 72);
}

void paintObsidian(Pic& p) {
    mottle(p, rgb(26, 18, 40), 4, 0.35f, 81);
    specks(p, rgb(70, 50, 100), 0.07f, 82);
    specks(p, rgb(8, 6, 14), 0.08f, 83);
}

void paintNetherrack(Pic& p) {
    mottle(p, rgb(112, 44, 42), 3, 0.25f, 91);
    specks(p, rgb(72, 22, 24), 0.14f, 92);
    specks(p, rgb(150, 76, 70), 0.06f, 93);
}

void paintGlowstone(Pic& p) {
    pebbles(p, rgb(230, 190, 100), 4, 0.2f, 101);
    specks(p, rgb(255, 240, 180), 0.12f, 102);
}

// The rock goes first because it sets every texel and would wipe out the flecks. Its seeds are
// fixed, so the rock between the flecks matches plain stone exactly.
void paintCoalOre(Pic& p) { paintStone(p); flecks(p, rgb(40, 40, 40), 7, 111); }
void paintIronOre(Pic& p) { paintStone(p); flecks(p, rgb(210, 160, 120), 7, 112); }
void paintGoldOre(Pic& p) { paintStone(p); flecks(p, rgb(245, 210, 50), 7, 113); }
void paintDiamondOre(Pic& p) { paintStone(p); flecks(p, rgb(90, 225, 230), 6, 114); }
void paintQuartzOre(Pic& p) { paintNetherrack(p); flecks(p, rgb(236, 230, 220), 7, 115); }

// ---------------------------------------------------------------- liquids

void paintWaterStill(Pic& p) { paintWaterFrame(p, 0, 8); }
// Frame 0 of 19, the same frame and count with which writeAnimations starts the lava strip. Change
// the count in both places.
void paintLavaStill(Pic& p) { paintLavaFrame(p, 0, 19); }

void paintPortal(Pic& p) {
    for (int y = 0; y < p.h; y++)
        for (int x = 0; x < p.w; x++) {
            // Measured from the picture centre to the texel centre: at width 16 cx runs from -7.5
            // to 7.5.
            float cx = x - p.w / 2.0f + 0.5f, cy = y - p.h / 2.0f + 0.5f;
            float r = std::sqrt(cx * cx + cy * cy), a = std::atan2(cy, cx);
            // Doubling the angle gives two spiral arms and hides the jump of atan2 from pi to -pi,
            // which becomes two full turns of the sine. The radius term twists the arms.
            float s = 0.5f + 0.5f * std::sin(a * 2 + r * 0.9f);
            p.set(x, y, mix(rgb(70, 10, 130), rgb(190, 90, 250), s * (0.7f + 0.3f * rnd(x, y, 121))));
        }
}

// ---------------------------------------------------------------- plants

static void leaves(Pic& p, uint32_t base, int seed, bool holes) {
    // Uses seeds seed to seed + 3. The holes are cut last, since specks drawn after them would
    // fill some in again.
    mottle(p, base, 2, 0.3f, seed);
    specks(p, shade(base, 1.35f), 0.12f, seed + 1);
    specks(p, shade(base, 0.55f), 0.14f, seed + 2);
    if (holes)
        for (int y = 0; y < p.h; y++)
            for (int x = 0; x < p.w; x++)
                if (rnd(x, y, seed + 3) < 0.16f) p.clear(x, y);
}

void paintLeaves(Pic& p) { leaves(p, rgb(58, 122, 40), 131, false); }
void paintLeaves2(Pic& p) { leaves(p, rgb(50, 96, 70), 141, false); }

// One 2 x 2 apple in each quarter. At size 16 its left column is 1 to 5 or 9 to 13, so it never
// leaves the picture.
static void apples(Pic& p) {
    for (int i = 0; i < 4; i++) {
        int x = int((i % 2 + 0.2f + 0.5f * rnd(i, 0, 151)) * p.w / 2);
        int y = int((i / 2 + 0.2f + 0.5f * rnd(i, 1, 151)) * p.h / 2);
        fillRect(p, x, y, x + 2, y + 2, rgb(200, 30, 30));
        p.set(x, y, rgb(250, 120, 110));
    }
}

void paintAppleLeaves(Pic& p) { leaves(p, rgb(64, 128, 40), 151, false); apples(p); }
// Same base and seed as the version without holes, so the two differ only in the cleared texels.
// The apples come after the holes and stay whole.
void paintAppleLeavesHoles(Pic& p) { leaves(p, rgb(64, 128, 40), 151, true); apples(p); }

void paintWoodSide(Pic& p) {
    // Bark: vertical furrows of uneven darkness.
    for (int y = 0; y < p.h; y++)
        for (int x = 0; x < p.w; x++) {
            // Multiplying x by 4 with cell 4 puts each column on its own lattice point, while y
            // needs 4 rows to reach the next. The noise thus changes sharply across and slowly
            // down, which makes the streaks.
            float f = 0.8f + 0.25f * vnoise(x * 4.0f, float(y), 4, p.w * 4, 161) + 0.1f * rnd(x, y, 162);
            // The hash ignores y, so it picks whole columns, about one in four. The second test
            // darkens about 80% of their texels, which leaves the furrows broken.
            if (hash3(x, 0, 163) % 4 == 0 && rnd(x, y, 164) < 0.8f) f *= 0.72f;
            p.set(x, y, shade(rgb(104, 82, 50), f));
        }
}

void paintWoodTop(Pic& p) {
    float c = (p.w - 1) / 2.0f;
    for (int y = 0; y < p.h; y++)
        for (int x = 0; x < p.w; x++) {
            float dx = x - c, dy = y - c;
            // The radius is brought back to 16 units, so the rings are equally many at any picture
            // size.
            float r = std::sqrt(dx * dx + dy * dy) * 16.0f / p.w;
            bool ring = int(r + 0.3f * rnd(x, y, 171)) % 2 == 0;
            p.set(x, y, shade(ring ? rgb(184, 148, 96) : rgb(160, 124, 76), 0.95f + 0.1f * rnd(x, y, 172)));
        }
    // The bark around the cut.
    for (int i = 0; i < p.w; i++) {
        p.set(i, 0, rgb(92, 72, 44)); p.set(i, p.h - 1, rgb(92, 72, 44));
        p.set(0, i, rgb(92, 72, 44)); p.set(p.w - 1, i, rgb(92, 72, 44));
    }
}

void paintCactusSide(Pic& p) {
    for (int y = 0; y < p.h; y++)
        for (int x = 0; x < p.w; x++) {
            // Four ribs of four units each: unit 0 is the groove and unit 2 the lit ridge.
            int rib = (x * 16 / p.w) % 4;
            float f = rib == 0 ? 0.75f : rib == 2 ? 1.1f : 0.95f;
            p.set(x, y, shade(rgb(40, 128, 40), f * (0.95f + 0.1f * rnd(x, y, 181))));
        }
    // Spines sit on ridge units in every third row. At height 16 these are rows 1, 4, 7, 10 and
    // 13.
    for (int y = 1; y < p.h; y += 3)
        for (int x = 0; x < p.w; x++)
            if ((x * 16 / p.w) % 4 == 2 && rnd(x, y, 182) < 0.5f) p.set(x, y, rgb(230, 230, 190));
}

void paintCactusTop(Pic& p) {
    fillRect(p, 0, 0, p.w, p.h, rgb(44, 120, 44));
    mottle(p, rgb(48, 132, 48), 3, 0.08f, 191);
    // The rim is a one-texel outline with b exclusive: texels 2 to 13 at size 16, 3 to 17 at size
    // 20.
    int a = u16(p, 2), b = u16(p, 14);
    for (int i = a; i < b; i++) {
        p.set(i, a, rgb(30, 90, 30)); p.set(i, b - 1, rgb(30, 90, 30));
        p.set(a, i, rgb(30, 90, 30)); p.set(b - 1, i, rgb(30, 90, 30));
    }
    fillRect(p, u16(p, 7), u16(p, 7), u16(p, 9), u16(p, 9), rgb(150, 200, 90));
}

void paintPumpkinSide(Pic& p) {
    for (int y = 0; y < p.h; y++)
        for (int x = 0; x < p.w; x++) {
            int rib = (x * 16 / p.w) % 4;
            float f = rib == 0 ? 0.7f : rib == 2 ? 1.08f : 0.96f;
            p.set(x, y, shade(rgb(214, 124, 24), f * (0.95f + 0.1f * rnd(x, y, 201))));
        }
}

void paintPumpkinTop(Pic& p) {
    float c = (p.w - 1) / 2.0f;
    for (int y = 0; y < p.h; y++)
        for (int x = 0; x < p.w; x++) {
            float a = std::atan2(y - c, x - c);
            // The cosine of eight times the angle gives eight ribs round the centre, with factors
            // from 0.65 to 1.05.
            float f = 0.85f + 0.2f * std::cos(a * 8);
            p.set(x, y, shade(rgb(210, 120, 24), f));
        }
    // At size 16 the half units round up to 7 and 10, giving a 3 x 3 stem; the light texel below
    // must follow it.
    fillRect(p, u16(p, 6.5f), u16(p, 6.5f), u16(p, 9.5f), u16(p, 9.5f), rgb(90, 110, 40));
    p.set(u16(p, 7), u16(p, 7), rgb(130, 150, 60));
}

void paintJackFace(Pic& p) {
    paintPumpkinSide(p);
    uint32_t glow = rgb(255, 226, 90), deep = rgb(240, 170, 40);
    // Triangle eyes and a toothy grin, lit from inside.
    for (int i = 0; i < 3; i++) {
        // Each step narrows the row: at size 16 columns 3 to 5, then 4 and 5, then only 4, so the
        // triangle points down.
        fillRect(p, u16(p, 3 + i * 0.5f), u16(p, 4 + i), u16(p, 6 - i * 0.5f), u16(p, 5 + i), glow);
        fillRect(p, u16(p, 10 + i * 0.5f), u16(p, 4 + i), u16(p, 13 - i * 0.5f), u16(p, 5 + i), glow);
    }
    // The mouth is laid in order, each part over the last: the glow in rows 10 to 12, the deeper
    // colour in row 12, then dark teeth in row 10 at columns 5, 8 and 11.
    fillRect(p, u16(p, 3), u16(p, 10), u16(p, 13), u16(p, 13), glow);
    fillRect(p, u16(p, 3), u16(p, 12), u16(p, 13), u16(p, 13), deep);
    for (int t = 0; t < 3; t++)
        fillRect(p, u16(p, 5 + t * 3), u16(p, 10), u16(p, 6 + t * 3), u16(p, 11), rgb(170, 90, 20));
}

void paintFarmland(Pic& p) {
    for (int y = 0; y < p.h; y++)
        for (int x = 0; x < p.w; x++) {
            // Furrows run across the picture and repeat every four units: a dark row, a lit row,
            // then two plain ones.
            int row = (y * 16 / p.h) % 4;
            float f = row == 0 ? 0.7f : row == 1 ? 1.1f : 0.95f;
            p.set(x, y, shade(rgb(120, 80, 50), f * (0.9f + 0.2f * rnd(x, y, 211))));
        }
}

// Keeps the furrow layout of paintFarmland so that wet and dry fields line up; change both
// together.
void paintFarmlandWet(Pic& p) {
    for (int y = 0; y < p.h; y++)
        for (int x = 0; x < p.w; x++) {
            int row = (y * 16 / p.h) % 4;
            float f = row == 0 ? 0.65f : row == 1 ? 1.1f : 0.95f;
            p.set(x, y, shade(rgb(76, 48, 30), f * (0.9f + 0.2f * rnd(x, y, 221))));
        }
    specks(p, rgb(110, 80, 60), 0.05f, 222);
}

void paintWool(Pic& p) {
    mottle(p, rgb(228, 228, 228), 2, 0.07f, 231);
    // The weave: a texel is grey when x + 2y plus a jitter of 0 to 2 divides by 5, about one in
    // five. Two neighbouring columns share each jitter value.
    for (int y = 0; y < p.h; y++)
        for (int x = 0; x < p.w; x++)
            if ((x + y * 2 + int(rnd(x / 2, y, 232) * 3)) % 5 == 0) p.set(x, y, rgb(200, 200, 204));
}
