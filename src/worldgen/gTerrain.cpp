// Biome and height maps and the overworld land fill. The arithmetic here is
// single precision on purpose: block coordinates become floats, constants are
// floats and noise values are used as floats, and terrain for a seed depends
// on every rounding step.
#include <cstdlib>
#include <cstring>

#include <emmintrin.h>

#include "world/gMap.h"
#include "worldgen/gGenBlocks.h"
#include "worldgen/gGenRandom.h"
#include "worldgen/gMapGen.h"
#include "worldgen/gPerlin.h"
#include "worldgen/gRows.h"

float zoom = 80.0f;
float stepSize1 = 0.0f;

__thread uint8_t bmap2[32 * 32];
__thread uint8_t hmap2[32 * 32];
__thread uint8_t bmap[16 * 16];
__thread uint8_t hmap[16 * 16];

namespace {

// One octave, with beta 1 and n 1 that is the plain noise value.
inline float noiseAt(float x, float y) { return static_cast<float>(noise2(x, y)); }

// Biome and sampled heights of 8 x 8 columns. The 32 x 32 windows of
// neighbouring chunks overlap, and each window is made of 4 x 4 such tiles
// (every window starts 8 blocks before a chunk origin), so keeping tiles
// lets each column's biome be computed once instead of four times.
struct TerrainTile {
    int32_t tx, tz;
    uint32_t generation;  // perlinGeneration + 1 when filled; 0 = empty
    uint32_t epoch;       // terrainCacheEpoch when filled
    uint8_t biome[8 * 8];     // [i][j], column (8 tx + i, 8 tz + j)
    uint8_t height[4 * 4];    // [i/2][j/2] for the even columns
};

constexpr int kTileCacheSide = 128;  // more than the widest loaded square

// One cache per generating thread, made on its first use; clearing them all
// is a new epoch.
uint32_t terrainCacheEpoch = 1;
struct TileCache {
    TerrainTile* tiles = nullptr;
    ~TileCache() { std::free(tiles); }
};
thread_local TileCache tileCache;

TerrainTile* cacheTiles() {
    if (!tileCache.tiles)
        tileCache.tiles = static_cast<TerrainTile*>(std::calloc(kTileCacheSide * kTileCacheSide, sizeof(TerrainTile)));
    return tileCache.tiles;
}

// getBiome for the tile's 64 columns, its noise values taken in rounds of
// one batch each: every column needs the first value, and each further
// round holds only the columns whose earlier values lead to it, with the
// coordinates getBiome gives them.
void tileBiomes(TerrainTile& t) {
    float fx[64], fz[64];
    double x[64], y[64], n[64];
    uint8_t list[64], next[64];
    for (int k = 0; k < 64; k++) {
        fx[k] = static_cast<float>(8 * t.tx + k / 8) + 0.1f;
        fz[k] = static_cast<float>(8 * t.tz + k % 8) + 0.1f;
        x[k] = fx[k] * 0.0001f;
        y[k] = fz[k] * 0.0001f;
    }
    noise2Batch(x, y, n, 64);
    int m = 0;
    for (int k = 0; k < 64; k++) {
        float n1 = static_cast<float>(n[k]);
        if (n1 > -0.46f) list[m++] = static_cast<uint8_t>(k);
        else t.biome[k] = n1 <= -0.461f ? ocean : beach;
    }
    for (int q = 0; q < m; q++) {
        x[q] = fx[list[q]] * 0.0006f;
        y[q] = fz[list[q]] * 0.0009f;
    }
    noise2Batch(x, y, n, m);
    // Desert or light grass, or else dark grass or a last round.
    int dry = 0, wet = 0;
    for (int q = 0; q < m; q++) {
        const int k = list[q];
        if (static_cast<float>(n[q]) < -0.075f) {
            x[dry] = (fx[k] - 1000.0f) * 0.003f;
            y[dry] = (fz[k] + 1000.0f) * 0.002f;
            next[dry++] = static_cast<uint8_t>(k);
        } else {
            list[wet++] = static_cast<uint8_t>(k);
        }
    }
    for (int q = 0; q < wet; q++) {
        x[dry + q] = (fx[list[q]] + 1000.0f) * 0.004f;
        y[dry + q] = (fz[list[q]] - 1000.0f) * 0.001f;
    }
    noise2Batch(x, y, n, dry + wet);
    for (int q = 0; q < dry; q++) t.biome[next[q]] = static_cast<float>(n[q]) >= -0.05f ? lightGrass : desert;
    int last = 0;
    for (int q = 0; q < wet; q++) {
        const int k = list[q];
        if (static_cast<float>(n[dry + q]) < -0.25f) {
            t.biome[k] = darkGrass;
        } else {
            x[last] = (fx[k] + 1000.0f + 2000.0f) * 0.004f;
            y[last] = (fz[k] - 1000.0f + 2000.0f) * 0.004f;
            next[last++] = static_cast<uint8_t>(k);
        }
    }
    noise2Batch(x, y, n, last);
    for (int q = 0; q < last; q++) t.biome[next[q]] = static_cast<float>(n[q]) > 0.0f ? hills : plains;
}

// getColumnHeight from the column's noise values: n the first, m the
// second (plains and hills only).
int heightFromNoise(uint8_t b, float n, float m) {
    switch (b) {
        case ocean:
            return 40;
        case beach:
            return 49;
        case plains: {
            int h = static_cast<int>(2.0f * (n + 1.0f)) + 48;
            float d = 3.0f * m + 3.0f;
            if (d > 4.3f) {
                h = h - static_cast<int>(d);
                if (h <= 45) h = 46;
            }
            return h;
        }
        case darkGrass: {
            float d = 3.0f * n + 3.0f;
            int h = 48;
            if (d > 4.0f) {
                h = 48 - static_cast<int>(d);
                if (h <= 45) h = 46;
            }
            return h;
        }
        case hills: {
            float base = 3.0f * (n + 1.0f);
            float extra = 0.0f;
            if (m >= 0.25f) extra = (m - 0.25f <= 0.45f) ? (m - 0.25f) * 38.0f : 15.2f;
            return static_cast<int>(base + extra) + 48;
        }
        case desert:
            return static_cast<int>(3.0f * (n + 1.0f)) + 49;
        case lightGrass:
            return static_cast<int>(2.0f * (n + 1.0f)) + 48;
        default:
            return 48;
    }
}

// getColumnHeight for the tile's 16 sampled columns: their noise values in
// one batch, first values then second values, at getColumnHeight's
// coordinates.
void tileHeights(TerrainTile& t) {
    double x[32], y[32], n[32];
    int first[16], second[16];
    int count = 0;
    for (int s = 0; s < 16; s++) {
        const int i = 2 * (s / 4), j = 2 * (s % 4);
        const int bx = 8 * t.tx + i, bz = 8 * t.tz + j;
        const uint8_t b = t.biome[i * 8 + j];
        const float gx = static_cast<float>(bx) + 0.1f;
        const float gz = static_cast<float>(bz) + 0.1f;
        first[s] = second[s] = -1;
        if (b == plains || b == hills || b == desert || b == lightGrass) {
            x[count] = gx / zoom;
            y[count] = gz / zoom;
            first[s] = count++;
        } else if (b == darkGrass) {
            x[count] = gx / 10.0f;
            y[count] = gz / 10.0f;
            first[s] = count++;
        }
        if (b == plains) {
            x[count] = gx / 60.0f;
            y[count] = gz / 60.0f;
            second[s] = count++;
        } else if (b == hills) {
            x[count] = (static_cast<float>(bx) + 1000.1f) / 150.0f;
            y[count] = (static_cast<float>(bz) + 1000.1f) / 120.0f;
            second[s] = count++;
        }
    }
    noise2Batch(x, y, n, count);
    for (int s = 0; s < 16; s++) {
        const int i = 2 * (s / 4), j = 2 * (s % 4);
        const float nv = first[s] >= 0 ? static_cast<float>(n[first[s]]) : 0.0f;
        const float mv = second[s] >= 0 ? static_cast<float>(n[second[s]]) : 0.0f;
        t.height[s] = static_cast<uint8_t>(heightFromNoise(t.biome[i * 8 + j], nv, mv));
    }
}

const TerrainTile& getTile(int tx, int tz) {
    static thread_local TerrainTile uncached;
    TerrainTile* tiles = cacheTiles();
    TerrainTile& t = tiles ? tiles[(tx & (kTileCacheSide - 1)) * kTileCacheSide + (tz & (kTileCacheSide - 1))]
                           : uncached;
    if (tiles && t.generation == perlinGeneration + 1 && t.epoch == terrainCacheEpoch && t.tx == tx && t.tz == tz)
        return t;
    t.tx = tx;
    t.tz = tz;
    t.generation = perlinGeneration + 1;
    t.epoch = terrainCacheEpoch;
    tileBiomes(t);
    tileHeights(t);
    return t;
}

// One smoothing step of a cell against its neighbour.
inline void smoothStep(uint8_t& cell, int prev) {
    int cur = cell;
    if (cur > prev + 1) cur = cur - (cur - prev) / 2;
    if (cur < prev - 1) cur = cur + (prev - cur) / 2;
    cell = static_cast<uint8_t>(cur);
}

void copyMiddle() {
    for (int lx = 0; lx < 16; lx++) {
        std::memcpy(&bmap[lx * 16], &bmap2[(lx + 8) * 32 + 8], 16);
        std::memcpy(&hmap[lx * 16], &hmap2[(lx + 8) * 32 + 8], 16);
    }
}

}  // namespace

uint8_t getBiome(int x, int z) {
    float fx = static_cast<float>(x) + 0.1f;
    float fz = static_cast<float>(z) + 0.1f;
    float n1 = noiseAt(fx * 0.0001f, fz * 0.0001f);
    if (!(n1 > -0.46f)) return n1 <= -0.461f ? ocean : beach;
    float n2 = noiseAt(fx * 0.0006f, fz * 0.0009f);
    if (n2 < -0.075f) {
        float n3 = noiseAt((fx - 1000.0f) * 0.003f, (fz + 1000.0f) * 0.002f);
        return n3 >= -0.05f ? lightGrass : desert;
    }
    float n4 = noiseAt((fx + 1000.0f) * 0.004f, (fz - 1000.0f) * 0.001f);
    if (n4 < -0.25f) return darkGrass;
    float n5 = noiseAt((fx + 1000.0f + 2000.0f) * 0.004f, (fz - 1000.0f + 2000.0f) * 0.004f);
    return n5 > 0.0f ? hills : plains;
}

int getColumnHeight(int x, int z, uint8_t b) {
    float gx = static_cast<float>(x) + 0.1f;
    float gz = static_cast<float>(z) + 0.1f;
    switch (b) {
        case ocean:
            return 40;
        case beach:
            return 49;
        case plains: {
            float n = noiseAt(gx / zoom, gz / zoom);
            int h = static_cast<int>(2.0f * (n + 1.0f)) + 48;
            float m = noiseAt(gx / 60.0f, gz / 60.0f);
            float d = 3.0f * m + 3.0f;
            if (d > 4.3f) {
                h = h - static_cast<int>(d);
                if (h <= 45) h = 46;
            }
            return h;
        }
        case darkGrass: {
            float n = noiseAt(gx / 10.0f, gz / 10.0f);
            float d = 3.0f * n + 3.0f;
            int h = 48;
            if (d > 4.0f) {
                h = 48 - static_cast<int>(d);
                if (h <= 45) h = 46;
            }
            return h;
        }
        case hills: {
            float n = noiseAt(gx / zoom, gz / zoom);
            float base = 3.0f * (n + 1.0f);
            float m = noiseAt((static_cast<float>(x) + 1000.1f) / 150.0f, (static_cast<float>(z) + 1000.1f) / 120.0f);
            float extra = 0.0f;
            if (m >= 0.25f) extra = (m - 0.25f <= 0.45f) ? (m - 0.25f) * 38.0f : 15.2f;
            return static_cast<int>(base + extra) + 48;
        }
        case desert: {
            float n = noiseAt(gx / zoom, gz / zoom);
            return static_cast<int>(3.0f * (n + 1.0f)) + 49;
        }
        case lightGrass: {
            float n = noiseAt(gx / zoom, gz / zoom);
            return static_cast<int>(2.0f * (n + 1.0f)) + 48;
        }
        default:
            return 48;
    }
}

void smoothHeightMapLiteral(uint8_t* m) {
    for (int iz = 0; iz <= 30; iz++)
        for (int ix = 1; ix <= 31; ix++) smoothStep(m[ix * 32 + iz], m[(ix - 1) * 32 + iz]);
    for (int iz = 0; iz <= 30; iz++)
        for (int ix = 0; ix <= 30; ix++) smoothStep(m[ix * 32 + iz + 1], m[ix * 32 + iz]);
    for (int iz = 31; iz >= 2; iz--)
        for (int ix = 30; ix >= 1; ix--) smoothStep(m[ix * 32 + iz], m[(ix + 1) * 32 + iz]);
    for (int iz = 30; iz >= 1; iz--)
        for (int ix = 31; ix >= 2; ix--) smoothStep(m[ix * 32 + iz], m[ix * 32 + iz + 1]);
}

namespace {

// The map in 16-bit lanes during smoothing: [a][b] with eight lanes to a
// vector, a line of 32 cells in four vectors.
struct alignas(16) Map16 {
    int16_t cell[32][32];
};

// The smoothing step on eight cells at once.
inline __m128i smoothLanes(__m128i cur, __m128i prev) {
    const __m128i one = _mm_set1_epi16(1);
    __m128i d = _mm_sub_epi16(cur, prev);
    cur = _mm_sub_epi16(cur, _mm_and_si128(_mm_cmpgt_epi16(d, one), _mm_srai_epi16(d, 1)));
    d = _mm_sub_epi16(prev, cur);
    return _mm_add_epi16(cur, _mm_and_si128(_mm_cmpgt_epi16(d, one), _mm_srai_epi16(d, 1)));
}

// One pass: line `from`, then each next line in the direction `step`, is
// smoothed against the line before it, lanes lo .. hi only.
void smoothPass(Map16& m, int from, int to, int step, int lo, int hi) {
    __m128i keep[4];
    for (int g = 0; g < 4; g++) {
        int16_t lanes[8];
        for (int l = 0; l < 8; l++) lanes[l] = (8 * g + l >= lo && 8 * g + l <= hi) ? -1 : 0;
        keep[g] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(lanes));
    }
    for (int a = from;; a += step) {
        __m128i* cur = reinterpret_cast<__m128i*>(m.cell[a]);
        const __m128i* prev = reinterpret_cast<const __m128i*>(m.cell[a - step]);
        for (int g = 0; g < 4; g++) {
            const __m128i c = cur[g];
            const __m128i n = smoothLanes(c, prev[g]);
            cur[g] = _mm_or_si128(_mm_and_si128(keep[g], n), _mm_andnot_si128(keep[g], c));
        }
        if (a == to) break;
    }
}

// dst[b][a] = src[a][b], in 8 x 8 blocks of three rounds of interleaving.
void transpose(const Map16& src, Map16& dst) {
    for (int bi = 0; bi < 4; bi++) {
        for (int bj = 0; bj < 4; bj++) {
            __m128i r[8], t[8], u[8];
            for (int k = 0; k < 8; k++)
                r[k] = _mm_load_si128(reinterpret_cast<const __m128i*>(&src.cell[8 * bi + k][8 * bj]));
            for (int k = 0; k < 4; k++) {
                t[2 * k] = _mm_unpacklo_epi16(r[2 * k], r[2 * k + 1]);
                t[2 * k + 1] = _mm_unpackhi_epi16(r[2 * k], r[2 * k + 1]);
            }
            u[0] = _mm_unpacklo_epi32(t[0], t[2]);
            u[1] = _mm_unpackhi_epi32(t[0], t[2]);
            u[2] = _mm_unpacklo_epi32(t[1], t[3]);
            u[3] = _mm_unpackhi_epi32(t[1], t[3]);
            u[4] = _mm_unpacklo_epi32(t[4], t[6]);
            u[5] = _mm_unpackhi_epi32(t[4], t[6]);
            u[6] = _mm_unpacklo_epi32(t[5], t[7]);
            u[7] = _mm_unpackhi_epi32(t[5], t[7]);
            for (int k = 0; k < 4; k++) {
                __m128i* out0 = reinterpret_cast<__m128i*>(&dst.cell[8 * bj + 2 * k][8 * bi]);
                __m128i* out1 = reinterpret_cast<__m128i*>(&dst.cell[8 * bj + 2 * k + 1][8 * bi]);
                *out0 = _mm_unpacklo_epi64(u[k], u[k + 4]);
                *out1 = _mm_unpackhi_epi64(u[k], u[k + 4]);
            }
        }
    }
}

}  // namespace

// Every pass chains each cell to its neighbour along one axis only, so a
// pass can step line by line with all cells across the line at once, which
// visits every cell after the same neighbour as the literal loops do. The
// passes along z do that on the transposed map.
void smoothHeightMap(uint8_t* m) {
    if (terrainLiteralPath) {
        smoothHeightMapLiteral(m);
        return;
    }
    Map16 a, t;  // a.cell[ix][iz], t.cell[iz][ix]
    const __m128i zero = _mm_setzero_si128();
    for (int ix = 0; ix < 32; ix++) {
        for (int h = 0; h < 2; h++) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(&m[ix * 32 + 16 * h]));
            __m128i* out = reinterpret_cast<__m128i*>(&a.cell[ix][16 * h]);
            out[0] = _mm_unpacklo_epi8(bytes, zero);
            out[1] = _mm_unpackhi_epi8(bytes, zero);
        }
    }
    smoothPass(a, 1, 31, 1, 0, 30);
    transpose(a, t);
    smoothPass(t, 1, 31, 1, 0, 30);
    transpose(t, a);
    smoothPass(a, 30, 1, -1, 2, 31);
    transpose(a, t);
    smoothPass(t, 30, 1, -1, 2, 31);
    transpose(t, a);
    // Smoothing only moves a cell toward a neighbour: the bytes stay bytes.
    for (int ix = 0; ix < 32; ix++) {
        const __m128i* in = reinterpret_cast<const __m128i*>(a.cell[ix]);
        for (int h = 0; h < 2; h++)
            _mm_storeu_si128(reinterpret_cast<__m128i*>(&m[ix * 32 + 16 * h]), _mm_packus_epi16(in[2 * h], in[2 * h + 1]));
    }
}

void getHeightAndBiomeMapLiteral(int cx, int cz) {
    int x0 = 16 * cx - 8, z0 = 16 * cz - 8;
    for (int ix = 0; ix < 32; ix++)
        for (int iz = 0; iz < 32; iz++) bmap2[ix * 32 + iz] = getBiome(x0 + ix, z0 + iz);
    for (int iz = 0; iz < 32; iz += 2) {
        for (int ix = 0; ix < 32; ix += 2) {
            uint8_t h = static_cast<uint8_t>(getColumnHeight(x0 + ix, z0 + iz, bmap2[ix * 32 + iz]));
            hmap2[ix * 32 + iz] = h;
            hmap2[(ix + 1) * 32 + iz] = h;
            hmap2[ix * 32 + iz + 1] = h;
            hmap2[(ix + 1) * 32 + iz + 1] = h;
        }
    }
    smoothHeightMap(hmap2);
    copyMiddle();
}

void getHeightAndBiomeMap(int cx, int cz) {
    if (terrainLiteralPath) {
        getHeightAndBiomeMapLiteral(cx, cz);
        return;
    }
    int tx0 = 2 * cx - 1, tz0 = 2 * cz - 1;
    for (int a = 0; a < 4; a++) {
        for (int b = 0; b < 4; b++) {
            const TerrainTile& t = getTile(tx0 + a, tz0 + b);
            for (int i = 0; i < 8; i++) {
                int ix = 8 * a + i;
                std::memcpy(&bmap2[ix * 32 + 8 * b], &t.biome[i * 8], 8);
                const uint8_t* hs = &t.height[(i / 2) * 4];
                uint8_t* row = &hmap2[ix * 32 + 8 * b];
                for (int j = 0; j < 4; j++) row[2 * j] = row[2 * j + 1] = hs[j];
            }
        }
    }
    smoothHeightMap(hmap2);
    copyMiddle();
}

void clearTerrainCache() { terrainCacheEpoch++; }

// --- Land fill ---

namespace {

struct PocketKind {
    int count;      // pockets: rand() mod count
    int yRange;     // y0 = rand() mod yRange
    int xzRange;    // x0, z0 = rand() mod xzRange
    int sy, sx, sz; // size
    int threshold;  // a cell changes when rand() mod 1000 is above; -1 always
    uint8_t block;
};

// In the order they are placed.
constexpr PocketKind kPockets[] = {
    {14, 45, 12, 3, 3, 3, -1, gen::gravel},
    {11, 46, 12, 2, 3, 3, 450, gen::ironOre},
    {12, 46, 11, 3, 4, 4, 300, gen::coalOre},
    {6, 40, 12, 2, 3, 3, 700, gen::goldOre},
    {2, 17, 13, 2, 2, 2, 200, gen::diamondOre},
};

void placePockets(Chunk* c) {
    withGenDraws([c](auto draw) {
        for (const PocketKind& k : kPockets) {
            int n = draw() % k.count;
            for (int i = 0; i < n; i++) {
                int y0 = draw() % k.yRange;
                int x0 = draw() % k.xzRange;
                int z0 = draw() % k.xzRange;
                for (int y = y0; y < y0 + k.sy; y++) {
                    for (int x = x0; x < x0 + k.sx; x++) {
                        for (int z = z0; z < z0 + k.sz; z++) {
                            uint8_t& cell = c->blocks[x][y][z];
                            if (cell == gen::air) continue;
                            if (k.threshold < 0 || draw() % 1000 > k.threshold) cell = k.block;
                        }
                    }
                }
            }
        }
    });
}

}  // namespace

void fillLandColumns(int gx, int gz) {
    Chunk* c = world.chunks[gx][gz];
    for (int lx = 0; lx < 16; lx++) {
        uint8_t hs[16], tops[16], unders[16];
        for (int lz = 0; lz < 16; lz++) {
            int h = hmap[lx * 16 + lz];
            // Real heights lie within 40 .. 71; the clamp only keeps a
            // damaged map from writing outside the column.
            if (h < 3) h = 3;
            if (h > 95) h = 95;
            uint8_t top, under;
            switch (bmap[lx * 16 + lz]) {
                case desert:
                case beach:
                    top = under = gen::sand;
                    break;
                case ocean:
                    top = under = gen::dirt;
                    break;
                case darkGrass:
                    top = gen::darkGrassyDirt;
                    under = gen::dirt;
                    break;
                case lightGrass:
                    top = gen::lightGrassyDirt;
                    under = gen::dirt;
                    break;
                default:
                    top = gen::grassyDirt;
                    under = gen::dirt;
                    break;
            }
            // Grass does not grow under water.
            if (h < 48 && top != gen::sand && top != gen::dirt) top = gen::dirt;
            hs[lz] = static_cast<uint8_t>(h);
            tops[lz] = top;
            unders[lz] = under;
        }
        // Row by row: each row of 16 cells is one vector.
        const Row16 h = loadRow(hs), h3 = h - 3, top = loadRow(tops), under = loadRow(unders);
        const Row16 stone = splat(gen::stone), zero = splat(0);
        for (int y = 0; y < 96; y++) {
            const Row16 yy = splat(y);
            Row16 v = selectRow(yy >= h3, under, stone);
            v = selectRow(yy == h, top, v);
            storeRow(c->blocks[lx][y], selectRow(yy > h, zero, v));
        }
        std::memset(c->blocks[lx][0], gen::bedrock, 16);
    }
}

void makeLand(int cx, int cz, int gx, int gz) {
    getHeightAndBiomeMap(cx, cz);
    fillLandColumns(gx, gz);
    placePockets(world.chunks[gx][gz]);
}
