// The status images: ten hearts and ten drumsticks, full and empty, on
// the magenta key. Picture k takes columns 24k + 2 to 24k + 25, so that the
// game's "12 x points + 2 columns" shows whole and half pictures.
#include "hud.h"

#include "sprite.h"

namespace {

const Material heartRed{0xFF8C8C, 0xDC2434, 0x8C101C};
const Material heartEmpty{0x5A4446, 0x3A2A2C, 0x22181A};
const Material meat{0xD8905A, 0xB0642E, 0x7A4018};
const Material bone{0xFFFFF4, 0xEAE6D8, 0xB8B2A0};
const Material foodEmpty{0x56504A, 0x3A3430, 0x24201C};
const Material emptyBone{0x6A6660, 0x4E4A46, 0x36322E};

Sprite heartSprite(const Material& m) {
    Sprite s;
    s.disc(5.6f, 5.6f, 2.6f, m);
    s.disc(10.4f, 5.6f, 2.6f, m);
    s.poly({3.0f, 6.0f, 13.0f, 6.0f, 8.0f, 12.2f}, m);
    return s;
}

Sprite foodSprite(const Material& m, const Material& b) {
    Sprite s;
    s.seg(8.5f, 8.5f, 11.2f, 11.2f, 0.8f, b);
    s.disc(12.2f, 11.0f, 0.9f, b);
    s.disc(11.0f, 12.2f, 0.9f, b);
    s.disc(6.4f, 6.4f, 3.4f, m);
    return s;
}

Pic row(const Sprite& s) {
    Pic one = s.render();
    Pic img(243, 27);
    for (int k = 0; k < 10; k++)
        for (int y = 0; y < 24; y++)
            for (int x = 0; x < 24; x++) {
                uint32_t c = one.get(2 + x / 2, 2 + y / 2);
                if (c != KEY) img.set(24 * k + 2 + x, 2 + y, c);
            }
    return img;
}

}  // namespace

Pic buildHeartsFull() { return row(heartSprite(heartRed)); }
Pic buildHeartsEmpty() { return row(heartSprite(heartEmpty)); }
Pic buildFoodFull() { return row(foodSprite(meat, bone)); }
Pic buildFoodEmpty() { return row(foodSprite(foodEmpty, emptyBone)); }
