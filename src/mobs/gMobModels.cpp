// The six mob models: bone boxes, their texture layout on the 512 x 512
// mob skin, pivots and the bodies' boxes. Model data is in texels (16 to a
// block); a texture position (column, row) becomes (column / 512,
// 1 - row / 512).
#include <algorithm>

#include "mobs/gMobs.h"
#include "world/gMap.h"

namespace {

// Corner number of a box corner from its low (0) / high (1) ends.
constexpr int corner(int x, int y, int z) { return x + 2 * y + 4 * z; }

// The six faces in drawing order (+x, -z, -x, +z, top, bottom), four
// corners each.
constexpr int kFaceCorners[6][4] = {
    {corner(1, 1, 0), corner(1, 1, 1), corner(1, 0, 1), corner(1, 0, 0)},  // +x
    {corner(0, 1, 0), corner(1, 1, 0), corner(1, 0, 0), corner(0, 0, 0)},  // -z
    {corner(0, 1, 1), corner(0, 1, 0), corner(0, 0, 0), corner(0, 0, 1)},  // -x
    {corner(1, 1, 1), corner(0, 1, 1), corner(0, 0, 1), corner(1, 0, 1)},  // +z
    {corner(1, 1, 0), corner(0, 1, 0), corner(0, 1, 1), corner(1, 1, 1)},  // top
    {corner(0, 0, 0), corner(1, 0, 0), corner(1, 0, 1), corner(0, 0, 1)},  // bottom
};

// Texture positions (column, row) of the 24 corners in drawing order.
using Layout = int[24][2];

// Lays the four sides in one strip of width 2d + 2w starting at column u, row v, with top and
// bottom side by side in the d rows above, so v must be at least d. For the chicken body (w 6, h
// 8, d 6, u 40, v 86) the strip covers columns 40 to 64 and rows 86 to 94, the top columns 46 to
// 52 and the bottom 52 to 58, both in rows 80 to 86.
void standardLayout(Layout out, int w, int h, int d, int u, int v) {
    const int t[24][2] = {
        {u + d, v},             {u, v},                 {u, v + h},             {u + d, v + h},
        {u + d + w, v},         {u + d, v},             {u + d, v + h},         {u + d + w, v + h},
        {u + 2 * d + w, v},     {u + d + w, v},         {u + d + w, v + h},     {u + 2 * d + w, v + h},
        {u + 2 * d + 2 * w, v}, {u + 2 * d + w, v},     {u + 2 * d + w, v + h}, {u + 2 * d + 2 * w, v + h},
        {u + d + w, v - d},     {u + d, v - d},         {u + d, v},             {u + d + w, v},
        {u + d + 2 * w, v - d}, {u + d + w, v - d},     {u + d + w, v},         {u + d + 2 * w, v},
    };
    // The 24 pairs lie one after another in memory, so they can be copied as 48 plain ints; arrays
    // cannot be assigned.
    std::copy(&t[0][0], &t[0][0] + 48, &out[0][0]);
}

// Hand-laid skins, in the corner order of the standard unwrap.
// clang-format off
constexpr int kCowBody[24][2] = {
    {67, 40}, {67, 22}, {57, 22}, {57, 40},     {79, 12}, {67, 12}, {67, 22}, {79, 22},
    {89, 40}, {89, 22}, {79, 22}, {79, 40},     {79, 22}, {91, 22}, {91, 12}, {79, 12},
    {101, 22}, {89, 22}, {89, 40}, {101, 40},   {78, 22}, {66, 22}, {66, 40}, {78, 40},
};
// All four sides share the patch of columns 39 to 43 and rows 28 to 40; only top and bottom have
// their own.
constexpr int kCowLeg[24][2] = {
    {43, 28}, {39, 28}, {39, 40}, {43, 40},     {43, 28}, {39, 28}, {39, 40}, {43, 40},
    {43, 28}, {39, 28}, {39, 40}, {43, 40},     {43, 28}, {39, 28}, {39, 40}, {43, 40},
    {47, 24}, {43, 24}, {43, 28}, {47, 28},     {51, 24}, {47, 24}, {47, 28}, {51, 28},
};
// Both flanks use columns 39 to 45, listed in opposite order. Since the faces also run in opposite
// directions, column 45 lands on the low z end of each, and the two sides show the same picture
// facing the same way.
constexpr int kCowHead[24][2] = {
    {45, 14}, {39, 14}, {39, 22}, {45, 22},     {45, 14}, {53, 14}, {53, 22}, {45, 22},
    {39, 14}, {45, 14}, {45, 22}, {39, 22},     {67, 14}, {59, 14}, {59, 22}, {67, 22},
    {45, 14}, {53, 14}, {53, 8}, {45, 8},       {53, 14}, {61, 14}, {61, 8}, {53, 8},
};
// The sides and the bottom are what a kZombieLimb box of 8 x 8 x 8 would get at u 140, v 20; only
// the top differs.
constexpr int kZombieHead[24][2] = {
    {148, 20}, {140, 20}, {140, 28}, {148, 28}, {156, 20}, {148, 20}, {148, 28}, {156, 28},
    {164, 20}, {156, 20}, {156, 28}, {164, 28}, {172, 20}, {164, 20}, {164, 28}, {172, 28},
    {172, 20}, {164, 20}, {164, 28}, {172, 28}, {156, 20}, {164, 20}, {164, 12}, {156, 12},
};
// clang-format on

// Which texture layout a bone box takes.
enum Skin : uint8_t { kStandard, kZombieLimb, kSkinCowBody, kSkinCowLeg, kSkinCowHead, kSkinZombieHead };

// Sizes and offsets are in texels, the pivot in blocks. offX moves the centre of the box and offY
// is its top edge: the cow body, 10 high with offY 22, spans 12 to 22 texels, or y 0.75 to 1.375.
// u and v matter only for kStandard and kZombieLimb.
struct BoneRow {
    int w, h, d, offX, offY, u, v;
    float pivot[3];
    Skin skin;
};

// The box is relative to the mob's position, with y 0 at its feet. The order of the bones is fixed
// by the animation tables, which address them by index, so moving a row here means renumbering the
// poses and pivots there. boneCount is used without a clamp when loading and must not exceed
// kMobBones.
struct ModelRow {
    float box[6];  // minX, maxX, minY, maxY, minZ, maxZ in blocks
    int boneCount;
    BoneRow bones[10];
};

// clang-format off
const ModelRow kModels[6] = {
    // 0 cow
    {{-0.6f, 0.6f, 0.0f, 1.4f, -0.6f, 0.6f}, 6, {
        {12, 10, 18, 0, 22,   0,  0, {0, 0, 0},                    kSkinCowBody},
        { 4, 12,  4, 0,  0,   0,  0, { 0.25f, 0.75f, -0.4375f},    kSkinCowLeg},
        { 4, 12,  4, 0,  0,   0,  0, {-0.25f, 0.75f, -0.4375f},    kSkinCowLeg},
        { 4, 12,  4, 0,  0,   0,  0, {-0.25f, 0.75f,  0.4375f},    kSkinCowLeg},
        { 4, 12,  4, 0,  0,   0,  0, { 0.25f, 0.75f,  0.4375f},    kSkinCowLeg},
        { 8,  8,  6, 0,  4,   0,  0, {0, 1.3125f, -0.75f},         kSkinCowHead}}},
    // 1 zombie
    {{-0.4f, 0.4f, 0.0f, 1.9f, -0.4f, 0.4f}, 6, {
        { 8, 12,  4, 0, 24, 156, 32, {0, 0, 0},                    kZombieLimb},
        { 4, 12,  4, 0,  0, 140, 32, { 0.125f, 0.75f, 0},          kZombieLimb},
        { 4, 12,  4, 0,  0, 140, 32, {-0.125f, 0.75f, 0},          kZombieLimb},
        { 4, 12,  4, 0,  0, 180, 32, {-0.375f, 1.5f, 0},           kZombieLimb},
        { 4, 12,  4, 0,  0, 180, 32, { 0.375f, 1.5f, 0},           kZombieLimb},
        { 8,  8,  8, 0,  4,   0,  0, {0, 1.75f, 0},                kSkinZombieHead}}},
    // 2 exploder
    {{-0.4f, 0.4f, 0.0f, 1.7f, -0.4f, 0.4f}, 6, {
        { 8, 12,  4, 0, 18, 234, 25, {0, 0, 0},                    kStandard},
        { 8,  8,  8, 0, 26, 218, 13, {0, 0, 0},                    kStandard},
        { 4,  6,  4, 0,  0, 218, 25, { 0.125f, 0.375f, -0.25f},    kStandard},
        { 4,  6,  4, 0,  0, 218, 25, {-0.125f, 0.375f, -0.25f},    kStandard},
        { 4,  6,  4, 0,  0, 218, 25, { 0.125f, 0.375f,  0.25f},    kStandard},
        { 4,  6,  4, 0,  0, 218, 25, {-0.125f, 0.375f,  0.25f},    kStandard}}},
    // 3 sheep: the pivots come with its animations
    {{-0.4f, 0.4f, 0.0f, 1.2f, -0.4f, 0.4f}, 6, {
        {10, 16,  8, 0,  8, 304, 21, {0, 0, 0},                    kStandard},
        { 6,  6,  6, 0,  0, 276, 15, {0, 0, 0},                    kStandard},
        { 4, 12,  4, 0,  0, 276, 27, {0, 0, 0},                    kStandard},
        { 4, 12,  4, 0,  0, 276, 27, {0, 0, 0},                    kStandard},
        { 4, 12,  4, 0,  0, 276, 27, {0, 0, 0},                    kStandard},
        { 4, 12,  4, 0,  0, 276, 27, {0, 0, 0},                    kStandard}}},
    // 4 chicken: the body's pivot comes with its animations
    {{-0.4f, 0.4f, 0.0f, 1.0f, -0.4f, 0.4f}, 5, {
        { 6,  8,  6, 0,  6,  40, 86, {0, 0, 0},                    kStandard},
        { 4,  6,  3, 0, 16,  40, 74, {0, 0, -0.125f},              kStandard},
        { 3,  5,  3, 0,  0,  66, 74, { 0.125f, 0.375f, 0.0625f},   kStandard},
        { 3,  5,  3, 0,  0,  66, 74, {-0.125f, 0.375f, 0.0625f},   kStandard},
        { 4,  2,  2, 0, 14,  54, 73, {0, 0, -0.25f},               kStandard}}},
    // 5 spider: legs 2-5 reach to -x, 6-9 to +x; their pivots come with the animations
    {{-0.4f, 0.4f, 0.0f, 1.3f, -0.4f, 0.4f}, 10, {
        {10,  8, 12,  0,  4, 123, 93, {0, 0, 0},                   kStandard},
        { 8,  8,  8,  0, 14, 155, 85, {0, 0, -0.625f},             kStandard},
        {16,  2,  2, -8,  0, 141, 61, {0, 0, 0},                   kStandard},
        {16,  2,  2, -8,  0, 141, 61, {0, 0, 0},                   kStandard},
        {16,  2,  2, -8,  0, 141, 61, {0, 0, 0},                   kStandard},
        {16,  2,  2, -8,  0, 141, 61, {0, 0, 0},                   kStandard},
        {16,  2,  2,  8,  0, 141, 61, {0, 0, 0},                   kStandard},
        {16,  2,  2,  8,  0, 141, 61, {0, 0, 0},                   kStandard},
        {16,  2,  2,  8,  0, 141, 61, {0, 0, 0},                   kStandard},
        {16,  2,  2,  8,  0, 141, 61, {0, 0, 0},                   kStandard}}},
};
// clang-format on

void setUv(Bone* bone, const int (*layout)[2]) {
    // There is one texture pair per index and not per corner, because a corner belongs to three
    // faces that each show another part of the skin.
    for (int j = 0; j < kBoneIndices; j++) {
        bone->uv[2 * j] = static_cast<float>(layout[j][0]) / 512.0f;
        // Rows count downward in the skin and v upward, hence the subtraction: position (40, 86)
        // becomes (0.078125, 0.83203125).
        bone->uv[2 * j + 1] = 1.0f - static_cast<float>(layout[j][1]) / 512.0f;
    }
}

// Leaves corners, texture and counts alone. Swing limits need no reset, as they are not read while
// both swings are 0.
void restBone(Bone* b) {
    b->pivot[0] = b->pivot[1] = b->pivot[2] = 0.0f;
    b->angleX = b->angleY = b->angleZ = 0.0f;
    b->swingX = b->swingZ = 0;
}

}  // namespace

// Builds the box around the bone's own origin, where it is turned before the pivot is added, so
// the origin is the joint. With offY 0 a leg hangs below it and swings from its top; a spider leg
// 16 wide with offX -8 spans x from -1 to 0 and swings from its inner end.
void createBoneBox(Bone* bone, int w, int h, int d, int offX, int offY, int u, int v) {
    // Odd widths stay centred: the halves are taken in floats.
    const float x[2] = {(offX - w / 2.0f) / 16.0f, (offX + w / 2.0f) / 16.0f};
    const float y[2] = {static_cast<float>(offY - h) / 16.0f, static_cast<float>(offY) / 16.0f};
    const float z[2] = {(-d / 2.0f) / 16.0f, (d / 2.0f) / 16.0f};
    for (int c = 0; c < kBoneCorners; c++) {
        // The bits of c pick the low or high end of x, y and z, matching corner(): 5 is binary
        // 101, so x high, y low, z high. Another order here would scramble the faces listed in
        // kFaceCorners.
        bone->pos[3 * c] = x[c & 1];
        bone->pos[3 * c + 1] = y[(c >> 1) & 1];
        bone->pos[3 * c + 2] = z[(c >> 2) & 1];
    }
    for (int f = 0; f < 6; f++)
        for (int k = 0; k < 4; k++) bone->index[4 * f + k] = kFaceCorners[f][k];
    // Written for every bone, also for those whose skin replaces it afterwards.
    Layout layout;
    standardLayout(layout, w, h, d, u, v);
    setUv(bone, layout);
    bone->vertexCount = kBoneCorners;
    // Counts floats, two for each index, which is why the mesh code halves it.
    bone->uvCount = 2 * kBoneIndices;
    bone->indexCount = kBoneIndices;
}

// Has to run before loadMobAnimation: it sets the boneCount that function works with, and it would
// wipe the pose and any pivots an animation had already placed. It does not change m.type.
void loadMobMesh(int slot, int type) {
    if (slot < 0 || slot >= 100) return;
    Mob& m = world.mobs[slot];
    const int old = std::clamp(m.boneCount, 0, kMobBones);
    // The old bones are put to rest before the type is checked, so an unknown type leaves the slot
    // with its former shape and box but with zero pivots and no swing.
    for (int k = 0; k < old; k++) restBone(&m.bones[k]);
    if (type < 0 || type > 5) return;

    const ModelRow& model = kModels[type];
    const float* b6 = model.box;
    // The same limits go into two sets of fields: the plain ones serve the flames and the attack
    // height, the body ones the test of the surroundings in moveMob.
    m.minX = m.bodyMinX = b6[0];
    m.maxX = m.bodyMaxX = b6[1];
    m.minY = m.bodyMinY = b6[2];
    m.maxY = m.bodyMaxY = b6[3];
    m.minZ = m.bodyMinZ = b6[4];
    m.maxZ = m.bodyMaxZ = b6[5];
    // The body moves with the same box it is tested with.
    m.motion.minX = b6[0];
    m.motion.maxX = b6[1];
    m.motion.minY = b6[2];
    m.motion.maxY = b6[3];
    m.motion.minZ = b6[4];
    m.motion.maxZ = b6[5];
    m.boneCount = model.boneCount;
    for (int k = 0; k < model.boneCount; k++) {
        const BoneRow& r = model.bones[k];
        Bone* b = &m.bones[k];
        // Needed besides the loop above, since the new model may have more bones than the old: a
        // spider after a chicken brings bones 5 to 9, which that loop did not reach.
        restBone(b);
        createBoneBox(b, r.w, r.h, r.d, r.offX, r.offY, r.u, r.v);
        // Comes after restBone, which zeroes the pivot. Rows with a zero pivot may still get one
        // from their animation.
        std::copy(r.pivot, r.pivot + 3, b->pivot);
        // createBoneBox has already written the standard layout, so kStandard needs nothing more
        // and the other skins only overwrite the texture positions.
        switch (r.skin) {
            case kStandard: break;
            case kZombieLimb: {
                // The bottom picture turned by half a turn.
                const int u = r.u, v = r.v, w = r.w, d = r.d;
                // Each corner takes the position the standard unwrap gives the opposite one. For
                // the limb at u 140, v 32 with w and d 4, the first bottom corner gets (148, 32)
                // in place of (152, 28).
                const int bottom[4][2] = {{u + d + w, v}, {u + d + 2 * w, v}, {u + d + 2 * w, v - d}, {u + d + w, v - d}};
                Layout layout;
                standardLayout(layout, r.w, r.h, r.d, r.u, r.v);
                // Entries 20 to 23 are the bottom, the last of the six faces; the 8 ints are its
                // four pairs.
                std::copy(&bottom[0][0], &bottom[0][0] + 8, &layout[20][0]);
                setUv(b, layout);
                break;
            }
            case kSkinCowBody: setUv(b, kCowBody); break;
            case kSkinCowLeg: setUv(b, kCowLeg); break;
            case kSkinCowHead: setUv(b, kCowHead); break;
            case kSkinZombieHead: setUv(b, kZombieHead); break;
        }
    }
}
