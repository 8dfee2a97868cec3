// Box tests and the motion step on small hand-made worlds: a floor, a wall,
// a gap, a pool, a ladder and a current, with fixed frame times.
#include "player_fixture.h"

namespace {

// --- Box overlap ---

TEST(BoxOverlap, OnlyStrictOverlapCounts) {
    const Box unit{0, 1, 0, 1, 0, 1};
    struct Case {
        const char* what;
        Box other;
        int hit;
    } cases[] = {
        {"identical", {0, 1, 0, 1, 0, 1}, 0},
        {"touching on +x", {1, 2, 0, 1, 0, 1}, 0},
        {"touching at a corner", {1, 2, 1, 2, 1, 2}, 0},
        {"overlapping a little", {0.9f, 2, 0.9f, 2, 0.9f, 2}, 1},
        {"inside, sharing the low ends", {0, 0.5f, 0, 0.5f, 0, 0.5f}, 1},
        {"enclosing", {-1, 2, -1, 2, -1, 2}, 1},
        {"apart on z only", {0.2f, 0.8f, 0.2f, 0.8f, 1.5f, 2}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(checkBBCollision(unit, c.other), c.hit);
        EXPECT_EQ(checkBBCollision(c.other, unit), c.hit);
    }
}

// --- Environment status and sub-steps ---

using Collision = PlayerWorld;

TEST_F(Collision, EnvironmentStatusByBlock) {
    const int x = kX0 + 10, y = 70, z = kZ0 + 10;
    struct Case {
        uint8_t id;
        uint8_t status[7];
    } cases[] = {
        {0, {0, 0, 0, 0, 0, 0, 0}},   {164, {1, 0, 0, 0, 0, 0, 0}}, {169, {1, 1, 0, 0, 0, 0, 0}},
        {30, {0, 0, 0, 1, 0, 0, 0}},  {50, {0, 0, 0, 1, 0, 0, 0}},  {111, {0, 0, 0, 0, 1, 0, 0}},
        {1, {0, 0, 0, 0, 0, 1, 0}},   {36, {0, 0, 0, 0, 0, 0, 1}},
    };
    // A box whose top corner reaches into the cell: the cells covered are
    // inclusive of the upper bounds.
    const Box box{x - 1.5f, x + 0.1f, y - 1.5f, y + 0.0f, z - 0.9f, z + 0.0f};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.id));
        putBlock(x, y, z, c.id);
        uint8_t env[7];
        std::memset(env, 0xEE, sizeof env);
        checkEnvStatus(box, env);
        for (int i = 0; i < 7; i++) EXPECT_EQ(env[i], c.status[i]) << "byte " << i;
    }
}

TEST_F(Collision, GroundSearch) {
    const int x = kX0 + 20, z = kZ0 + 20;
    const Box standing{x + 0.15f, x + 0.85f, 64.0f, 65.7f, z + 0.15f, z + 0.85f};
    EXPECT_EQ(findGroundHeight(standing), 64.0f);
    Box high = standing;
    high.minY += 10.0f;
    high.maxY += 10.0f;
    EXPECT_EQ(findGroundHeight(high), 64.0f);
    putBlock(x, kFloorY, z, 0);  // a hole through the only floor
    EXPECT_EQ(findGroundHeight(high), 94.0f);
}

TEST_F(Collision, SubStepIntoAWall) {
    // A wall of cells x = W, every z; boxes 0.7 wide.
    const int W = kX0 + 30;
    fillBlocks(W, 64, kZ0, W, 66, kZ0 + 63, 1);
    const float z = kZ0 + 20.5f, y = kStandEye;
    struct Case {
        const char* what;
        float oldX, oldZ, newX, newZ;
        int result;
        float slidX, slidZ;
    } cases[] = {
        {"free move", W - 2.0f, z, W - 1.5f, z + 0.2f, 1, W - 1.5f, z + 0.2f},
        {"straight into the wall stops", W - 0.5f, z, W - 0.3f, z, 0, W - 0.3f, z},
        {"diagonal slides along the wall", W - 0.5f, z, W - 0.3f, z + 0.2f, 1, W - 0.5f, z + 0.2f},
        {"diagonal the other way", W - 0.5f, z, W - 0.3f, z - 0.2f, 1, W - 0.5f, z - 0.2f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MoveRequest r{c.oldX, y, c.oldZ, c.newX, y, c.newZ, -0.35f, 0.35f, -1.5f, 0.2f, -0.35f, 0.35f, 7};
        EXPECT_EQ(moveEntity(&r), c.result);
        EXPECT_EQ(r.blocked, c.result == 1 && c.slidX == c.newX ? 0 : 1);
        if (c.result) {
            EXPECT_EQ(r.newX, c.slidX);
            EXPECT_EQ(r.newZ, c.slidZ);
        }
        EXPECT_EQ(r.newY, y);
    }
}

TEST_F(Collision, CornerBlockTakesTheSlideThatKeepsMore) {
    // One block diagonally ahead: both single-axis slides are free.
    const int bx = kX0 + 30, bz = kZ0 + 30;
    fillBlocks(bx, 64, bz, bx, 65, bz, 1);
    const float y = kStandEye;
    MoveRequest more_x{bx - 0.36f, y, bz - 0.36f, bx - 0.2f, y, bz - 0.3f, -0.35f, 0.35f, -1.5f, 0.2f, -0.35f, 0.35f, 0};
    EXPECT_EQ(moveEntity(&more_x), 1);
    EXPECT_EQ(more_x.blocked, 1);
    EXPECT_EQ(more_x.newX, bx - 0.2f);
    EXPECT_EQ(more_x.newZ, bz - 0.36f);
    MoveRequest more_z{bx - 0.36f, y, bz - 0.36f, bx - 0.3f, y, bz - 0.2f, -0.35f, 0.35f, -1.5f, 0.2f, -0.35f, 0.35f, 0};
    EXPECT_EQ(moveEntity(&more_z), 1);
    EXPECT_EQ(more_z.newX, bx - 0.36f);
    EXPECT_EQ(more_z.newZ, bz - 0.2f);
    // Into an inside corner both slides are blocked.
    fillBlocks(bx - 1, 64, bz, bx - 1, 65, bz, 1);
    fillBlocks(bx, 64, bz - 1, bx, 65, bz - 1, 1);
    MoveRequest corner{bx - 0.5f, y, bz - 0.5f, bx - 0.3f, y, bz - 0.3f, -0.35f, 0.35f, -1.5f, 0.2f, -0.35f, 0.35f, 0};
    EXPECT_EQ(moveEntity(&corner), 0);
}

// --- The motion step ---

using Physics = PlayerWorld;

TEST_F(Physics, HorizontalSpeedsOnTheFloor) {
    struct Case {
        const char* what;
        uint8_t sprinting, sneaking;
        uint32_t frameMs;
        int frames;
        float distance;
    } cases[] = {
        {"walking", 0, 0, 20, 50, 4.317f},
        {"sprinting", 1, 0, 20, 50, 5.612f},
        {"sneaking", 0, 1, 20, 50, 1.3f},
        {"sneaking beats sprinting", 1, 1, 20, 50, 1.3f},
        {"a frame over a second counts as half a second", 0, 0, 1500, 2, 4.317f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const float x0 = kX0 + 10.5f, z0 = kZ0 + 10.5f;
        standAt(x0, z0);
        Motion& m = player.motion;
        m.dirX = 0.6f;
        m.dirZ = 0.8f;
        m.sprinting = c.sprinting;
        m.sneakKey = c.sneaking;
        var.frameTime = c.frameMs;
        for (int i = 0; i < c.frames; i++) physicsFrame();
        EXPECT_NEAR(std::hypot(m.x - x0, m.z - z0), c.distance, 0.002f);
        EXPECT_EQ(m.y, kStandEye);
        EXPECT_EQ(m.falling, 0);
        EXPECT_EQ(m.hitWall, 0);
    }
}

TEST_F(Physics, StandingStillStaysAndDoesNotFall) {
    standAt(kX0 + 10.5f, kZ0 + 10.5f);
    for (int i = 0; i < 20; i++) physicsFrame();
    const Motion& m = player.motion;
    EXPECT_EQ(m.x, kX0 + 10.5f);
    EXPECT_EQ(m.y, kStandEye);
    EXPECT_EQ(m.z, kZ0 + 10.5f);
    EXPECT_EQ(m.falling, 0);
}

TEST_F(Physics, SneakingNeverStepsOffAnEdge) {
    // A pit beyond x = G: the floor ends there, the pit's bottom is at 50.
    const int G = kX0 + 20;
    fillBlocks(G, kFloorY, kZ0, kX0 + 63, kFloorY, kZ0 + 63, 0);
    fillBlocks(G, 49, kZ0, kX0 + 63, 49, kZ0 + 63, 1);
    for (int sneaking = 1; sneaking >= 0; sneaking--) {
        SCOPED_TRACE(sneaking ? "sneaking" : "walking");
        standAt(G - 2.0f, kZ0 + 10.5f);
        Motion& m = player.motion;
        m.sneakKey = static_cast<uint8_t>(sneaking);
        m.dirX = 0.8f;  // toward the pit, at a slant to the edge
        m.dirZ = 0.6f;
        for (int i = 0; i < 150; i++) physicsFrame();
        if (sneaking) {
            EXPECT_EQ(m.y, kStandEye);
            EXPECT_EQ(m.falling, 0);
            // The body leans out as far as its box allows, no further.
            EXPECT_GT(m.x, G - 0.2f);
            EXPECT_LT(m.x, G + 0.35f);
            EXPECT_GT(m.z, kZ0 + 12.0f);  // and still slides along the edge
        } else {
            EXPECT_EQ(m.y, 51.5f);
        }
    }
}

TEST_F(Physics, JumpFromTheFloor) {
    standAt(kX0 + 10.5f, kZ0 + 10.5f);
    Motion& m = player.motion;
    m.jumpKey = 1;
    physicsFrame();
    m.jumpKey = 0;
    EXPECT_EQ(m.jumping, 1);
    EXPECT_EQ(m.jumpStartY, kStandEye);
    float top = m.y;
    int frames = 1;
    while ((m.jumping || m.falling) && frames < 200) {
        physicsFrame();
        top = std::fmax(top, m.y);
        frames++;
    }
    // 8 blocks/s against 22 blocks/s^2: about 1.45 blocks, never under 1.1.
    EXPECT_GE(top - kStandEye, 1.1f);
    EXPECT_NEAR(top - kStandEye, 1.45f, 0.1f);
    EXPECT_EQ(m.y, kStandEye);  // landed on top of the floor
    EXPECT_LT(frames, 60);
}

TEST_F(Physics, AJumpIntoALowCeilingEnds) {
    const float x = kX0 + 10.5f, z = kZ0 + 10.5f;
    fillBlocks(kX0 + 10, 66, kZ0 + 10, kX0 + 10, 66, kZ0 + 10, 1);  // head room 2 blocks
    standAt(x, z);
    Motion& m = player.motion;
    m.jumpKey = 1;
    physicsFrame();
    m.jumpKey = 0;
    float top = m.y;
    for (int i = 0; i < 100; i++) {
        physicsFrame();
        top = std::fmax(top, m.y);
    }
    EXPECT_LE(top + 0.2f, 66.0f);  // the head never went into the block
    EXPECT_EQ(m.y, kStandEye);
    EXPECT_EQ(m.falling, 0);
    EXPECT_EQ(m.jumping, 0);
}

TEST_F(Physics, FallAcceleratesToItsCapAndWrapsBelowTheWorld) {
    const int hx = kX0 + 40, hz = kZ0 + 40;
    putBlock(hx, kFloorY, hz, 0);  // a shaft through the floor
    standAt(hx + 0.5f, hz + 0.5f, 3.0f);
    Motion& m = player.motion;
    m.falling = 1;
    m.fallStartY = 3.0f;
    var.frameTime = 100;
    physicsFrame();
    EXPECT_FLOAT_EQ(m.fallSpeed, 4.8f);
    EXPECT_FLOAT_EQ(m.y, 3.0f - 0.48f);
    for (int i = 0; i < 3; i++) physicsFrame();
    // The body went below 0 and came back at the top, still falling.
    EXPECT_EQ(m.falling, 1);
    EXPECT_GT(m.y, 90.0f);
    for (int i = 0; i < 20; i++) {
        m.y = 90.0f;  // keep it in the air: the speed caps at 48
        physicsFrame();
    }
    EXPECT_EQ(m.fallSpeed, 48.0f);
    EXPECT_EQ(m.maxFallSpeed, 48.0f);
}

TEST_F(Physics, WallsStopStraightMovesAndSlideDiagonalOnes) {
    const int W = kX0 + 30;
    fillBlocks(W, 64, kZ0, W, 66, kZ0 + 63, 1);
    struct Case {
        const char* what;
        float dirX, dirZ;
        bool slides;
    } cases[] = {
        {"straight", 1.0f, 0.0f, false},
        {"diagonal", 0.70710677f, 0.70710677f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        standAt(W - 2.5f, kZ0 + 10.5f);
        Motion& m = player.motion;
        m.dirX = c.dirX;
        m.dirZ = c.dirZ;
        m.sprinting = 1;
        for (int i = 0; i < 50; i++) physicsFrame();
        EXPECT_LE(m.x + 0.35f, W + 0.0f);
        EXPECT_GT(m.x, W - 0.5f);
        EXPECT_EQ(m.hitWall, 1);
        // Sliding along the wall ends a sprint; stopping at it does not.
        EXPECT_EQ(m.sprinting, c.slides ? 0 : 1);
        if (c.slides)
            EXPECT_GT(m.z, kZ0 + 12.5f);
        else
            EXPECT_EQ(m.z, kZ0 + 10.5f);
        EXPECT_EQ(m.y, kStandEye);
    }
}

// A pool 3 deep (cells y 64..66) over the floor, 5 x 5.
class Pool : public PlayerWorld {
protected:
    void SetUp() override {
        PlayerWorld::SetUp();
        fillBlocks(kX0 + 10, 64, kZ0 + 10, kX0 + 14, 66, kZ0 + 14, 164);
    }
};

TEST_F(Pool, SinkingAndSwimmingUp) {
    standAt(kX0 + 12.5f, kZ0 + 12.5f, 66.5f);
    Motion& m = player.motion;
    for (int i = 0; i < 10; i++) physicsFrame();  // 0.2 s sinking
    EXPECT_NEAR(m.y, 66.5f - 0.3f, 1e-4f);
    for (int i = 0; i < 100; i++) physicsFrame();
    EXPECT_EQ(m.y, kStandEye);  // resting on the bottom
    EXPECT_EQ(m.falling, 0);
    m.jumpKey = 1;
    for (int i = 0; i < 10; i++) physicsFrame();  // 0.2 s rising at 1.0
    EXPECT_NEAR(m.y, kStandEye + 0.2f, 1e-4f);
    // Held long enough the body leaves the water with a hop.
    int frames = 0;
    while (!m.jumping && frames < 300) {
        physicsFrame();
        frames++;
    }
    EXPECT_EQ(m.jumping, 1);
    EXPECT_EQ(m.swimJump, 1);
    EXPECT_EQ(m.nextSwimJump, getTicks() + 750);
}

TEST_F(Pool, SwimmingIsHalfTheWalkingSpeed) {
    standAt(kX0 + 10.5f, kZ0 + 12.5f);
    Motion& m = player.motion;
    m.dirX = 1.0f;
    for (int i = 0; i < 50; i++) physicsFrame();
    EXPECT_NEAR(m.x - (kX0 + 10.5f), 4.317f / 2, 0.002f);
}

TEST_F(Pool, FallingIntoWaterCancelsTheFallWithoutDamage) {
    standAt(kX0 + 12.5f, kZ0 + 12.5f, 85.0f);
    Motion& m = player.motion;
    m.falling = 1;
    m.fallStartY = 85.0f;
    int frames = 0;
    while (m.y != kStandEye && frames < 500) {
        physicsFrame();
        frames++;
    }
    EXPECT_EQ(m.y, kStandEye);  // down on the bottom of the pool
    EXPECT_EQ(player.health, 20);
}

TEST_F(PlayerWorld, LadderClimbSlideAndHold) {
    const int lx = kX0 + 10, lz = kZ0 + 10;
    fillBlocks(lx, 64, lz, lx, 75, lz, 110);
    struct Case {
        const char* what;
        uint8_t jump, sneak;
        float perSecond;
    } cases[] = {
        {"climbing", 1, 0, 1.0f},
        {"sliding down", 0, 0, -1.75f},
        {"sneaking holds", 0, 1, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        standAt(lx + 0.5f, lz + 0.5f, 70.0f);
        Motion& m = player.motion;
        m.jumpKey = c.jump;
        m.sneakKey = c.sneak;
        for (int i = 0; i < 25; i++) physicsFrame();  // half a second
        EXPECT_NEAR(m.y - 70.0f, c.perSecond / 2, 1e-3f);
    }
}

TEST_F(PlayerWorld, FlowingWaterPushesAlongTheCurrent) {
    // Water falling off in level along +x: source, then levels 7, 6, 5, 4.
    const int cx = kX0 + 20, z0 = kZ0 + 20;
    const uint8_t row[] = {164, 166, 167, 168, 169, 170, 171, 172};
    for (int i = 0; i < 8; i++) fillBlocks(cx + i, 64, z0 - 2, cx + i, 64, z0 + 2, row[i]);
    standAt(cx + 2.5f, z0 + 0.5f);
    Motion& m = player.motion;
    for (int i = 0; i < 25; i++) physicsFrame();
    EXPECT_GT(m.x - (cx + 2.5f), 0.5f);  // about 1.5 blocks a second
    EXPECT_LT(m.x - (cx + 2.5f), 0.8f);
    EXPECT_NEAR(m.z, z0 + 0.5f, 1e-4f);
    EXPECT_EQ(m.waterForce.active, 1);
}

}  // namespace

namespace {

// Effort paid by the player's body: per block on the ground, and per jump.
TEST_F(Physics, ExhaustionOfWalkingSprintingAndJumping) {
    struct Case {
        const char* what;
        uint8_t sprinting, jump;
        uint8_t kind;
        float exhaustion;
    } cases[] = {
        {"walking 4.317 blocks", 0, 0, 1, 4.317f * 0.01f},
        {"sprinting 5.612 blocks", 1, 0, 1, 5.612f * 0.1f},
        {"a jump", 0, 1, 1, 0.2f},
        {"a sprinting jump", 1, 1, 1, 0.8f},
        {"a mob pays nothing", 1, 0, 2, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        standAt(kX0 + 10.5f, kZ0 + 10.5f);
        player.exhaustion = 0.0f;
        Motion& m = player.motion;
        m.kind = c.kind;
        m.sprinting = c.sprinting;
        m.dirX = c.jump ? 0.0f : 1.0f;
        m.dirZ = 0.0f;
        m.jumpKey = c.jump;
        if (c.jump) {
            physicsFrame();  // the jump starts; its rise costs nothing more
            m.jumpKey = 0;
            for (int i = 0; i < 60; i++) physicsFrame();
        } else {
            for (int i = 0; i < 50; i++) physicsFrame();
        }
        EXPECT_NEAR(player.exhaustion, c.exhaustion, 1e-3f);
    }
}

}  // namespace
