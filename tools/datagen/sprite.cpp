// Sprite shapes, shading and outlining.
#include <cmath>
#include <vector>

#include "sprite.h"

namespace mat {
// The extern declarations in sprite.h give these constants external linkage, which namespace-scope
// const objects otherwise lack. Sprite cells hold their addresses, so two materials stay distinct
// even where their tones match.
const Material wood{0xC49A5A, 0x9C7442, 0x6A4A26};
const Material stone{0xA8A8A8, 0x858585, 0x5C5C5C};
const Material iron{0xF4F4F4, 0xCDCDCD, 0x8E8E8E};
const Material gold{0xFFF490, 0xF2CA30, 0xB08A10};
const Material diamond{0xC8FFFA, 0x4ADCD2, 0x1E8A88};
const Material stick{0xA8804C, 0x7E5C32, 0x553C1E};
const Material leather{0xB87848, 0x8E5630, 0x603818};
const Material coal{0x5A5A5A, 0x343434, 0x1A1A1A};
const Material flint{0x8A8A92, 0x5A5A62, 0x34343A};
const Material red{0xF06060, 0xC82828, 0x801418};
const Material gold2{0xFFF8B0, 0xF8D040, 0xC09010};
const Material beef{0xF08C8C, 0xD04848, 0x902828};
const Material steak{0xB07848, 0x84502C, 0x58321A};
const Material bread{0xE8B060, 0xC08438, 0x885620};
const Material wheat{0xF0D878, 0xD0AC40, 0x987820};
const Material seed{0x90C850, 0x5E9630, 0x3A641C};
const Material water{0x80B0FF, 0x3C70E0, 0x2448A8};
const Material lava{0xFFE060, 0xF08020, 0xB03808};
const Material feather{0xFFFFFF, 0xE4E4E4, 0xB4B4B4};
const Material string{0xF8F8F8, 0xDCDCDC, 0xA8A8A8};
const Material quartz{0xFFFFFF, 0xEAE4DC, 0xBEB4A8};
const Material white{0xFFFFFF, 0xECECEC, 0xC0C0C0};
const Material gunpowder{0x8C8C8C, 0x606060, 0x404040};
const Material leaf{0x70C050, 0x4A9A32, 0x2E6A1E};
}  // namespace mat

// Later shapes overwrite earlier ones cell by cell, so the order of drawing calls is the layering.
// Only the address of m is kept, so the material must outlive the sprite.
void Sprite::seg(float x0, float y0, float x1, float y1, float r, const Material& m) {
    float dx = x1 - x0, dy = y1 - y0, len2 = dx * dx + dy * dy;
    for (int y = 0; y < 16; y++)
        for (int x = 0; x < 16; x++) {
            float px = x + 0.5f, py = y + 0.5f;
            // t is the cell centre's projection onto the segment, 0 at the start and 1 at the end.
            // A zero-length segment takes t = 0, which avoids the division and lets disc reuse
            // this code.
            float t = len2 > 0 ? ((px - x0) * dx + (py - y0) * dy) / len2 : 0;
            // Clamping gives the stroke round ends. For (2, 8)-(6, 8) with r = 1, the centre (7.5,
            // 7.5) has t = 1.375, clamped to 1; its squared distance from (6, 8) is 2.5, so the
            // cell stays unpainted.
            t = t < 0 ? 0 : t > 1 ? 1 : t;
            float ex = x0 + t * dx - px, ey = y0 + t * dy - py;
            if (ex * ex + ey * ey <= r * r) cell[y][x] = &m;
        }
}

void Sprite::disc(float cx, float cy, float r, const Material& m) { seg(cx, cy, cx, cy, r, m); }

void Sprite::poly(std::initializer_list<float> xy, const Material& m) {
    std::vector<float> v(xy);
    size_t n = v.size() / 2;
    for (int y = 0; y < 16; y++)
        for (int x = 0; x < 16; x++) {
            float px = x + 0.5f, py = y + 0.5f;
            bool inside = true, pos = false, neg = false;
            for (size_t i = 0; i < n; i++) {
                float ax = v[2 * i], ay = v[2 * i + 1], bx = v[2 * ((i + 1) % n)], by = v[2 * ((i + 1) % n) + 1];
                // The sign tells which side of this edge the centre is on. Edges that disagree put
                // it outside, so either winding order works, and a centre exactly on an edge line
                // (c = 0) rules nothing out.
                float c = (bx - ax) * (py - ay) - (by - ay) * (px - ax);
                if (c > 0) pos = true;
                if (c < 0) neg = true;
            }
            inside = !(pos && neg);
            if (inside) cell[y][x] = &m;
        }
}

void Sprite::arc(float cx, float cy, float r0, float r1, float a0, float a1, const Material& m) {
    for (int y = 0; y < 16; y++)
        for (int x = 0; x < 16; x++) {
            // Rows count downward, so dy is flipped to make 90 degrees point up.
            float dx = x + 0.5f - cx, dy = cy - (y + 0.5f);
            float r = std::sqrt(dx * dx + dy * dy);
            float a = std::atan2(dy, dx) * 57.29578f;
            // atan2 yields -180 to 180. With a0 = 90 and a1 = 270, a cell straight below comes out
            // as -90 and becomes 270, so arcs can run past 180.
            if (a < a0) a += 360;
            if (r >= r0 && r <= r1 && a >= a0 && a <= a1) cell[y][x] = &m;
        }
}

Pic Sprite::render() const {
    Pic p(16, 16);
    auto at = [&](int x, int y) -> const Material* {
        return (x < 0 || y < 0 || x >= 16 || y >= 16) ? nullptr : cell[y][x];
    };
    for (int y = 0; y < 16; y++)
        for (int x = 0; x < 16; x++) {
            const Material* m = cell[y][x];
            if (m) {
                // Light falls from the upper left.
                bool litEdge = at(x - 1, y) != m || at(x, y - 1) != m;
                bool darkEdge = at(x + 1, y) != m || at(x, y + 1) != m;
                // Dark wins over light. A lone 3 x 3 block gets five dark cells along its right
                // and bottom, three light ones at the upper left and one mid cell in the centre.
                p.set(x, y, darkEdge ? m->dark : litEdge ? m->light : m->mid);
                continue;
            }
            // An empty cell takes its outline from the first painted neighbour: left, right,
            // above, then below. Diagonal neighbours don't count, so outer corners stay open.
            const Material* nb = at(x - 1, y) ? at(x - 1, y) : at(x + 1, y) ? at(x + 1, y) : at(x, y - 1) ? at(x, y - 1) : at(x, y + 1);
            if (nb) p.set(x, y, shade(nb->dark, 0.4f));
        }
    return p;
}

Pic picAt(const Pic& p16, int size) {
    Pic out(size, size);
    // Integer division keeps texels square: size 48 gives scale 3 and no border, size 40 gives
    // scale 2 and a border of 4.
    int scale = size / 16, border = (size - 16 * scale) / 2;
    blitScaled(out, p16, border, border, 16 * scale, 16 * scale, true);
    return out;
}

Pic spriteAt(const Sprite& s, int size) { return picAt(s.render(), size); }
