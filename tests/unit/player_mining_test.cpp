// The mouse buttons in play: breaking blocks with their times, drops,
// cracks, cooldown and wear; doors, beds, TNT, tables and chests; food,
// buckets, seeds, hoes and the bow's draw.
#include <SDL.h>

#include "player_fixture.h"
#include "ui/gUI.h"

namespace {

constexpr int X = kX0 + 20, Z = kZ0 + 20;

class Buttons : public PlayerWorld {
protected:
    void SetUp() override {
        PlayerWorld::SetUp();
        for (Mob& m : world.mobs) m.active = 0;
        for (Panel& p : panel) p.visible = p.active = 0;
        ui = UI{};
        standAt(X + 0.5f, Z + 0.5f);
        xrot = 90.0f;  // looking down at the floor cell (X, 63, Z)
        yrot = 0.0f;
        now = 200000;
        setFakeTicks(now);
    }
    void hold(uint32_t word) {
        ui.selectedQuickSlot = 0;
        player.quickSlots[0] = word;
        player.heldItem = word;
    }
    void frameAt(uint32_t t) {
        now = t;
        setFakeTicks(now);
        doSelector();
        doPlaceingAndMineing();
    }
    std::vector<uint32_t> drops() {
        std::vector<uint32_t> d;
        for (const DroppedItem& it : world.items)
            if (it.active) d.push_back(it.stack);
        return d;
    }
    uint32_t now;
};

TEST_F(Buttons, BreakingTimesDropsAndCracksByTool) {
    struct Case {
        const char* what;
        uint8_t block;
        uint32_t held;
        uint32_t ms;
        std::vector<uint32_t> drop;
    } cases[] = {
        {"dirt by hand", 3, 0, 750, {3}},
        {"dirt with a wooden shovel", 3, 1029, 375, {3}},
        {"stone by hand: slow, and nothing drops", 1, 0, 7492, {}},
        {"stone with a wooden pickaxe", 1, 1030, 1125, {4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (DroppedItem& it : world.items) it.active = 0;
        putBlock(X, kFloorY, Z, c.block);
        putBlock(X, kFloorY - 1, Z, 1);  // something under the hole
        hold(c.held);
        player.attackCooldown = 0;
        var.mouseLeft = 1;
        const uint32_t t0 = now + 1000;
        frameAt(t0);
        ASSERT_EQ(player.mining, 1);
        EXPECT_EQ(player.mineEndTick - player.mineStartTick, c.ms);
        EXPECT_EQ(player.breakStage, 0);
        EXPECT_EQ(player.breakAnimStep, c.ms / 10);
        EXPECT_EQ(player.breakAnimNext, t0 + c.ms / 10);
        frameAt(t0 + c.ms);  // the end tick itself is not past yet
        EXPECT_EQ(getBlockW(X, kFloorY, Z), c.block);
        frameAt(t0 + c.ms + 1);
        EXPECT_EQ(getBlockW(X, kFloorY, Z), 0);
        EXPECT_EQ(player.mining, 0);
        EXPECT_EQ(player.attackCooldown, 1);
        EXPECT_EQ(drops(), c.drop);
        if (c.held) {
            EXPECT_EQ(getItemDurability(player.quickSlots[0]), 1u);  // one use
            EXPECT_EQ(player.heldItem, player.quickSlots[0]);
        }
        // The cooldown holds the next break back for 250 ms.
        frameAt(t0 + c.ms + 100);
        EXPECT_EQ(player.mining, 0);
        frameAt(t0 + c.ms + 252);
        EXPECT_EQ(player.attackCooldown, 0);
        frameAt(t0 + c.ms + 260);
        EXPECT_EQ(player.mining, 1);  // on the block under the hole
        EXPECT_EQ(player.mineY, kFloorY - 1);
        var.mouseLeft = 0;
        frameAt(t0 + c.ms + 270);
        EXPECT_EQ(player.mining, 0);
        putBlock(X, kFloorY - 1, Z, 0);
    }
}

TEST_F(Buttons, MovingTheSelectionOrReleasingStopsBreaking) {
    putBlock(X, kFloorY, Z, 3);
    var.mouseLeft = 1;
    frameAt(now + 10);
    ASSERT_EQ(player.mining, 1);
    xrot = 60.0f;  // now the floor cell in front: breaking starts over there
    frameAt(now + 10);
    EXPECT_EQ(player.mining, 1);
    EXPECT_EQ(player.mineZ, Z - 1);
    EXPECT_EQ(player.mineStartTick, now);
    xrot = 90.0f;
    frameAt(now + 2000);  // starts again from scratch
    EXPECT_EQ(player.mining, 1);
    EXPECT_EQ(player.mineStartTick, now);
    var.mouseLeft = 0;
    frameAt(now + 10);
    EXPECT_EQ(player.mining, 0);
    EXPECT_EQ(getBlockW(X, kFloorY, Z), 3);
}

TEST_F(Buttons, AToolBreaksOnTheUseThatReachesItsDurability) {
    putBlock(X, kFloorY, Z, 3);
    putBlock(X, kFloorY - 1, Z, 3);
    hold(setItemDurability(1029, 58));  // wooden shovel, 60 uses
    var.mouseLeft = 1;
    frameAt(now + 10);
    frameAt(now + 1000);
    EXPECT_EQ(getItemDurability(player.quickSlots[0]), 59u);
    frameAt(now + 300);  // the cooldown ends
    frameAt(now + 10);
    frameAt(now + 1000);
    EXPECT_EQ(getBlockW(X, kFloorY - 1, Z), 0);
    EXPECT_EQ(player.quickSlots[0], 0u);
    EXPECT_EQ(player.heldItem, 0u);
}

TEST_F(Buttons, HittingAMobGoesStraightToTheCooldown) {
    Mob& mob = world.mobs[3];
    mob.active = 1;
    mob.x = X + 0.5f;
    mob.y = 64.0f;
    mob.z = Z + 0.5f;
    mob.motion.minX = mob.motion.minZ = -0.4f;
    mob.motion.maxX = mob.motion.maxZ = 0.4f;
    mob.motion.minY = -0.5f;
    mob.motion.maxY = 0.5f;
    hold(1028);  // wooden sword
    var.mouseLeft = 1;
    frameAt(now + 10);
    EXPECT_EQ(player.mobSelected, 1);
    EXPECT_EQ(player.mining, 0);
    EXPECT_EQ(player.attackCooldown, 1);
    EXPECT_EQ(player.cooldownEndTick, now + 250);
    EXPECT_EQ(getItemDurability(player.quickSlots[0]), 1u);
    EXPECT_LT(player.exhaustion, 0.31f);
    EXPECT_GT(player.exhaustion, 0.29f);
}

// A mob hit less than 500 ms ago cannot be hit again: no damage, no wear,
// no cooldown.
TEST_F(Buttons, AMobStillHurtCannotBeHitAgain) {
    Mob& mob = world.mobs[3];
    mob.active = 1;
    mob.x = X + 0.5f;
    mob.y = 64.0f;
    mob.z = Z + 0.5f;
    mob.motion.minX = mob.motion.minZ = -0.4f;
    mob.motion.maxX = mob.motion.maxZ = 0.4f;
    mob.motion.minY = -0.5f;
    mob.motion.maxY = 0.5f;
    mob.health = 10;
    mob.hurt = 1;
    hold(1028);  // wooden sword
    var.mouseLeft = 1;
    frameAt(now + 10);
    EXPECT_EQ(player.mobSelected, 1);
    EXPECT_EQ(mob.health, 10);
    EXPECT_EQ(player.attackCooldown, 0);
    EXPECT_EQ(getItemDurability(player.quickSlots[0]), 0u);
}

// A door standing at (X + 2, 64..65, Z), its panel along the -z side of
// the cell; the player looks at it along +x from (x, Z + 0.1).
class Door : public Buttons {
protected:
    void SetUp() override {
        Buttons::SetUp();
        putBlock(X + 2, 64, Z, 125);
        putBlock(X + 2, 65, Z, 134);
    }
    void lookAtDoorFrom(float x) {
        standAt(x, Z + 0.1f);
        xrot = 0.0f;
        yrot = 90.0f;
    }
};

TEST_F(Door, OpensOncePerPressAndWillNotCloseOnThePlayer) {
    lookAtDoorFrom(X + 0.5f);
    var.mouseRight = 1;
    for (int i = 0; i < 5; i++) frameAt(now + 20);  // held: toggles once
    EXPECT_EQ(getBlockW(X + 2, 64, Z), 129);
    EXPECT_EQ(getBlockW(X + 2, 65, Z), 133);
    var.mouseRight = 0;
    frameAt(now + 20);
    var.mouseRight = 1;
    frameAt(now + 20);
    EXPECT_EQ(getBlockW(X + 2, 64, Z), 125);
    EXPECT_EQ(getBlockW(X + 2, 65, Z), 134);
    var.mouseRight = 0;
    frameAt(now + 20);
    var.mouseRight = 1;
    frameAt(now + 20);  // open again
    var.mouseRight = 0;
    frameAt(now + 20);
    lookAtDoorFrom(X + 1.8f);  // the body reaches into the doorway
    var.mouseRight = 1;
    frameAt(now + 20);
    EXPECT_EQ(player.blockSelected, 1);
    EXPECT_EQ(getBlockW(X + 2, 64, Z), 129);
    EXPECT_EQ(getBlockW(X + 2, 65, Z), 133);
}

TEST_F(Buttons, TheBedWorksOnlyAtNightAndItsBreakClearsTheSpawn) {
    ScratchSlot slot;  // using the bed saves the game
    putBlock(X, 64, Z, 135);
    putBlock(X, 64, Z - 1, 139);
    var.mouseRight = 1;
    var.dayTime = 12000;
    frameAt(now + 10);
    EXPECT_EQ(player.bedSpawnSet, 0);
    EXPECT_EQ(var.dayTime, 12000u);
    var.mouseRight = 0;
    frameAt(now + 10);
    var.dayTime = 12001;
    var.mouseRight = 1;
    frameAt(now + 10);
    EXPECT_EQ(player.bedSpawnSet, 1);
    EXPECT_EQ(var.dayTime, 0u);
    EXPECT_EQ(var.skyLight, 15);
    EXPECT_EQ(player.bedX, X);
    EXPECT_EQ(player.bedY, 64);
    EXPECT_EQ(player.bedZ, Z);
    var.mouseRight = 0;
    var.mouseLeft = 1;
    frameAt(now + 10);
    frameAt(now + 400);  // a bed breaks in 300 ms
    EXPECT_EQ(getBlockW(X, 64, Z), 0);
    EXPECT_EQ(getBlockW(X, 64, Z - 1), 0);  // its head went with it
    EXPECT_EQ(player.bedSpawnSet, 0);
}

TEST_F(Buttons, PanelBlocksOpenTheirPanels) {
    struct Case {
        uint8_t block;
        int second;
    } cases[] = {{58, 9}, {61, 14}, {69, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.block));
        for (Panel& p : panel) p.visible = p.active = 0;
        var.gameState = 1;
        putBlock(X, kFloorY, Z, c.block);
        var.mouseRight = 1;
        frameAt(now + 10);
        EXPECT_EQ(var.gameState, 6);
        EXPECT_EQ(panel[1].visible + panel[1].active + panel[c.second].visible + panel[c.second].active, 4);
        EXPECT_EQ(panel[2].active, 1);
        var.mouseRight = 0;
        frameAt(now + 10);
    }
    EXPECT_EQ(player.craftingTableOpen, 1);
}

TEST_F(Buttons, FlintAndSteelLightsTnt) {
    putBlock(X, kFloorY, Z, 38);
    hold(1080);
    var.mouseRight = 1;
    frameAt(now + 10);
    EXPECT_EQ(getBlockW(X, kFloorY, Z), 39);
    EXPECT_EQ(getItemDurability(player.quickSlots[0]), 1u);
    frameAt(now + 10);  // held: no second use
    EXPECT_EQ(getItemDurability(player.quickSlots[0]), 1u);
}

// Flint and steel lights fire on the face it strikes and wears by the late
// rule: it breaks on the use made when its uses already equal 65.
TEST_F(Buttons, FlintAndSteelStartsFireAndWearsLate) {
    struct Case {
        const char* what;
        uint8_t feet;  // what lies in the cell above the floor
        uint32_t uses;
        uint8_t fire;
        uint32_t heldAfter;
    } cases[] = {
        {"fire on the floor", 0, 0, 50, setItemDurability(1080, 1)},
        {"the 65th use still keeps it", 0, 64, 50, setItemDurability(1080, 65)},
        {"the use past 65 breaks it", 0, 65, 50, 0},
        {"not through water", 164, 0, 164, 1080},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        putBlock(X, 64, Z, c.feet);
        hold(setItemDurability(1080, c.uses));
        var.mouseRight = 1;
        frameAt(now + 10);
        EXPECT_EQ(getBlockW(X, 64, Z), c.fire);
        EXPECT_EQ(player.quickSlots[0], c.heldAfter);
        EXPECT_EQ(player.heldItem, c.heldAfter);
        var.mouseRight = 0;
        frameAt(now + 10);
    }
}

// Flint and steel on a selected mob sets it burning from the current game
// tick, once per press, and wears by the late rule; a mob already burning
// is left as it is and nothing wears. No fire is placed behind the mob.
TEST_F(Buttons, FlintAndSteelSetsAMobBurning) {
    const struct Case {
        const char* what;
        uint32_t uses;
        bool burning;
        uint32_t heldAfter;
    } cases[] = {
        {"a mob catches fire", 0, false, setItemDurability(1080, 1)},
        {"the use past 65 still lights it, and breaks the flint", 65, false, 0},
        {"a burning mob is left alone", 3, true, setItemDurability(1080, 3)},
    };
    Mob& mob = world.mobs[3];
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mob.active = 1;
        mob.x = X + 0.5f;
        mob.y = 64.0f;
        mob.z = Z + 0.5f;
        mob.motion.minX = mob.motion.minZ = -0.4f;
        mob.motion.maxX = mob.motion.maxZ = 0.4f;
        mob.motion.minY = -0.5f;
        mob.motion.maxY = 0.5f;
        mob.onFire = c.burning;
        mob.onFireSince = 5;
        var.tick = 777;
        hold(setItemDurability(1080, c.uses));
        var.mouseRight = 1;
        frameAt(now + 10);
        EXPECT_EQ(player.mobSelected, 1);
        EXPECT_EQ(mob.onFire, 1);
        EXPECT_EQ(mob.onFireSince, c.burning ? 5u : 777u);
        EXPECT_EQ(player.quickSlots[0], c.heldAfter);
        EXPECT_EQ(player.heldItem, c.heldAfter);
        if (!c.burning) {
            mob.onFire = 0;  // put out while the button is still held: no second use
            var.tick++;
            frameAt(now + 10);
            EXPECT_EQ(mob.onFire, 0);
            EXPECT_EQ(player.quickSlots[0], c.heldAfter);
        }
        EXPECT_EQ(getBlockW(X, 64, Z), 0);
        var.mouseRight = 0;
        frameAt(now + 10);
    }
}

TEST_F(Buttons, EatingAndTheGoldenApple) {
    player.food = 15;
    player.saturation = 0.0f;
    hold(setItemStackAmount(1048, 1));  // two steaks: 8 food, 12.8 saturation
    var.mouseRight = 1;
    frameAt(now + 10);
    EXPECT_EQ(player.food, 20);
    EXPECT_EQ(player.saturation, 12.8f);
    EXPECT_EQ(player.quickSlots[0], 1048u);  // one left
    frameAt(now + 10);  // full now, and the press was used
    EXPECT_EQ(player.quickSlots[0], 1048u);
    player.health = 5;
    hold(setItemStackAmount(1082, 0));
    var.mouseRight = 0;
    frameAt(now + 10);
    var.mouseRight = 1;
    frameAt(now + 10);
    EXPECT_EQ(player.health, 13);
    EXPECT_EQ(player.quickSlots[0], 0u);
}

TEST_F(Buttons, BucketsScoopWaterAndLava) {
    struct Case {
        uint8_t liquid;
        uint32_t full;
    } cases[] = {{164, 1051}, {30, 1081}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.liquid));
        putBlock(X, 64, Z, c.liquid);  // the cell at the feet, on the ray down
        hold(1050);
        var.mouseRight = 1;
        frameAt(now + 10);
        EXPECT_EQ(getBlockW(X, 64, Z), 0);
        EXPECT_EQ(player.quickSlots[0], c.full);
        frameAt(now + 10);  // still held: the full bucket is not poured
        EXPECT_EQ(getBlockW(X, 64, Z), 0);
        var.mouseRight = 0;
        frameAt(now + 10);
    }
}

TEST_F(Buttons, SeedsOnFarmlandAndHoesOnDirt) {
    putBlock(X, kFloorY, Z, 3);
    hold(1053);  // wooden hoe
    var.mouseRight = 1;
    frameAt(now + 10);
    EXPECT_EQ(getBlockW(X, kFloorY, Z), 14);
    var.mouseRight = 0;
    frameAt(now + 10);
    // Seeds need the cell above free: standing on it is fine, it is air.
    hold(setItemStackAmount(1058, 2));
    var.mouseRight = 1;
    frameAt(now + 10);
    EXPECT_EQ(getBlockW(X, 64, Z), 23);
    EXPECT_EQ(getItemStackAmount(player.quickSlots[0]), 1u);
}

TEST_F(Buttons, TheBowNeedsAnArrowAndDrawsWhileHeld) {
    hold(1084);
    var.mouseRight = 1;
    frameAt(now + 10);
    EXPECT_EQ(player.bowDrawing, 1);
    EXPECT_EQ(player.bowDrawStart, now);
    var.mouseRight = 0;
    frameAt(now + 500);  // no arrow: the draw is let go, nothing else
    EXPECT_EQ(player.bowDrawing, 0);
    EXPECT_EQ(player.quickSlots[0], 1084u);
}

// Mouse buttons as the event handler delivers them.
void button(int which, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = static_cast<Uint8>(which);
    handleEvent(e);
}
void quickClick(int which) {
    button(which, true);
    button(which, false);
}

// A press released before the frame that reads the buttons still counts
// once; held buttons go on acting once per press.
TEST_F(Door, QuickClicksCountOncePerFrame) {
    lookAtDoorFrom(X + 0.5f);
    quickClick(SDL_BUTTON_RIGHT);
    frameAt(now + 20);
    EXPECT_EQ(getBlockW(X + 2, 64, Z), 129) << "a quick click opens the door";
    frameAt(now + 20);
    EXPECT_EQ(getBlockW(X + 2, 64, Z), 129) << "and counts for one frame only";
    quickClick(SDL_BUTTON_RIGHT);
    quickClick(SDL_BUTTON_RIGHT);
    frameAt(now + 20);
    EXPECT_EQ(getBlockW(X + 2, 64, Z), 125) << "two clicks in one frame count as one press";

    button(SDL_BUTTON_RIGHT, true);
    for (int i = 0; i < 3; i++) frameAt(now + 20);
    EXPECT_EQ(getBlockW(X + 2, 64, Z), 129) << "held: once";
    button(SDL_BUTTON_RIGHT, false);
    button(SDL_BUTTON_RIGHT, true);
    frameAt(now + 20);
    EXPECT_EQ(getBlockW(X + 2, 64, Z), 125) << "released and pressed again within a frame: a new press";
    button(SDL_BUTTON_RIGHT, false);
    frameAt(now + 20);

    // A click play did not take before a panel opened is not kept for later.
    quickClick(SDL_BUTTON_RIGHT);
    var.gameState = 6;
    SDL_Event later{};
    later.type = SDL_KEYUP;
    later.key.keysym.sym = SDLK_x;
    handleEvent(later);  // any event outside play
    var.gameState = 1;
    frameAt(now + 20);
    EXPECT_EQ(getBlockW(X + 2, 64, Z), 125);
}

TEST_F(Buttons, AQuickLeftClickStartsBreaking) {
    putBlock(X, kFloorY, Z, 3);
    quickClick(SDL_BUTTON_LEFT);
    frameAt(now + 10);
    EXPECT_EQ(player.mining, 1) << "breaking starts in the click's frame";
    frameAt(now + 10);
    EXPECT_EQ(player.mining, 0) << "and stops with the button up";
    EXPECT_EQ(getBlockW(X, kFloorY, Z), 3);
}

}  // namespace
