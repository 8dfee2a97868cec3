// Arrows: the shot record, flight with its growing drop, sub-steps that do
// not pass through blocks, sticking and retiring, removal one per frame,
// and the mesh.
#include <cmath>

#include "entities/gProjectiles.h"
#include "entities_world.h"

namespace {

constexpr int kArrow = 3;
constexpr float kLevelNorth[3] = {0.0f, 0.0f, -1.0f};

class ProjectileTest : public SmallWorld {
protected:
    void SetUp() override {
        SmallWorld::SetUp();
        initItems();
        initProjectiles();
        xrot = 0.0f;
    }
    void TearDown() override {
        freeProjectiles();
        SmallWorld::TearDown();
    }
    static Projectile* shoot(float x, float y, float z, float speed, const float dir[3] = kLevelNorth) {
        const float pos[3] = {x, y, z};
        return addProjectile(dir, pos, kArrow, 0.0f, speed);
    }
    static int listLength() {
        int n = 0;
        for (Projectile* p = projFirst; p; p = p->next) n++;
        return n;
    }
};

TEST_F(ProjectileTest, ShotRecordsTheShooterAndStartsWithoutDrop) {
    xrot = -12.5f;
    var.tick = 4321;
    player.dimension = 1;
    const float dir[3] = {0.6f, 0.0f, -0.8f};
    const float pos[3] = {10.0f, 40.0f, 20.0f};
    Projectile* a = addProjectile(dir, pos, kArrow, 33.0f, 90.0f);
    Projectile* b = addProjectile(dir, pos, kArrow, 33.0f, 45.0f);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(projFirst, b);  // newest first
    EXPECT_EQ(b->next, a);
    EXPECT_EQ(a->state, 1);
    EXPECT_EQ(a->kind, kArrow);
    EXPECT_EQ(a->dimension, 1);
    EXPECT_EQ(a->pitch, -12.5f);
    EXPECT_EQ(a->yaw, 33.0f);
    EXPECT_EQ(a->speed, 90.0f);
    EXPECT_EQ(a->shotTick, 4321u);
    EXPECT_EQ(a->fallSpeed, 0.0f);
    EXPECT_FLOAT_EQ(a->fallAcceleration, 0.1f);
    EXPECT_EQ(a->x, 10.0f);
    EXPECT_EQ(a->dirZ, -0.8f);
    player.dimension = 0;
}

TEST_F(ProjectileTest, FlightInOpenAirDropsFasterAndFasterUpToTheCap) {
    var.frameTime = 16;
    Projectile* p = shoot(32.5f, 80.0f, 60.0f, 90.0f);
    doProjectiles();
    // One frame: 1.44 blocks north, a drop of dt x (dt x (0.1 + 20 dt)).
    EXPECT_EQ(p->state, 1);
    EXPECT_FLOAT_EQ(p->z, 60.0f - 1.44f);
    EXPECT_FLOAT_EQ(p->fallAcceleration, 0.42f);
    EXPECT_FLOAT_EQ(p->fallSpeed, 0.016f * 0.42f);
    EXPECT_NEAR(p->y, 80.0f - 0.016f * 0.016f * 0.42f, 1e-5f);
    EXPECT_EQ(p->x, 32.5f);

    // Past the loaded square everything reads as air: the arrow flies on.
    // About two seconds in, the pull reaches its cap of 40.
    for (int i = 1; i < 124; i++) doProjectiles();
    EXPECT_LT(p->fallAcceleration, 40.0f);
    doProjectiles();
    EXPECT_EQ(p->fallAcceleration, 40.0f);
    doProjectiles();
    EXPECT_EQ(p->fallAcceleration, 40.0f);
    EXPECT_EQ(p->state, 1);
    EXPECT_GT(p->y, 0.0f);

    // Once below the world it is retired rather than kept for ever.
    int frames = 0;
    while (projFirst && frames < 1000) {
        float y = p->y;
        doProjectiles();
        frames++;
        if (projFirst) {
            EXPECT_LT(p->y, y);
        }
    }
    EXPECT_EQ(projFirst, nullptr);
    EXPECT_LT(frames, 100);
}

TEST_F(ProjectileTest, ArrowSticksAtTheFirstPointInsideAWallWithoutPassingIt) {
    struct Case {
        uint32_t frameMs;
        float speed;
    } cases[] = {
        {16, 90.0f},   // full draw at 60 fps: 1.5 blocks a frame
        {500, 90.0f},  // 45 blocks in one frame, tested every 0.35
        {16, 10.0f},   // a weak shot, one point a frame
    };
    for (const Case& k : cases) {
        var.frameTime = k.frameMs;
        fill(0, 0, 40, 63, 95, 40, kStone);  // a wall one block thick, z 40..41
        Projectile* p = shoot(30.5f, 50.5f, 50.5f, k.speed);
        for (int i = 0; i < 200 && p->state == 1; i++) doProjectiles();
        EXPECT_EQ(p->state, 2) << k.frameMs << " " << k.speed;
        // Within one sub-step of the wall's near face.
        EXPECT_LT(p->z, 41.0f) << k.frameMs << " " << k.speed;
        EXPECT_GT(p->z, 41.0f - 0.36f) << k.frameMs << " " << k.speed;
        EXPECT_EQ(p->x, 30.5f);
        // A stuck arrow no longer moves.
        float z = p->z, y = p->y;
        doProjectiles();
        EXPECT_EQ(p->z, z);
        EXPECT_EQ(p->y, y);
        freeProjectiles();
    }
}

TEST_F(ProjectileTest, PointsBetweenMinusOneAndZeroAreTestedAgainstCellZero) {
    var.frameTime = 16;
    fastSetBlockW(0, 50, 10, kStone);
    const float west[3] = {-1.0f, 0.0f, 0.0f};
    Projectile* p = shoot(-0.5f, 50.5f, 10.5f, 1.0f, west);
    doProjectiles();
    EXPECT_EQ(p->state, 2);
    EXPECT_EQ(p->x, -0.5f);  // the first point tested is where it stands
    // A point exactly on a boundary belongs to the cell with the larger index.
    fastSetBlockW(5, 50, 10, kStone);
    const float east[3] = {1.0f, 0.0f, 0.0f};
    Projectile* q = shoot(5.0f, 50.5f, 10.5f, 1.0f, east);
    Projectile* r = shoot(4.999f, 50.5f, 10.5f, 0.0f, east);
    doProjectiles();
    EXPECT_EQ(q->state, 2);
    EXPECT_EQ(r->state, 1);
}

TEST_F(ProjectileTest, ArrowStopsInTheFirstMobOnItsLine) {
    var.frameTime = 16;
    // Two mobs one behind the other on the line of flight, and a third the
    // arrow passes beside.
    struct Placed {
        int slot;
        float z;
        float x;
    } mobs[] = {{40, 44.0f, 30.5f}, {12, 40.0f, 30.5f}, {7, 47.0f, 32.5f}};
    for (const Placed& p : mobs) {
        Mob& m = world.mobs[p.slot];
        m.active = 1;
        m.x = p.x;
        m.y = 49.0f;
        m.z = p.z;
        m.motion.minX = m.motion.minZ = -0.4f;
        m.motion.maxX = m.motion.maxZ = 0.4f;
        m.motion.minY = 0.0f;
        m.motion.maxY = 1.8f;
    }
    Projectile* p = shoot(30.5f, 50.0f, 50.5f, 90.0f);
    for (int i = 0; i < 20 && p->state == 1; i++) moveProjectile(p, 0.016f);
    ASSERT_EQ(p->state, 3);
    // Stopped within a sub-step of the nearer mob's box (z up to 44.4),
    // arrow box and all.
    EXPECT_LT(p->z, 44.4f + 0.2f);
    EXPECT_GT(p->z, 44.4f + 0.2f - 0.36f);
    EXPECT_EQ(p->x, 30.5f);
    // Freed by the next frame's step.
    doProjectiles();
    EXPECT_EQ(projFirst, nullptr);
}

TEST_F(ProjectileTest, StuckArrowGoesTwoHundredTicksAfterTheShot) {
    var.frameTime = 16;
    var.tick = 500;
    fill(0, 0, 40, 63, 95, 40, kStone);
    Projectile* p = shoot(30.5f, 50.5f, 41.3f, 90.0f);
    doProjectiles();
    ASSERT_EQ(p->state, 2);
    var.tick = 700;  // 200 after the shot: not yet
    doProjectiles();
    ASSERT_EQ(listLength(), 1);
    EXPECT_EQ(p->state, 2);
    var.tick = 701;  // retired and freed in the same frame
    doProjectiles();
    EXPECT_EQ(projFirst, nullptr);
    EXPECT_EQ(world.projectileMesh.vertLen, 0);
}

TEST_F(ProjectileTest, FinishedArrowsAreFreedOnePerFrame) {
    var.frameTime = 16;
    Projectile* flying = shoot(30.5f, 80.0f, 30.5f, 1.0f);
    Projectile* a = shoot(10.5f, 80.0f, 10.5f, 1.0f);
    Projectile* b = shoot(20.5f, 80.0f, 20.5f, 1.0f);
    a->state = b->state = 3;
    doProjectiles();
    ASSERT_EQ(listLength(), 2);
    EXPECT_EQ(projFirst, a);  // b, the first finished one in the list, went
    doProjectiles();
    ASSERT_EQ(listLength(), 1);
    EXPECT_EQ(projFirst, flying);
}

TEST_F(ProjectileTest, LevelArrowIsDrawnAsTheTemplateAtItsPosition) {
    var.frameTime = 0;  // no movement: the mesh shows the shot position
    shoot(10.0f, 20.0f, 30.0f, 90.0f);
    doProjectiles();
    const Mesh& m = world.projectileMesh;
    ASSERT_EQ(m.vertLen, 24);
    ASSERT_EQ(m.texLen, 16);
    const float expect[8][3] = {
        {10.5f, 20, 29.5f}, {9.5f, 20, 29.5f}, {9.5f, 20, 30.5f}, {10.5f, 20, 30.5f},
        {10, 20.5f, 30.5f}, {10, 20.5f, 29.5f}, {10, 19.5f, 29.5f}, {10, 19.5f, 30.5f},
    };
    const int corner[8] = {0, 1, 2, 3, 3, 0, 1, 2};
    for (int v = 0; v < 8; v++) {
        for (int a = 0; a < 3; a++) EXPECT_EQ(m.vert[3 * v + a], expect[v][a]) << v << " " << a;
        EXPECT_EQ(m.tex[2 * v], texCoordItems[98][2 * corner[v]]) << v;
        EXPECT_EQ(m.tex[2 * v + 1], texCoordItems[98][2 * corner[v] + 1]) << v;
    }
    for (int i = 0; i < 24; i++) EXPECT_EQ(m.col[i], 255) << i;
}

TEST_F(ProjectileTest, ArrowIsTurnedToItsShotAndDrawnOnlyInItsDimension) {
    var.frameTime = 0;
    const float pos[3] = {10.0f, 20.0f, 30.0f};
    // Turned a quarter about y, the upright square lies across x; pitched a
    // quarter, the arrow points along y: the flat square stands across z,
    // the upright one stays in its plane.
    addProjectile(kLevelNorth, pos, kArrow, 90.0f, 1.0f);
    doProjectiles();
    for (int v = 4; v < 8; v++) EXPECT_NEAR(world.projectileMesh.vert[3 * v + 2], 30.0f, 1e-5f) << v;
    freeProjectiles();
    xrot = 90.0f;
    addProjectile(kLevelNorth, pos, kArrow, 0.0f, 1.0f);
    doProjectiles();
    for (int v = 0; v < 4; v++) EXPECT_NEAR(world.projectileMesh.vert[3 * v + 2], 30.0f, 1e-5f) << v;
    for (int v = 4; v < 8; v++) EXPECT_EQ(world.projectileMesh.vert[3 * v], 10.0f) << v;

    player.dimension = 1;
    doProjectiles();
    EXPECT_EQ(world.projectileMesh.vertLen, 0);
    player.dimension = 0;
    doProjectiles();
    EXPECT_EQ(world.projectileMesh.vertLen, 24);
}

}  // namespace
