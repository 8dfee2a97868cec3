// Item sprites: shapes laid out on a 16 x 16 grid of materials, then shaded
// and outlined the same way for every item, which keeps one pixel style.
#pragma once

#include <initializer_list>

#include "gen.h"

// Three tones of one material: lit edge, body, shadowed edge.
struct Material { uint32_t light, mid, dark; };

namespace mat {
extern const Material wood, stone, iron, gold, diamond, stick, leather, coal, flint,
    red, gold2, beef, steak, bread, wheat, seed, water, lava, feather, string, quartz, white, gunpowder, leaf;
}

struct Sprite {
    const Material* cell[16][16] = {};
    // Cells whose centre lies within r of the segment (x0, y0)-(x1, y1).
    void seg(float x0, float y0, float x1, float y1, float r, const Material& m);
    void disc(float cx, float cy, float r, const Material& m);
    // Cells whose centre lies inside the convex polygon (points in order).
    void poly(std::initializer_list<float> xy, const Material& m);
    // Cells between radii r0 and r1 around (cx, cy), at angles a0 to a1
    // (degrees, 0 = right, 90 = up).
    void arc(float cx, float cy, float r0, float r1, float a0, float a1, const Material& m);
    void dot(int x, int y, const Material& m) { if (x >= 0 && y >= 0 && x < 16 && y < 16) cell[y][x] = &m; }
    void erase(int x, int y) { if (x >= 0 && y >= 0 && x < 16 && y < 16) cell[y][x] = nullptr; }
    // Shades each cell by its exposed edges and outlines the shape: 16 x 16.
    Pic render() const;
};

// An item picture at its final size: 48 for icons, 32 for item tiles.
// Sprites are scaled by whole texels (x3 or x2); other sizes get a border.
Pic spriteAt(const Sprite& s, int size);
Pic picAt(const Pic& p16, int size);
