// Texture coordinates of the block atlas tiles, the item texture tiles and
// the flowing-water placements.
#include <cstring>

#include "blocks/gInits.h"
#include "blocks/gInitsLocal.h"

namespace {

// Corners of one tile, inset by `e`, in the given order; each corner picks
// the right (1) or left (0) u and the high (1) or low (0) v.
struct CornerOrder {
    int right[4];
    int high[4];
};

// Block atlas: right-low, left-low, left-high, right-high.
constexpr CornerOrder kAtlasOrder = {{1, 0, 0, 1}, {0, 0, 1, 1}};
// Item texture: right-high, left-high, left-low, right-low.
constexpr CornerOrder kItemOrder = {{1, 0, 0, 1}, {1, 1, 0, 0}};

void fillTile(float* out, int column, int row, float s, float e, const CornerOrder& order) {
    float uL = column * s;
    float uR = uL + s;
    float vHi = 1.0f - row * s;
    float vLo = vHi - s;
    for (int c = 0; c < 4; c++) {
        out[2 * c] = order.right[c] ? uR - e : uL + e;
        out[2 * c + 1] = order.high[c] ? vHi - e : vLo + e;
    }
}

// clang-format off
// Flowing water, by flow direction: four (u, v) corners in stored order.
// Odd directions turn the unit square by multiples of 90 degrees, even ones
// by 45 degrees, enlarged so the turned square still covers the face.
constexpr float kWaterAnim[9][8] = {
    {0, 0, 0, 0, 0, 0, 0, 0},  // never read
    {1, 0,        0, 0,        0, 1,        1, 1},
    {0.5f, -0.5f, 1.5f, 0.5f,  0.5f, 1.5f,  -0.5f, 0.5f},
    {1, 0,        1, 1,        0, 1,        0, 0},
    {1.5f, 0.5f,  0.5f, 1.5f,  -0.5f, 0.5f, 0.5f, -0.5f},
    {1, 1,        0, 1,        0, 0,        1, 0},
    {0.5f, 1.5f,  -0.5f, 0.5f, 0.5f, -0.5f, 1.5f, 0.5f},
    {0, 1,        0, 0,        1, 0,        1, 1},
    {-0.5f, 0.5f, 0.5f, -0.5f, 1.5f, 0.5f,  0.5f, 1.5f},
};
// clang-format on

}  // namespace

void fillTexCoords() {
    // 25 x 4 tiles of 20 texels on the 512-texel atlas, numbered from 1.
    std::memset(texCoord, 0, sizeof texCoord);
    for (int row = 0; row < 4; row++)
        for (int column = 0; column < 25; column++)
            fillTile(texCoord[1 + 25 * row + column], column, row, 5.0f / 128.0f, 1.0f / 256.0f,
                     kAtlasOrder);
    std::memcpy(texCoordWaterAnim, kWaterAnim, sizeof kWaterAnim);
}

void initItemTexCoords() {
    // 28 x 4 tiles of 36 texels on the 1024-texel item texture, from 0.
    std::memset(texCoordItems, 0, sizeof texCoordItems);
    for (int row = 0; row < 4; row++)
        for (int column = 0; column < 28; column++)
            fillTile(texCoordItems[28 * row + column], column, row, 9.0f / 256.0f, 1.0f / 512.0f,
                     kItemOrder);
}
