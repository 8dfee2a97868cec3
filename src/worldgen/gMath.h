// Small vector helpers shared by rendering, mobs, physics and the block code.
// A vector is three consecutive floats (x, y, z); angles are degrees.
#pragma once

// Euclidean distance between two points.
float distanceBetween2Vert(const float* a, const float* b);
// Scales v to length 1 in place and returns its former length; a zero
// vector is left as it is.
float normalize(float* v);
// Turns v about the x axis by `angle` degrees, in place.
void rotateX(float* v, float angle);
// Turns v about the y axis by `angle` degrees, in place.
void rotateY(float* v, float angle);
// 1 when p lies inside or on an edge of triangle a, b, c (x and y only,
// corners in the winding whose edge values are non-negative inside).
int IsPointInTri(const float* p, const float* a, const float* b, const float* c);
// Yaw in degrees that turns a model standing at (x, z) toward the player.
float getAngleFacingPlayer(float x, float z);
