// The noise at many points per call, several lattice samples per step. Each
// lane does exactly the double operations of noise2, in its order, and no
// multiply is fused with an add (the build forbids contraction, and the
// instruction sets chosen here are ones without FMA), so every value is
// noise2's to the bit. The widest form the processor runs is picked once at
// start-up; the tests run every form against noise2.
#include <cstring>

#include "worldgen/gPerlin.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace {

typedef void (*NoiseBatchFn)(const double*, const double*, double*, int);

void noiseBatchScalar(const double* x, const double* y, double* out, int n) {
    for (int k = 0; k < n; k++) out[k] = noise2(x[k], y[k]);
}

#if defined(__x86_64__)

// The lanes of a short tail go through the wide step on copies padded with
// the last point; only the real lanes are kept.
template <int W>
inline void padTail(const double* x, const double* y, int k, int n, double* px, double* py) {
    for (int l = 0; l < W; l++) {
        int s = k + l < n ? k + l : n - 1;
        px[l] = x[s];
        py[l] = y[s];
    }
}

// The four corners' entries of each lane's lattice cell (corners 00 10 01
// 11), times two: the index of the corner gradient's first component. The
// points of a batch mostly lie in the cell of the point before (a tile's
// columns are a few thousandths of a lattice unit apart), so the last
// cell's entries are kept and its walk through the table skipped.
struct LastCell {
    int key = -1;  // bx0 | by0 << 8
    int b[4] = {};
};

inline void cornerIndices(const int32_t* ix, const int32_t* iy, int lanes, int (*b)[4], LastCell& last) {
    for (int l = 0; l < lanes; l++) {
        int bx0 = ix[l] & (kPerlinB - 1), by0 = iy[l] & (kPerlinB - 1);
        int key = bx0 | by0 << 8;
        if (key != last.key) {
            int bx1 = (bx0 + 1) & (kPerlinB - 1), by1 = (by0 + 1) & (kPerlinB - 1);
            int i = p[bx0], j = p[bx1];
            last.key = key;
            last.b[0] = 2 * p[i + by0];
            last.b[1] = 2 * p[j + by0];
            last.b[2] = 2 * p[i + by1];
            last.b[3] = 2 * p[j + by1];
        }
        for (int c = 0; c < 4; c++) b[c][l] = last.b[c];
    }
}

// SSE2 (every x86-64): two points per step; the table walk is scalar, each
// gradient is one 16-byte load, the arithmetic is paired.
inline void stepSse2(const double* x, const double* y, double* out, LastCell& last) {
    const __m128d off = _mm_set1_pd(4096.0), one = _mm_set1_pd(1.0);
    const __m128d two = _mm_set1_pd(2.0), three = _mm_set1_pd(3.0);
    const __m128d tx = _mm_add_pd(_mm_loadu_pd(x), off);
    const __m128d ty = _mm_add_pd(_mm_loadu_pd(y), off);
    const __m128i ix = _mm_cvttpd_epi32(tx), iy = _mm_cvttpd_epi32(ty);
    int32_t lx[4], ly[4];
    _mm_storeu_si128(reinterpret_cast<__m128i*>(lx), ix);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(ly), iy);
    int b[4][4];
    cornerIndices(lx, ly, 2, b, last);
    const double* g = &g2[0][0];
    __m128d gx[4], gy[4];
    for (int c = 0; c < 4; c++) {
        const __m128d l0 = _mm_loadu_pd(g + b[c][0]), l1 = _mm_loadu_pd(g + b[c][1]);
        gx[c] = _mm_unpacklo_pd(l0, l1);
        gy[c] = _mm_unpackhi_pd(l0, l1);
    }
    const __m128d rx0 = _mm_sub_pd(tx, _mm_cvtepi32_pd(ix));
    const __m128d ry0 = _mm_sub_pd(ty, _mm_cvtepi32_pd(iy));
    const __m128d rx1 = _mm_sub_pd(rx0, one), ry1 = _mm_sub_pd(ry0, one);
    const __m128d sx = _mm_mul_pd(_mm_mul_pd(rx0, rx0), _mm_sub_pd(three, _mm_mul_pd(two, rx0)));
    const __m128d sy = _mm_mul_pd(_mm_mul_pd(ry0, ry0), _mm_sub_pd(three, _mm_mul_pd(two, ry0)));
    __m128d u = _mm_add_pd(_mm_mul_pd(rx0, gx[0]), _mm_mul_pd(ry0, gy[0]));
    __m128d v = _mm_add_pd(_mm_mul_pd(rx1, gx[1]), _mm_mul_pd(ry0, gy[1]));
    const __m128d a = _mm_add_pd(u, _mm_mul_pd(sx, _mm_sub_pd(v, u)));
    u = _mm_add_pd(_mm_mul_pd(rx0, gx[2]), _mm_mul_pd(ry1, gy[2]));
    v = _mm_add_pd(_mm_mul_pd(rx1, gx[3]), _mm_mul_pd(ry1, gy[3]));
    const __m128d bb = _mm_add_pd(u, _mm_mul_pd(sx, _mm_sub_pd(v, u)));
    _mm_storeu_pd(out, _mm_add_pd(a, _mm_mul_pd(sy, _mm_sub_pd(bb, a))));
}

void noiseBatchSse2(const double* x, const double* y, double* out, int n) {
    LastCell last;
    int k = 0;
    for (; k + 2 <= n; k += 2) stepSse2(x + k, y + k, out + k, last);
    if (k == n) return;
    double px[2], py[2], po[2];
    padTail<2>(x, y, k, n, px, py);
    stepSse2(px, py, po, last);
    out[k] = po[0];
}

// AVX2: four points per step. The table walk stays scalar: gathers are
// slower than scalar loads on processors this runs on (measured on AMD:
// 8.2 ns a point against 6.4 for noise2). (target("avx2") enables no FMA,
// so nothing can be fused here even where contraction were allowed.)
__attribute__((target("avx2"))) inline void stepAvx2(const double* x, const double* y, double* out, LastCell& last) {
    const __m256d off = _mm256_set1_pd(4096.0), one = _mm256_set1_pd(1.0);
    const __m256d two = _mm256_set1_pd(2.0), three = _mm256_set1_pd(3.0);
    const __m256d tx = _mm256_add_pd(_mm256_loadu_pd(x), off);
    const __m256d ty = _mm256_add_pd(_mm256_loadu_pd(y), off);
    const __m128i ix = _mm256_cvttpd_epi32(tx), iy = _mm256_cvttpd_epi32(ty);
    int32_t lx[4], ly[4];
    _mm_storeu_si128(reinterpret_cast<__m128i*>(lx), ix);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(ly), iy);
    int b[4][4];
    cornerIndices(lx, ly, 4, b, last);
    const double* g = &g2[0][0];
    __m256d gx[4], gy[4];
    for (int c = 0; c < 4; c++) {
        // (x0 y0 x2 y2) and (x1 y1 x3 y3), then interleaved.
        const __m256d l02 = _mm256_insertf128_pd(_mm256_castpd128_pd256(_mm_loadu_pd(g + b[c][0])),
                                                 _mm_loadu_pd(g + b[c][2]), 1);
        const __m256d l13 = _mm256_insertf128_pd(_mm256_castpd128_pd256(_mm_loadu_pd(g + b[c][1])),
                                                 _mm_loadu_pd(g + b[c][3]), 1);
        gx[c] = _mm256_unpacklo_pd(l02, l13);
        gy[c] = _mm256_unpackhi_pd(l02, l13);
    }
    const __m256d rx0 = _mm256_sub_pd(tx, _mm256_cvtepi32_pd(ix));
    const __m256d ry0 = _mm256_sub_pd(ty, _mm256_cvtepi32_pd(iy));
    const __m256d rx1 = _mm256_sub_pd(rx0, one), ry1 = _mm256_sub_pd(ry0, one);
    const __m256d sx = _mm256_mul_pd(_mm256_mul_pd(rx0, rx0), _mm256_sub_pd(three, _mm256_mul_pd(two, rx0)));
    const __m256d sy = _mm256_mul_pd(_mm256_mul_pd(ry0, ry0), _mm256_sub_pd(three, _mm256_mul_pd(two, ry0)));
    __m256d u = _mm256_add_pd(_mm256_mul_pd(rx0, gx[0]), _mm256_mul_pd(ry0, gy[0]));
    __m256d v = _mm256_add_pd(_mm256_mul_pd(rx1, gx[1]), _mm256_mul_pd(ry0, gy[1]));
    const __m256d a = _mm256_add_pd(u, _mm256_mul_pd(sx, _mm256_sub_pd(v, u)));
    u = _mm256_add_pd(_mm256_mul_pd(rx0, gx[2]), _mm256_mul_pd(ry1, gy[2]));
    v = _mm256_add_pd(_mm256_mul_pd(rx1, gx[3]), _mm256_mul_pd(ry1, gy[3]));
    const __m256d bb = _mm256_add_pd(u, _mm256_mul_pd(sx, _mm256_sub_pd(v, u)));
    _mm256_storeu_pd(out, _mm256_add_pd(a, _mm256_mul_pd(sy, _mm256_sub_pd(bb, a))));
}

__attribute__((target("avx2"))) void noiseBatchAvx2(const double* x, const double* y, double* out, int n) {
    LastCell last;
    int k = 0;
    for (; k + 4 <= n; k += 4) stepAvx2(x + k, y + k, out + k, last);
    if (k == n) return;
    double px[4], py[4], po[4];
    padTail<4>(x, y, k, n, px, py);
    stepAvx2(px, py, po, last);
    std::memcpy(out + k, po, sizeof(double) * static_cast<size_t>(n - k));
}

#endif

const NoiseBatchFn kNoisePaths[noisePathCount] = {
    noiseBatchScalar,
#if defined(__x86_64__)
    noiseBatchSse2,
    noiseBatchAvx2,
#else
    nullptr,
    nullptr,
#endif
};

bool processorRuns(int path) {
    if (path < 0 || path >= noisePathCount || !kNoisePaths[path]) return false;
#if defined(__x86_64__)
    __builtin_cpu_init();
    if (path == noisePathAvx2) return __builtin_cpu_supports("avx2");
#endif
    return true;
}

int bestNoisePath() {
    for (int path = noisePathCount - 1; path > 0; path--)
        if (processorRuns(path)) return path;
    return noisePathScalar;
}

// Chosen before main, so before any helper thread exists.
int noisePath = bestNoisePath();

}  // namespace

void noise2Batch(const double* x, const double* y, double* out, int n) {
    if (n > 0) kNoisePaths[noisePath](x, y, out, n);
}

bool noisePathAvailable(int path) { return processorRuns(path); }

int noisePathInUse() { return noisePath; }

int setNoisePath(int path) {
    if (path < 0) path = bestNoisePath();
    if (!processorRuns(path)) return 0;
    noisePath = path;
    return 1;
}
