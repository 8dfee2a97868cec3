// The mob population around the player: removal of far mobs, the caps,
// where passive and hostile mobs may appear, and the shares of the types.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "mobs_fixture.h"

namespace {

class MobPopulations : public MobWorld {
protected:
    static constexpr int kGridPop = 13;  // 208 blocks: every column within 96 of the middle
    static constexpr int kSurface = 60;  // feet height on the flat land

    void SetUp() override {
        makeGrid(kGridPop);
        xpos = kOriginX * 16 + 104.5f;
        zpos = kOriginZ * 16 + 104.5f;
        ypos = kSurface + 1.5f;
        flatLand(false);
    }

    // Stone up to kSurface - 1 under open, sky-lit air; with `cave`, a dark
    // hollow at y 10 to 12 under all of it.
    static void flatLand(bool cave) {
        for (int gx = 0; gx < var.viewDistance; gx++)
            for (int gz = 0; gz < var.viewDistance; gz++) {
                Chunk* c = world.chunks[gx][gz];
                for (int lx = 0; lx < 16; lx++)
                    for (int lz = 0; lz < 16; lz++)
                        for (int y = 0; y < 96; y++) {
                            bool hollow = cave && y >= 10 && y <= 12;
                            c->blocks[lx][y][lz] = (y < kSurface && !hollow) ? 1 : 0;
                            c->light[lx][y][lz] = y >= kSurface ? 15 : 0;
                        }
            }
    }

    static int quadrant(const Mob& m) { return (m.x >= xpos ? 1 : 0) + (m.z > zpos ? 2 : 0); }

    struct Census {
        int hostile[4] = {}, passive[4] = {};
        int types[6] = {};
        int total = 0;
    };
    static Census census() {
        Census c;
        for (const Mob& m : world.mobs) {
            if (!m.active) continue;
            c.total++;
            c.types[m.type]++;
            (mobProp[m.type].hostile ? c.hostile : c.passive)[quadrant(m)]++;
        }
        return c;
    }
    static void clearMobs() {
        for (Mob& m : world.mobs) m.active = 0;
    }
    static void night() {
        var.dayTime = 18000;
        var.skyLight = 4;
    }
};

TEST_F(MobPopulations, ByDayThreePassiveMobsPerQuadrantOnTheSurfaceAndNoHostileOne) {
    std::srand(21);
    doMobPopulations();
    Census c = census();
    EXPECT_EQ(c.total, 12);
    // A column drawn at offset 0 lies half a block over into the
    // neighbouring quadrant, so the split may be off by one.
    for (int q = 0; q < 4; q++) {
        EXPECT_NEAR(c.passive[q], 3, 1) << q;
        EXPECT_EQ(c.hostile[q], 0) << q;
    }
    for (const Mob& m : world.mobs) {
        if (!m.active) continue;
        EXPECT_FLOAT_EQ(m.y, kSurface);
        EXPECT_FALSE(std::fabs(m.x - xpos) < 5 && std::fabs(m.z - zpos) < 5);
        EXPECT_LE(std::fabs(m.x - xpos), 96.0f);
        EXPECT_LE(std::fabs(m.z - zpos), 96.0f);
        // In the middle of its cell.
        EXPECT_FLOAT_EQ(m.x - 0.5f, std::floor(m.x));
        EXPECT_FLOAT_EQ(m.z - 0.5f, std::floor(m.z));
    }
}

TEST_F(MobPopulations, OnlyQuadrantsBelowTheirCapsGetNewMobs) {
    std::srand(27);
    // Quadrants 0 to 2 full by day (3 passive, 3 hostile each), 3 empty.
    const float at[3][2] = {{-20, -20}, {20, -20}, {-20, 20}};
    int slot = 0;
    for (const auto& p : at)
        for (int k = 0; k < 6; k++) spawn(slot++, k < 3 ? 0 : 1, xpos + p[0] - k, kSurface, zpos + p[1]);
    doMobPopulations();
    Census c = census();
    EXPECT_EQ(c.total, 18 + 3);
    EXPECT_EQ(c.passive[3], 3);
    EXPECT_EQ(c.hostile[3], 0);  // the lit surface by day
    // Full quadrants: a second step adds nobody.
    doMobPopulations();
    EXPECT_EQ(census().total, 21);
}

TEST_F(MobPopulations, AtNightFourHostileMobsPerQuadrantOnTheDarkSurface) {
    std::srand(22);
    night();
    doMobPopulations();
    Census c = census();
    EXPECT_EQ(c.total, 28);
    for (int q = 0; q < 4; q++) {
        EXPECT_NEAR(c.hostile[q], 4, 1) << q;
        EXPECT_NEAR(c.passive[q], 3, 1) << q;
    }
    for (const Mob& m : world.mobs) {
        if (m.active) {
            EXPECT_FLOAT_EQ(m.y, kSurface);
        }
    }
}

TEST_F(MobPopulations, ByDayHostileMobsAppearOnlyInDarkCaves) {
    std::srand(23);
    flatLand(true);
    doMobPopulations();
    Census c = census();
    EXPECT_EQ(c.hostile[0] + c.hostile[1] + c.hostile[2] + c.hostile[3], 12);
    EXPECT_EQ(c.total, 24);
    for (const Mob& m : world.mobs) {
        if (!m.active) continue;
        EXPECT_FLOAT_EQ(m.y, mobProp[m.type].hostile ? 10.0f : kSurface);
    }
    // A lit cave gets none.
    clearMobs();
    for (int gx = 0; gx < var.viewDistance; gx++)
        for (int gz = 0; gz < var.viewDistance; gz++)
            for (int lx = 0; lx < 16; lx++)
                for (int lz = 0; lz < 16; lz++) world.chunks[gx][gz]->light[lx][10][lz] = 0x80;  // torchlight 8
    doMobPopulations();
    c = census();
    EXPECT_EQ(c.hostile[0] + c.hostile[1] + c.hostile[2] + c.hostile[3], 0);
    EXPECT_EQ(c.total, 12);
}

TEST_F(MobPopulations, NothingSpawnsOnceTwentyNineMobsAreActive) {
    // All of them in quadrant 0 (west and north of the player).
    for (int i = 0; i < 29; i++) spawn(i, 0, xpos - 10 - i, kSurface, zpos - 10);
    doMobPopulations();
    EXPECT_EQ(census().total, 29);
    world.mobs[28].active = 0;
    std::srand(24);
    doMobPopulations();
    // Quadrant 0 is over its cap; the three others get their passive mobs.
    Census c = census();
    EXPECT_EQ(c.total, 28 + 9);
    EXPECT_GE(c.passive[0], 28);
}

TEST_F(MobPopulations, MobsMoreThanNinetySixBlocksAwayAreRemoved) {
    // 31 mobs keep the population from spawning.
    for (int i = 0; i < 30; i++) spawn(i, 0, xpos + 10, kSurface, zpos + 10);
    struct Case {
        int slot;
        float dx, dz;
        bool stays;
    };
    const Case cases[] = {{30, 97, 0, false}, {31, 96, 0, true},    {32, 0, -96.5f, false},
                          {33, -96, 96, true}, {34, -97, 10, false}, {35, 10, 97, false}};
    for (const Case& c : cases) spawn(c.slot, 1, xpos + c.dx, kSurface, zpos + c.dz);
    doMobPopulations();
    for (const Case& c : cases) EXPECT_EQ(world.mobs[c.slot].active, c.stays ? 1 : 0) << c.slot;
    EXPECT_EQ(census().total, 32);
}

TEST_F(MobPopulations, TheNetherNeitherSpawnsNorRemoves) {
    player.dimension = 1;
    spawn(0, 1, xpos + 200, kSurface, zpos);
    doMobPopulations();
    EXPECT_EQ(census().total, 1);
    player.dimension = 0;
}

TEST_F(MobPopulations, NewMobsAreSetUpAsTheirTypeAndStanding) {
    std::srand(25);
    night();
    // A used record of another kind is reused clean.
    Mob& old = spawn(0, 5, xpos + 200, kSurface, zpos);
    old.onFire = 1;
    old.hurt = 1;
    old.chasing = 1;
    old.fleeing = 1;
    old.primed = 1;
    old.attackReadyAt = 99;
    old.motion.falling = 1;
    old.motion.jumping = 1;
    doMobPopulations();
    for (const Mob& m : world.mobs) {
        if (!m.active) continue;
        SCOPED_TRACE("type " + std::to_string(m.type));
        EXPECT_EQ(m.active, 1);
        EXPECT_EQ(m.state, 1);
        EXPECT_EQ(m.health, mobProp[m.type].maxHealth);
        EXPECT_EQ(m.maxHealth, mobProp[m.type].maxHealth);
        EXPECT_EQ(m.wanderTick, 0u);
        EXPECT_GE(m.yaw, 0.0f);
        EXPECT_LT(m.yaw, 359.0f);
        EXPECT_FLOAT_EQ(m.motion.walkSpeed, 1.3f);
        EXPECT_FLOAT_EQ(m.motion.sprintSpeed, 5.0f);
        EXPECT_EQ(m.onFire + m.hurt + m.chasing + m.fleeing + m.primed, 0);
        EXPECT_EQ(m.attackReadyAt, 0u);
        EXPECT_EQ(m.motion.falling + m.motion.jumping, 0);
        const int bones[6] = {6, 6, 6, 6, 5, 10};
        EXPECT_EQ(m.boneCount, bones[m.type]);
        EXPECT_GT(m.maxY, 0.9f);
    }
    EXPECT_EQ(census().total, 28);
    // The standing animation is in place: a zombie holds its arms out.
    for (const Mob& m : world.mobs) {
        if (m.active && m.type == 1) {
            EXPECT_FLOAT_EQ(m.bones[3].angleX, -90.0f);
        }
    }
}

TEST_F(MobPopulations, TypeSharesFollowTheDraw) {
    std::srand(26);
    night();
    int passive = 0, hostile = 0;
    int types[6] = {};
    for (int round = 0; round < 300; round++) {
        clearMobs();
        doMobPopulations();
        Census c = census();
        for (int t = 0; t < 6; t++) types[t] += c.types[t];
    }
    passive = types[0] + types[3] + types[4];
    hostile = types[1] + types[2] + types[5];
    ASSERT_EQ(passive, 300 * 12);
    ASSERT_EQ(hostile, 300 * 16);
    EXPECT_NEAR(types[3] / double(passive), 1.0 / 3, 0.05);  // sheep
    EXPECT_NEAR(types[4] / double(passive), 1.0 / 3, 0.05);  // chicken
    EXPECT_NEAR(types[0] / double(passive), 1.0 / 3, 0.05);  // cow
    EXPECT_NEAR(types[1] / double(hostile), 0.5, 0.05);      // zombie
    EXPECT_NEAR(types[2] / double(hostile), 0.3, 0.05);      // exploder
    EXPECT_NEAR(types[5] / double(hostile), 0.2, 0.05);      // spider
}

// Rough land: every column a different height, up to 3 blocks apart from
// its neighbours, sky-lit above the ground.
static void roughLand() {
    for (int gx = 0; gx < var.viewDistance; gx++)
        for (int gz = 0; gz < var.viewDistance; gz++) {
            Chunk* c = world.chunks[gx][gz];
            for (int lx = 0; lx < 16; lx++)
                for (int lz = 0; lz < 16; lz++) {
                    const int top = 56 + (lx * 7 + lz * 13 + gx * 3 + gz * 5) % 4;
                    for (int y = 0; y < 96; y++) {
                        c->blocks[lx][y][lz] = y < top ? 1 : 0;
                        c->light[lx][y][lz] = y >= top ? 15 : 0;
                    }
                }
        }
}

TEST_F(MobPopulations, NewMobsStandOnTheGroundOfTheirCellWithTheWholeBodyInAir) {
    roughLand();
    int spawned = 0;
    for (int round = 0; round < 12; round++) {
        SCOPED_TRACE(round);
        std::srand(100 + round);
        if (round % 2) night();
        clearMobs();
        doMobPopulations();
        for (const Mob& m : world.mobs) {
            if (!m.active) continue;
            spawned++;
            const int cx = static_cast<int>(m.x), cz = static_cast<int>(m.z), feet = static_cast<int>(m.y);
            EXPECT_FLOAT_EQ(m.y, static_cast<float>(feet));
            EXPECT_NE(getBlockW(cx, feet - 1, cz), 0) << "on the ground of its own cell";
            EXPECT_EQ(getBlockW(cx, feet, cz), 0);
            EXPECT_FALSE(boxHitsSolid(boxAt(m.motion, m.x, m.y, m.z))) << "type " << int(m.type) << " at " << m.x
                                                                        << " " << m.y << " " << m.z;
        }
    }
    EXPECT_GT(spawned, 100);
}

TEST_F(MobPopulations, NoMobSpawnsInAColumnOutsideTheLoadedSquare) {
    // The player near a corner of the square: the spawn range reaches 56
    // blocks past two of its sides.
    xpos = kOriginX * 16 + 40.5f;
    zpos = kOriginZ * 16 + 40.5f;
    int spawned = 0;
    for (int round = 0; round < 6; round++) {
        std::srand(200 + round);
        clearMobs();
        doMobPopulations();
        for (const Mob& m : world.mobs) {
            if (!m.active) continue;
            spawned++;
            const Box b = boxAt(m.motion, m.x, m.y, m.z);
            EXPECT_NE(getChunkW(static_cast<int>(b.minX), static_cast<int>(b.minZ)), nullptr) << m.x << " " << m.z;
            EXPECT_NE(getChunkW(static_cast<int>(b.maxX), static_cast<int>(b.maxZ)), nullptr) << m.x << " " << m.z;
        }
    }
    EXPECT_GT(spawned, 20);
}

}  // namespace
