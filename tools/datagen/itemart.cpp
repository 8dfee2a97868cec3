// The item pictures: one function per kind of item, drawn at any final size
// (48 for the inventory icons, 36 for the item texture tiles).
#include "itemart.h"

#include "paint.h"

namespace {
// Flat tones for small details that must not pick up edge shading.
const Material shineWhite{0xFFFFFF, 0xFFFFFF, 0xFFFFFF};
const Material coalShine{0x6E6E78, 0x6E6E78, 0x6E6E78};
const Material fat{0xF8E8E0, 0xF8E8E0, 0xF8E8E0};
const Material grill{0x4A2A14, 0x4A2A14, 0x4A2A14};
const Material crust{0x9A6428, 0x9A6428, 0x9A6428};
const Material quill{0xB8B8B8, 0xB8B8B8, 0xB8B8B8};
}  // namespace

// ---------------------------------------------------------------- tools

Pic pickaxePic(const Material& m, int size) {
    Sprite s;
    s.seg(2.5f, 13.5f, 10.5f, 5.5f, 0.8f, mat::stick);
    // The band is centred at (4, 12) with an inner radius of 9.2. The stick's upper end (10.5,
    // 5.5) is 6.5 away on both axes, about 9.19 in all, so the handle just meets the head. Change
    // the centre, radius or stick end together.
    s.arc(4, 12, 9.2f, 11.0f, 4, 86, m);
    return spriteAt(s, size);
}

Pic axePic(const Material& m, int size) {
    Sprite s;
    s.poly({5.0f, 2.5f, 8.5f, 0.8f, 12.0f, 4.5f, 9.0f, 8.5f, 5.0f, 6.5f}, m);
    s.seg(3, 13.5f, 11.5f, 4, 0.8f, mat::stick);
    return spriteAt(s, size);
}

Pic shovelPic(const Material& m, int size) {
    Sprite s;
    s.seg(2.5f, 13.5f, 9, 7, 0.8f, mat::stick);
    // A tilted rectangle whose centre is (10.8, 5.2). The stick ends inside it at (9, 7), so no
    // gap shows between handle and blade.
    s.poly({11.3f, 1.0f, 15.0f, 4.7f, 10.3f, 9.4f, 6.6f, 5.7f}, m);
    return spriteAt(s, size);
}

Pic hoePic(const Material& m, int size) {
    Sprite s;
    s.seg(2.5f, 13.5f, 11, 5, 0.8f, mat::stick);
    // The two metal strokes share the point (8, 1.2), which makes the bent head; move that point
    // in both calls or the head splits.
    s.seg(11.5f, 4.5f, 8, 1.2f, 1.0f, m);
    s.seg(8, 1.2f, 6, 3.2f, 1.0f, m);
    return spriteAt(s, size);
}

Pic swordPic(const Material& m, int size) {
    Sprite s;
    // Blade, grip and pommel all lie on the diagonal x + y = 16. The guard crosses it at a right
    // angle, and its midpoint (5.5, 10.5) is exactly the blade's lower end, so shifting one part
    // means shifting all four.
    s.seg(5.5f, 10.5f, 13.3f, 2.7f, 1.15f, m);
    s.seg(3.2f, 8.2f, 7.8f, 12.8f, 0.8f, mat::stick);
    s.seg(2.5f, 13.5f, 4.8f, 11.2f, 0.75f, mat::stick);
    s.disc(1.8f, 14.2f, 0.9f, m);
    return spriteAt(s, size);
}

Pic stickPic(int size) {
    Sprite s;
    s.seg(3, 13, 13, 3, 0.75f, mat::stick);
    return spriteAt(s, size);
}

Pic flintAndSteelPic(int size) {
    Sprite s;
    // A start below zero lets the arc run through 0 degrees: it sweeps 260 degrees, centred on
    // straight up, and leaves a 100 degree opening at the bottom, beside the flint.
    s.arc(6, 7, 2.3f, 4.0f, -40, 220, mat::iron);
    s.poly({9, 9, 13, 8.5f, 14.5f, 12, 11, 14.5f, 8.5f, 12.5f}, mat::flint);
    return spriteAt(s, size);
}

Pic bowPic(int size) {
    Sprite s;
    // Both string ends are about 10.4 from (3, 13), the centre of the wooden arc, so they land
    // inside its band of 10.0 to 11.4. A new arc radius needs new string ends.
    s.seg(3.2f, 2.6f, 13.4f, 12.8f, 0.45f, mat::string);
    s.arc(3, 13, 10.0f, 11.4f, 2, 88, mat::wood);
    // The grip sits halfway along the arc: 7.8 right and 7.8 up from its centre is a distance of
    // about 11.0, within the band.
    s.disc(10.8f, 5.2f, 1.1f, mat::leather);
    return spriteAt(s, size);
}

Pic arrowPic(int size) {
    Sprite s;
    s.seg(3, 13, 12, 4, 0.55f, mat::stick);
    s.poly({14.5f, 1.5f, 13.4f, 6.2f, 9.8f, 2.6f}, mat::flint);
    s.poly({1.2f, 11.0f, 4.0f, 12.0f, 5.0f, 14.8f, 2.6f, 14.2f}, mat::feather);
    return spriteAt(s, size);
}

// ---------------------------------------------------------------- materials

Pic coalPic(int size) {
    Sprite s;
    s.disc(7, 8, 4, mat::coal);
    s.disc(10, 10.5f, 3, mat::coal);
    s.disc(5.5f, 11, 2.5f, mat::coal);
    s.dot(6, 6, coalShine); s.dot(9, 9, coalShine); s.dot(5, 10, coalShine);
    return spriteAt(s, size);
}

Pic ingotPic(const Material& m, int size) {
    Sprite s;
    s.poly({2.0f, 12.0f, 14.0f, 12.0f, 11.5f, 6.0f, 4.5f, 6.0f}, m);
    s.seg(5.5f, 7.5f, 10.5f, 7.5f, 0.5f, shineWhite);
    return spriteAt(s, size);
}

Pic diamondPic(int size) {
    Sprite s;
    s.poly({8, 2, 13.5f, 6.5f, 8, 14, 2.5f, 6.5f}, mat::diamond);
    s.dot(6, 5, shineWhite); s.dot(7, 4, shineWhite); s.dot(6, 6, shineWhite);
    return spriteAt(s, size);
}

Pic flintPic(int size) {
    Sprite s;
    s.poly({5, 3, 11, 3.5f, 13.5f, 9, 9, 13.5f, 4, 11.5f, 2.8f, 6}, mat::flint);
    return spriteAt(s, size);
}

Pic gunpowderPic(int size) {
    Sprite s;
    s.disc(8, 10.5f, 4.2f, mat::gunpowder);
    s.disc(8, 7.5f, 2.5f, mat::gunpowder);
    s.dot(6, 9, coalShine); s.dot(9, 11, coalShine); s.dot(10, 8, mat::coal); s.dot(7, 12, mat::coal);
    return spriteAt(s, size);
}

Pic stringPic(int size) {
    Sprite s;
    // Each stroke starts where the one before ended, so the four read as a single zigzag thread.
    s.seg(2, 12, 5, 8, 0.55f, mat::string);
    s.seg(5, 8, 8, 11, 0.55f, mat::string);
    s.seg(8, 11, 11, 6, 0.55f, mat::string);
    s.seg(11, 6, 14, 4, 0.55f, mat::string);
    return spriteAt(s, size);
}

Pic featherPic(int size) {
    Sprite s;
    s.poly({3.5f, 10.5f, 10.0f, 1.5f, 14.5f, 2.0f, 13.5f, 6.0f, 6.5f, 13.0f}, mat::feather);
    s.seg(2.5f, 14, 13, 3, 0.45f, quill);
    return spriteAt(s, size);
}

Pic leatherPic(int size) {
    Sprite s;
    s.poly({3, 4, 8, 3, 13, 3.5f, 13.5f, 11.5f, 8, 12.5f, 2.5f, 11.5f}, mat::leather);
    s.erase(8, 3); s.erase(3, 11); s.erase(13, 11);
    return spriteAt(s, size);
}

Pic quartzPic(int size) {
    Sprite s;
    s.poly({6.5f, 2, 10, 3, 11.5f, 10, 8, 14, 4.5f, 10}, mat::quartz);
    s.poly({11, 6, 13.5f, 7, 13.5f, 12, 11, 13}, mat::quartz);
    s.dot(7, 4, shineWhite);
    return spriteAt(s, size);
}

// ---------------------------------------------------------------- food

Pic applePic(const Material& m, int size) {
    Sprite s;
    s.disc(8, 9.5f, 5.2f, m);
    // The notch must be cut before the stem is drawn. The stem passes through this same texel, at
    // about x = 8.2 when y = 4.5, so a later erase would break it.
    s.erase(8, 4);
    s.seg(8, 5, 9, 2.2f, 0.5f, mat::stick);
    s.disc(11, 3.2f, 1.3f, mat::leaf);
    s.dot(6, 7, shineWhite);
    return spriteAt(s, size);
}

Pic beefPic(bool cooked, int size) {
    Sprite s;
    const Material& m = cooked ? mat::steak : mat::beef;
    s.poly({3, 6, 9, 3, 13.5f, 5, 13.5f, 10, 8, 13.5f, 2.5f, 11}, m);
    if (cooked) {
        // The two grill marks are parallel, the second being the first moved by (3, -1). The raw
        // cut gets one thicker streak of fat instead.
        s.seg(5, 6, 9, 10, 0.35f, grill);
        s.seg(8, 5, 12, 9, 0.35f, grill);
    } else {
        s.seg(5, 7.5f, 11, 9.5f, 0.6f, fat);
    }
    return spriteAt(s, size);
}

Pic breadPic(int size) {
    Sprite s;
    s.seg(3.8f, 9.8f, 12.2f, 8.2f, 3.4f, mat::bread);
    // Each cut is the one before moved 3 right and 0.5 up, which roughly follows the tilt of the
    // loaf.
    s.seg(5, 7, 6, 9, 0.35f, crust);
    s.seg(8, 6.5f, 9, 8.5f, 0.35f, crust);
    s.seg(11, 6, 12, 8, 0.35f, crust);
    return spriteAt(s, size);
}

Pic seedsPic(int size) {
    Sprite s;
    static const float at[6][2] = {{4.5f, 5.5f}, {9.5f, 4}, {12.5f, 8.5f}, {7.5f, 9}, {4, 12}, {10, 12.5f}};
    // Each table entry is only a seed's upper left end; the stroke adds (1.2, 0.8) and a radius of
    // 1.05. The rightmost seed therefore reaches x = 12.5 + 1.2 + 1.05 = 14.75, so leave that
    // margin when moving one.
    for (const auto& a : at) s.seg(a[0], a[1], a[0] + 1.2f, a[1] + 0.8f, 1.05f, mat::seed);
    return spriteAt(s, size);
}

Pic wheatPic(int size) {
    // A sheaf: four straws leaning together under a tie, each with its ear.
    static const Material straw{0xD8C070, 0xB09848, 0x7C6828};
    static const Material grain{0xFFF0A0, 0xFFF0A0, 0xFFF0A0};
    Sprite s;
    // Each entry holds the ear's x, the y of the ear's tip, and the x of the straw's foot. The
    // feet span 3 units and the ears 9, which gives the fan shape.
    static const float stalk[4][3] = {{4.0f, 3.5f, 6.5f}, {7.0f, 2.0f, 7.0f}, {10.0f, 2.5f, 9.0f}, {13.0f, 3.5f, 9.5f}};
    for (const auto& k : stalk) s.seg(k[2], 14.5f, k[0], k[1] + 4, 0.45f, straw);
    for (const auto& k : stalk) {
        // The ear fills the 4 units above the point where the straw stopped, so the + 4 here and
        // in the loop above must stay equal.
        s.seg(k[0], k[1] + 4, k[0], k[1], 0.95f, mat::wheat);
        // The light grain goes on the ear's left flank: the first ear, at (4.0, 3.5), gets texel
        // (3, 4).
        s.dot(int(k[0]) - 1, int(k[1]) + 1, grain);
    }
    s.seg(6, 11, 11, 11, 0.55f, mat::stick);
    return spriteAt(s, size);
}

// ---------------------------------------------------------------- buckets

Pic bucketPic(const Material* fill, int size) {
    Sprite s;
    s.arc(8, 6, 4.3f, 5.3f, 15, 165, mat::iron);
    s.poly({2.8f, 5.5f, 13.2f, 5.5f, 11.5f, 14.5f, 4.5f, 14.5f}, mat::iron);
    // The liquid starts at the rim but stays about 1.4 units inside the bucket on each side, so
    // iron still frames it. A null fill skips this step and leaves plain iron.
    if (fill) s.poly({4.2f, 5.5f, 11.8f, 5.5f, 11.3f, 7.5f, 4.7f, 7.5f}, *fill);
    return spriteAt(s, size);
}

// ---------------------------------------------------------------- armour

Pic helmetPic(const Material& m, int size) {
    Sprite s;
    // An inner radius of 0 turns the band into a solid half disc. The side pieces start at y =
    // 9.5, above its base at 10, so they join it without a seam.
    s.arc(8, 10, 0, 6.2f, 0, 180, m);
    s.poly({2, 9.5f, 5, 9.5f, 5, 13.5f, 2, 13.5f}, m);
    s.poly({11, 9.5f, 14, 9.5f, 14, 13.5f, 11, 13.5f}, m);
    return spriteAt(s, size);
}

Pic chestplatePic(const Material& m, int size) {
    Sprite s;
    s.poly({1.5f, 2.5f, 14.5f, 2.5f, 14.5f, 7, 1.5f, 7}, m);
    s.poly({3.5f, 7, 12.5f, 7, 12.5f, 14.5f, 3.5f, 14.5f}, m);
    // The neck is cut in two steps, four texels wide in row 2 and two in row 3. The erasing comes
    // after both polygons, since a polygon drawn later could fill the holes again.
    for (int x = 6; x <= 9; x++) s.erase(x, 2);
    s.erase(7, 3); s.erase(8, 3);
    for (int y = 6; y <= 7; y++) { s.erase(1, y); s.erase(14, y); }
    return spriteAt(s, size);
}

Pic leggingsPic(const Material& m, int size) {
    Sprite s;
    s.poly({3, 2, 13, 2, 13, 5, 3, 5}, m);
    s.poly({3, 5, 7, 5, 7, 14.5f, 3, 14.5f}, m);
    s.poly({9, 5, 13, 5, 13, 14.5f, 9, 14.5f}, m);
    return spriteAt(s, size);
}

Pic bootsPic(const Material& m, int size) {
    Sprite s;
    s.poly({1.5f, 5.5f, 5.5f, 5.5f, 5.5f, 13.5f, 1.5f, 13.5f}, m);
    s.poly({1.5f, 10.5f, 7.2f, 10.5f, 7.2f, 13.5f, 1.5f, 13.5f}, m);
    // The second boot repeats the first moved 7.3 to the right, so both toes point the same way;
    // change the two pairs of polygons together.
    s.poly({8.8f, 5.5f, 12.8f, 5.5f, 12.8f, 13.5f, 8.8f, 13.5f}, m);
    s.poly({8.8f, 10.5f, 14.5f, 10.5f, 14.5f, 13.5f, 8.8f, 13.5f}, m);
    return spriteAt(s, size);
}

// ---------------------------------------------------------------- blocks as items

Pic cubePic(Painter top, Painter left, Painter right, int size) {
    // The faces are painted at 16 x 16 whatever the final size; only isoCube works in output
    // texels. A block with a distinct front passes it as left.
    return isoCube(painted(top, 16), painted(left, 16), painted(right, 16), size);
}

Pic cubePic(Painter top, Painter side, int size) { return cubePic(top, side, side, size); }

Pic cubePic(Painter all, int size) { return cubePic(all, all, all, size); }

Pic flatPic(Painter f, int size) { return picAt(painted(f, 16), size); }

Pic doorPic(int size) {
    // Upper half over lower half, each painted at half the square's size.
    int half = size / 2;
    // For size 48, half is 24 and the door fills columns 12 to 35 over the full height; the
    // columns beside it keep the KEY fill. An odd size would leave the last row clear.
    Pic out(size, size);
    blitScaled(out, painted(paintDoorUpper, half), (size - half) / 2, 0, half, half, true);
    blitScaled(out, painted(paintDoorLower, half), (size - half) / 2, half, half, half, true);
    return out;
}

Pic bedPic(int size) {
    // Seen from above and the side: the top tiles turned so that the head
    // lies on the left, and below them the mattress side.
    int half = size / 2;
    Pic out(size, size);
    Pic head = painted(paintBedHeadTop, half), foot = painted(paintBedFootTop, half);
    // For size 48 the top view takes rows 6 to 29 and the side rows 30 to 43, so the bed sits
    // about centred in the square.
    int top = size / 8;
    for (int y = 0; y < half; y++)
        for (int x = 0; x < half; x++) {
            // A quarter turn: the tile's top row becomes its left column.
            out.set(x, top + y, head.get(half - 1 - y, x));
            // The foot is turned the same way as the head and placed directly to its right, so its
            // top row meets the head's bottom row in the middle.
            out.set(half + x, top + y, foot.get(half - 1 - y, x));
        }
    Pic side = painted(paintBedFootSide, half);
    // The side tile is read from 7/16 of its height down: for half = 24 that is row 10, leaving 14
    // rows. Starting at row 0 would need 24 rows and run off the bottom of the picture.
    int sideTop = half * 7 / 16;
    for (int y = sideTop; y < half; y++)
        for (int x = 0; x < size; x++) {
            // The modulo repeats the foot's side tile under the head half too. Clear texels must
            // be skipped, because Pic::set turns KEY into 0xFE00FE and they would come out as
            // visible magenta.
            uint32_t c = side.get(x % half, y);
            if (c != KEY) out.set(x, top + half + y - sideTop, c);
        }
    return out;
}
