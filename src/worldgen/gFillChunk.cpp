// The order of the generation steps of one chunk, with the small steps that
// belong to no other stage: the chunk seed, sea water, settling of loose
// blocks, the underground lava patches and the chunk's height range.
#include <cstdlib>
#include <cstring>

#include "blocks/gInits.h"
#include "light/gLight.h"
#include "player/gPlayer.h"
#include "shell/gGlobals.h"
#include "world/gMap.h"
#include "worldgen/gGenBlocks.h"
#include "worldgen/gGenRandom.h"
#include "worldgen/gMapGen.h"
#include "worldgen/gPerlin.h"
#include "worldgen/gRows.h"

bool terrainLiteralPath = false;

__thread GenRandom* genRandom = nullptr;
__thread unsigned genSharedSeed = 0;
__thread uint32_t genSharedDraws = 0;

__thread LentGenerator* genLent = nullptr;

namespace {

constexpr int kStateTypes = 5, kType3 = 3, kDegree = 31, kSeparation = 3;

// What the C library draws from while its own state is lent: a state of
// the same kind, made once.
alignas(int32_t) char parkedState[128];
bool parkedReady = false;

}  // namespace

int lendSharedGenerator(LentGenerator* g) {
    if (!parkedReady) {
        char* own = initstate(1, parkedState, sizeof parkedState);
        if (!own) return 0;
        setstate(own);
        parkedReady = true;
    }
    char* lent = setstate(parkedState);
    if (!lent) return 0;
    int32_t info;
    std::memcpy(&info, lent, sizeof info);
    if (info % kStateTypes != kType3) {
        setstate(lent);
        return 0;
    }
    g->lent = lent;
    g->r = reinterpret_cast<int32_t*>(lent) + 1;
    g->rear = info / kStateTypes;
    g->front = (g->rear + kSeparation) % kDegree;
    genLent = g;
    return 1;
}

void returnSharedGenerator(LentGenerator* g) {
    const int32_t info = kStateTypes * g->rear + kType3;
    std::memcpy(g->lent, &info, sizeof info);
    setstate(g->lent);
    if (genLent == g) genLent = nullptr;
}

// The 310 draws srandom_r discards are run as the recurrence they are,
// a[n] = a[n - 31] + a[n - 3] over a straight array, the last three words in
// registers (three chains, none waiting on a store). Words 31 to 33 repeat
// 0 to 2: the first three draws add the words the rear starts on.
void seedLent(LentGenerator& l, unsigned seed) {
    if (seed == 0) seed = 1;
    constexpr int kDiscards = 10 * kDegree, kLen = kDegree + kSeparation + kDiscards;
    uint32_t a[kLen];
    int32_t word = static_cast<int32_t>(seed);
    a[0] = static_cast<uint32_t>(word);
    for (int i = 1; i < kDegree; i++) {
        // 16807 word mod (2^31 - 1), without overflow (Schrage).
        long hi = word / 127773, lo = word % 127773;
        word = static_cast<int32_t>(16807 * lo - 2836 * hi);
        if (word < 0) word += 2147483647;
        a[i] = static_cast<uint32_t>(word);
    }
    uint32_t p0 = a[0], p1 = a[1], p2 = a[2];
    a[kDegree] = p0;
    a[kDegree + 1] = p1;
    a[kDegree + 2] = p2;
    int n = kDegree + kSeparation;
    for (; n + 3 <= kLen; n += 3) {
        p0 += a[n - kDegree];
        a[n] = p0;
        p1 += a[n + 1 - kDegree];
        a[n + 1] = p1;
        p2 += a[n + 2 - kDegree];
        a[n + 2] = p2;
    }
    for (; n < kLen; n++) a[n] = a[n - kDegree] + a[n - kSeparation];
    // After the draws front and rear are back at 3 and 0; the words from 3
    // on were last written in the 310th step's round, 0 to 2 after it.
    for (int s = kSeparation; s < kDegree; s++) l.r[s] = static_cast<int32_t>(a[kDiscards + s]);
    for (int s = 0; s < kSeparation; s++) l.r[s] = static_cast<int32_t>(a[kDiscards + kDegree + s]);
    l.front = kSeparation;
    l.rear = 0;
}

void initGenRandom(GenRandom* g) {
    std::memset(g, 0, sizeof *g);
    initstate_r(1, g->state, sizeof g->state, &g->data);
    g->seed = 1;
    g->draws = 0;
}

namespace {

void resetHeader(Chunk* c, int cx, int cz) {
    c->modified = 0;
    c->skyPassesLeft = 14;
    c->skySpreadPending = 0;
    c->skyLightDone = 0;
    c->lavaLightPending = 0;
    c->netherLightPending = 0;
    c->cx = cx;
    c->cz = cz;
}

// The chunk's own random sequence: the noise at its origin, in single
// precision (at large coordinates the float rounding of 16 cx + 0.1 changes
// the seed, and that is part of the terrain).
void seedChunk(int cx, int cz) {
    float x = static_cast<float>(16 * cx) + 0.1f;
    float z = static_cast<float>(16 * cz) + 0.1f;
    float s = static_cast<float>(PerlinNoise2D(x, z, 2, 1, 1));
    genSeed(static_cast<unsigned>((s + 1.0f) * 10000.0f));
}

void fillSeaWaterLiteral(Chunk* c) {
    for (int lx = 0; lx < 16; lx++) {
        for (int lz = 0; lz < 16; lz++) {
            for (int y = 76; y >= 1; y--) {
                if (c->blocks[lx][y][lz] != gen::air) break;
                if (y > 48) continue;
                uint8_t above = c->blocks[lx][y + 1][lz];
                c->blocks[lx][y][lz] = (above == gen::water || above == gen::deepWater) ? gen::deepWater : gen::water;
            }
        }
    }
}

// The same fill sixteen columns at a time: a lane stays open while its
// column has been air all the way down from row 76.
void fillSeaWater(Chunk* c) {
    if (terrainLiteralPath) {
        fillSeaWaterLiteral(c);
        return;
    }
    const Row16 zero = splat(0), water = splat(gen::water), deep = splat(gen::deepWater);
    for (int lx = 0; lx < 16; lx++) {
        Row16 open = splat(-1);
        for (int y = 76; y >= 1; y--) {
            const Row16 cur = loadRow(c->blocks[lx][y]);
            open &= cur == zero;
            if (!anyLane(open)) break;
            if (y > 48) continue;
            const Row16 above = loadRow(c->blocks[lx][y + 1]);
            const Row16 fill = selectRow((above == water) | (above == deep), deep, water);
            storeRow(c->blocks[lx][y], selectRow(open, fill, cur));
        }
    }
}

// A loose block left hanging over a cave drops onto the first block beneath
// it, down to row 2; the column is scanned again until nothing moves.
void settleColumn(Chunk* c, int lx, int lz) {
    bool moved = true;
    while (moved) {
        moved = false;
        for (int y = 95; y >= 2; y--) {
            uint8_t b = c->blocks[lx][y][lz];
            if (b == gen::air || c->blocks[lx][y - 1][lz] != gen::air || !blockProp[b].falls) continue;
            int yy = y - 1;
            while (yy >= 2 && c->blocks[lx][yy][lz] == gen::air) yy--;
            if (yy < 2) continue;
            c->blocks[lx][yy + 1][lz] = b;
            c->blocks[lx][y][lz] = gen::air;
            moved = true;
        }
    }
}

}  // namespace

// Only a column with a loose block right over air can move at all; finding
// those a row of 16 columns at a time spares the scan of all the others.
// The loose kinds are few (sand and gravel), so a row is matched against
// each; with more of them any block over air counts.
void settleLooseBlocks(int gx, int gz) {
    Chunk* c = world.chunks[gx][gz];
    constexpr int kFewKinds = 4;
    Row16 kinds[kFewKinds];
    int count = 0;
    for (int id = 1; id < 256 && count <= kFewKinds; id++)
        if (blockProp[id].falls) {
            if (count < kFewKinds) kinds[count] = splat(id);
            count++;
        }
    const bool few = count <= kFewKinds;
    const Row16 zero = splat(0);
    for (int lx = 0; lx < 16; lx++) {
        Row16 hanging = splat(terrainLiteralPath ? -1 : 0);
        for (int y = 95; y >= 2; y--) {
            const Row16 row = loadRow(c->blocks[lx][y]);
            Row16 loose = row != zero;
            if (few) {
                loose = zero;
                for (int k = 0; k < count; k++) loose |= row == kinds[k];
            }
            hanging |= loose & (loadRow(c->blocks[lx][y - 1]) == zero);
        }
        if (!anyLane(hanging)) continue;
        int8_t lanes[16];
        std::memcpy(lanes, &hanging, 16);
        for (int lz = 0; lz < 16; lz++)
            if (lanes[lz]) settleColumn(c, lx, lz);
    }
}

namespace {

void placeLavaPatches(Chunk* c, int cx, int cz) {
    double us[16], vs[16], ns[16];
    for (int zb = 0; zb < 16; zb += 4) {
        for (int xb = 0; xb < 16; xb += 4) {
            us[zb + xb / 4] = (static_cast<float>(16 * cx + xb) + 0.5f) / 40.0f;
            vs[zb + xb / 4] = (static_cast<float>(16 * cz + zb) + 0.5f) / 40.0f;
        }
    }
    if (terrainLiteralPath) {
        for (int k = 0; k < 16; k++) ns[k] = noise2(us[k], vs[k]);
    } else {
        noise2Batch(us, vs, ns, 16);
    }
    for (int zb = 0; zb < 16; zb += 4) {
        for (int xb = 0; xb < 16; xb += 4) {
            float n = static_cast<float>(ns[zb + xb / 4]);
            if (!(n > 0.175f)) continue;
            for (int lx = xb; lx < xb + 4; lx++) {
                for (int lz = zb; lz < zb + 4; lz++) {
                    c->blocks[lx][11][lz] = gen::lava;
                    if (c->blocks[lx][10][lz] != gen::air) continue;
                    for (int y = 10; y >= 1; y--)
                        if (c->blocks[lx][y][lz] == gen::air) c->blocks[lx][y][lz] = gen::flowingLava;
                }
            }
        }
    }
}

bool rowHasBlock(const Chunk* c, int y) {
    for (int lx = 0; lx < 16; lx++)
        for (int lz = 0; lz < 16; lz++)
            if (c->blocks[lx][y][lz] != gen::air) return true;
    return false;
}

bool rowHasTransparent(const Chunk* c, int y) {
    for (int lx = 0; lx < 16; lx++)
        for (int lz = 0; lz < 16; lz++)
            if (blockProp[c->blocks[lx][y][lz]].transparent) return true;
    return false;
}

void computeHeightRangeLiteral(Chunk* c) {
    c->top = 0;
    for (int y = 95; y >= 1; y--) {
        if (rowHasBlock(c, y)) {
            c->top = y;
            break;
        }
    }
    // A chunk without a see-through cell from row 1 up gets the full range.
    c->bottom = 0;
    for (int y = 1; y <= 95; y++) {
        if (rowHasTransparent(c, y)) {
            c->bottom = y - 1;
            break;
        }
    }
}

// The same range found 16 cells at a time: the top as the highest row with
// any byte set in one of its 16 slices, the bottom through a table of the
// see-through blocks.
void computeHeightRange(Chunk* c) {
    if (terrainLiteralPath) {
        computeHeightRangeLiteral(c);
        return;
    }
    const uint8_t* blocks = &c->blocks[0][0][0];
    c->top = 0;
    for (int y = 95; y >= 1 && !c->top; y--) {
        uint64_t any = 0;
        for (int lx = 0; lx < 16; lx++) {
            uint64_t w[2];
            std::memcpy(w, blocks + cellIndex(lx, y, 0), 16);
            any |= w[0] | w[1];
        }
        if (any) c->top = y;
    }
    uint8_t see[256];
    for (int id = 0; id < 256; id++) see[id] = blockProp[id].transparent ? 1 : 0;
    // The rows under the land are stone with a few kinds of ore: a slice
    // made only of kinds already found solid needs no look-up.
    constexpr int kKnown = 6;
    Row16 solid[kKnown];
    uint8_t knownIds[kKnown];
    int known = 0;
    c->bottom = 0;
    for (int y = 1; y <= 95; y++) {
        uint8_t any = 0;
        for (int lx = 0; lx < 16 && !any; lx++) {
            const uint8_t* row = blocks + cellIndex(lx, y, 0);
            const Row16 ids = loadRow(row);
            if (known) {
                Row16 seen = ids == solid[0];
                for (int k = 1; k < kKnown; k++) seen |= ids == solid[k];
                if (allLanes(seen)) continue;
            }
            for (int lz = 0; lz < 16; lz++) {
                const uint8_t id = row[lz];
                any |= see[id];
                if (see[id] || known == kKnown) continue;
                bool listed = false;
                for (int k = 0; k < known; k++) listed |= knownIds[k] == id;
                if (listed) continue;
                // Slots not yet used repeat this kind, so every slice is
                // matched against all of them.
                for (int k = known; k < kKnown; k++) {
                    knownIds[k] = id;
                    solid[k] = splat(id);
                }
                known++;
            }
        }
        if (any) {
            c->bottom = y - 1;
            break;
        }
    }
}

}  // namespace

void fillChunkTerrain(int cx, int cz, int gx, int gz) {
    Chunk* c = world.chunks[gx][gz];
    if (!c) return;
    resetHeader(c, cx, cz);
    // On the main thread the seed and the draws go straight to the C
    // library's state, lent for the fill (no lock a draw); literally
    // through srand and rand() on the reference path.
    LentGenerator lent;
    const bool lending = !genRandom && !terrainLiteralPath && lendSharedGenerator(&lent);
    seedChunk(cx, cz);
    bool rangeKnown = false;
    if (player.dimension == 0) {
        makeLand(cx, cz, gx, gz);
        fillSeaWater(c);
        makeCaves(cx, cz, gx, gz);
        settleLooseBlocks(gx, gz);
        if (world.structureMap && cx >= 0 && cz >= 0 && cx < 2048 && cz < 2048) {
            int kind = world.structureMap[cz * 2048 + cx];
            if (kind != 0) makeStructure(cx, cz, gx, gz, kind);
        }
        placeLavaPatches(c, cx, cz);
        makeLargeFlora(cx, cz, gx, gz);
        makeSmallFlora(cx, cz, gx, gz);
    } else {
        rangeKnown = makeNetherLand(cx, cz, gx, gz) == 1;
        c->lavaLightPending = 1;
    }
    if (lending && genLent == &lent) returnSharedGenerator(&lent);
    if (!rangeKnown) computeHeightRange(c);
    (terrainLiteralPath ? initialSkyLighingMapGenReference : initialSkyLighingMapGen)(gx, gz);
}

bool chunkNeedsMainThread(int cx, int cz) {
    if (player.dimension != 0 || !world.structureMap || cx < 0 || cz < 0 || cx >= 2048 || cz >= 2048) return false;
    return world.structureMap[cz * 2048 + cx] != 0;
}

void fillChunk(int cx, int cz, int gx, int gz) {
    Chunk* c = world.chunks[gx][gz];
    if (!c) return;
    fillChunkTerrain(cx, cz, gx, gz);
    c->genTick = getTicks();
}

void generateWorld() {
    // A new world must be able to save: its slot directory may not exist yet.
    ensureSlotDirectory(var.gameSlot);
    generateStructMap();
}
