#include <gtest/gtest.h>

#include "shell/gGlobals.h"
#include "worldgen/gMath.h"

TEST(Geometry, DistanceAndNormalize) {
    const float a[3] = {1, 2, 3}, b[3] = {4, 6, 15};
    EXPECT_FLOAT_EQ(distanceBetween2Vert(a, b), 13.0f);

    float v[3] = {3, 0, -4};
    EXPECT_FLOAT_EQ(normalize(v), 5.0f);
    EXPECT_FLOAT_EQ(v[0], 0.6f);
    EXPECT_FLOAT_EQ(v[1], 0.0f);
    EXPECT_FLOAT_EQ(v[2], -0.8f);

    float zero[3] = {0, 0, 0};
    EXPECT_EQ(normalize(zero), 0.0f);
    EXPECT_EQ(zero[0], 0.0f);
    EXPECT_EQ(zero[1], 0.0f);
    EXPECT_EQ(zero[2], 0.0f);
}

TEST(Geometry, Rotations) {
    struct Case {
        bool aboutX;
        float in[3], angle, out[3];
    };
    const Case cases[] = {
        {false, {1, 0, 0}, 90, {0, 0, 1}},
        {false, {0, 0, 1}, 90, {-1, 0, 0}},
        {false, {0, 5, 0}, 33, {0, 5, 0}},   // y is the axis
        {true, {0, 1, 0}, 90, {0, 0, -1}},
        {true, {0, 0, 1}, 90, {0, 1, 0}},
        {true, {7, 0, 0}, 45, {7, 0, 0}},    // x is the axis
        {true, {0, 1, 0}, -90, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        float v[3] = {c.in[0], c.in[1], c.in[2]};
        if (c.aboutX)
            rotateX(v, c.angle);
        else
            rotateY(v, c.angle);
        for (int i = 0; i < 3; i++) EXPECT_NEAR(v[i], c.out[i], 1e-6) << (c.aboutX ? "x " : "y ") << c.angle << " " << i;
    }
}

TEST(Geometry, PointInTriangle) {
    // Counter-clockwise in (x, y): the winding the edge test accepts.
    const float a[3] = {0, 0, 0}, b[3] = {10, 0, 0}, c[3] = {0, 10, 0};
    struct Case {
        float p[3];
        int inside;
    };
    const Case cases[] = {
        {{2, 2, 99}, 1},   // z is ignored
        {{5, 0, 0}, 1},    // on an edge
        {{5, 5, 0}, 1},    // on the hypotenuse
        {{0, 0, 0}, 1},    // a corner
        {{6, 6, 0}, 0},
        {{-1, 2, 0}, 0},
        {{2, -0.001f, 0}, 0},
    };
    for (const Case& k : cases) EXPECT_EQ(IsPointInTri(k.p, a, b, c), k.inside) << k.p[0] << "," << k.p[1];
    // The other winding never answers 1, not even for the inside point.
    const float p[3] = {2, 2, 0};
    EXPECT_EQ(IsPointInTri(p, a, c, b), 0);
}

TEST(Geometry, AngleFacingPlayer) {
    xpos = 100.0f;
    zpos = 200.0f;
    struct Case {
        float x, z, angle;
    };
    const Case cases[] = {
        {90, 200, -270},   // the player lies east (+x) of the model
        {100, 190, -180},  // the player lies south (+z)
        {110, 200, -90},   // west
        {100, 210, -360},  // north
    };
    for (const Case& c : cases) EXPECT_NEAR(getAngleFacingPlayer(c.x, c.z), c.angle, 1e-3) << c.x << "," << c.z;
    float same = getAngleFacingPlayer(100, 200);
    EXPECT_EQ(same, same) << "a model on the player's column still gets a number";
}
