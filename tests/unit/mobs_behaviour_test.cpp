// Mob behaviour: wandering and stopping, fleeing when hit, burning, the
// hostile mobs' chase, attack and the exploder's fuse, as the mob records
// show them.
#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "items/gItems.h"
#include "mobs_fixture.h"
#include "worldgen/gMath.h"

namespace {

// Places mobs by hand in the small chunk square, runs one update step at a time and reads the mob
// records afterwards. hitMob deals damage, doMobs is the frame step, doMobs2 starts wandering,
// doHostileMobs handles sunburn, chase and attack, and moveMob turns a mob's state into motion
// input. Two clocks are set by hand and independently: var.tick times moves, fuses and how long a
// fire lasts, while the fake millisecond clock times the hurt tint, attacks and burn damage. Many
// tests therefore check a limit exactly at its value and again one unit later. spawn returns a
// reference into world.mobs, so a test sees each change at once.
class MobBehaviour : public MobWorld {
protected:
    // The floor has to come after the base SetUp, which clears every block. It fills y 49, so mobs
    // stand at 50 and the eye is 1.5 above their feet.
    void SetUp() override {
        MobWorld::SetUp();
        floorAt(50);
        ypos = 51.5f;
    }
    // Unit heading of a mob in plan.
    static std::array<float, 2> heading(const Mob& m) { return {m.dirSin, -m.dirCos}; }
    // Unit vector in plan from the mob to the player.
    static std::array<float, 2> towardPlayer(const Mob& m) {
        // The mob must not share the player's x and z: the length would be zero and the division
        // would give NaN.
        float dx = xpos - m.x, dz = zpos - m.z, l = std::hypot(dx, dz);
        return {dx / l, dz / l};
    }
};

TEST_F(MobBehaviour, HitPassiveMobFleesFromThePlayer) {
    std::srand(7);
    // Offsets 4 and 3 put the cow 5 blocks away in plan, so toward is (-0.8, -0.6) and the flight
    // heading must come out as (0.8, 0.6).
    Mob& cow = spawn(0, 0, xpos + 4, 50, zpos + 3, 0.0f);
    hitMob(0, 2, xpos, ypos, zpos);
    EXPECT_EQ(cow.health, 8);
    EXPECT_EQ(cow.active, 1);
    EXPECT_EQ(cow.hurt, 1);
    EXPECT_EQ(cow.hurtUntil, getTicks() + 500);
    EXPECT_EQ(cow.state, 2);
    EXPECT_EQ(cow.fleeing, 1);
    EXPECT_EQ(cow.bones[1].swingX, 1);  // walking legs
    EXPECT_GE(cow.stateEndTick, var.tick + 60);
    EXPECT_LT(cow.stateEndTick, var.tick + 160);
    // It runs straight away from the player, at the fleeing speed.
    auto away = heading(cow), toward = towardPlayer(cow);
    EXPECT_NEAR(away[0], -toward[0], 1e-3);
    EXPECT_NEAR(away[1], -toward[1], 1e-3);
    // hitMob changes only the state and heading checked above; the motion fields are read after
    // this call, which derives them from that state.
    moveMob(0);
    EXPECT_EQ(cow.motion.sprinting, 1);
    EXPECT_EQ(cow.motion.running, 1);
    EXPECT_NEAR(cow.motion.dirX, -toward[0], 1e-3);
    EXPECT_NEAR(cow.motion.dirZ, -toward[1], 1e-3);
    EXPECT_FLOAT_EQ(cow.motion.sprintSpeed, 5.0f);
}

TEST_F(MobBehaviour, HitHostileMobDoesNotFlee) {
    Mob& z = spawn(1, 1, xpos + 10, 50, zpos, 0.0f);
    hitMob(1, 5, xpos, ypos, zpos);
    EXPECT_EQ(z.health, 15);
    EXPECT_EQ(z.hurt, 1);
    // State 1 is the standing state spawn sets, so the hit has cost health without starting a
    // move.
    EXPECT_EQ(z.state, 1);
    EXPECT_EQ(z.fleeing, 0);
}

TEST_F(MobBehaviour, MobDiesWhenItsHealthRunsOut) {
    Mob& chicken = spawn(2, 4, xpos + 5, 50, zpos);
    // Four health points: the first hit leaves 1 and the mob active, the second reaches exactly 0,
    // which already counts as dead.
    hitMob(2, 3, 0, 0, 0);
    EXPECT_EQ(chicken.active, 1);
    hitMob(2, 1, 0, 0, 0);
    EXPECT_EQ(chicken.active, 0);
    EXPECT_EQ(chicken.health, 0);
    // A dead mob takes no more hits; neither do slots that do not exist.
    hitMob(2, 1, 0, 0, 0);
    EXPECT_EQ(chicken.health, 0);
    hitMob(100, 1, 0, 0, 0);
    hitMob(-1, 1, 0, 0, 0);
}

// Item IDs of the active dropped items.
std::vector<uint32_t> droppedIds() {
    std::vector<uint32_t> ids;
    for (const DroppedItem& it : world.items)
        if (it.active) ids.push_back(it.stack & 0xFFFF);
    // IDs come in slot order, one per active stack. The upper 16 bits of each stack are masked
    // off, so its other data does not affect the comparison.
    return ids;
}

TEST_F(MobBehaviour, DeadMobsDropTheirLootAtTheirCell) {
    struct Case {
        int type;
        bool burning;
        std::vector<uint32_t> loot;  // besides the cow's chance of leather
    };
    const Case cases[] = {
        {2, false, {1083}}, {4, false, {1086}}, {5, false, {1087}}, {3, false, {140}},
        {0, false, {1047}}, {0, true, {1048}},  {1, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.type) + (c.burning ? " burning" : ""));
        // Slot 0 and the item list are reused by each case, so drops from the case before must be
        // cleared or they would count as this one's loot.
        for (DroppedItem& it : world.items) it.active = 0;
        Mob& m = spawn(0, c.type, xpos + 3.5f, 50, zpos + 0.5f);
        // spawn does not touch onFire, so it is written for the unburnt cases too; otherwise a
        // burning case would carry over into the next.
        m.onFire = c.burning;
        hitMob(0, 100, 0, 0, 0);
        EXPECT_EQ(m.active, 0);
        std::vector<uint32_t> got = droppedIds();
        // Leather (1046) drops at random, so it is taken out before the exact comparison; its rate
        // is measured separately below.
        got.erase(std::remove(got.begin(), got.end(), 1046u), got.end());
        EXPECT_EQ(got, c.loot);
        for (const DroppedItem& it : world.items) {
            if (!it.active) continue;
            // Truncating both sides compares cells, not exact positions. The mob's half-block
            // offsets keep it in the middle of its cell, and the item appears in the cell above
            // its feet, 51 for a mob at 50.
            EXPECT_EQ(static_cast<int>(it.x), static_cast<int>(m.x));
            EXPECT_EQ(static_cast<int>(it.y), 51);
            EXPECT_EQ(static_cast<int>(it.z), static_cast<int>(m.z));
        }
    }
    // About a quarter of the cows also leave leather.
    std::srand(31);
    int leather = 0;
    for (int i = 0; i < 200; i++) {
        for (DroppedItem& it : world.items) it.active = 0;
        spawn(0, 0, xpos + 3.5f, 50, zpos + 0.5f);
        hitMob(0, 100, 0, 0, 0);
        std::vector<uint32_t> got = droppedIds();
        leather += static_cast<int>(std::count(got.begin(), got.end(), 1046u));
    }
    // A quarter of 200 is 50; the wide margin accepts 30 to 70, since the sequence rand() gives
    // for one seed differs between C libraries.
    EXPECT_NEAR(leather, 50, 20);
}

TEST_F(MobBehaviour, HurtTintEndsAfterHalfASecond) {
    Mob& z = spawn(3, 1, xpos + 10, 50, zpos);
    setFakeTicks(200000);
    hitMob(3, 1, 0, 0, 0);
    // The hit at 200000 sets the end to 200500. The tint is still on at that very millisecond and
    // goes off at 200501.
    setFakeTicks(200500);
    doMobs();
    EXPECT_EQ(z.hurt, 1);
    setFakeTicks(200501);
    doMobs();
    EXPECT_EQ(z.hurt, 0);
}

TEST_F(MobBehaviour, StandingMobsWanderAfterFiftyTicks) {
    std::srand(11);
    // One block apart along z, from 20 below the player to 19 above, which keeps all 40 inside the
    // 48-block square.
    for (int i = 0; i < 40; i++) spawn(i, 0, xpos + 10, 50, zpos + i - 20, static_cast<float>(9 * i));
    for (int i = 0; i < 40; i++) world.mobs[i].wanderTick = var.tick - 50;
    doMobs2();
    EXPECT_EQ(activeMobs(), 40);
    for (int i = 0; i < 40; i++) EXPECT_EQ(world.mobs[i].state, 1) << "only 50 ticks passed";

    // Now 51 ticks have passed since wanderTick, the first count that lets a mob decide.
    var.tick += 1;
    doMobs2();
    int moving = 0;
    for (int i = 0; i < 40; i++) {
        const Mob& m = world.mobs[i];
        if (m.state != 2) continue;
        moving++;
        EXPECT_GE(m.stateEndTick, var.tick + 60);
        EXPECT_LT(m.stateEndTick, var.tick + 160);
        // wanderTick is moved ahead to the end of the move, so the next wait is counted from when
        // the mob stops, not from when it set off.
        EXPECT_EQ(m.wanderTick, m.stateEndTick);
        EXPECT_NEAR(m.dirSin, std::sin(m.yaw * piover180), 1e-5);
        EXPECT_NEAR(m.dirCos, std::cos(m.yaw * piover180), 1e-5);
        EXPECT_EQ(m.bones[1].swingX, 1);
    }
    // About half decide to move (rand() mod 1000 > 500).
    EXPECT_GT(moving, 8);
    EXPECT_LT(moving, 32);
}

TEST_F(MobBehaviour, MoveEndsWhenItsTimeIsUpUnlessChasing) {
    std::srand(3);
    Mob& cow = spawn(0, 0, xpos + 10, 50, zpos, 100.0f);
    Mob& zombie = spawn(1, 1, xpos + 40, 50, zpos, 100.0f);
    // Both mobs get the same expired move; the chasing flag set below is what should keep the
    // zombie going.
    for (int i : {0, 1}) {
        loadMobAnimation(i, mobProp[world.mobs[i].type].moveAnimation);
        world.mobs[i].state = 2;
        world.mobs[i].fleeing = 1;
        world.mobs[i].stateEndTick = var.tick;
    }
    zombie.chasing = 1;
    doMobs();
    EXPECT_EQ(cow.state, 2) << "the end tick itself has not passed";
    var.tick++;
    doMobs();
    EXPECT_EQ(cow.state, 1);
    EXPECT_EQ(cow.fleeing, 0);
    EXPECT_EQ(cow.bones[1].swingX, 0);
    // Ending a move also turns the mob: from yaw 100 the result lies between 70 and 129, a turn of
    // -30 to +29 degrees.
    EXPECT_GE(cow.yaw, 70.0f);
    EXPECT_LE(cow.yaw, 129.0f);
    EXPECT_EQ(zombie.state, 2);
    // Standing still, the motion step gets no direction.
    moveMob(0);
    EXPECT_EQ(cow.motion.dirX, 0.0f);
    EXPECT_EQ(cow.motion.dirZ, 0.0f);
    EXPECT_EQ(cow.motion.sprinting, 0);
    EXPECT_EQ(cow.motion.kind, 2);
}

TEST_F(MobBehaviour, EachFrameSwingsTheLimbsOfActiveMobsByTheFrameTime) {
    Mob& cow = spawn(0, 0, xpos + 10, 50, zpos);
    Mob& idle = spawn(1, 0, xpos + 12, 50, zpos);
    for (int i : {0, 1}) {
        loadMobAnimation(i, 51);
        world.mobs[i].state = 2;
        // The end lies far ahead so that doMobs does not finish the move, which would stop the
        // swing being measured.
        world.mobs[i].stateEndTick = var.tick + 1000;
    }
    idle.active = 0;
    var.frameTime = 100;
    doMobs();
    // 9 degrees in a 100 ms frame is 90 degrees per second; bones 1 and 2 swing in opposite
    // directions.
    EXPECT_NEAR(cow.bones[1].angleX, 9.0f, 1e-4);
    EXPECT_NEAR(cow.bones[2].angleX, -9.0f, 1e-4);
    EXPECT_EQ(idle.bones[1].angleX, 0.0f);
}

TEST_F(MobBehaviour, BurningHurtsOncePerSecondAndGoesOut) {
    Mob& z = spawn(4, 1, xpos + 10, 50, zpos);
    z.onFire = 1;
    z.onFireSince = var.tick;
    uint32_t ms = 300000;
    setFakeTicks(ms);
    doMobs();  // the one-second timer of the frame fires
    const int first = z.health;
    EXPECT_EQ(first, 19);
    // Nine frames of 100 ms make 900 ms, still inside the second; the tenth, after the loop,
    // completes it and costs one more point.
    for (int f = 0; f < 9; f++) {
        ms += 100;
        setFakeTicks(ms);
        doMobs();
    }
    EXPECT_EQ(z.health, first) << "no second burn within the second";
    ms += 100;
    setFakeTicks(ms);
    doMobs();
    EXPECT_EQ(z.health, first - 1);
    // The fire is now exactly 160 ticks old and still burns, taking health to first - 2. One tick
    // later it goes out, and that step deals no damage.
    var.tick += 160;
    ms += 1000;
    setFakeTicks(ms);
    doMobs();
    EXPECT_EQ(z.onFire, 1);
    EXPECT_EQ(z.health, first - 2);
    var.tick += 1;
    ms += 1000;
    setFakeTicks(ms);
    doMobs();
    EXPECT_EQ(z.onFire, 0);
    EXPECT_EQ(z.health, first - 2);
}

TEST_F(MobBehaviour, HostileMobsBurnInDaylightUnlessShaded) {
    struct Case {
        int type;
        int daylight;
        uint8_t skyAtMob;
        int gameMode;
        bool burns;
    };
    // A hostile mob burns when daylight - 15 + sky light exceeds 7. Sky 7 at noon gives 7 and
    // stays unburnt, dusk gives 9 - 15 + 15 = 9 and burns, night gives 4 and does not.
    const Case cases[] = {
        {1, 15, 15, 2, true},   // zombie at noon in the open
        {1, 15, 7, 2, false},   // in shade
        {1, 15, 8, 2, true},    // 15 - 15 + 8 > 7
        {2, 9, 15, 2, true},    // exploder at dusk
        {5, 4, 15, 2, false},   // spider at night
        {1, 15, 15, 1, true},   // creative mode: still burns
        {0, 15, 15, 2, false},  // passive mobs never catch fire from the sun
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.type) + " daylight " + std::to_string(c.daylight) + " sky " +
                     std::to_string(c.skyAtMob));
        var.skyLight = c.daylight;
        var.gameMode = static_cast<uint8_t>(c.gameMode);
        Mob& m = spawn(0, c.type, xpos + 20, 50, zpos);
        // spawn leaves onFire as the previous case set it, so it is cleared here or a burn would
        // leak into a case expecting none.
        m.onFire = 0;
        setLight(static_cast<int>(m.x), 50, static_cast<int>(m.z), c.skyAtMob);
        doHostileMobs();
        EXPECT_EQ(m.onFire, c.burns ? 1 : 0);
        if (c.burns) {
            EXPECT_EQ(m.onFireSince, var.tick);
        }
        setLight(static_cast<int>(m.x), 50, static_cast<int>(m.z), 15);
    }
}

TEST_F(MobBehaviour, ZombieChasesWithinRangeAndStandsBeyond) {
    var.skyLight = 4;  // night: no burning in the way
    // 20 and 10 blocks off is about 22.4 in plan, inside the range of 28. Yaw 0 faces -z, so the
    // mob has to turn for the heading checks to hold.
    Mob& z = spawn(0, 1, xpos + 20, 50, zpos + 10, 0.0f);
    doHostileMobs();
    EXPECT_EQ(z.chasing, 1);
    EXPECT_EQ(z.state, 2);
    EXPECT_EQ(z.stateEndTick, var.tick + 80);
    EXPECT_EQ(z.bones[1].swingX, 1);  // walking
    EXPECT_FLOAT_EQ(z.yaw, getAngleFacingPlayer(z.x, z.z));
    auto h = heading(z), t = towardPlayer(z);
    EXPECT_NEAR(h[0], t[0], 1e-3);
    EXPECT_NEAR(h[1], t[1], 1e-3);
    moveMob(0);
    EXPECT_EQ(z.motion.sprinting, 0);  // chasing at the walking speed

    // 28 blocks from the eye to the head height (y + 1.75) ends the chase.
    z.x = xpos + 28;
    z.z = zpos;
    // Puts the head height level with the eye, so the distance is the x offset alone: 28 is out of
    // range, 27.9 back in.
    z.y = ypos - 1.75f;
    doHostileMobs();
    EXPECT_EQ(z.chasing, 0);
    EXPECT_EQ(z.state, 1);
    EXPECT_EQ(z.bones[1].swingX, 0);
    z.x = xpos + 27.9f;
    doHostileMobs();
    EXPECT_EQ(z.chasing, 1);
}

TEST_F(MobBehaviour, NoChaseInCreativeMode) {
    var.skyLight = 4;
    var.gameMode = 1;
    Mob& z = spawn(0, 1, xpos + 5, 50, zpos, 0.0f);
    doHostileMobs();
    EXPECT_EQ(z.chasing, 0);
    EXPECT_EQ(z.state, 1);
    EXPECT_EQ(z.attackReadyAt, 0u);
}

// A chase under way when creative mode begins ends at the next hostile
// step: the mob stands where it is instead of following the player.
TEST_F(MobBehaviour, AChaseEndsWhenCreativeModeBegins) {
    var.skyLight = 4;
    var.frameTime = 20;
    Mob& z = spawn(0, 1, xpos + 10, 50, zpos, 0.0f);
    doHostileMobs();
    ASSERT_EQ(z.chasing, 1);
    var.gameMode = 1;
    doHostileMobs();
    EXPECT_EQ(z.chasing, 0);
    EXPECT_EQ(z.state, 1);
    const float x0 = z.x, z0 = z.z;
    // Fifty frames of 20 ms make one second, enough for a leftover walk to show. doMobs2 is not
    // called, so no new wandering can move the mob.
    for (int i = 0; i < 50; i++) doMobs();
    EXPECT_FLOAT_EQ(z.x, x0);
    EXPECT_FLOAT_EQ(z.z, z0);
}

TEST_F(MobBehaviour, WithinThreeBlocksTheMobStopsAndAttacksEveryTwoSeconds) {
    var.skyLight = 4;
    Mob& z = spawn(0, 1, xpos + 2, 50, zpos, 0.0f);
    setFakeTicks(400000);
    doHostileMobs();
    EXPECT_EQ(z.chasing, 1);
    // Still chasing, but standing: inside three blocks the state drops to 1 while the chasing flag
    // stays set.
    EXPECT_EQ(z.state, 1);
    EXPECT_EQ(z.bones[1].swingX, 0);
    EXPECT_EQ(z.attackReadyAt, 402000u);
    setFakeTicks(402000);
    doHostileMobs();
    // Unchanged at exactly 402000: the ready time must have passed, so the next attack comes at
    // 402001 and sets 404001.
    EXPECT_EQ(z.attackReadyAt, 402000u);
    setFakeTicks(402001);
    doHostileMobs();
    EXPECT_EQ(z.attackReadyAt, 404001u);
}

TEST_F(MobBehaviour, ExploderLightsItsFuseAndExplodesTwoSecondsLater) {
    var.skyLight = 4;
    Mob& e = spawn(0, 2, xpos + 2, 50, zpos, 0.0f);
    doHostileMobs();
    EXPECT_EQ(e.primed, 1);
    EXPECT_EQ(e.primeTick, var.tick);
    // The player runs off; the fuse burns on.
    xpos += 20;
    var.tick += 40;
    doHostileMobs();
    EXPECT_EQ(e.active, 1);
    EXPECT_EQ(e.primeTick, var.tick - 40) << "a lit fuse is not lit again";
    // The fuse is now 41 ticks old; at 40 the exploder was still active.
    var.tick += 1;
    doHostileMobs();
    EXPECT_EQ(e.active, 0);
    EXPECT_EQ(e.primed, 0);
}

TEST_F(MobBehaviour, ExploderBlastBreaksTheGroundAndHurtsMobsNearby) {
    var.skyLight = 4;
    Mob& e = spawn(0, 2, xpos + 2, 50, zpos, 0.0f);
    Mob& cow = spawn(1, 0, xpos + 4, 50, zpos + 1);
    // Ten blocks from the exploder, against about 2.2 for the cow, so this one must keep its full
    // 10 health.
    Mob& far = spawn(2, 0, xpos + 12, 50, zpos);
    doHostileMobs();
    ASSERT_EQ(e.primed, 1);
    var.tick += 41;
    doHostileMobs();
    EXPECT_EQ(e.active, 0);
    // The dead mob's record keeps its position, so the cell can still be looked up; y 49 is the
    // stone layer laid in SetUp.
    EXPECT_EQ(getBlockW(static_cast<int>(e.x), 49, static_cast<int>(e.z)), 0) << "the floor under it is blown out";
    EXPECT_LT(cow.health, 10);
    EXPECT_EQ(far.health, 10);
}

TEST_F(MobBehaviour, PrimedExploderWaitsOutCreativeMode) {
    var.skyLight = 4;
    Mob& e = spawn(0, 2, xpos + 2, 50, zpos, 0.0f);
    doHostileMobs();
    ASSERT_EQ(e.primed, 1);
    var.tick += 100;
    var.gameMode = 1;
    doHostileMobs();
    // The fuse is long past 40 ticks, yet creative mode holds the blast back. It is not reset
    // either: back in survival, the next step sets it off without a new wait.
    EXPECT_EQ(e.active, 1);
    var.gameMode = 2;
    doHostileMobs();
    EXPECT_EQ(e.active, 0);
}

TEST_F(MobBehaviour, NoAttackThroughAWall) {
    var.skyLight = 4;
    // An exploder 2.5 blocks east, a stone wall between it and the player.
    Mob& e = spawn(0, 2, xpos + 2.5f, 50, zpos, 0.0f);
    const int wx = static_cast<int>(xpos + 1.2f);
    fillBox(wx, wx, 50, 53, static_cast<int>(zpos) - 2, static_cast<int>(zpos) + 2, 1);
    doHostileMobs();
    // The wall stops the attack, not the chase, so the flag is set while the fuse stays unlit.
    EXPECT_EQ(e.chasing, 1);
    EXPECT_EQ(e.primed, 0);
    // The wall gone, the same attack reaches the player.
    fillBox(wx, wx, 50, 53, static_cast<int>(zpos) - 2, static_cast<int>(zpos) + 2, 0);
    // The fake clock stands still in this test, so the ready time is cleared to keep the
    // two-second wait from holding back the second try.
    e.attackReadyAt = 0;
    doHostileMobs();
    EXPECT_EQ(e.primed, 1);
}

}  // namespace
