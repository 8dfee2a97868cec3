// The per-frame mob meshes: visibility by the view triangle, colour by
// light and hurt tint, the yaw and bone turns, and the flames of burning
// mobs.
#include <gtest/gtest.h>

#include <cmath>

#include "mobs_fixture.h"

namespace {

using MobMesh = MobWorld;

int vertices(const Mesh& m) { return m.vertLen / 3; }

// Vertex i of a mesh.
const float* vertexAt(const Mesh& m, int i) { return &m.vert[3 * i]; }

TEST_F(MobMesh, MobBehindThePlayerAddsNothingEvenWhenBurning) {
    // The view looks toward -z (yaw 0); the mob stands 10 blocks behind.
    Mob& m = spawn(0, 0, xpos, 50, zpos + 10);
    m.onFire = 1;
    buildMobMesh();
    EXPECT_EQ(world.mobMesh.vertLen, 0);
    EXPECT_EQ(world.mobFireMesh.vertLen, 0);
    // Turned round, the player sees it.
    yrot = 180.0f;
    buildMobMesh();
    EXPECT_EQ(vertices(world.mobMesh), 6 * 24);
    EXPECT_EQ(vertices(world.mobFireMesh), 16);
    EXPECT_EQ(world.mobMesh.texLen, 2 * 6 * 24);
}

TEST_F(MobMesh, EveryVisibleActiveMobIsDrawnAndTheMeshIsRebuiltEachFrame) {
    for (int i = 0; i < 6; i++) spawn(10 + i, i, xpos - 5 + 2 * i, 50, zpos - 12);
    spawn(20, 1, xpos, 50, zpos - 20).active = 0;
    buildMobMesh();
    EXPECT_EQ(vertices(world.mobMesh), (6 + 6 + 6 + 6 + 5 + 10) * 24);
    buildMobMesh();
    EXPECT_EQ(vertices(world.mobMesh), (6 + 6 + 6 + 6 + 5 + 10) * 24);
}

TEST_F(MobMesh, YawZeroAndNoSwingDrawsTheModelUntransformedAtItsPlace) {
    const float mx = xpos + 0.25f, my = 50.0f, mz = zpos - 8.5f;
    Mob& m = spawn(3, 2, mx, my, mz, 0.0f);  // the exploder stands with no bone turned
    buildMobMesh();
    ASSERT_EQ(vertices(world.mobMesh), 6 * 24);
    int v = 0;
    for (int k = 0; k < m.boneCount; k++) {
        const Bone& b = m.bones[k];
        for (int j = 0; j < b.indexCount; j++, v++) {
            const float* p = vertexAt(world.mobMesh, v);
            const float* c = &b.pos[3 * b.index[j]];
            EXPECT_FLOAT_EQ(p[0], mx - xpos + c[0] + b.pivot[0]);
            EXPECT_FLOAT_EQ(p[1], my - ypos + c[1] + b.pivot[1]);
            EXPECT_FLOAT_EQ(p[2], mz - zpos + c[2] + b.pivot[2]);
            EXPECT_EQ(world.mobMesh.tex[2 * v], b.uv[2 * j]);
            EXPECT_EQ(world.mobMesh.tex[2 * v + 1], b.uv[2 * j + 1]);
        }
    }
}

// Mean position of the vertices of bone k of the only mob drawn.
std::array<float, 3> boneCentre(const Mob& m, int k) {
    int first = 0;
    for (int i = 0; i < k; i++) first += m.bones[i].indexCount;
    std::array<float, 3> c = {0, 0, 0};
    for (int j = 0; j < m.bones[k].indexCount; j++)
        for (int a = 0; a < 3; a++) c[a] += vertexAt(world.mobMesh, first + j)[a] / m.bones[k].indexCount;
    return c;
}

TEST_F(MobMesh, YawTurnsTheModelTowardItsHeading) {
    // The cow's head lies 0.75 toward -z at yaw 0: it faces (sin yaw, 0, -cos yaw).
    const float mx = xpos, mz = zpos - 10;
    struct Case {
        float yaw, headX, headZ;
    };
    const Case cases[] = {{0, 0, -0.75f}, {90, 0.75f, 0}, {180, 0, 0.75f}, {-90, -0.75f, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE("yaw " + std::to_string(c.yaw));
        Mob& m = spawn(0, 0, mx, 50, mz, c.yaw);
        buildMobMesh();
        std::array<float, 3> head = boneCentre(m, 5);
        EXPECT_NEAR(head[0], mx - xpos + c.headX, 1e-4);
        EXPECT_NEAR(head[1], 50 - ypos + 1.3125f, 1e-4);
        EXPECT_NEAR(head[2], mz - zpos + c.headZ, 1e-4);
    }
}

TEST_F(MobMesh, YawTurnsEveryVertexAboutTheFeet) {
    // The whole drawn model at yaw a is the model at yaw 0 turned by a:
    // (x, z) -> (x cos a - z sin a, x sin a + z cos a) about the feet.
    const float mx = xpos + 0.5f, my = 50.0f, mz = zpos - 10;
    for (int type : {1, 5}) {
        for (float yaw : {30.0f, 90.0f, 200.0f}) {
            SCOPED_TRACE("type " + std::to_string(type) + " yaw " + std::to_string(yaw));
            spawn(0, type, mx, my, mz, 0.0f);
            buildMobMesh();
            std::vector<float> rest(world.mobMesh.vert, world.mobMesh.vert + world.mobMesh.vertLen);
            world.mobs[0].yaw = yaw;
            buildMobMesh();
            ASSERT_EQ(static_cast<size_t>(world.mobMesh.vertLen), rest.size());
            const float c = std::cos(yaw * 3.14159265f / 180), s = std::sin(yaw * 3.14159265f / 180);
            for (size_t i = 0; i < rest.size(); i += 3) {
                const float x = rest[i] - (mx - xpos), z = rest[i + 2] - (mz - zpos);
                ASSERT_NEAR(world.mobMesh.vert[i], mx - xpos + x * c - z * s, 1e-4) << i / 3;
                ASSERT_NEAR(world.mobMesh.vert[i + 1], rest[i + 1], 1e-5) << i / 3;
                ASSERT_NEAR(world.mobMesh.vert[i + 2], mz - zpos + x * s + z * c, 1e-4) << i / 3;
            }
        }
    }
}

TEST_F(MobMesh, SwingsTurnBonesAboutTheirPivots) {
    // A zombie's arms are held out forward (-90 about x): 12 texels long
    // below the shoulder at rest, they reach 0.375 toward -z from it.
    Mob& m = spawn(0, 1, xpos, 50, zpos - 10, 0.0f);
    buildMobMesh();
    std::array<float, 3> arm = boneCentre(m, 3);
    EXPECT_NEAR(arm[1], 50 - ypos + 1.5f, 1e-4);
    EXPECT_NEAR(arm[2], -10 - 0.375f, 1e-4);
    EXPECT_NEAR(arm[0], -0.375f, 1e-4);
    // A spider's legs reach sideways and drop toward their tips (20 degrees
    // about z): the middle of a leg, (-+0.5, -0.0625) from its hip, turns to
    // (-+0.4485, -0.2297).
    Mob& s = spawn(0, 5, xpos, 50, zpos - 10, 0.0f);
    buildMobMesh();
    std::array<float, 3> left = boneCentre(s, 2), right = boneCentre(s, 6);
    EXPECT_NEAR(left[0], -0.25f - 0.44847f, 1e-3);
    EXPECT_NEAR(right[0], 0.25f + 0.44847f, 1e-3);
    EXPECT_NEAR(left[1], 50 - ypos + 0.5f - 0.22974f, 1e-3);
    EXPECT_NEAR(right[1], 50 - ypos + 0.5f - 0.22974f, 1e-3);
}

TEST_F(MobMesh, HurtTintAndLightGrey) {
    Mob& m = spawn(0, 1, xpos, 50, zpos - 10);
    // Level 7: sky 7 in full daylight, no block light.
    setLight(static_cast<int>(m.x), 50, static_cast<int>(m.z), 7);
    buildMobMesh();
    ASSERT_GT(world.mobMesh.vertLen, 0);
    for (int i = 0; i < world.mobMesh.vertLen; i++) ASSERT_EQ(world.mobMesh.col[i], 130) << i;
    m.hurt = 1;
    setLight(static_cast<int>(m.x), 50, static_cast<int>(m.z), 0);
    buildMobMesh();
    for (int i = 0; i < world.mobMesh.vertLen; i += 3) {
        ASSERT_EQ(world.mobMesh.col[i], 255);
        ASSERT_EQ(world.mobMesh.col[i + 1], 128);
        ASSERT_EQ(world.mobMesh.col[i + 2], 128);
    }
}

TEST_F(MobMesh, BurningCowGetsFlamesOnTheSidesOfItsBox) {
    xpos = 100.5f;
    zpos = 110.5f;
    Mob& m = spawn(0, 0, 100.5f, 50.0f, 100.5f);
    m.onFire = 1;
    buildMobMesh();
    const Mesh& f = world.mobFireMesh;
    ASSERT_EQ(vertices(f), 16);
    float lo[3] = {1e9f, 1e9f, 1e9f}, hi[3] = {-1e9f, -1e9f, -1e9f};
    for (int i = 0; i < 16; i++)
        for (int a = 0; a < 3; a++) {
            lo[a] = std::min(lo[a], f.vert[3 * i + a]);
            hi[a] = std::max(hi[a], f.vert[3 * i + a]);
        }
    EXPECT_FLOAT_EQ(lo[0], 99.9f);
    EXPECT_FLOAT_EQ(lo[1], 50.0f);
    EXPECT_FLOAT_EQ(lo[2], 99.9f);
    EXPECT_FLOAT_EQ(hi[0], 101.1f);
    EXPECT_FLOAT_EQ(hi[1], 51.4f);
    EXPECT_FLOAT_EQ(hi[2], 101.1f);
    // Each quad lies in one side plane and spans it whole.
    const int plane[4] = {2, 2, 0, 0};
    const float at[4] = {101.1f, 99.9f, 101.1f, 99.9f};
    for (int q = 0; q < 4; q++)
        for (int k = 0; k < 4; k++) EXPECT_FLOAT_EQ(f.vert[3 * (4 * q + k) + plane[q]], at[q]) << q;
    const float uv[8] = {1, 0, 0, 0, 0, 1, 1, 1};
    for (int q = 0; q < 4; q++)
        for (int i = 0; i < 8; i++) EXPECT_EQ(f.tex[8 * q + i], uv[i]);
    for (int i = 0; i < f.vertLen; i++) EXPECT_EQ(f.col[i], 255);
    // An unburnt mob has none.
    m.onFire = 0;
    buildMobMesh();
    EXPECT_EQ(f.vertLen, 0);
}

TEST_F(MobMesh, ManyMobsGrowTheMeshWithoutLosingAny) {
    // 100 spiders are 24000 vertices, far past the mesh's first 2000.
    for (int i = 0; i < 100; i++) spawn(i, 5, xpos - 10 + (i % 10) * 2, 50, zpos - 10 - (i / 10) * 2).onFire = 1;
    buildMobMesh();
    EXPECT_EQ(vertices(world.mobMesh), 100 * 10 * 24);
    EXPECT_EQ(vertices(world.mobFireMesh), 100 * 16);
    EXPECT_GE(world.mobMesh.capacity, 100 * 10 * 24);
    EXPECT_EQ(var.quit, 0);
}

}  // namespace
