// Water levels and surface heights.
#include "blocks/gWaterLevels.h"

#include <cmath>

#include "world/gMap.h"

namespace {

// Turns water block IDs into levels and surface heights through one table, and builds the slope of
// a cell's top from its neighbours. The push on a body follows from that slope: each flowing cell
// its box touches yields one of eight directions, and the distinct directions are summed and
// normalised.
struct WaterRow {
    int block;
    const char* name;
    int level;
    float surface;
};

constexpr int kFirstWater = 164, kLastWater = 172;

constexpr WaterRow kWater[9] = {
    {164, "Water", 8, 0.89f},
    {165, "Deep Water", 8, 1.0f},
    {166, "Flowing Water 7", 7, 0.78f},
    {167, "Flowing Water 6", 6, 0.67f},
    {168, "Flowing Water 5", 5, 0.56f},
    {169, "Flowing Water 4", 4, 0.45f},
    {170, "Flowing Water 3", 3, 0.34f},
    {171, "Flowing Water 2", 2, 0.23f},
    {172, "Flowing Water 1", 1, 0.12f},
};

// Lookups index by ID minus 164, so the rows must stay consecutive; this checks only the first and
// last.
static_assert(kWater[0].block == kFirstWater && kWater[8].block == kLastWater, "rows by block ID");

bool isFlowing(int id) { return id >= 166 && id <= kLastWater; }

float surfaceAt(int x, int y, int z) { return getWaterSurfaceHeight(getBlockW(x, y, z)); }

float highest(float a, float b, float c, float d) {
    float m = a;
    if (b > m) m = b;
    if (c > m) m = c;
    if (d > m) m = d;
    return m;
}

// Directions a flowing cell can mark, as unit steps in x and z.
enum Flow { kPlusZ, kMinusZ, kPlusX, kMinusX, kMinusXMinusZ, kPlusXMinusZ, kMinusXPlusZ, kPlusXPlusZ };
constexpr int kFlowStep[8][2] = {{0, 1}, {0, -1}, {1, 0}, {-1, 0}, {-1, -1}, {1, -1}, {-1, 1}, {1, 1}};

// Picks the downhill direction. Equal pairs mean a slope along one axis; otherwise a single lowest
// corner gives a diagonal. A level top, or a lowest height shared in any other way, yields -z.
// Exact comparison works because the heights are copied from the table, never computed.
Flow flowOf(const float c[4]) {
    if (c[0] == c[1] && c[2] == c[3]) return c[0] > c[2] ? kPlusZ : kMinusZ;
    if (c[0] == c[2] && c[1] == c[3]) return c[0] > c[1] ? kPlusX : kMinusX;
    if (c[0] < c[1] && c[2] > c[0] && c[3] > c[0]) return kMinusXMinusZ;
    if (c[0] > c[1] && c[2] > c[1] && c[3] > c[1]) return kPlusXMinusZ;
    if (c[2] < c[0] && c[2] < c[1] && c[3] > c[2]) return kMinusXPlusZ;
    if (c[3] < c[0] && c[3] < c[1] && c[3] < c[2]) return kPlusXPlusZ;
    return kMinusZ;
}

}  // namespace

int getWaterLevel(int id) {
    if (id < kFirstWater || id > kLastWater) return 0;
    return kWater[id - kFirstWater].level;
}

float getWaterSurfaceHeight(int id) {
    if (id < kFirstWater || id > kLastWater) return 0.0f;
    return kWater[id - kFirstWater].surface;
}

// Dry neighbours count as 0 and never lower a corner. A 0.45 cell whose only wet neighbour is a
// 0.56 cell to the west gets 0.56 at both -x corners and 0.45 at the others, which flowOf reads as
// +x.
void getWaterFlowYHeights(int x, int y, int z, float corners[4]) {
    const float self = surfaceAt(x, y, z);
    const float west = surfaceAt(x - 1, y, z), east = surfaceAt(x + 1, y, z);
    const float north = surfaceAt(x, y, z - 1), south = surfaceAt(x, y, z + 1);
    corners[0] = highest(self, west, surfaceAt(x - 1, y, z - 1), north);
    corners[1] = highest(self, east, surfaceAt(x + 1, y, z - 1), north);
    corners[2] = highest(self, west, surfaceAt(x - 1, y, z + 1), south);
    corners[3] = highest(self, east, surfaceAt(x + 1, y, z + 1), south);
}

void getWaterForce(const float box[6], WaterForce* force) {
    force->active = 1;
    force->strength = 1.5f;
    force->dirX = force->dirY = force->dirZ = 0.0f;
    const int x0 = static_cast<int>(box[0]), x1 = static_cast<int>(box[1]);
    const int y0 = static_cast<int>(box[2]), y1 = static_cast<int>(box[3]);
    const int z0 = static_cast<int>(box[4]), z1 = static_cast<int>(box[5]);
    bool marked[8] = {};
    for (int y = y0; y <= y1; y++)
        for (int z = z0; z <= z1; z++)
            for (int x = x0; x <= x1; x++) {
                if (!isFlowing(getBlockW(x, y, z))) continue;
                float c[4];
                getWaterFlowYHeights(x, y, z, c);
                marked[flowOf(c)] = true;
            }
    float dx = 0.0f, dz = 0.0f;
    // Each direction counts once, however many cells share it. +x with +x+z sums to (2, 1) and
    // becomes about (0.89, 0.45); opposite directions cancel, and the length test then avoids
    // dividing by zero.
    for (int f = 0; f < 8; f++)
        if (marked[f]) {
            dx += static_cast<float>(kFlowStep[f][0]);
            dz += static_cast<float>(kFlowStep[f][1]);
        }
    const float len = std::sqrt(dx * dx + dz * dz);
    if (len != 0.0f) {
        dx /= len;
        dz /= len;
    }
    force->dirX = dx;
    force->dirZ = dz;
}
