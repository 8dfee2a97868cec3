// The mob skins on the 512 x 512 mob texture. Every face of every bone box
// is painted where the mob models put it: column, row from the top left,
// the standard unwrap of a w x h x d box at (u, v) being
//   +x (u, v, d, h)  -z (u+d, v, w, h)  -x (u+d+w, v, d, h)  +z (u+2d+w, v, w, h)
//   top (u+d, v-d, w, d)  bottom (u+d+w, v-d, w, d).
// Mobs look towards -z, so the -z face of a head carries the face.
#include "mobs.h"

#include "paint.h"

namespace {

// The top left corner and size of a face in texels of the whole texture, with y growing downwards.
struct Rect { int x, y, w, h; };
// The field order matters, since unwrap fills the faces by position.
struct Box { Rect px, nz, nx, pz, top, bottom; };

// For example unwrap(8, 12, 4, 156, 32) gives px at x = 156, nz at 160, nx at 168 and pz at 172,
// all from row 32. The top lies at (160, 28) and the bottom at (168, 28), so v must be at least d.
Box unwrap(int w, int h, int d, int u, int v) {
    return {{u, v, d, h}, {u + d, v, w, h}, {u + d + w, v, d, h}, {u + 2 * d + w, v, w, h},
            {u + d, v - d, w, d}, {u + d + w, v - d, w, d}};
}

// Hand-laid regions, from the corner texture positions of their faces.
Rect span(int x0, int y0, int x1, int y1) { return {x0, y0, x1 - x0, y1 - y0}; }

// Fills a face with a base colour mottled by noise.
void fur(Pic& t, Rect r, uint32_t base, float depth, int seed) {
    for (int y = 0; y < r.h; y++)
        for (int x = 0; x < r.w; x++) {
            // Half the noise is per texel and half per 2 x 2 block, for a coarser grain. It is
            // read at texture coordinates, so faces that touch there and share a seed show no
            // break between them.
            float n = 0.5f * rnd(r.x + x, r.y + y, seed) + 0.5f * rnd((r.x + x) / 2, (r.y + y) / 2, seed + 1);
            t.set(r.x + x, r.y + y, shade(base, 1.0f - depth + 2 * depth * n));
        }
}

// Here x and y count from the face's own corner. Nothing clips to the face, so a value outside it
// paints over whatever lies beside it in the texture.
void dot(Pic& t, Rect r, int x, int y, uint32_t c) { t.set(r.x + x, r.y + y, c); }
// Fills the full width from row y0 up to but not including y1.
void band(Pic& t, Rect r, int y0, int y1, uint32_t c) { fillRect(t, r.x, r.y + y0, r.x + r.w, r.y + y1, c); }

// Lays the same base on six faces. Painters call it first and then repaint the faces or rows that
// differ.
void allFaces(Pic& t, const Box& b, uint32_t base, float depth, int seed) {
    for (Rect r : {b.px, b.nz, b.nx, b.pz, b.top, b.bottom}) fur(t, r, base, depth, seed);
}

// Cow hide: white with brown patches.
void hide(Pic& t, Rect r, int seed) {
    for (int y = 0; y < r.h; y++)
        for (int x = 0; x < r.w; x++) {
            // The patches are also read at texture coordinates, so they run on across adjoining
            // faces. The period is the texture width.
            float n = vnoise(float(r.x + x), float(r.y + y), 4, 512, seed);
            uint32_t c = n > 0.52f ? rgb(94, 62, 40) : rgb(236, 232, 226);
            t.set(r.x + x, r.y + y, shade(c, 0.92f + 0.12f * rnd(r.x + x, r.y + y, seed + 1)));
        }
}

// ---------------------------------------------------------------- cow

void paintCowBody(Pic& t) {
    // The first and last regions both hold column 66. This does no harm, as hide depends only on
    // the texel position and the seed and writes the same colour twice.
    for (Rect r : {span(57, 22, 67, 40), span(67, 12, 79, 22), span(79, 22, 89, 40), span(79, 12, 91, 22),
                   span(89, 22, 101, 40), span(66, 22, 78, 40)})
        hide(t, r, 701);
}

void paintCowLegs(Pic& t) {
    // One 4 x 12 side and two 4 x 4 ends. The ends lie where unwrap would put the top and bottom
    // of a 4 x 12 x 4 box at (39, 28), and the second takes the hoof colour.
    Rect side = span(39, 28, 43, 40);
    hide(t, side, 702);
    band(t, side, 10, 12, rgb(60, 52, 48));  // hooves
    fur(t, span(43, 24, 47, 28), rgb(94, 62, 40), 0.1f, 703);
    fur(t, span(47, 24, 51, 28), rgb(60, 52, 48), 0.1f, 704);
}

void paintCowHead(Pic& t) {
    uint32_t brown = rgb(94, 62, 40);
    // The four plain faces share a seed; the front is left out and painted below with its own.
    for (Rect r : {span(39, 14, 45, 22), span(59, 14, 67, 22), span(45, 8, 53, 14), span(53, 8, 61, 14)})
        fur(t, r, brown, 0.1f, 705);
    Rect face = span(45, 14, 53, 22);
    fur(t, face, brown, 0.08f, 706);
    band(t, face, 0, 1, rgb(236, 232, 226));                 // blaze on the brow
    fillRect(t, face.x + 3, face.y, face.x + 5, face.y + 3, rgb(236, 232, 226));
    // The front is 8 wide, so features mirror as x and 7 - x: the eyes at columns 1 and 6, the
    // nostrils at 2 and 5.
    dot(t, face, 1, 3, rgb(20, 20, 20)); dot(t, face, 6, 3, rgb(20, 20, 20));
    dot(t, face, 1, 2, rgb(240, 240, 240)); dot(t, face, 6, 2, rgb(240, 240, 240));
    // The muzzle has to come before the nostrils, which lie inside its rows 5 to 7.
    band(t, face, 5, 8, rgb(214, 160, 150));                 // muzzle
    dot(t, face, 2, 6, rgb(90, 50, 50)); dot(t, face, 5, 6, rgb(90, 50, 50));
    // Horns at the top corners.
    Rect top = span(45, 8, 53, 14);
    // Row 5 is the last row of the top face and touches the first row of the front in the texture,
    // so the horns sit right above the brow.
    dot(t, top, 0, 5, rgb(220, 210, 180)); dot(t, top, 7, 5, rgb(220, 210, 180));
}

// ---------------------------------------------------------------- zombie

const uint32_t ZOMBIE_SKIN = 0x5E9A50, ZOMBIE_SHIRT = 0x2E8A8A, ZOMBIE_PANTS = 0x3E3E8A;

// Follows the layout of an 8 x 8 x 8 box at (140, 20), with the front at x = 148 and the back at
// 164. Skin goes down first, then hair and features over it.
void paintZombieHead(Pic& t) {
    for (Rect r : {span(140, 20, 148, 28), span(156, 20, 164, 28), span(156, 12, 164, 20)})
        fur(t, r, ZOMBIE_SKIN, 0.1f, 711);
    // The back of the head doubles as its top: dark hair.
    fur(t, span(164, 20, 172, 28), rgb(50, 60, 34), 0.15f, 712);
    // Hair comes two rows down the sides but only one row down the front, to leave room for the
    // eyes in row 3.
    band(t, span(140, 20, 148, 28), 0, 2, rgb(50, 60, 34));
    band(t, span(156, 20, 164, 28), 0, 2, rgb(50, 60, 34));
    Rect face = span(148, 20, 156, 28);
    fur(t, face, ZOMBIE_SKIN, 0.1f, 713);
    band(t, face, 0, 1, rgb(50, 60, 34));
    fillRect(t, face.x + 1, face.y + 3, face.x + 3, face.y + 4, rgb(16, 20, 16));
    fillRect(t, face.x + 5, face.y + 3, face.x + 7, face.y + 4, rgb(16, 20, 16));
    // The red texels replace the inner end of each dark eye, which spans columns 1 and 2 or 5 and
    // 6.
    dot(t, face, 2, 3, rgb(170, 40, 30)); dot(t, face, 5, 3, rgb(170, 40, 30));
    dot(t, face, 3, 5, rgb(40, 70, 36)); dot(t, face, 4, 5, rgb(40, 70, 36));
    fillRect(t, face.x + 2, face.y + 6, face.x + 6, face.y + 7, rgb(30, 40, 28));
}

void paintZombieBody(Pic& t) {
    // The zombie boxes stand edge to edge: legs in columns 140 to 155, body 156 to 179, arms 180
    // to 195. A wider body would run into the arms.
    Box b = unwrap(8, 12, 4, 156, 32);
    allFaces(t, b, ZOMBIE_SHIRT, 0.12f, 714);
    for (Rect r : {b.px, b.nz, b.nx, b.pz}) {
        band(t, r, 11, 12, rgb(70, 50, 30));              // belt
        // Row 10 lies just above the belt. Every third texel shows skin: columns 0, 3 and 6 on the
        // wide faces, 0 and 3 on the narrow ones.
        for (int k = 0; k < r.w; k += 3) dot(t, r, k, 10, ZOMBIE_SKIN);  // torn hem
    }
    fillRect(t, b.nz.x + 3, b.nz.y, b.nz.x + 5, b.nz.y + 2, ZOMBIE_SKIN);  // open collar
}

void paintZombieLegs(Pic& t) {
    Box b = unwrap(4, 12, 4, 140, 32);
    allFaces(t, b, ZOMBIE_PANTS, 0.12f, 715);
    // The shoes take the last two rows of the sides, and the sole below is repainted in the same
    // colour to match.
    for (Rect r : {b.px, b.nz, b.nx, b.pz}) band(t, r, 10, 12, rgb(40, 36, 32));
    fur(t, b.bottom, rgb(40, 36, 32), 0.1f, 716);
}

void paintZombieArms(Pic& t) {
    Box b = unwrap(4, 12, 4, 180, 32);
    allFaces(t, b, ZOMBIE_SKIN, 0.1f, 717);
    // The sleeve is a shorter rectangle with the same corner, covering the first 4 of 12 rows. The
    // top end gets the shirt colour too, so the shoulder is not bare.
    for (Rect r : {b.px, b.nz, b.nx, b.pz}) fur(t, {r.x, r.y, r.w, 4}, ZOMBIE_SHIRT, 0.12f, 718);
    fur(t, b.top, ZOMBIE_SHIRT, 0.12f, 719);
}

// ---------------------------------------------------------------- exploder

const uint32_t EXPLODER = 0x6E9438;

// Fur first, then pale flecks on about 12% of the texels, drawn from seed + 5 so they don't follow
// the fur noise, which uses seed and seed + 1.
void mossy(Pic& t, Rect r, int seed) {
    fur(t, r, EXPLODER, 0.2f, seed);
    for (int y = 0; y < r.h; y++)
        for (int x = 0; x < r.w; x++)
            if (rnd(r.x + x, r.y + y, seed + 5) < 0.12f) t.set(r.x + x, r.y + y, rgb(196, 200, 90));
}

void paintExploderHead(Pic& t) {
    Box b = unwrap(8, 8, 8, 218, 13);
    // The front is skipped here and gets its own seed below.
    for (Rect r : {b.px, b.nx, b.pz, b.top, b.bottom}) mossy(t, r, 721);
    Rect face = b.nz;
    mossy(t, face, 722);
    // Round glowing eyes and a jagged grin of our own design.
    uint32_t eye = rgb(255, 150, 30), pupil = rgb(90, 20, 10), mouth = rgb(30, 34, 18);
    // Each eye is 2 x 2, and its pupil takes the lower inner texel, so both pupils turn towards
    // the middle.
    fillRect(t, face.x + 1, face.y + 2, face.x + 3, face.y + 4, eye);
    fillRect(t, face.x + 5, face.y + 2, face.x + 7, face.y + 4, eye);
    dot(t, face, 2, 3, pupil); dot(t, face, 5, 3, pupil);
    // Odd columns drop to row 6 and even ones stay in row 5, which gives the zigzag from column 1
    // to 6.
    for (int x = 1; x < 7; x++) dot(t, face, x, 5 + (x % 2), mouth);
    dot(t, face, 1, 6, mouth); dot(t, face, 6, 5, mouth);
}

void paintExploderBody(Pic& t) {
    Box b = unwrap(8, 12, 4, 234, 25);
    for (Rect r : {b.px, b.nz, b.nx, b.pz, b.top, b.bottom}) mossy(t, r, 723);
}

void paintExploderFeet(Pic& t) {
    // This box ends at column 233, right where the body box begins.
    Box b = unwrap(4, 6, 4, 218, 25);
    // The bottom is left out because the sole colour fills it at the end.
    for (Rect r : {b.px, b.nz, b.nx, b.pz, b.top}) mossy(t, r, 724);
    for (Rect r : {b.px, b.nz, b.nx, b.pz}) band(t, r, 4, 6, rgb(60, 70, 30));
    fur(t, b.bottom, rgb(60, 70, 30), 0.1f, 725);
}

// ---------------------------------------------------------------- sheep

const uint32_t WOOL = 0xEEEEEA, SHEEP_SKIN = 0xD8C0A0;

void paintSheepBody(Pic& t) {
    Box b = unwrap(10, 16, 8, 304, 21);
    allFaces(t, b, WOOL, 0.08f, 731);
    // Grey curls where x + 2y plus a jitter of 0 to 2 divides by 5. Here x and y count from the
    // face's corner, so the pattern starts afresh on each face.
    for (Rect r : {b.px, b.nz, b.nx, b.pz, b.top, b.bottom})
        for (int y = 0; y < r.h; y++)
            for (int x = 0; x < r.w; x++)
                if ((x + 2 * y + int(3 * rnd(r.x + x, r.y + y, 732))) % 5 == 0)
                    t.set(r.x + x, r.y + y, rgb(206, 206, 200));
}

void paintSheepHead(Pic& t) {
    Box b = unwrap(6, 6, 6, 276, 15);
    // Wool covers the head except its underside and its front, which show skin.
    for (Rect r : {b.px, b.nx, b.pz, b.top}) fur(t, r, WOOL, 0.08f, 733);
    fur(t, b.bottom, SHEEP_SKIN, 0.08f, 734);
    Rect face = b.nz;
    fur(t, face, SHEEP_SKIN, 0.06f, 735);
    band(t, face, 0, 1, WOOL);
    // This front is only 6 wide, so features mirror as x and 5 - x: the eyes at columns 1 and 4.
    dot(t, face, 1, 2, rgb(20, 20, 20)); dot(t, face, 4, 2, rgb(20, 20, 20));
    dot(t, face, 2, 4, rgb(160, 110, 100)); dot(t, face, 3, 4, rgb(160, 110, 100));
    band(t, face, 5, 6, rgb(190, 160, 130));
}

void paintSheepLegs(Pic& t) {
    Box b = unwrap(4, 12, 4, 276, 27);
    allFaces(t, b, SHEEP_SKIN, 0.08f, 736);
    for (Rect r : {b.px, b.nz, b.nx, b.pz}) {
        // Wool covers the first 5 of 12 rows, bare skin shows in rows 5 to 9, and the hooves take
        // rows 10 and 11. The two ends then take the colour of the rows they meet.
        fur(t, {r.x, r.y, r.w, 5}, WOOL, 0.08f, 737);
        band(t, r, 10, 12, rgb(70, 60, 56));
    }
    fur(t, b.top, WOOL, 0.08f, 738);
    fur(t, b.bottom, rgb(70, 60, 56), 0.08f, 739);
}

// ---------------------------------------------------------------- chicken

const uint32_t FEATHERS = 0xF4F2EE, CHICKEN_LEG = 0xE8A020;

void paintChickenBody(Pic& t) {
    Box b = unwrap(6, 8, 6, 40, 86);
    allFaces(t, b, FEATHERS, 0.06f, 741);
    // The wing lines go on the two side faces only, in rows 2 and 5.
    for (Rect r : {b.px, b.nx}) {
        band(t, r, 2, 3, rgb(214, 210, 204));  // folded wings
        band(t, r, 5, 6, rgb(214, 210, 204));
    }
}

void paintChickenHead(Pic& t) {
    Box b = unwrap(4, 6, 3, 40, 74);
    for (Rect r : {b.px, b.nx, b.pz, b.top}) fur(t, r, FEATHERS, 0.06f, 742);
    // The underside is red like the wattle, which reaches the last row of the front, so the two
    // join at the edge.
    fur(t, b.bottom, rgb(200, 40, 40), 0.06f, 743);
    Rect face = b.nz;
    fur(t, face, FEATHERS, 0.05f, 744);
    dot(t, face, 0, 2, rgb(16, 16, 16)); dot(t, face, 3, 2, rgb(16, 16, 16));
    fillRect(t, face.x + 1, face.y + 4, face.x + 3, face.y + 6, rgb(200, 40, 40));  // wattle
    // Each side also gets an eye in the middle of its 3 columns, on the same row as the front
    // ones.
    for (Rect r : {b.px, b.nx}) dot(t, r, 1, 2, rgb(16, 16, 16));
}

void paintChickenBeak(Pic& t) {
    // The head box takes 14 columns from 40, so the beak starts at 54. The beak takes 12, and the
    // legs start at 66. Widening one box means moving those after it.
    Box b = unwrap(4, 2, 2, 54, 73);
    allFaces(t, b, rgb(240, 176, 40), 0.08f, 745);
}

void paintChickenLegs(Pic& t) {
    Box b = unwrap(3, 5, 3, 66, 74);
    allFaces(t, b, CHICKEN_LEG, 0.1f, 746);
}

// ---------------------------------------------------------------- spider

const uint32_t SPIDER = 0x3A322C;

// Works like mossy with the spider colours: dark fur, then lighter hairs on about a tenth of the
// texels.
void hairy(Pic& t, Rect r, int seed) {
    fur(t, r, SPIDER, 0.25f, seed);
    for (int y = 0; y < r.h; y++)
        for (int x = 0; x < r.w; x++)
            if (rnd(r.x + x, r.y + y, seed + 7) < 0.1f) t.set(r.x + x, r.y + y, rgb(96, 86, 76));
}

void paintSpiderBody(Pic& t) {
    // The top face is 10 x 12, so the 2 x 4 mark painted on it is centred, with 4 texels left free
    // on each side.
    Box b = unwrap(10, 8, 12, 123, 93);
    for (Rect r : {b.px, b.nz, b.nx, b.pz, b.top, b.bottom}) hairy(t, r, 751);
    // A pale mark on the back.
    fillRect(t, b.top.x + 4, b.top.y + 4, b.top.x + 6, b.top.y + 8, rgb(150, 120, 90));
}

void paintSpiderHead(Pic& t) {
    Box b = unwrap(8, 8, 8, 155, 85);
    for (Rect r : {b.px, b.nx, b.pz, b.top, b.bottom}) hairy(t, r, 752);
    Rect face = b.nz;
    hairy(t, face, 753);
    uint32_t eye = rgb(230, 30, 30), glint = rgb(255, 150, 140);
    // Two large 2 x 2 eyes start at columns 1 and 5, each with a glint in its upper left texel.
    // The four small ones sit in the row above, mirrored about the middle.
    for (int k : {1, 5}) {
        fillRect(t, face.x + k, face.y + 3, face.x + k + 2, face.y + 5, eye);
        dot(t, face, k, 3, glint);
    }
    for (int k : {0, 3, 4, 7}) dot(t, face, k, 2, eye);
    fillRect(t, face.x + 3, face.y + 6, face.x + 5, face.y + 8, rgb(20, 16, 14));  // fangs
}

void paintSpiderLegs(Pic& t) {
    Box b = unwrap(16, 2, 2, 141, 61);
    for (Rect r : {b.px, b.nz, b.nx, b.pz, b.top, b.bottom}) hairy(t, r, 754);
    // The two end faces are left out: they are only 2 wide, and a dot at column 5 or 10 would land
    // on another face. These four are 16 wide, where 5 and 10 mirror each other.
    for (Rect r : {b.nz, b.pz, b.top, b.bottom}) {
        dot(t, r, 5, 0, rgb(110, 90, 70));
        dot(t, r, 10, r.h - 1, rgb(110, 90, 70));
    }
}

}  // namespace

// Skin regions in painting order.
const MobSkin mobSkins[] = {
    {"cow body", paintCowBody},        {"cow legs", paintCowLegs},
    {"cow head", paintCowHead},        {"zombie head", paintZombieHead},
    {"zombie body", paintZombieBody},  {"zombie legs", paintZombieLegs},
    {"zombie arms", paintZombieArms},  {"exploder head", paintExploderHead},
    {"exploder body", paintExploderBody}, {"exploder feet", paintExploderFeet},
    {"sheep body", paintSheepBody},    {"sheep head", paintSheepHead},
    {"sheep legs", paintSheepLegs},    {"chicken body", paintChickenBody},
    {"chicken head", paintChickenHead}, {"chicken beak", paintChickenBeak},
    {"chicken legs", paintChickenLegs}, {"spider body", paintSpiderBody},
    {"spider head", paintSpiderHead},  {"spider legs", paintSpiderLegs},
};
// Taken from the table itself, so a new entry is painted without any other change.
const int mobSkinCount = int(sizeof(mobSkins) / sizeof(mobSkins[0]));

// The size has to agree with the fixed positions used by the painters and with the v = 1 - r / 512
// rule in the header.
Pic buildMobTexture() {
    Pic t(512, 512);
    // Painters run in table order, so where two regions overlap the later entry wins.
    for (int i = 0; i < mobSkinCount; i++) mobSkins[i].paint(t);
    return t;
}
