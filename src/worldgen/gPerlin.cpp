// Lattice gradient noise in its classic form: a shuffled permutation of 256
// entries, unit gradients, an offset of 4096 so that the truncation below
// always meets positive values, and a cubic s-curve between the corners.
#include "worldgen/gPerlin.h"

#include <cmath>
#include <cstdlib>

// Indexes in noise2 stay in range without a second mask: p[bx0] and by0 are each at most 255, so
// their sum is at most 510, inside the 514 entries.
int32_t p[kPerlinTable];
double g1[kPerlinTable];
double g2[kPerlinTable][2];
double g3[kPerlinTable][3];
uint32_t perlinGeneration = 0;

namespace {

constexpr int kLatticeOffset = 4096;

// Gives steps of 1/256 from -1 up to 255/256: a remainder of 0 becomes -1, 511 becomes 255/256.
double draw() { return static_cast<double>((std::rand() % (kPerlinB + kPerlinB)) - kPerlinB) / kPerlinB; }

// A vector whose draws were all zero has no direction; it stays zero so the
// noise stays finite.
void normalize2(double v[2]) {
    double s = std::sqrt(v[0] * v[0] + v[1] * v[1]);
    if (s == 0.0) return;
    v[0] = v[0] / s;
    v[1] = v[1] / s;
}

void normalize3(double v[3]) {
    double s = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    if (s == 0.0) return;
    v[0] = v[0] / s;
    v[1] = v[1] / s;
    v[2] = v[2] / s;
}

inline double sCurve(double t) { return t * t * (3.0 - 2.0 * t); }
inline double lerp(double t, double a, double b) { return a + t * (b - a); }

}  // namespace

// The order and number of rand() calls fix the terrain of a seed. noise2 reads only p and g2, yet
// dropping the g1 or g3 draws would shift every later value.
void initPerlin() {
    for (int i = 0; i < kPerlinB; i++) {
        p[i] = i;
        g1[i] = draw();
        for (int j = 0; j < 2; j++) g2[i][j] = draw();
        normalize2(g2[i]);
        for (int j = 0; j < 3; j++) g3[i][j] = draw();
        normalize3(g3[i]);
    }
    // Swaps alone keep p a permutation of 0 .. 255; j ranges over the whole table, not just the
    // entries up to i.
    for (int i = kPerlinB - 1; i > 0; i--) {
        int k = p[i];
        int j = std::rand() % kPerlinB;
        p[i] = p[j];
        p[j] = k;
    }
    // Must follow the shuffle, or the upper half would repeat the unshuffled order.
    for (int i = 0; i < kPerlinB + 2; i++) {
        p[kPerlinB + i] = p[i];
        g1[kPerlinB + i] = g1[i];
        for (int j = 0; j < 2; j++) g2[kPerlinB + i][j] = g2[i][j];
        for (int j = 0; j < 3; j++) g3[kPerlinB + i][j] = g3[i][j];
    }
    perlinGeneration++;
}

// noise2Batch repeats these operations in this order to match to the bit, so change both together.
// For x = -0.25, t is 4095.75: bx0 is 255, bx1 wraps to 0, rx0 is 0.75 and rx1 is -0.25.
double noise2(double x, double y) {
    double t = x + kLatticeOffset;
    int bx0 = static_cast<int>(t) & (kPerlinB - 1);
    int bx1 = (bx0 + 1) & (kPerlinB - 1);
    double rx0 = t - static_cast<int>(t);
    double rx1 = rx0 - 1.0;

    t = y + kLatticeOffset;
    int by0 = static_cast<int>(t) & (kPerlinB - 1);
    int by1 = (by0 + 1) & (kPerlinB - 1);
    double ry0 = t - static_cast<int>(t);
    double ry1 = ry0 - 1.0;

    int i = p[bx0];
    int j = p[bx1];
    int b00 = p[i + by0];
    int b10 = p[j + by0];
    int b01 = p[i + by1];
    int b11 = p[j + by1];

    double sx = sCurve(rx0);
    double sy = sCurve(ry0);

    double u = rx0 * g2[b00][0] + ry0 * g2[b00][1];
    double v = rx1 * g2[b10][0] + ry0 * g2[b10][1];
    double a = lerp(sx, u, v);

    u = rx0 * g2[b01][0] + ry1 * g2[b01][1];
    v = rx1 * g2[b11][0] + ry1 * g2[b11][1];
    double b = lerp(sx, u, v);

    return lerp(sy, a, b);
}

// The sum is not rescaled: alpha 2 with n 3 weights the octaves 1, 1/2 and 1/4, up to 1.75 times
// one octave's range.
double PerlinNoise2D(double x, double y, double alpha, double beta, int n) {
    double sum = 0.0;
    double scale = 1.0;
    for (int i = 0; i < n; i++) {
        sum += noise2(x, y) / scale;
        scale *= alpha;
        x *= beta;
        y *= beta;
    }
    return sum;
}
