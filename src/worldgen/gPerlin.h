// Two-dimensional gradient noise.
#pragma once

// Builds the noise tables from the C library generator.
void initPerlin();
double PerlinNoise2D(double x, double y, double alpha, double beta, int n);
