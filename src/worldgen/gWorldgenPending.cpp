// Noise and terrain; replaced by the terrain work.
#include "worldgen/gMapGen.h"
#include "worldgen/gPerlin.h"

float zoom = 80.0f;
float stepSize1 = 0.0f;

void initPerlin() {}
double PerlinNoise2D(double, double, double, double, int) { return 0.0; }
void fillChunk(int, int, int, int) {}
void generateWorld() {}
