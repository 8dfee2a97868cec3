// Which texture file a textures_fuzz input names by its first byte. The
// four big images (512 or 1024 square) cost a hundred times a tile: they
// are picked by one first byte in 64.
#pragma once

#include <cstdint>

#include "render/gRenderLocal.h"

namespace fuzz {

inline int pickTextureRow(uint8_t b) {
    static int small[kTextureFileCount], big[kTextureFileCount], smalls = 0, bigs = 0;
    if (smalls + bigs == 0)
        for (int r = 0; r < kTextureFileCount; r++) (textureFileSize(r) > 65536 ? big[bigs++] : small[smalls++]) = r;
    return b % 64 == 63 ? big[(b / 64) % bigs] : small[b % smalls];
}

// A first byte that names `row`.
inline uint8_t textureRowByte(int row) {
    for (int b = 0; b < 256; b++)
        if (pickTextureRow(static_cast<uint8_t>(b)) == row) return static_cast<uint8_t>(b);
    return 0;
}

}  // namespace fuzz
