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
