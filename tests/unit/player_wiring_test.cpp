// The player inside the world update of the main loop: which job of the
// rotation runs on which frame, the timed jobs' periods, movement every
// frame, mining only in plain play, the food step on the game tick and
// death at zero health.
#include <set>

#include "items/gItems.h"
#include "player_fixture.h"
#include "ui/gUI.h"

namespace {

class Wiring : public PlayerWorld {
protected:
    void SetUp() override {
        PlayerWorld::SetUp();
        for (Panel& p : panel) p.visible = p.active = 0;
        ui = UI{};
        standAt(kX0 + 20.5f, kZ0 + 20.5f);
        xrot = 90.0f;
        yrot = 0.0f;
        var.frameTime = 16;
        var.randomTicks = 1;
        resetLoopTimers();
        clock = 0;
        setFakeTicks(0);
    }
    void frame() {
        clock += 16;
        setFakeTicks(clock);
        updateWorld();
    }
    uint32_t clock;
};

TEST_F(Wiring, RotationAndTimedJobsRunOnTheirFrames) {
    // The rotation: block updates, dropped items, hostile mobs, in turn,
    // one per frame from the frame the loop is entered.
    std::vector<int> jobs;
    struct Stamp {
        const char* job;
        uint32_t* stamp;
        std::vector<uint32_t> firedAt;
    } stamps[] = {
        {"random block updates (50 ms)", &loopTimers.randomTicksAt, {}},
        {"furnaces (1000 ms)", &loopTimers.furnacesAt, {}},
        {"mob wandering (4691 ms)", &loopTimers.mobs2At, {}},
        {"mob populations (6063 ms)", &loopTimers.populationsAt, {}},
    };
    while (clock < 12200) {
        jobs.push_back(loopTimers.rotation);
        uint32_t before[4];
        for (int i = 0; i < 4; i++) before[i] = *stamps[i].stamp;
        frame();
        for (int i = 0; i < 4; i++)
            if (*stamps[i].stamp != before[i]) stamps[i].firedAt.push_back(clock);
    }
    for (size_t i = 0; i < jobs.size(); i++) ASSERT_EQ(jobs[i], static_cast<int>(i % 3)) << "frame " << i;
    auto firstOf = [](const std::vector<uint32_t>& v, size_t n) {
        return std::vector<uint32_t>(v.begin(), v.begin() + std::min(n, v.size()));
    };
    EXPECT_EQ(firstOf(stamps[0].firedAt, 3), (std::vector<uint32_t>{64, 128, 192})) << stamps[0].job;
    EXPECT_EQ(firstOf(stamps[1].firedAt, 3), (std::vector<uint32_t>{1008, 2016, 3024})) << stamps[1].job;
    EXPECT_EQ(stamps[2].firedAt, (std::vector<uint32_t>{4704, 9408})) << stamps[2].job;
    EXPECT_EQ(stamps[3].firedAt, (std::vector<uint32_t>{6064, 12128})) << stamps[3].job;
}

TEST_F(Wiring, RandomBlockTicksOffNeverRun) {
    var.randomTicks = 0;
    for (int i = 0; i < 50; i++) frame();
    EXPECT_EQ(loopTimers.randomTicksAt, 0u);
}

TEST_F(Wiring, TheWorldUpdateMovesThePlayerAndMinesOnlyInPlay) {
    putBlock(kX0 + 20, kFloorY, kZ0 + 20, 3);
    var.mouseLeft = 1;
    var.gameState = 6;  // a panel is open: the world runs, the buttons do not
    for (int i = 0; i < 5; i++) frame();
    EXPECT_EQ(player.mining, 0);
    var.gameState = 1;
    frame();
    EXPECT_EQ(player.mining, 1);
    var.mouseLeft = 0;
    xrot = 0.0f;
    var.keyDown['w'] = 1;
    const float z0 = zpos;
    for (int i = 0; i < 10; i++) frame();
    EXPECT_NEAR(z0 - zpos, 10 * 0.016f * 4.317f, 1e-3f);
}

TEST_F(Wiring, FoodStepsOnTheGameTickAndDeathAtZeroHealth) {
    player.health = 10;
    player.food = 20;
    // 80 ticks of at least 51 ms each: 16 ms frames count one every fourth.
    for (int i = 0; i < 4 * 80 + 4; i++) frame();
    EXPECT_EQ(player.health, 11);
    ScratchSlot slot;  // death saves the game
    player.health = 0;
    panel[2].visible = 1;
    frame();
    EXPECT_EQ(var.gameState, 2);
    EXPECT_EQ(panel[11].visible, 1);
    EXPECT_EQ(panel[2].visible, 0);
}

// Death drops every quick slot and inventory stack where the player fell and
// keeps the armour on, whichever job of the rotation the frame of death
// runs: the dropped-item step lying in the same frame gives nothing back.
// Flying above the world's top row, the drops come down from that row.
TEST_F(Wiring, DeathLeavesAllButTheArmourOnTheGroundWhateverTheFrame) {
    ScratchSlot slot;  // death saves the game
    const uint32_t dirt = setItemStackAmount(3, 9), pickaxe = 1030, steak = setItemStackAmount(1048, 2);
    const struct Case {
        int rotation;
        float eye;
    } cases[] = {{0, kStandEye}, {1, kStandEye}, {2, kStandEye}, {0, 100.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "rotation " << c.rotation << ", eye " << c.eye);
        for (DroppedItem& it : world.items) it.active = 0;
        standAt(kX0 + 20.5f, kZ0 + 20.5f, c.eye);
        player.flying = c.eye > 96.0f;
        var.gameState = 1;
        for (uint32_t& s : player.quickSlots) s = 0;
        for (uint32_t& s : player.inventory) s = 0;
        player.quickSlots[0] = dirt;
        player.quickSlots[4] = pickaxe;
        player.inventory[7] = steak;
        player.armour[2] = 1064;  // an iron chestplate
        player.heldItem = dirt;
        player.health = 0;
        loopTimers.rotation = c.rotation;
        frame();
        ASSERT_EQ(var.gameState, 2);
        for (uint32_t s : player.quickSlots) EXPECT_EQ(s, 0u);
        for (uint32_t s : player.inventory) EXPECT_EQ(s, 0u);
        EXPECT_EQ(player.armour[2], 1064u);
        std::multiset<uint32_t> ground;
        for (const DroppedItem& it : world.items)
            if (it.active) ground.insert(it.stack);
        EXPECT_EQ(ground, (std::multiset<uint32_t>{dirt, pickaxe, steak}));
    }
}

}  // namespace
