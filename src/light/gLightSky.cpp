// Sky light: the column seeds and the level-by-level spreading passes.
#include <algorithm>
#include <cstring>

#include "light/gLight.h"
#include "light/gLightLocal.h"
#include "light/gLightSides.h"
#include "worldgen/gRows.h"

namespace {

// Rows a spreading pass visits, kept inside the chunk whatever the header says.
void passRows(const Chunk* c, int* hi, int* lo) {
    *hi = std::min<int>(c->top, kChunkHeight - 1);
    *lo = std::max<int>(c->bottom, 0);
}

// Walks one column from the top: cells that pass light get `lit` until the
// first blocking cell; that cell and everything below get 0. Row 0 is left
// alone. `write(index, lit)` stores the level. Returns the row of the first
// blocking cell (0 when the column is open down to row 1).
template <typename Write>
int seedColumn(Chunk* c, int lx, int lz, Write write) {
    int blockedAt = 0;
    for (int y = kChunkHeight - 1; y >= 1; y--) {
        int i = cellIndex(lx, y, lz);
        if (!blockedAt && passesLight(blockBytes(c)[i])) {
            write(i, true);
        } else {
            if (!blockedAt) blockedAt = y;
            write(i, false);
        }
    }
    return blockedAt;
}

void setSkyNibble(Chunk* c, int i, int level) {
    uint8_t& b = lightBytes(c)[i];
    b = static_cast<uint8_t>((b & 0xF0) | level);
}

// Raises the sky nibble of cell i of chunk c to L when it is below.
inline void raiseSky(Chunk* c, int i, int L) {
    uint8_t& b = lightBytes(c)[i];
    if ((b & 15) < L) b = static_cast<uint8_t>((b & 0xF0) | L);
}

}  // namespace

void initialSkyLighingMapGenReference(int gx, int gz) {
    Chunk* c = gridChunk(gx, gz);
    if (!c) return;
    const uint8_t open = inNether() ? 0 : 15;
    for (int lx = 0; lx < 16; lx++)
        for (int lz = 0; lz < 16; lz++)
            seedColumn(c, lx, lz, [&](int i, bool lit) { lightBytes(c)[i] = lit ? open : 0; });
}

// Every new chunk goes through this. The cells of one row of 16 columns lie
// together, so it walks whole rows: the empty rows above the land are a
// plain fill of 15, the rows where columns close are scanned, and once all
// 16 columns of a slice are closed the rest of it down to row 1 is one
// fill of 0.
void initialSkyLighingMapGen(int gx, int gz) {
    Chunk* c = gridChunk(gx, gz);
    if (!c) return;
    uint8_t* light = lightBytes(c);
    if (inNether()) {
        // Every byte of rows 1 to 95 becomes 0, lit or not: one fill of
        // the whole array (a long fill is much the quickest) with row 0 of
        // each slice put back.
        uint8_t row0[16][16];
        for (int lx = 0; lx < 16; lx++) std::memcpy(row0[lx], light + cellIndex(lx, 0, 0), 16);
        std::memset(light, 0, kChunkCells);
        for (int lx = 0; lx < 16; lx++) std::memcpy(light + cellIndex(lx, 0, 0), row0[lx], 16);
        return;
    }
    const uint8_t* blocks = blockBytes(c);
    int8_t passMask[256];
    gatherPassMask(passMask);
    const bool airPasses = passMask[0] != 0;
    for (int lx = 0; lx < 16; lx++) {
        int y = kChunkHeight - 1;
        if (airPasses) {
            // Rows of air only: every column still open, every byte 15.
            int top = y;
            while (y >= 1) {
                uint64_t w[2];
                std::memcpy(w, blocks + cellIndex(lx, y, 0), 16);
                if (w[0] | w[1]) break;
                y--;
            }
            if (top > y) std::memset(light + cellIndex(lx, y + 1, 0), 15, static_cast<size_t>(top - y) * 16);
        }
        // Lane lz of `open` is -1 while column lz is still lit. A row of one
        // block only (water, stone) takes one lookup.
        Row16 open = splat(-1);
        const Row16 fifteen = splat(15);
        for (; y >= 1;) {
            const int row = cellIndex(lx, y, 0);
            const Row16 ids = loadRow(blocks + row);
            Row16 pass;
            if (allLanes(ids == splat(blocks[row]))) {
                pass = splat(passMask[blocks[row]]);
            } else {
                int8_t lanes[16];
                for (int lz = 0; lz < 16; lz++) lanes[lz] = passMask[blocks[row + lz]];
                std::memcpy(&pass, lanes, 16);
            }
            open &= pass;
            storeRow(light + row, open & fifteen);
            y--;
            if (!anyLane(open)) break;
        }
        if (y >= 1) std::memset(light + cellIndex(lx, 1, 0), 0, static_cast<size_t>(y) * 16);
    }
}

void initialSkyLighingReference(int gx, int gz) {
    if (inNether()) return;
    Chunk* c = gridChunk(gx, gz);
    if (!c) return;
    for (int lx = 0; lx < 16; lx++)
        for (int lz = 0; lz < 16; lz++)
            seedColumn(c, lx, lz, [&](int i, bool lit) { setSkyNibble(c, i, lit ? 15 : 0); });
}

namespace {

// The sky nibbles of a loaded chunk re-seeded a row of 16 columns at a time
// (block light kept); blockedAt[lx * 16 + lz] gets the row of the column's
// first blocking cell, 0 when it is open down to row 1.
void seedSkyNibbles(Chunk* c, int* blockedAt, const int8_t* passMask) {
    const uint8_t* blocks = blockBytes(c);
    uint8_t* light = lightBytes(c);
    const Row16 high = splat(0xF0), fifteen = splat(15);
    for (int lx = 0; lx < 16; lx++) {
        // The slice is walked downwards, which the processor's own prefetch
        // follows poorly: ask for the next slice while this one is seeded.
        if (lx < 15)
            for (int k = 0; k < kChunkHeight * 16; k += 64) {
                __builtin_prefetch(blocks + cellIndex(lx + 1, 0, 0) + k);
                __builtin_prefetch(light + cellIndex(lx + 1, 0, 0) + k, 1);
            }
        Row16 open = splat(-1);
        int* blocked = blockedAt + lx * 16;
        for (int lz = 0; lz < 16; lz++) blocked[lz] = 0;
        int y = kChunkHeight - 1;
        for (; y >= 1; y--) {
            const int row = cellIndex(lx, y, 0);
            const Row16 ids = loadRow(blocks + row);
            Row16 pass;
            if (allLanes(ids == splat(blocks[row]))) {
                pass = splat(passMask[blocks[row]]);
            } else {
                int8_t lanes[16];
                for (int lz = 0; lz < 16; lz++) lanes[lz] = passMask[blocks[row + lz]];
                std::memcpy(&pass, lanes, 16);
            }
            const Row16 closing = open & ~pass;
            if (anyLane(closing)) {
                int8_t lanes[16];
                std::memcpy(lanes, &closing, 16);
                for (int lz = 0; lz < 16; lz++)
                    if (lanes[lz]) blocked[lz] = y;
            }
            open &= pass;
            storeRow(light + row, (loadRow(light + row) & high) | (open & fifteen));
            if (!anyLane(open)) {
                y--;
                break;
            }
        }
        for (; y >= 1; y--) {
            uint8_t* p = light + cellIndex(lx, y, 0);
            storeRow(p, loadRow(p) & high);
        }
    }
}

}  // namespace

void initialSkyLighing(int gx, int gz) {
    int8_t passMask[256];
    gatherPassMask(passMask);
    reseedSkyWith(gx, gz, 0, passMask);
}

void initialSkyLighingExReference(int gx, int gz, int code) {
    if (inNether()) return;
    Chunk* c = gridChunk(gx, gz);
    if (!c || code < 1 || code > 8) return;
    const int sides = kNeighbourSides[code];
    const int baseX = (world.originX + gx) * 16, baseZ = (world.originZ + gz) * 16;
    for (int lx = 0; lx < 16; lx++) {
        for (int lz = 0; lz < 16; lz++) {
            int blockedAt =
                seedColumn(c, lx, lz, [&](int i, bool lit) { setSkyNibble(c, i, lit ? 15 : 0); });
            // Which of this column's outer sides import, in import order.
            int on = 0;
            if (lz == 0) on |= kSideMinusZ;
            if (lx == 15) on |= kSidePlusX;
            if (lz == 15) on |= kSidePlusZ;
            if (lx == 0) on |= kSideMinusX;
            on &= sides;
            if (!on || !blockedAt) continue;
            for (int y = blockedAt - 1; y >= 1; y--) {
                int i = cellIndex(lx, y, lz);
                if (!passesLight(blockBytes(c)[i])) continue;
                for (const SideStep& s : kImportOrder) {
                    if (!(on & s.side)) continue;
                    int outside = getSkyLightW(baseX + lx + s.dx, y, baseZ + lz + s.dz);
                    if (outside > 1) setSkyNibble(c, i, outside - 1);
                }
            }
        }
    }
}

// The imports read only the neighbouring chunks, never this one, so all
// columns can be seeded first and the outer columns import afterwards.
void initialSkyLighingEx(int gx, int gz, int code) {
    if (code < 1 || code > 8) return;
    int8_t passMask[256];
    gatherPassMask(passMask);
    reseedSkyWith(gx, gz, code, passMask);
}

void reseedSkyWith(int gx, int gz, int code, const int8_t* passMask) {
    if (lightLiteralPath) {
        if (code == 0)
            initialSkyLighingReference(gx, gz);
        else
            initialSkyLighingExReference(gx, gz, code);
        return;
    }
    if (inNether()) return;
    Chunk* c = gridChunk(gx, gz);
    if (!c || code < 0 || code > 8) return;
    int blockedAt[256];
    seedSkyNibbles(c, blockedAt, passMask);
    if (code == 0) return;
    const int sides = kNeighbourSides[code];
    const int baseX = (world.originX + gx) * 16, baseZ = (world.originZ + gz) * 16;
    for (int lx = 0; lx < 16; lx++) {
        for (int lz = 0; lz < 16; lz++) {
            if (lx != 0 && lx != 15 && lz != 0 && lz != 15) continue;
            int on = 0;
            if (lz == 0) on |= kSideMinusZ;
            if (lx == 15) on |= kSidePlusX;
            if (lz == 15) on |= kSidePlusZ;
            if (lx == 0) on |= kSideMinusX;
            on &= sides;
            const int blocked = blockedAt[lx * 16 + lz];
            if (!on || !blocked) continue;
            for (int y = blocked - 1; y >= 1; y--) {
                int i = cellIndex(lx, y, lz);
                if (!passMask[blockBytes(c)[i]]) continue;
                for (const SideStep& s : kImportOrder) {
                    if (!(on & s.side)) continue;
                    int outside = getSkyLightW(baseX + lx + s.dx, y, baseZ + lz + s.dz);
                    if (outside > 1) setSkyNibble(c, i, outside - 1);
                }
            }
        }
    }
}

namespace {

// Raises the sky nibble of the cells of row p where `from` is set to L
// when it is below.
inline void raiseRow(uint8_t* p, Row16 from, Row16 level, Row16 high, Row16 fifteen) {
    const Row16 cur = loadRow(p);
    const Row16 lift = from & ((cur & fifteen) < level);
    if (anyLane(lift)) storeRow(p, selectRow(lift, (cur & high) | level, cur));
}

}  // namespace

// Within one level the order of the raises does not matter: a raised cell
// holds L, never the L + 1 that spreads, and a cell at L + 1 is never
// raised. So each row's spreading cells raise their six neighbour rows as
// whole vectors.
void updateChunkLight(int gx, int gz, int from, int to) {
    int8_t passMask[256];
    gatherPassMask(passMask);
    updateChunkLightWith(gx, gz, from, to, passMask);
}

void updateChunkLightWith(int gx, int gz, int from, int to, const int8_t* passMask) {
    if (lightLiteralPath) {
        updateChunkLightReference(gx, gz, from, to);
        return;
    }
    if (inNether()) return;
    Chunk* c = gridChunk(gx, gz);
    if (!c) return;
    Chunk* west = gridChunk(gx - 1, gz);
    Chunk* east = gridChunk(gx + 1, gz);
    Chunk* north = gridChunk(gx, gz - 1);
    Chunk* south = gridChunk(gx, gz + 1);
    int hi, lo;
    passRows(c, &hi, &lo);
    const uint8_t* blocks = blockBytes(c);
    uint8_t* light = lightBytes(c);
    const Row16 high = splat(0xF0), fifteen = splat(15);
    for (int L = from; L >= to; L--) {
        // Only levels 1-14 can be handed on (a spreading cell holds L + 1).
        if (L < 1 || L > 14) continue;
        const Row16 level = splat(L), want = splat(L + 1);
        for (int lx = 0; lx < 16; lx++) {
            for (int y = hi; y >= lo; y--) {
                const int row = cellIndex(lx, y, 0);
                // Raises never make or change a cell at L + 1, so the
                // spreading cells are known before the level starts: four
                // rows without one are passed over at once.
                if (y - 3 >= lo) {
                    const uint8_t* p = light + row - 48;
                    const Row16 any4 = ((loadRow(p) & fifteen) == want) | ((loadRow(p + 16) & fifteen) == want) |
                                       ((loadRow(p + 32) & fifteen) == want) | ((loadRow(p + 48) & fifteen) == want);
                    if (!anyLane(any4)) {
                        y -= 3;
                        continue;
                    }
                }
                Row16 spread = (loadRow(light + row) & fifteen) == want;
                if (!anyLane(spread)) continue;
                const Row16 ids = loadRow(blocks + row);
                if (allLanes(ids == splat(blocks[row]))) {
                    spread &= splat(passMask[blocks[row]]);
                } else {
                    int8_t lanes[16];
                    for (int lz = 0; lz < 16; lz++) lanes[lz] = passMask[blocks[row + lz]];
                    Row16 pass;
                    std::memcpy(&pass, lanes, 16);
                    spread &= pass;
                }
                if (!anyLane(spread)) continue;
                if (y < kChunkHeight - 1) raiseRow(light + row + 16, spread, level, high, fifteen);
                if (y > 0) raiseRow(light + row - 16, spread, level, high, fifteen);
                if (lx < 15) raiseRow(light + row + 1536, spread, level, high, fifteen);
                else if (east) raiseRow(lightBytes(east) + cellIndex(0, y, 0), spread, level, high, fifteen);
                if (lx > 0) raiseRow(light + row - 1536, spread, level, high, fifteen);
                else if (west) raiseRow(lightBytes(west) + cellIndex(15, y, 0), spread, level, high, fifteen);
                // Along z: lane lz raises lz + 1 and lz - 1; the end lanes
                // reach into the chunks beyond.
                int8_t padded[18] = {};
                std::memcpy(padded + 1, &spread, 16);
                raiseRow(light + row, loadRow(reinterpret_cast<const uint8_t*>(padded)), level, high, fifteen);
                raiseRow(light + row, loadRow(reinterpret_cast<const uint8_t*>(padded + 2)), level, high, fifteen);
                if (padded[16] && south) raiseSky(south, cellIndex(lx, y, 0), L);
                if (padded[1] && north) raiseSky(north, cellIndex(lx, y, 15), L);
            }
        }
    }
}

void updateChunkLightReference(int gx, int gz, int from, int to) {
    if (inNether()) return;
    Chunk* c = gridChunk(gx, gz);
    if (!c) return;
    const int baseX = (world.originX + gx) * 16, baseZ = (world.originZ + gz) * 16;
    static const int step[6][3] = {{0, 1, 0}, {0, -1, 0}, {1, 0, 0}, {-1, 0, 0}, {0, 0, 1}, {0, 0, -1}};
    for (int L = from; L >= to; L--) {
        for (int lz = 0; lz < 16; lz++) {
            for (int lx = 0; lx < 16; lx++) {
                for (int y = c->top; y >= c->bottom; y--) {
                    int x = baseX + lx, z = baseZ + lz;
                    if (!passesLight(getBlockW(x, y, z)) || getSkyLightW(x, y, z) != L + 1) continue;
                    for (const auto& d : step) {
                        int ny = y + d[1];
                        if (ny < 0 || ny > kChunkHeight - 1) continue;
                        if (getSkyLightW(x + d[0], ny, z + d[2]) < L) setSkyLightW(x + d[0], ny, z + d[2], L);
                    }
                }
            }
        }
    }
}

bool lightLiteralPath = false;

int doSomeSkyLighting() {
    if (inNether() || var.viewDistance <= 0) return 0;
    int8_t passMask[256];
    gatherPassMask(passMask);
    int ran = 0;
    for (int gz = 0; gz < var.viewDistance; gz++) {
        for (int gx = 0; gx < var.viewDistance; gx++) {
            Chunk* c = world.chunks[gx][gz];
            if (!c || !c->skySpreadPending) continue;
            // A count of 0 (only from a damaged chunk image) would wrap the
            // byte and run 255 idle passes: finish the chunk instead.
            if (c->skyPassesLeft > 0) {
                updateChunkLightWith(gx, gz, c->skyPassesLeft, c->skyPassesLeft, passMask);
                c->skyPassesLeft--;
            }
            if (c->skyPassesLeft == 0) {
                c->skySpreadPending = 0;
                c->skyLightDone = 1;
                c->skyPassesLeft = 14;
            }
            c->modified = 1;
            ran = 1;
        }
    }
    if (ran) return 1;
    for (int gz = 0; gz < var.viewDistance; gz++) {
        for (int gx = 0; gx < var.viewDistance; gx++) {
            Chunk* c = world.chunks[gx][gz];
            if (c && c->skyLightDone) {
                c->remesh = 1;
                c->skyLightDone = 0;
            }
        }
    }
    return 0;
}
