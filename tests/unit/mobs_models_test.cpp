// The mob models (bones, boxes, pivots, texture layout) and their
// animations (poses, swings and the stepping of the swings).
#include <gtest/gtest.h>

#include <cmath>

#include "mobs_fixture.h"

namespace {

using MobModels = MobWorld;

// Corner ranges of a bone box in blocks: {minX, maxX, minY, maxY, minZ, maxZ}.
std::array<float, 6> extent(const Bone& b) {
    // The ranges start inside out, so the first corner replaces both ends of each axis. A bone
    // with vertexCount 0 would come back still inverted, with its minimum above its maximum.
    std::array<float, 6> e = {1e9f, -1e9f, 1e9f, -1e9f, 1e9f, -1e9f};
    for (int c = 0; c < b.vertexCount; c++)
        for (int a = 0; a < 3; a++) {
            e[2 * a] = std::min(e[2 * a], b.pos[3 * c + a]);
            e[2 * a + 1] = std::max(e[2 * a + 1], b.pos[3 * c + a]);
        }
    return e;
}

// Two units meet here: box is in texels, 16 to a block, while pivot is in blocks. A top of 24
// texels is therefore 1.5 blocks above the bone's pivot.
struct BoneCase {
    int bone;
    float box[6];  // texels: minX, maxX, minY, maxY, minZ, maxZ
    float pivot[3];
};

// Body is the collision box in blocks, ordered minX, maxX, minY, maxY, minZ, maxZ. Only some bones
// are listed in checked, but the vertex, index and uv counts are tested for all of them.
struct ModelCase {
    int type;
    int bones;
    float body[6];
    std::vector<BoneCase> checked;
};

// The model is loaded by loadMobMesh with no animation after it, so the pivots here are the ones
// the mesh loader sets. For types 3 and 5 some of them are still zero: the sheep's body (type 3,
// bone 0) has pivot y 0 here and 0.9375 once animation 80 is loaded.
TEST_F(MobModels, EachTypeHasItsBonesBoxesAndPivots) {
    const ModelCase cases[] = {
        {0, 6, {-0.6f, 0.6f, 0, 1.4f, -0.6f, 0.6f},
         {{0, {-6, 6, 12, 22, -9, 9}, {0, 0, 0}},
          {1, {-2, 2, -12, 0, -2, 2}, {0.25f, 0.75f, -0.4375f}},
          {3, {-2, 2, -12, 0, -2, 2}, {-0.25f, 0.75f, 0.4375f}},
          {5, {-4, 4, -4, 4, -3, 3}, {0, 1.3125f, -0.75f}}}},
        {1, 6, {-0.4f, 0.4f, 0, 1.9f, -0.4f, 0.4f},
         {{0, {-4, 4, 12, 24, -2, 2}, {0, 0, 0}},
          {2, {-2, 2, -12, 0, -2, 2}, {-0.125f, 0.75f, 0}},
          {3, {-2, 2, -12, 0, -2, 2}, {-0.375f, 1.5f, 0}},
          {5, {-4, 4, -4, 4, -4, 4}, {0, 1.75f, 0}}}},
        {2, 6, {-0.4f, 0.4f, 0, 1.7f, -0.4f, 0.4f},
         {{1, {-4, 4, 18, 26, -4, 4}, {0, 0, 0}},
          {5, {-2, 2, -6, 0, -2, 2}, {-0.125f, 0.375f, 0.25f}}}},
        {3, 6, {-0.4f, 0.4f, 0, 1.2f, -0.4f, 0.4f},
         {{0, {-5, 5, -8, 8, -4, 4}, {0, 0, 0}}, {1, {-3, 3, -6, 0, -3, 3}, {0, 0, 0}}}},
        {4, 5, {-0.4f, 0.4f, 0, 1.0f, -0.4f, 0.4f},
         {{2, {-1.5f, 1.5f, -5, 0, -1.5f, 1.5f}, {0.125f, 0.375f, 0.0625f}},
          {4, {-2, 2, 12, 14, -1, 1}, {0, 0, -0.25f}}}},
        {5, 10, {-0.4f, 0.4f, 0, 1.3f, -0.4f, 0.4f},
         {{1, {-4, 4, 6, 14, -4, 4}, {0, 0, -0.625f}},
          {2, {-16, 0, -2, 0, -1, 1}, {0, 0, 0}},
          {9, {0, 16, -2, 0, -1, 1}, {0, 0, 0}}}},
    };
    for (const ModelCase& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.type));
        loadMobMesh(7, c.type);
        const Mob& m = world.mobs[7];
        EXPECT_EQ(m.boneCount, c.bones);
        // A mob holds its box three times: as its own bounds, as its body bounds and inside
        // motion, which boxAt takes. A loader that changes one has to change all three.
        const float box[6] = {m.minX, m.maxX, m.minY, m.maxY, m.minZ, m.maxZ};
        const float body[6] = {m.bodyMinX, m.bodyMaxX, m.bodyMinY, m.bodyMaxY, m.bodyMinZ, m.bodyMaxZ};
        const float moves[6] = {m.motion.minX, m.motion.maxX, m.motion.minY,
                                m.motion.maxY, m.motion.minZ, m.motion.maxZ};
        for (int i = 0; i < 6; i++) {
            EXPECT_FLOAT_EQ(box[i], c.body[i]);
            EXPECT_FLOAT_EQ(body[i], c.body[i]);
            EXPECT_FLOAT_EQ(moves[i], c.body[i]);
        }
        for (int k = 0; k < c.bones; k++) {
            // A box has 8 shared corners, but each of its 6 faces names 4 of them, giving 24 index
            // entries. Texture positions belong to the entries rather than the corners, so there
            // are 2 * 24 = 48 uv floats.
            EXPECT_EQ(m.bones[k].vertexCount, 8);
            EXPECT_EQ(m.bones[k].indexCount, 24);
            EXPECT_EQ(m.bones[k].uvCount, 48);
        }
        for (const BoneCase& b : c.checked) {
            SCOPED_TRACE("bone " + std::to_string(b.bone));
            std::array<float, 6> e = extent(m.bones[b.bone]);
            for (int i = 0; i < 6; i++) EXPECT_FLOAT_EQ(e[i] * 16.0f, b.box[i]);
            for (int i = 0; i < 3; i++) EXPECT_FLOAT_EQ(m.bones[b.bone].pivot[i], b.pivot[i]);
        }
    }
}

// Texture position (column, row) of index entry j.
std::pair<float, float> texel(const Bone& b, int j) {
    // The texture is 512 texels on a side and v is stored from the bottom up, so the row is turned
    // back to count from the top. Row 32, for example, is stored as 1 - 32 / 512 = 0.9375.
    return {b.uv[2 * j] * 512.0f, (1.0f - b.uv[2 * j + 1]) * 512.0f};
}

// The corner of index entry j as low (0) / high (1) per axis.
std::array<int, 3> cornerSide(const Bone& b, int j) {
    // Exact comparison of floats works because extent copies its limits out of the same pos array
    // without any arithmetic.
    std::array<float, 6> e = extent(b);
    const float* p = &b.pos[3 * b.index[j]];
    return {p[0] == e[1], p[1] == e[3], p[2] == e[5]};
}

// The arguments 2 and 24 place the box: x runs from -2 to w - 2 = 6, y from 24 - h = 12 up to 24,
// and z is centred on the pivot, from -d / 2 to d / 2.
TEST_F(MobModels, BoneBoxFollowsTheStandardUnwrap) {
    Bone b{};
    const int w = 8, h = 12, d = 4, u = 156, v = 32;
    createBoneBox(&b, w, h, d, 2, 24, u, v);
    EXPECT_EQ(b.vertexCount, 8);
    EXPECT_EQ(b.uvCount, 48);
    EXPECT_EQ(b.indexCount, 24);
    std::array<float, 6> e = extent(b);
    const float expected[6] = {-2, 6, 12, 24, -2, 2};
    for (int i = 0; i < 6; i++) EXPECT_FLOAT_EQ(e[i] * 16.0f, expected[i]);

    // Per face: its corners (x, y, z low 0 / high 1) and texture positions.
    struct Face {
        int corners[4][3];
        int tex[4][2];
    };
    // Faces come in the order +x, -z, -x, +z, top, bottom. The four sides form one strip in rows v
    // to v + h: here +x takes columns 156 to 160, -z 160 to 168, -x 168 to 172 and +z 172 to 180.
    // Top and bottom sit above the strip in rows 28 to 32, at columns 160 to 168 and 168 to 176.
    const Face faces[6] = {
        {{{1, 1, 0}, {1, 1, 1}, {1, 0, 1}, {1, 0, 0}}, {{u + d, v}, {u, v}, {u, v + h}, {u + d, v + h}}},
        {{{0, 1, 0}, {1, 1, 0}, {1, 0, 0}, {0, 0, 0}}, {{u + d + w, v}, {u + d, v}, {u + d, v + h}, {u + d + w, v + h}}},
        {{{0, 1, 1}, {0, 1, 0}, {0, 0, 0}, {0, 0, 1}},
         {{u + 2 * d + w, v}, {u + d + w, v}, {u + d + w, v + h}, {u + 2 * d + w, v + h}}},
        {{{1, 1, 1}, {0, 1, 1}, {0, 0, 1}, {1, 0, 1}},
         {{u + 2 * d + 2 * w, v}, {u + 2 * d + w, v}, {u + 2 * d + w, v + h}, {u + 2 * d + 2 * w, v + h}}},
        {{{1, 1, 0}, {0, 1, 0}, {0, 1, 1}, {1, 1, 1}}, {{u + d + w, v - d}, {u + d, v - d}, {u + d, v}, {u + d + w, v}}},
        {{{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}},
         {{u + d + 2 * w, v - d}, {u + d + w, v - d}, {u + d + w, v}, {u + d + 2 * w, v}}},
    };
    for (int f = 0; f < 6; f++)
        for (int k = 0; k < 4; k++) {
            SCOPED_TRACE("face " + std::to_string(f) + " corner " + std::to_string(k));
            // Corner k of face f is always entry 4 * f + k, so the entry numbers used in the skin
            // test can be read back: entry 5 is face 1 (-z), corner 1.
            const int j = 4 * f + k;
            std::array<int, 3> side = cornerSide(b, j);
            EXPECT_EQ(side[0], faces[f].corners[k][0]);
            EXPECT_EQ(side[1], faces[f].corners[k][1]);
            EXPECT_EQ(side[2], faces[f].corners[k][2]);
            auto [col, row] = texel(b, j);
            EXPECT_NEAR(col, faces[f].tex[k][0], 1e-3);
            EXPECT_NEAR(row, faces[f].tex[k][1], 1e-3);
        }
}

// On the zombie's bottom faces the texture is turned by half: each corner takes the position two
// corners further on. Entry 20 of the body would be (176, 28) in the standard unwrap, but it has
// (168, 32), which is the standard place of entry 22.
TEST_F(MobModels, HandLaidSkinsAndTheZombiesTurnedBottoms) {
    struct Case {
        int type, bone, entry;
        float col, row;
    };
    const Case cases[] = {
        {0, 0, 0, 67, 40},    // cow body +x
        {0, 0, 23, 78, 40},   // cow body bottom, last corner
        {0, 2, 9, 39, 28},    // cow leg -x, second corner
        {0, 2, 16, 47, 24},   // cow leg top
        {0, 5, 5, 53, 14},    // cow head -z: the face
        {0, 5, 22, 61, 8},    // cow head bottom
        {1, 5, 4, 156, 20},   // zombie head -z
        {1, 5, 23, 156, 12},  // zombie head bottom
        {1, 0, 20, 168, 32},  // zombie body bottom: (u+d+w, v)
        {1, 0, 22, 176, 28},  // (u+d+2w, v-d)
        {1, 3, 21, 192, 32},  // zombie arm bottom: (u+d+2w, v)
        {1, 0, 16, 168, 28},  // zombie body top stays standard: (u+d+w, v-d)
        {2, 1, 4, 234, 13},   // exploder head -z: standard (u+d+w, v)
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.type) + " bone " + std::to_string(c.bone) + " entry " +
                     std::to_string(c.entry));
        // One slot serves all the cases, so each load must overwrite the texture positions left by
        // the previous type.
        loadMobMesh(3, c.type);
        auto [col, row] = texel(world.mobs[3].bones[c.bone], c.entry);
        EXPECT_NEAR(col, c.col, 1e-3);
        EXPECT_NEAR(row, c.row, 1e-3);
    }
}

// The known types are 0 to 5, so 6 and -1 lie just outside on either side. The bones lose their
// swing, angle and pivot, while the bone count and the zombie's collision box survive.
TEST_F(MobModels, UnknownTypeResetsTheBonesAndKeepsTheModel) {
    Mob& m = spawn(4, 1, kMidX, 50, kMidZ);
    loadMobAnimation(4, 61);
    // Makes sure there is a running swing to reset; otherwise the zeros below would prove nothing.
    ASSERT_EQ(m.bones[1].swingX, 1);
    loadMobMesh(4, 6);
    EXPECT_EQ(m.boneCount, 6);
    for (int k = 0; k < 6; k++) {
        EXPECT_EQ(m.bones[k].swingX, 0);
        EXPECT_EQ(m.bones[k].angleX, 0.0f);
        EXPECT_EQ(m.bones[k].pivot[1], 0.0f);
    }
    EXPECT_FLOAT_EQ(m.maxY, 1.9f);
    loadMobMesh(4, -1);
    EXPECT_EQ(m.boneCount, 6);
    loadMobMesh(100, 0);  // no such slot: nothing happens
    loadMobMesh(-1, 0);
}

// A swing of 1 raises the angle and 2 lowers it. Legs 1 and 3, which are diagonally opposite, move
// together and against legs 2 and 4.
TEST_F(MobModels, WalkingCowLegsSwingInTurnAtTheirSpeed) {
    spawn(0, 0, kMidX, 50, kMidZ);
    loadMobAnimation(0, 51);
    const Bone* legs = world.mobs[0].bones;
    EXPECT_EQ(legs[1].swingX, 1);
    EXPECT_EQ(legs[2].swingX, 2);
    EXPECT_EQ(legs[3].swingX, 1);
    EXPECT_EQ(legs[4].swingX, 2);
    // Each 0.1 s step adds 9 degrees. The fourth would reach 36 but is held at the limit of 30 and
    // reverses the swing, so the next value is 21.
    const float leg1[] = {9, 18, 27, 30, 21, 12, 3, -6};
    for (float expected : leg1) {
        stepMobBones(0, 0.1f);
        EXPECT_NEAR(legs[1].angleX, expected, 1e-4);
        EXPECT_NEAR(legs[2].angleX, -expected, 1e-4);
    }
    EXPECT_EQ(legs[0].angleX, 0.0f);  // the body and head stay still
    EXPECT_EQ(legs[5].angleX, 0.0f);
}

// A swing of 0 is a bone at rest and 3 is a pose held at its angle, while 1 and 2 start from angle
// 0. Pivots depend on the animation too: the sheep's body, 4 texels either side of its axis,
// turned by -90 about y 0.9375 fills heights 0.6875 to 1.1875, just below the 1.2 of its collision
// box.
TEST_F(MobModels, AnimationPosesAndPivots) {
    struct Case {
        int type, animation, bone;
        int swingX, swingZ;
        float angleX, angleZ;
        float pivot[3];
    };
    const Case cases[] = {
        {1, 60, 3, 3, 0, -90, 0, {-0.375f, 1.5f, 0}},       // zombie arms held out
        {1, 60, 1, 0, 0, 0, 0, {0.125f, 0.75f, 0}},         // standing zombie legs at rest
        {2, 71, 5, 1, 0, 0, 0, {-0.125f, 0.375f, 0.25f}},   // exploder foot
        {3, 80, 0, 3, 0, -90, 0, {0, 0.9375f, 0}},          // sheep body lies along z
        {3, 81, 4, 2, 0, 0, 0, {0.1875f, 0.75f, 0.375f}},
        {3, 80, 1, 0, 0, 0, 0, {0, 1.375f, -0.5625f}},
        {4, 91, 2, 2, 0, 0, 0, {0.125f, 0.375f, 0.0625f}},
        {4, 90, 0, 3, 0, -90, 0, {0, 0.5625f, 0}},
        {5, 100, 3, 0, 3, 0, -20, {-0.25f, 0.5f, -0.09375f}},
        {5, 100, 8, 0, 3, 0, 20, {0.25f, 0.5f, 0.09375f}},
        {5, 101, 6, 0, 1, 0, 0, {0.25f, 0.5f, -0.28125f}},  // walking legs swing about 0
        {5, 101, 1, 0, 0, 0, 0, {0, 0, -0.625f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("animation " + std::to_string(c.animation) + " bone " + std::to_string(c.bone));
        spawn(2, c.type, kMidX, 50, kMidZ);
        loadMobAnimation(2, c.animation);
        const Bone& b = world.mobs[2].bones[c.bone];
        EXPECT_EQ(b.swingX, c.swingX);
        EXPECT_EQ(b.swingZ, c.swingZ);
        EXPECT_FLOAT_EQ(b.angleX, c.angleX);
        EXPECT_FLOAT_EQ(b.angleZ, c.angleZ);
        for (int i = 0; i < 3; i++) EXPECT_FLOAT_EQ(b.pivot[i], c.pivot[i]);
    }
}

// The second round is the real check: it begins with the leg at 40 degrees and swinging down, and
// the reload must bring back angle 0 and swing 1.
TEST_F(MobModels, ReloadingAnAnimationRestartsItsSwings) {
    spawn(9, 1, kMidX, 50, kMidZ);
    const Bone& leg = world.mobs[9].bones[1];
    for (int round = 0; round < 2; round++) {
        loadMobAnimation(9, 61);
        EXPECT_EQ(leg.angleX, 0.0f);
        EXPECT_EQ(leg.swingX, 1);
        for (int i = 0; i < 5; i++) stepMobBones(9, 0.1f);  // 40 degrees up, then turns down
        EXPECT_NEAR(leg.angleX, 40.0f, 1e-4);
        EXPECT_EQ(leg.swingX, 2);
    }
    // A fixed pose does not move.
    EXPECT_FLOAT_EQ(world.mobs[9].bones[3].angleX, -90.0f);
}

// Number 55 falls in the gap between the cow's 51 and the zombie's 60. Unlike an unknown mesh
// type, an unknown animation clears swings and angles but keeps the pivots.
TEST_F(MobModels, AnimationOutsideTheTableLeavesEveryBoneAtRest) {
    Mob& m = spawn(5, 5, kMidX, 50, kMidZ);
    loadMobAnimation(5, 101);
    // Moves the legs off zero first, so that the zero angles below can only come from the reset.
    stepMobBones(5, 0.05f);
    loadMobAnimation(5, 55);
    for (int k = 0; k < m.boneCount; k++) {
        EXPECT_EQ(m.bones[k].swingX, 0);
        EXPECT_EQ(m.bones[k].swingZ, 0);
        EXPECT_EQ(m.bones[k].angleZ, 0.0f);
    }
    // The pivots stay where the last animation put them.
    EXPECT_FLOAT_EQ(m.bones[9].pivot[2], 0.28125f);
}

}  // namespace
