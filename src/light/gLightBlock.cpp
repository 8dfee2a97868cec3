// Block light: the brute-force cube around a changed cell, and the cheap
// glow of lava pools and glowstone.
#include <algorithm>
#include <cstring>
#include <vector>

#include "light/gLight.h"
#include "light/gLightLocal.h"
#include "worldgen/gRows.h"

namespace {

// The spread cube reaches 15 cells below and 14 above the centre on each
// axis; one more cell on every side takes light but never hands it on.
constexpr int kBoxLow = 16;              // centre minus kBoxLow is index 0
constexpr int kBox = 32;                 // cells per axis, halo included
constexpr int kResetLo = 2, kResetHi = 29;   // centre -14 .. +13
constexpr int kSpreadLo = 1, kSpreadHi = 30; // centre -15 .. +14

constexpr int boxIndex(int ix, int iy, int iz) { return (ix * kBox + iz) * kBox + iy; }

struct BlockLightBox {
    uint8_t level[kBox * kBox * kBox];
    uint8_t passes[kBox * kBox * kBox];  // loaded and lets light pass
    Chunk* column[kBox][kBox];           // [ix][iz], null when not loaded
    std::vector<int> bucket[16];
};

BlockLightBox box;

bool isLavaId(int id) { return blockProp[id].isLava != 0; }
bool isTransparentId(int id) { return blockProp[id].transparent != 0; }

// Gives a cell the glow of a lava pool or glowstone: block level 14.
void setGlow(int x, int y, int z) { setBlockLightW(x, y, z, 14); }

// True when no cell of the chunk rows the cube touches holds block light
// and none of them is a see-through emitter. The recalculation would then
// reset every cell to 0 and spread nothing, writing back exactly what is
// there, so it can be left out. Whole rows of 16 are checked, a little more
// than the cube, which only makes the answer stricter.
bool cubeIsDark(int x0, int y0, int z0, const uint8_t* emits) {
    const int ylo = std::max(0, y0), yhi = std::min(kChunkHeight - 1, y0 + kBox - 1);
    const Row16 high = splat(0xF0);
    for (int ix = 0; ix < kBox; ix++) {
        for (int wz = z0 & ~15; wz < z0 + kBox; wz += 16) {
            int unused = 0;
            Chunk* c = lightCell(x0 + ix, 0, wz, &unused);
            if (!c) continue;
            const int i0 = cellIndex((x0 + ix) & 15, 0, 0);
            const uint8_t* light = lightBytes(c) + i0;
            const uint8_t* blocks = blockBytes(c) + i0;
            Row16 lit = splat(0);
            uint8_t emitting = 0;
            for (int wy = ylo; wy <= yhi; wy++) {
                lit |= loadRow(light + wy * 16);
                const uint8_t* row = blocks + wy * 16;
                // Most rows are one block throughout: one look-up.
                if (allLanes(loadRow(row) == splat(row[0]))) {
                    emitting |= emits[row[0]];
                } else {
                    for (int lz = 0; lz < 16; lz++) emitting |= emits[row[lz]];
                }
            }
            if (emitting || anyLane(lit & high)) return false;
        }
    }
    return true;
}

}  // namespace

void recalculateBlockLightW(int x, int y, int z) {
    if (lightLiteralPath) {
        recalculateBlockLightWReference(x, y, z);
        return;
    }
    uint8_t passTable[256], emission[256];
    for (int id = 0; id < 256; id++) {
        passTable[id] = blockProp[id].lightPasses ? 1 : 0;
        emission[id] = blockProp[id].lightEmission & 15;
    }
    const int x0 = x - kBoxLow, y0 = y - kBoxLow, z0 = z - kBoxLow;
    uint8_t emits[256];
    for (int id = 0; id < 256; id++) emits[id] = passTable[id] && emission[id];
    if (cubeIsDark(x0, y0, z0, emits)) return;

    // Copy the cube out of the chunks.
    for (int ix = 0; ix < kBox; ix++) {
        for (int iz = 0; iz < kBox; iz++) {
            int i0 = 0;
            Chunk* c = lightCell(x0 + ix, 0, z0 + iz, &i0);
            box.column[ix][iz] = c;
            for (int iy = 0; iy < kBox; iy++) {
                int wy = y0 + iy, b = boxIndex(ix, iy, iz);
                if (!c || wy < 0 || wy >= kChunkHeight) {
                    box.passes[b] = 0;
                    box.level[b] = 0;
                    continue;
                }
                int i = i0 + wy * 16;
                box.passes[b] = passTable[blockBytes(c)[i]];
                box.level[b] = lightBytes(c)[i] >> 4;
            }
        }
    }

    // Reset the inner cube to what each cell emits itself.
    for (int ix = kResetLo; ix <= kResetHi; ix++) {
        for (int iz = kResetLo; iz <= kResetHi; iz++) {
            Chunk* c = box.column[ix][iz];
            if (!c) continue;
            int i0 = cellIndex((x0 + ix) & 15, 0, (z0 + iz) & 15);
            for (int iy = kResetLo; iy <= kResetHi; iy++) {
                int b = boxIndex(ix, iy, iz), wy = y0 + iy;
                if (box.passes[b]) box.level[b] = emission[blockBytes(c)[i0 + wy * 16]];
            }
        }
    }

    // Spread level by level. A cell raised during level i holds i - 1 and
    // is handed on at the next level, as in the whole-cube scans.
    for (auto& bk : box.bucket) bk.clear();
    for (int ix = kSpreadLo; ix <= kSpreadHi; ix++)
        for (int iz = kSpreadLo; iz <= kSpreadHi; iz++)
            for (int iy = kSpreadLo; iy <= kSpreadHi; iy++) {
                int b = boxIndex(ix, iy, iz);
                if (box.passes[b] && box.level[b] >= 2) box.bucket[box.level[b]].push_back(b);
            }
    static constexpr int kStep[6] = {-1, 1, -kBox * kBox, kBox * kBox, -kBox, kBox};
    for (int i = 15; i >= 2; i--) {
        const uint8_t give = static_cast<uint8_t>(i - 1);
        std::vector<int>& here = box.bucket[i];
        for (size_t k = 0; k < here.size(); k++) {
            int b = here[k];
            if (box.level[b] != i) continue;
            for (int s : kStep) {
                int n = b + s;
                if (!box.passes[n] || box.level[n] >= give) continue;
                box.level[n] = give;
                if (give < 2) continue;
                int ix = n / (kBox * kBox), iz = (n / kBox) % kBox, iy = n % kBox;
                if (ix >= kSpreadLo && ix <= kSpreadHi && iz >= kSpreadLo && iz <= kSpreadHi &&
                    iy >= kSpreadLo && iy <= kSpreadHi)
                    box.bucket[give].push_back(n);
            }
        }
    }

    // Store the block nibbles back.
    for (int ix = 0; ix < kBox; ix++) {
        for (int iz = 0; iz < kBox; iz++) {
            Chunk* c = box.column[ix][iz];
            if (!c) continue;
            int i0 = cellIndex((x0 + ix) & 15, 0, (z0 + iz) & 15);
            for (int iy = 0; iy < kBox; iy++) {
                int b = boxIndex(ix, iy, iz);
                if (!box.passes[b]) continue;
                uint8_t& byte = lightBytes(c)[i0 + (y0 + iy) * 16];
                byte = static_cast<uint8_t>((byte & 0x0F) | (box.level[b] << 4));
            }
        }
    }
}

void recalculateBlockLightWReference(int x, int y, int z) {
    for (int cx = x - 14; cx <= x + 13; cx++)
        for (int cy = y - 14; cy <= y + 13; cy++)
            for (int cz = z - 14; cz <= z + 13; cz++) {
                int i;
                if (!lightCell(cx, cy, cz, &i)) continue;
                int id = getBlockW(cx, cy, cz);
                if (passesLight(id)) setBlockLightW(cx, cy, cz, blockProp[id].lightEmission);
            }
    static const int step[6][3] = {{0, -1, 0}, {0, 1, 0}, {-1, 0, 0}, {1, 0, 0}, {0, 0, -1}, {0, 0, 1}};
    for (int i = 15; i >= 2; i--)
        for (int cx = x - 15; cx <= x + 14; cx++)
            for (int cy = y - 15; cy <= y + 14; cy++)
                for (int cz = z - 15; cz <= z + 14; cz++) {
                    if (!passesLight(getBlockW(cx, cy, cz)) || getBlockLightW(cx, cy, cz) != i) continue;
                    for (const auto& d : step) {
                        int nx = cx + d[0], ny = cy + d[1], nz = cz + d[2], n;
                        if (!lightCell(nx, ny, nz, &n)) continue;
                        if (!passesLight(getBlockW(nx, ny, nz))) continue;
                        if (getBlockLightW(nx, ny, nz) < i - 1) setBlockLightW(nx, ny, nz, i - 1);
                    }
                }
}

namespace {

void overworldLavaGlow(int gx, int gz, Chunk* c) {
    const int baseX = (world.originX + gx) * 16, baseZ = (world.originZ + gz) * 16;
    static const int side[4][2] = {{0, -1}, {0, 1}, {1, 0}, {-1, 0}};  // z-1, z+1, x+1, x-1
    for (int lx = 0; lx < 16; lx++) {
        for (int lz = 0; lz < 16; lz++) {
            for (int y = 11; y >= 1; y--) {
                if (!isTransparentId(c->blocks[lx][y + 1][lz])) continue;
                const int x = baseX + lx, z = baseZ + lz;
                if (isLavaId(c->blocks[lx][y][lz])) {
                    setGlow(x, y + 1, z);
                    continue;
                }
                bool lavaBeside = false;
                for (const auto& s : side) {
                    int nx = lx + s[0], nz = lz + s[1];
                    if (!isLavaId(getBlockW(x + s[0], y + 1, z + s[1]))) continue;
                    lavaBeside = true;
                    // Lava across the rim: that chunk's faces change too.
                    if (nx < 0 || nx > 15 || nz < 0 || nz > 15) {
                        Chunk* across = gridChunk(gx + (nx < 0 ? -1 : nx > 15 ? 1 : 0),
                                                  gz + (nz < 0 ? -1 : nz > 15 ? 1 : 0));
                        if (across) across->remesh = 1;
                    }
                }
                if (lavaBeside) setGlow(x, y + 1, z);
            }
        }
    }
}

void netherGlow(int gx, int gz, Chunk* c) {
    const int baseX = (world.originX + gx) * 16, baseZ = (world.originZ + gz) * 16;
    for (int lx = 0; lx < 16; lx++)
        for (int lz = 0; lz < 16; lz++)
            for (int y = 40; y >= 13; y--) {
                if (c->blocks[lx][y][lz] != 89) continue;
                const int x = baseX + lx, z = baseZ + lz;
                setGlow(x, y + 1, z);
                setGlow(x + 1, y, z);
                setGlow(x - 1, y, z);
                setGlow(x, y, z + 1);
                setGlow(x, y, z - 1);
            }
    if (!c->lavaLightPending) return;
    c->lavaLightPending = 0;
    for (int lx = 0; lx < 16; lx++)
        for (int lz = 0; lz < 16; lz++)
            if (isTransparentId(c->blocks[lx][13][lz]) && isLavaId(c->blocks[lx][12][lz]))
                setGlow(baseX + lx, 13, baseZ + lz);
}

}  // namespace

void doDirtyLavaLighting() {
    if (inNether()) {
        for (int gx = 0; gx < var.viewDistance; gx++)
            for (int gz = 0; gz < var.viewDistance; gz++) {
                Chunk* c = world.chunks[gx][gz];
                if (!c || !c->netherLightPending) continue;
                c->netherLightPending = 0;
                c->remesh = 1;
                netherGlow(gx, gz, c);
            }
        return;
    }
    // Chunks near the edge wait until the square moves them inward, so that
    // their lava's neighbours are loaded.
    if (var.viewDistance <= 6) return;
    for (int gx = 3; gx <= var.viewDistance - 4; gx++)
        for (int gz = 3; gz <= var.viewDistance - 4; gz++) {
            Chunk* c = world.chunks[gx][gz];
            if (!c || !c->lavaLightPending) continue;
            c->lavaLightPending = 0;
            c->remesh = 1;
            overworldLavaGlow(gx, gz, c);
        }
}
