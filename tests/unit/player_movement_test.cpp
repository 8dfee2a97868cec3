// The player's frame of movement: keys to direction, flight, fall damage,
// drowning and burning, on the hand-made floor.
#include "player_fixture.h"

namespace {

// Inside the well-placed middle of the 4 x 4 square, so that the loaded
// square does not move.
constexpr float kMidX = kX0 + 20.5f, kMidZ = kZ0 + 20.5f;

class Movement : public PlayerWorld {
protected:
    void SetUp() override {
        PlayerWorld::SetUp();
        standAt(kMidX, kMidZ);
        yrot = 0.0f;
        xrot = 0.0f;
    }
    void frames(int n) {
        for (int i = 0; i < n; i++) movePlayer();
    }
};

TEST_F(Movement, HeldKeysWalkAlongTheView) {
    struct Case {
        const char* what;
        std::vector<int> keys;
        float yaw;
        float dx, dz;  // blocks after one second
    } cases[] = {
        {"forward at yaw 0 goes to -z", {'w'}, 0.0f, 0.0f, -4.317f},
        {"forward at yaw 90 goes to +x", {'w'}, 90.0f, 4.317f, 0.0f},
        {"back", {'s'}, 0.0f, 0.0f, 4.317f},
        {"left", {'a'}, 0.0f, -4.317f, 0.0f},
        {"diagonal is as fast as straight", {'w', 'd'}, 0.0f, 3.0526f, -3.0526f},
        {"forward and back cancel", {'w', 's'}, 30.0f, 0.0f, 0.0f},
        {"left and right cancel", {'a', 'd'}, 0.0f, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        standAt(kMidX, kMidZ);
        yrot = c.yaw;
        std::memset(var.keyDown, 0, sizeof var.keyDown);
        for (int k : c.keys) var.keyDown[k] = 1;
        frames(50);
        EXPECT_NEAR(xpos - kMidX, c.dx, 0.003f);
        EXPECT_NEAR(zpos - kMidZ, c.dz, 0.003f);
        EXPECT_EQ(ypos, kStandEye);
    }
}

TEST_F(Movement, KeysAreIgnoredOutsidePlay) {
    var.gameState = 6;
    var.keyDown['w'] = 1;
    var.keyDown[32] = 1;
    frames(20);
    EXPECT_EQ(xpos, kMidX);
    EXPECT_EQ(zpos, kMidZ);
    EXPECT_EQ(ypos, kStandEye);
}

TEST_F(Movement, FlightPassesThroughBlocksAndStaysInTheWorld) {
    fillBlocks(kX0 + 16, 60, kZ0 + 28, kX0 + 40, 80, kZ0 + 28, 1);  // a wall ahead (-z)
    standAt(kMidX, kZ0 + 30.5f);
    player.flying = 1;
    var.keyDown['w'] = 1;
    frames(10);  // 30 blocks a second: 6 blocks through the wall
    EXPECT_NEAR(zpos, kZ0 + 24.5f, 1e-3f);
    var.keyDown['w'] = 0;
    var.keyDown['x'] = 1;
    frames(100);
    EXPECT_EQ(ypos, 95.0f);
    EXPECT_EQ(player.motion.fallStartY, 95.0f);
    var.keyDown['x'] = 0;
    var.keyDown['z'] = 1;
    frames(300);
    EXPECT_EQ(ypos, 0.0f);
    EXPECT_EQ(player.health, 20);
}

TEST(FallSound, ByDamage) {
    struct Case {
        int damage, sound;
    } cases[] = {{1, 0}, {3, 0}, {4, 1}, {6, 1}, {7, 2}, {40, 2}};
    for (const Case& c : cases) EXPECT_EQ(fallSoundFor(c.damage), c.sound) << c.damage;
}

TEST_F(Movement, FallDamageThresholds) {
    struct Case {
        const char* what;
        float height;
        uint8_t mode;
        int health;
    } cases[] = {
        {"3 blocks are free", 3.0f, 2, 20},
        {"3.9 blocks are free too", 3.9f, 2, 20},
        {"4 blocks cost 1", 4.0f, 2, 19},
        {"10 blocks cost 7", 10.0f, 2, 13},
        {"never below 0", 60.0f, 2, 0},
        {"nothing in creative mode", 10.0f, 1, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        player.health = 20;
        var.gameMode = c.mode;
        player.motion.fallStartY = kStandEye + c.height;
        doPlayerFallDamage(kMidX, kStandEye, kMidZ);
        EXPECT_EQ(player.health, c.health);
    }
}

TEST_F(Movement, ALongFallLandsWithDamageAndALandingInWaterWithout) {
    for (int water = 0; water <= 1; water++) {
        SCOPED_TRACE(water ? "into water" : "onto stone");
        fillBlocks(kX0 + 19, 64, kZ0 + 19, kX0 + 21, 65, kZ0 + 21, water ? 164 : 0);
        standAt(kMidX, kMidZ, kStandEye + 10.0f);
        player.health = 20;
        player.motion.falling = 1;
        frames(120);
        EXPECT_EQ(ypos, kStandEye);
        EXPECT_EQ(player.motion.falling, 0);
        EXPECT_EQ(player.health, water ? 20 : 13);
    }
}

TEST_F(Movement, DrowningAfterTenSecondsThenEveryTwo) {
    fillBlocks(kX0 + 18, 64, kZ0 + 18, kX0 + 22, 70, kZ0 + 22, 164);  // over the head
    uint32_t now = 100000;
    auto second = [&](int ticks) {  // 20 frames of 50 ms, a tick each
        for (int i = 0; i < ticks; i++) {
            now += 50;
            setFakeTicks(now);
            var.tick++;
            movePlayer();
        }
    };
    second(1);
    EXPECT_EQ(player.underLiquid, 1);
    second(200);  // 10 s under
    EXPECT_EQ(player.health, 20);
    second(2);  // past 200 ticks
    EXPECT_EQ(player.health, 19);
    second(39);  // under 2000 ms later: no more
    EXPECT_EQ(player.health, 19);
    second(2);
    EXPECT_EQ(player.health, 18);
    var.gameMode = 1;  // creative: the timers run, the health stays
    second(60);
    EXPECT_EQ(player.health, 18);
}

TEST_F(Movement, BurningOncePerSecondUntilEightSecondsAfterTheLastContact) {
    putBlock(kX0 + 20, 64, kZ0 + 20, 50);  // fire where the player stands
    uint32_t now = 100000;
    int burns = 0;
    for (int i = 0; i < 40; i++) {  // 2 s in the fire
        now += 50;
        setFakeTicks(now);
        var.tick++;
        int before = player.health;
        movePlayer();
        burns += before - player.health;
    }
    EXPECT_EQ(player.onFire, 1);
    EXPECT_EQ(burns, 2);
    EXPECT_EQ(player.onFireSince, 2u);  // the tick of the first contact
    // Walk out of the fire: the burning goes on until 160 ticks after it
    // began, then stops.
    putBlock(kX0 + 20, 64, kZ0 + 20, 0);
    for (int i = 0; i < 200; i++) {
        now += 50;
        setFakeTicks(now);
        var.tick++;
        movePlayer();
    }
    EXPECT_EQ(player.onFire, 0);
    // One a second from the contact; the last is the first burn more than
    // 160 ticks after it (9 s at 20 ticks a second): ten in all.
    EXPECT_EQ(player.health, 20 - 10);
    // Water puts the fire out at once.
    player.onFire = 1;
    player.onFireSince = var.tick;
    fillBlocks(kX0 + 20, 64, kZ0 + 20, kX0 + 20, 64, kZ0 + 20, 164);
    movePlayer();
    EXPECT_EQ(player.onFire, 0);
}

}  // namespace
