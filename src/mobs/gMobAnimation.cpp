// Mob animations: the pivots, fixed poses and limb swings of each
// animation number (50 + 10 t is the standing pose of type t, 51 + 10 t its
// walk), and the stepping of the swings every frame.
#include <algorithm>

#include "mobs/gMobs.h"
#include "world/gMap.h"

namespace {

// A slot's bones are first reset and then given pivots and poses from the table row whose number
// matches; after that each frame moves the swinging angles by speed times frame time and turns
// them round at their limits. The swing field of a bone is the state both steps share, holding
// mode and current direction in one number. Bone numbers follow the order of the mob's model, so
// the model has to be in the slot before an animation is loaded.
enum Axis : uint8_t { kX, kZ };
// 1 swing starting upward, 2 swing starting downward, 3 fixed at `from`.
enum Mode : uint8_t { kUp = 1, kDown = 2, kFixed = 3 };

struct PoseRow {
    int bone;
    Axis axis;
    Mode mode;
    float from, to, speed;  // limits and degrees per second; a fixed pose uses `from`
};

// Pivots are in blocks and replace the ones the model gave the bone, which stay in force for
// animations without a pivot set.
struct PivotRow {
    int bone;
    float pivot[3];
};

// Pivot sets shared by a type's standing and walking animations.
// clang-format off
const PivotRow kSheepPivots[] = {
    {0, {0, 0.9375f, 0}}, {1, {0, 1.375f, -0.5625f}},
    {2, {0.1875f, 0.75f, -0.375f}}, {3, {-0.1875f, 0.75f, -0.375f}},
    {4, {0.1875f, 0.75f, 0.375f}},  {5, {-0.1875f, 0.75f, 0.375f}},
};
const PivotRow kChickenPivots[] = {
    {0, {0, 0.5625f, 0}}, {1, {0, 0, -0.125f}},
    {2, {0.125f, 0.375f, 0.0625f}}, {3, {-0.125f, 0.375f, 0.0625f}}, {4, {0, 0, -0.25f}},
};
const PivotRow kSpiderPivots[] = {
    {0, {0, 0.5625f, 0}}, {1, {0, 0, -0.625f}},
    {2, {-0.25f, 0.5f, -0.28125f}}, {3, {-0.25f, 0.5f, -0.09375f}},
    {4, {-0.25f, 0.5f, 0.09375f}},  {5, {-0.25f, 0.5f, 0.28125f}},
    {6, {0.25f, 0.5f, -0.28125f}},  {7, {0.25f, 0.5f, -0.09375f}},
    {8, {0.25f, 0.5f, 0.09375f}},   {9, {0.25f, 0.5f, 0.28125f}},
};

// Both counts are written by hand: pivotCount must match the length of the array behind pivots,
// and poseCount cannot pass 8. A null pivots goes with a count of 0, so it is not read.
struct AnimationRow {
    int number;
    const PivotRow* pivots;
    int pivotCount;
    int poseCount;
    PoseRow poses[8];
};

constexpr float kLeg = 30.0f;  // most legs swing -30..30 at 90 degrees per second

// Bones pair up by starting direction: in 51 the diagonal legs 1 and 3 start upward while 2 and 4
// start downward. A fixed -90 about x turns an arm hanging to y = -0.75 so that it reaches to z =
// -0.75, the way a mob at yaw 0 walks.
const AnimationRow kAnimations[] = {
    {50, nullptr, 0, 0, {}},
    {51, nullptr, 0, 4, {{1, kX, kUp, -kLeg, kLeg, 90}, {2, kX, kDown, -kLeg, kLeg, 90},
                         {3, kX, kUp, -kLeg, kLeg, 90}, {4, kX, kDown, -kLeg, kLeg, 90}}},
    {60, nullptr, 0, 2, {{3, kX, kFixed, -90, 0, 0}, {4, kX, kFixed, -90, 0, 0}}},
    {61, nullptr, 0, 4, {{3, kX, kFixed, -90, 0, 0}, {4, kX, kFixed, -90, 0, 0},
                         {1, kX, kUp, -40, 40, 100}, {2, kX, kDown, -40, 40, 100}}},
    {70, nullptr, 0, 0, {}},
    {71, nullptr, 0, 4, {{2, kX, kUp, -kLeg, kLeg, 90}, {3, kX, kDown, -kLeg, kLeg, 90},
                         {4, kX, kDown, -kLeg, kLeg, 90}, {5, kX, kUp, -kLeg, kLeg, 90}}},
    {80, kSheepPivots, 6, 1, {{0, kX, kFixed, -90, 0, 0}}},
    {81, kSheepPivots, 6, 5, {{0, kX, kFixed, -90, 0, 0},
                              {2, kX, kUp, -kLeg, kLeg, 90}, {3, kX, kDown, -kLeg, kLeg, 90},
                              {4, kX, kDown, -kLeg, kLeg, 90}, {5, kX, kUp, -kLeg, kLeg, 90}}},
    {90, kChickenPivots, 5, 1, {{0, kX, kFixed, -90, 0, 0}}},
    {91, kChickenPivots, 5, 3, {{0, kX, kFixed, -90, 0, 0},
                                {2, kX, kDown, -kLeg, kLeg, 90}, {3, kX, kUp, -kLeg, kLeg, 90}}},
    {100, kSpiderPivots, 10, 8, {{2, kZ, kFixed, -20, 0, 0}, {3, kZ, kFixed, -20, 0, 0},
                                 {4, kZ, kFixed, -20, 0, 0}, {5, kZ, kFixed, -20, 0, 0},
                                 {6, kZ, kFixed, 20, 0, 0},  {7, kZ, kFixed, 20, 0, 0},
                                 {8, kZ, kFixed, 20, 0, 0},  {9, kZ, kFixed, 20, 0, 0}}},
    {101, kSpiderPivots, 10, 8, {{2, kZ, kDown, -10, 10, 90}, {3, kZ, kUp, -10, 10, 90},
                                 {4, kZ, kDown, -10, 10, 90}, {5, kZ, kUp, -10, 10, 90},
                                 {6, kZ, kUp, -10, 10, 90},   {7, kZ, kDown, -10, 10, 90},
                                 {8, kZ, kUp, -10, 10, 90},   {9, kZ, kDown, -10, 10, 90}}},
};
// clang-format on

void applyPose(Bone* b, const PoseRow& p) {
    float* angle = p.axis == kX ? &b->angleX : &b->angleZ;
    int32_t* swing = p.axis == kX ? &b->swingX : &b->swingZ;
    *swing = p.mode;
    // The mode stays nonzero for a fixed pose because the mesh code ignores the angle of a bone
    // whose swing is 0.
    if (p.mode == kFixed) {
        *angle = p.from;
        return;
    }
    *angle = 0.0f;
    if (p.axis == kX) {
        b->minAngleX = p.from;
        b->maxAngleX = p.to;
        b->speedX = p.speed;
    } else {
        b->minAngleZ = p.from;
        b->maxAngleZ = p.to;
        b->speedZ = p.speed;
    }
}

// One swing about one axis.
void stepSwing(float* angle, int32_t* swing, float lo, float hi, float step) {
    // The literals are kUp and kDown as applyPose stored them; 0 (no swing) and 3 (fixed) fall
    // through and keep their angle.
    if (*swing == 1) {
        *angle += step;
        // Overshoot is cut off, not reflected, so a long frame cannot carry the angle outside its
        // range: 29.5 plus a step of 1.5 gives 31, which becomes 30 and turns downward.
        if (*angle > hi) {
            *angle = hi;
            *swing = 2;
        }
    } else if (*swing == 2) {
        *angle -= step;
        if (*angle < lo) {
            *angle = lo;
            *swing = 1;
        }
    }
}

}  // namespace

// Restarts the swings from angle 0, so it belongs to a change of state and not to every frame. An
// unknown number leaves all the bones at rest.
void loadMobAnimation(int slot, int animation) {
    if (slot < 0 || slot >= 100) return;
    Mob& m = world.mobs[slot];
    const int count = std::clamp(m.boneCount, 0, kMobBones);
    for (int k = 0; k < count; k++) {
        Bone& b = m.bones[k];
        // Rows name only the bones they pose, so without this reset the others would keep the
        // angle and swing of the previous animation.
        b.angleX = b.angleY = b.angleZ = 0.0f;
        b.swingX = b.swingZ = 0;
    }
    for (const AnimationRow& a : kAnimations) {
        if (a.number != animation) continue;
        for (int i = 0; i < a.pivotCount; i++)
            if (a.pivots[i].bone < count) std::copy(a.pivots[i].pivot, a.pivots[i].pivot + 3, m.bones[a.pivots[i].bone].pivot);
        for (int i = 0; i < a.poseCount; i++)
            if (a.poses[i].bone < count) applyPose(&m.bones[a.poses[i].bone], a.poses[i]);
        return;
    }
}

void stepMobBones(int slot, float dt) {
    if (slot < 0 || slot >= 100) return;
    Mob& m = world.mobs[slot];
    const int count = std::clamp(m.boneCount, 0, kMobBones);
    for (int k = 0; k < count; k++) {
        Bone& b = m.bones[k];
        // Limits left over from an earlier animation do no harm, since they are read only while
        // the swing is 1 or 2. A leg going -30 to 30 and back covers 120 degrees, about 1.33
        // seconds at 90 degrees per second.
        stepSwing(&b.angleX, &b.swingX, b.minAngleX, b.maxAngleX, dt * b.speedX);
        stepSwing(&b.angleZ, &b.swingZ, b.minAngleZ, b.maxAngleZ, dt * b.speedZ);
    }
}
