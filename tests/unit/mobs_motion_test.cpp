// Mobs moving through the shared motion step: walking and fleeing speeds,
// jumping onto a step, floating up in water, catching fire in lava and
// fire; and what reaches the other subsystems: the damage of an attack by
// difficulty, the drops of a dead mob and the exploder's blast.
#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "items/gItems.h"
#include "mobs_fixture.h"

namespace {

// Gives each test a flat floor on which mobs stand with their feet at y 50, and helpers that set a
// mob walking and run frames.
class MobMotion : public MobWorld {
protected:
    void SetUp() override {
        MobWorld::SetUp();
        floorAt(50);
        for (DroppedItem& it : world.items) it.active = 0;
    }
    // A mob walking along its yaw until a far end tick.
    static Mob& walker(int slot, int type, float x, float z, float yaw) {
        // Yaw and the direction pair have to agree, since both are set by hand here: yaw 90 gives
        // dirSin 1 and dirCos about 0, which is a walk toward +x. The distant stateEndTick keeps
        // the walk from ending during a test.
        Mob& m = spawn(slot, type, x, 50, z, yaw);
        loadMobAnimation(slot, mobProp[type].moveAnimation);
        m.state = 2;
        m.stateEndTick = var.tick + 100000;
        double r = yaw * 3.14159265358979 / 180.0;
        m.dirSin = static_cast<float>(std::sin(r));
        m.dirCos = static_cast<float>(std::cos(r));
        return m;
    }
    // Frames of 50 ms of the per-frame mob update.
    static void frames(int n) {
        for (int i = 0; i < n; i++) doMobs();
    }
    static std::vector<uint32_t> drops() {
        std::vector<uint32_t> ids;
        for (const DroppedItem& it : world.items)
            if (it.active) ids.push_back(it.stack & 0xFFFF);
        return ids;
    }
};

// Setting fleeing is enough to switch speed. Twenty frames of 50 ms make one second, so the
// distances equal the speeds: 1.3 blocks, then 5.
TEST_F(MobMotion, MobsWalkAtTheirSlowSpeedAndFleeAtTheirFastOne) {
    xpos -= 20;  // out of the way
    Mob& cow = walker(0, 0, kMidX - 10, kMidZ, 90.0f);
    const float x0 = cow.x;
    frames(20);  // one second
    EXPECT_NEAR(cow.x - x0, 1.3f, 0.05f);
    EXPECT_NEAR(cow.z, kMidZ, 1e-4);
    EXPECT_FLOAT_EQ(cow.y, 50.0f);
    cow.fleeing = 1;
    const float x1 = cow.x;
    frames(20);
    EXPECT_NEAR(cow.x - x1, 5.0f, 0.1f);
}

TEST_F(MobMotion, MobWalkingIntoAOneBlockStepJumpsOntoIt) {
    xpos -= 20;
    const int stepX = static_cast<int>(kMidX) + 2;
    fillBox(stepX, stepX + 6, 50, 50, static_cast<int>(kMidZ) - 3, static_cast<int>(kMidZ) + 3, 1);
    Mob& z = walker(0, 1, kMidX - 1, kMidZ, 90.0f);
    // Six seconds at 1.3 blocks per second is at most 7.8 blocks: enough to climb the step 3
    // blocks ahead, too little to walk off its far end, 7 blocks further on.
    frames(120);
    EXPECT_FLOAT_EQ(z.y, 51.0f);
    EXPECT_GT(z.x, stepX + 0.5f);
}

TEST_F(MobMotion, MobInWaterFloatsUpAndStopsBurning) {
    xpos -= 20;
    const int px = static_cast<int>(kMidX), pz = static_cast<int>(kMidZ);
    fillBox(px - 3, px + 3, 50, 54, pz - 3, pz + 3, 164);
    Mob& cow = spawn(0, 0, kMidX + 0.5f, 50, kMidZ + 0.5f);
    cow.onFire = 1;
    // The fire has only just started, so it is the water and not the passing of time that puts it
    // out.
    cow.onFireSince = var.tick;
    frames(1);
    EXPECT_EQ(cow.onFire, 0);
    float highest = cow.y;
    for (int i = 0; i < 80; i++) {
        frames(1);
        // The peak is kept because the height in the last frame may be lower than the highest
        // point reached.
        highest = std::max(highest, cow.y);
    }
    EXPECT_GT(highest, 52.0f);
}

TEST_F(MobMotion, LavaAndFireSetAMobAlight) {
    xpos -= 20;
    for (int id : {30, 35, 50}) {
        SCOPED_TRACE("block " + std::to_string(id));
        const int px = static_cast<int>(kMidX), pz = static_cast<int>(kMidZ);
        put(px, 50, pz, id);
        Mob& m = spawn(0, 3, kMidX + 0.5f, 50, kMidZ + 0.5f);
        m.onFire = 0;
        // Moving the clock on gives each block its own tick, so a start time left from the
        // previous round cannot pass.
        var.tick += 7;
        moveMob(0);
        EXPECT_EQ(m.onFire, 1);
        EXPECT_EQ(m.onFireSince, var.tick);
        put(px, 50, pz, 0);
    }
}

TEST_F(MobMotion, ZombieAttackDealsTheDamageOfTheDifficulty) {
    var.skyLight = 4;
    const int damage[3] = {2, 4, 5};
    for (int d = 0; d < 3; d++) {
        SCOPED_TRACE("difficulty " + std::to_string(d));
        var.difficulty = d;
        // Restores full health every round, so the results are 18, 16 and 15 rather than a running
        // total.
        initPlayerDefaults();
        Mob& z = spawn(0, 1, xpos + 2, 50, zpos, 0.0f);
        z.attackReadyAt = 0;
        doHostileMobs();
        EXPECT_EQ(player.health, 20 - damage[d]);
    }
}

TEST_F(MobMotion, ZombieBehindAWallDoesNotHurtThePlayer) {
    var.skyLight = 4;
    Mob& z = spawn(0, 1, xpos + 2.5f, 50, zpos, 0.0f);
    const int wx = static_cast<int>(xpos + 1.2f);
    fillBox(wx, wx, 50, 53, static_cast<int>(zpos) - 2, static_cast<int>(zpos) + 2, 1);
    doHostileMobs();
    // Shows that the zombie has noticed the player, so the unchanged health is due to the wall.
    EXPECT_EQ(z.chasing, 1);
    EXPECT_EQ(player.health, 20);
}

TEST_F(MobMotion, ExploderBlastHurtsThePlayer) {
    var.skyLight = 4;
    Mob& e = spawn(0, 2, xpos + 2, 50, zpos, 0.0f);
    doHostileMobs();
    // The blast takes two calls: the first primes the exploder, and the second, 41 ticks later,
    // sets it off and removes the mob.
    ASSERT_EQ(e.primed, 1);
    var.tick += 41;
    doHostileMobs();
    EXPECT_EQ(e.active, 0);
    EXPECT_LT(player.health, 20);
}

}  // namespace
