// Health and food: armour against damage, exhaustion, healing and starving
// on the game tick, death with its panel, and respawn.
#include "player_fixture.h"
#include "ui/gUI.h"

namespace {

// The tests drive health and food through the shared player record and read the results from it,
// with damage entering by hitPlayer and effort by givePlayerExhaustion. Hunger needs time, so
// ticks() moves a fake clock and runs the game ticker before the food step in each round. The
// clock carries on between calls within a test, so time does not step back. Death and respawn are
// called directly, without the main loop. Panels and ui are reset first, so a panel seen open
// later was opened by the test or by the code under test.
class Survival : public PlayerWorld {
protected:
    void SetUp() override {
        PlayerWorld::SetUp();
        for (Panel& p : panel) p.visible = p.active = 0;
        ui = UI{};
        standAt(kX0 + 20.5f, kZ0 + 20.5f);
    }
    // Game ticks of 51 ms through the real ticker, each with the food step.
    void ticks(int n) {
        for (int i = 0; i < n; i++) {
            clock += 51;
            setFakeTicks(clock);
            gameTicker();
            doFoodTickTimer();
        }
    }
    uint32_t clock = 300000;
};

// The numbers fit 4 percent off per armour point with the fraction dropped: 3 points turn 10 into
// 8.8, counted as 8, and 20 points turn it into 2. A hit of 1 would round down to nothing, so the
// least loss is 1.
TEST_F(Survival, ArmourReducesDamageAndNeverToNothing) {
    const uint32_t diamond[4] = {1078, 1077, 1076, 1075};  // 3 + 6 + 8 + 3 = 20 points
    struct Case {
        const char* what;
        int pieces;  // worn, from the boots up
        int damage;
        int lost;
    } cases[] = {
        {"no armour", 0, 10, 10},
        {"boots: 3 points", 1, 10, 8},
        {"full diamond: 20 points", 4, 10, 2},
        {"a small hit still costs 1", 4, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        player.health = 20;
        for (int i = 0; i < 4; i++) player.armour[i] = i < c.pieces ? diamond[i] : 0;
        hitPlayer(c.damage);
        EXPECT_EQ(player.health, 20 - c.lost);
        // Durability counts wear upwards, one per hit for each worn piece, whether the hit was 10
        // or 1.
        for (int i = 0; i < c.pieces; i++) EXPECT_EQ(getItemDurability(player.armour[i]), 1u) << i;
    }
}

TEST_F(Survival, ArmourWearsOutAndCreativeTakesNoDamage) {
    player.armour[0] = setItemDurability(1066, 64);  // leather boots, 66 uses
    hitPlayer(4);
    EXPECT_EQ(getItemDurability(player.armour[0]), 65u);
    // Wear goes from 65 to 66 and the slot is emptied, yet the boots still soften this hit to 3.
    // The next one costs the full 4.
    hitPlayer(4);
    EXPECT_EQ(player.armour[0], 0u);  // worn out by the hit
    EXPECT_EQ(player.health, 20 - 3 - 3);
    hitPlayer(4);
    EXPECT_EQ(player.health, 20 - 3 - 3 - 4);
    var.gameMode = 1;
    hitPlayer(50);
    EXPECT_EQ(player.health, 10);
}

TEST_F(Survival, ExhaustionEatsSaturationThenFood) {
    player.saturation = 1.0f;
    givePlayerExhaustion(3.9f);
    EXPECT_EQ(player.saturation, 1.0f);
    givePlayerExhaustion(0.2f);  // past 4
    EXPECT_NEAR(player.exhaustion, 0.1f, 1e-5f);
    EXPECT_EQ(player.saturation, 0.0f);
    EXPECT_EQ(player.food, 20);
    givePlayerExhaustion(4.0f);  // 4.1: the food pays now
    EXPECT_EQ(player.food, 19);
    // In creative mode even 100, enough for 25 payments, takes nothing.
    var.gameMode = 1;
    givePlayerExhaustion(100.0f);
    EXPECT_EQ(player.food, 19);
}

TEST_F(Survival, FoodTimerEveryEightyTicks) {
    struct Case {
        const char* what;
        int food, health;
        int ticks;
        int healthAfter;
        // The timer restarts at 80 when food is 18 or more, even with no health to heal, and when
        // food is 0. At 17 no branch applies, so it simply reads 100 after 100 ticks.
        uint32_t timerAfter;
    } cases[] = {
        {"79 ticks: not yet", 20, 10, 79, 10, 79},
        {"full stomach heals", 20, 10, 80, 11, 0},
        {"18 still heals", 18, 10, 80, 11, 0},
        {"full health: no heal, the timer restarts", 20, 20, 80, 20, 0},
        {"17: neither, the timer counts on", 17, 10, 100, 10, 100},
        {"empty: starving", 0, 10, 80, 9, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        player.food = c.food;
        player.health = c.health;
        player.foodTimer = 0;
        // Without this reset two healing cases in a row would add up to 6 exhaustion, pass 4 and
        // cost saturation or food, which breaks the check below.
        player.exhaustion = 0.0f;
        ticks(c.ticks);
        EXPECT_EQ(player.health, c.healthAfter);
        EXPECT_EQ(player.foodTimer, c.timerAfter);
        // Healing a point costs 3 exhaustion; nothing else does here.
        EXPECT_FLOAT_EQ(player.exhaustion, c.healthAfter > c.health ? 3.0f : 0.0f);
    }
}

// Hunger takes one point every 80 ticks and does not stop at the last one: 3 health is gone after
// 240 ticks.
TEST_F(Survival, StarvingGoesOnDownToDeath) {
    player.food = 0;
    player.health = 3;
    ticks(3 * 80);
    EXPECT_EQ(player.health, 0);
    var.gameMode = 1;  // creative: the timer does nothing
    player.health = 3;
    ticks(200);
    EXPECT_EQ(player.health, 3);
}

TEST_F(Survival, DeathDropsEverythingButTheArmourAndRespawnRestores) {
    // Death saves the game, so the scratch slot has to exist before killPlayer runs.
    ScratchSlot slot;
    player.quickSlots[0] = 4;
    player.quickSlots[9] = 1033;
    player.inventory[29] = setItemStackAmount(3, 9);
    player.armour[2] = 1076;
    // The held item is the stack in quick slot 0, not a fourth one, so three drops are expected.
    player.heldItem = 4;
    player.health = -2;
    // Items already lying in the world would be counted as drops of this death.
    for (DroppedItem& it : world.items) it.active = 0;
    panel[2].visible = 1;
    panel[11].labelCount = 2;
    var.screenWidth = 1024;
    killPlayer();
    int dropped = 0;
    for (const DroppedItem& it : world.items)
        if (it.active) {
            dropped++;
            EXPECT_EQ(static_cast<int>(it.x), kX0 + 20);
            EXPECT_EQ(static_cast<int>(it.z), kZ0 + 20);
        }
    EXPECT_EQ(dropped, 3);
    for (uint32_t s : player.quickSlots) EXPECT_EQ(s, 0u);
    for (uint32_t s : player.inventory) EXPECT_EQ(s, 0u);
    EXPECT_EQ(player.armour[2], 1076u);
    EXPECT_EQ(player.heldItem, 0u);
    EXPECT_EQ(var.gameState, 2);
    EXPECT_EQ(panel[11].visible + panel[11].active, 2);
    EXPECT_EQ(panel[2].visible, 0);
    EXPECT_STREQ(panel[11].labels[1].text, "Death coords: x -16204 y 66 z -16044");
    // The text has 36 characters at 16 pixels each, 576 wide. Starting at 512 - 288 = 224 centres
    // it on the 1024 pixel screen.
    EXPECT_EQ(panel[11].labels[1].bitmap.width, 16 * 36);
    EXPECT_EQ(panel[11].labels[1].x, 512 - 16 * 18);

    struct Case {
        const char* what;
        uint8_t bed;
        float x, y, z;
    } cases[] = {
        {"at the spawn point", 0, kX0 + 25.5f, 70.0f, kZ0 + 26.5f},
        {"at the bed", 1, kX0 + 30.5f, 65.5f, kZ0 + 31.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        player.spawnX = kX0 + 25.5f;
        player.spawnY = 70.0f;
        player.spawnZ = kZ0 + 26.5f;
        // Both places are filled in for both cases, so this flag alone decides. The spawn point is
        // used as it stands, while the bed's cell gives its middle and an eye 1.5 above it: 64
        // becomes 65.5.
        player.bedSpawnSet = c.bed;
        player.bedX = kX0 + 30;
        player.bedY = 64;
        player.bedZ = kZ0 + 31;
        player.health = 0;
        player.food = 3;
        player.saturation = 0.0f;
        player.exhaustion = 2.0f;
        player.onFire = 1;
        player.motion.falling = player.motion.sprinting = 1;
        respawnPlayer();
        EXPECT_EQ(xpos, c.x);
        EXPECT_EQ(ypos, c.y);
        EXPECT_EQ(zpos, c.z);
        EXPECT_EQ(player.health, 20);
        EXPECT_EQ(player.food, 20);
        EXPECT_EQ(player.saturation, 20.0f);
        EXPECT_EQ(player.exhaustion, 0.0f);
        EXPECT_EQ(player.onFire, 0);
        EXPECT_EQ(player.motion.falling + player.motion.sprinting, 0);
    }
}

}  // namespace
