// Geometry helpers. Single precision throughout, except the C library's
// double functions (sqrt, sin, cos, acos, atan2), whose results are stored
// back as floats.
#include "worldgen/gMath.h"

#include <math.h>

#include "shell/gGlobals.h"

float distanceBetween2Vert(const float* a, const float* b) {
    float dx = b[0] - a[0], dy = b[1] - a[1], dz = b[2] - a[2];
    return static_cast<float>(sqrt(static_cast<double>(dx * dx + dy * dy + dz * dz)));
}

float normalize(float* v) {
    float len = static_cast<float>(sqrt(static_cast<double>(v[0] * v[0] + v[1] * v[1] + v[2] * v[2])));
    if (len != 0.0f) {
        v[0] /= len;
        v[1] /= len;
        v[2] /= len;
    }
    return len;
}

void rotateX(float* v, float angle) {
    double r = static_cast<double>(angle * piover180);
    float c = static_cast<float>(cos(r)), s = static_cast<float>(sin(r));
    float y = v[1], z = v[2];
    v[1] = y * c + z * s;
    v[2] = z * c - y * s;
}

void rotateY(float* v, float angle) {
    double r = static_cast<double>(angle * piover180);
    float c = static_cast<float>(cos(r)), s = static_cast<float>(sin(r));
    float x = v[0], z = v[2];
    v[0] = x * c - z * s;
    v[2] = x * s + z * c;
}

static float edge(const float* p, const float* q, const float* r) {
    return (p[0] - r[0]) * (q[1] - r[1]) - (q[0] - r[0]) * (p[1] - r[1]);
}

int IsPointInTri(const float* p, const float* a, const float* b, const float* c) {
    if (edge(p, a, b) < 0.0f) return 0;
    if (edge(p, b, c) < 0.0f) return 0;
    if (edge(p, c, a) < 0.0f) return 0;
    return 1;
}

float getAngleFacingPlayer(float x, float z) {
    float dx = xpos - x, dz = zpos - z;
    float l = static_cast<float>(sqrt(static_cast<double>(dx * dx + dz * dz)));
    // Standing on the player's column there is no direction to face.
    if (l == 0.0f) return 0.0f;
    float ux = dx / l, uz = dz / l;
    // Rounding may carry |ux| a hair past 1, where acos has no answer.
    if (ux > 1.0f) ux = 1.0f;
    if (ux < -1.0f) ux = -1.0f;
    float a = static_cast<float>(acos(static_cast<double>(ux)));
    if (atan2(static_cast<double>(uz), static_cast<double>(ux)) < 0.0) a = -a;
    return (a - 1.570796f + 3.14159f) * 57.29578f - 360.0f;
}
