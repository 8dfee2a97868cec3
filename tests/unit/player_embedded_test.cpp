// Bodies left overlapping blocks: flight passes through the ground, and
// leaving it (or a block placed into the body) must not trap the player.
// Also the ground search: same heights as the fine 0.01 scan, for any
// starting height.
#include <SDL.h>

#include <limits>

#include "player_fixture.h"

namespace {

constexpr float kMidX = kX0 + 20.5f, kMidZ = kZ0 + 20.5f;

class Embedded : public PlayerWorld {
protected:
    void SetUp() override {
        PlayerWorld::SetUp();
        fillBlocks(kX0, kFloorY - 3, kZ0, kX0 + 63, kFloorY - 1, kZ0 + 63, 1);  // a deep floor
        yrot = xrot = 0.0f;
    }
    void key(int sym, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.sym = static_cast<SDLKey>(sym);
        handleEvent(e);
    }
    void frames(int n) {
        for (int i = 0; i < n; i++) movePlayer();
    }
    // Flies to the eye height, leaves flight with f, then walks forward for a
    // second and jumps; the distance walked and the highest eye reached.
    void leaveFlightThenWalkAndJump(float eye, float* walked, float* rise, float* restY) {
        standAt(kMidX, kMidZ, eye);
        player.flying = 1;
        frames(2);
        key('f', true);
        key('f', false);
        ASSERT_EQ(player.flying, 0);
        const float z0 = zpos;
        var.keyDown['w'] = 1;
        frames(50);
        var.keyDown['w'] = 0;
        *walked = z0 - zpos;
        frames(25);  // come to rest
        *restY = ypos;
        var.keyDown[32] = 1;
        float top = ypos;
        for (int i = 0; i < 20; i++) {
            movePlayer();
            top = std::fmax(top, ypos);
        }
        var.keyDown[32] = 0;
        *rise = top - *restY;
        frames(50);
    }
};

TEST_F(Embedded, LeavingFlightInsideTheGroundWalksAndJumps) {
    struct Case {
        const char* what;
        float eye;
        float wall;  // a block at this height over the body, or 0
    } cases[] = {
        {"standing height", kStandEye, 0},
        {"feet 0.05 deep", kStandEye - 0.05f, 0},
        {"feet 0.5 deep", kStandEye - 0.5f, 0},
        {"feet 0.99 deep", kStandEye - 0.99f, 0},
        {"feet exactly one deep", kStandEye - 1.0f, 0},
        {"feet 1.14 deep, as reported", kStandEye - 1.14f, 0},
        {"feet 1.3 deep", kStandEye - 1.3f, 0},
        {"feet 1.4 deep", kStandEye - 1.4f, 0},
        {"head alone in a block, feet in the air", kStandEye + 1.9f, 67},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.wall) putBlock(static_cast<int>(kMidX), static_cast<int>(c.wall), static_cast<int>(kMidZ), 1);
        float walked = 0, rise = 0, restY = 0;
        leaveFlightThenWalkAndJump(c.eye, &walked, &rise, &restY);
        if (c.wall) putBlock(static_cast<int>(kMidX), static_cast<int>(c.wall), static_cast<int>(kMidZ), 0);
        EXPECT_GT(walked, 3.5f);
        EXPECT_EQ(restY, kStandEye);
        EXPECT_GT(rise, 1.0f);
        EXPECT_EQ(ypos, kStandEye);
        EXPECT_FALSE(boxHitsSolid(boxAt(player.motion, xpos, ypos, zpos)));
    }
}

// A block set into the standing body (a placement from the side, a falling
// block, a dimension's floor) lifts the body on top of it.
TEST_F(Embedded, ABlockInsideTheStandingBodyLiftsIt) {
    standAt(kMidX, kMidZ);
    putBlock(static_cast<int>(kMidX), 64, static_cast<int>(kMidZ), 1);
    frames(5);
    EXPECT_EQ(ypos, kStandEye + 1.0f);
    EXPECT_FALSE(boxHitsSolid(boxAt(player.motion, xpos, ypos, zpos)));
}

// The fine scan the ground search stands for: 0.01 steps down from the box.
float fineGround(const Box& box) {
    const float h = box.maxY - box.minY;
    Box probe = box;
    for (float y = box.minY; y > 0.0f; y -= 0.01f) {
        probe.minY = y;
        probe.maxY = y + h;
        if (boxHitsSolid(probe)) return static_cast<float>(static_cast<int>(y + 0.1f));
    }
    return 94.0f;
}

TEST_F(Embedded, GroundSearchMatchesTheFineScan) {
    const int x = kX0 + 30, z = kZ0 + 30;
    putBlock(x + 1, 70, z, 1);    // a ledge beside the column
    putBlock(x, 80, z, 1);        // a roof over it
    putBlock(x + 5, 50, z, 0);    // no floor at all here
    for (int y = kFloorY - 3; y <= kFloorY; y++) putBlock(x + 5, y, z, 0);
    const float xs[] = {x + 0.5f, x + 0.7f, x + 5.5f};
    for (float bx : xs)
        for (float feet = 0.05f; feet < 94.0f; feet += 0.37f) {
            const Box b{bx - 0.35f, bx + 0.35f, feet, feet + 1.7f, z + 0.15f, z + 0.85f};
            SCOPED_TRACE(testing::Message() << "x " << bx << " feet " << feet);
            EXPECT_EQ(findGroundHeight(b), fineGround(b));
        }
}

TEST_F(Embedded, GroundSearchEndsForAnyHeight) {
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float feet, ground;
    } cases[] = {{300000.0f, 64.0f}, {1e9f, 64.0f}, {inf, 64.0f}, {95.5f, 64.0f},
                 {std::numeric_limits<float>::quiet_NaN(), 94.0f}, {-5.0f, 94.0f}, {-inf, 94.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.feet);
        const Box b{kMidX - 0.35f, kMidX + 0.35f, c.feet, c.feet + 1.7f, kMidZ - 0.35f, kMidZ + 0.35f};
        EXPECT_EQ(findGroundHeight(b), c.ground);
    }
}

}  // namespace
