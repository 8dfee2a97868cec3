// Two-dimensional gradient noise: lattice gradients from the C library
// generator, so the seed given to srand before initPerlin fixes all terrain.
#pragma once

#include <cstdint>

constexpr int kPerlinB = 256;
constexpr int kPerlinTable = kPerlinB + kPerlinB + 2;  // 514

// The noise tables; entry i + 256 repeats entry i.
extern int32_t p[kPerlinTable];
extern double g1[kPerlinTable];
extern double g2[kPerlinTable][2];
extern double g3[kPerlinTable][3];

// Refills the four tables from rand() (seed with srand first).
void initPerlin();
// Sum of n octaves of the noise at (x, y); each octave's value is divided by
// alpha^k and its coordinates multiplied by beta^k. 0 for n below 1.
double PerlinNoise2D(double x, double y, double alpha, double beta, int n);
// One octave of the noise at (x, y), roughly within -0.7 .. 0.7.
double noise2(double x, double y);
// Counts the calls of initPerlin, so caches of noise-derived values can tell
// that the tables changed.
extern uint32_t perlinGeneration;

// The instruction sets the many-point form below can run on, narrowest
// first.
enum NoisePath : int {
    noisePathScalar = 0,  // noise2 point by point
    noisePathSse2 = 1,    // two points a step
    noisePathAvx2 = 2,    // four points a step
    noisePathCount = 3,
};
// out[k] = noise2(x[k], y[k]) for k below n, to the bit, several points at
// a time on the widest path the processor runs.
void noise2Batch(const double* x, const double* y, double* out, int n);
// Whether the path is compiled in and this processor runs it.
bool noisePathAvailable(int path);
// The path noise2Batch takes now.
int noisePathInUse();
// Makes noise2Batch take `path` (-1: the widest the processor runs); 0 when
// that path is not available. Only while no helper thread generates.
int setNoisePath(int path);
