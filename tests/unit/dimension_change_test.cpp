// The move between the dimensions on generated worlds: the first trip's
// platform and portal, the return point, the second trip, what each
// dimension's region files keep, and what the change empties.
#include <SDL.h>

#include <string>

#include "blocks/gBlocks.h"
#include "entities/gEntities.h"
#include "entities/gProjectiles.h"
#include "shell/gMain.h"
#include "world_fixture.h"
#include "worldgen/gPerlin.h"

namespace {

constexpr int kNetherrack = 37;
constexpr int kObsidian = 49;
constexpr int kPortal = 36;
constexpr int kGlass = 8;
constexpr int kSand = 12;
constexpr int kTnt = 38, kLitTnt = 39;

class DimensionTest : public ::testing::Test {
protected:
    void SetUp() override {
        prepareWorldOnce();
        initPlayerDefaults();
        var.viewDistance = 4;
        setFakeTicks(500000);
        std::memset(world.structureMap, 0, 2048 * 2048);
        std::srand(4242);
        initPerlin();
        ASSERT_EQ(createChunks(0, 0), 1);
        // The player in the portal the overworld test frame stands for.
        xpos = 100.5f;
        ypos = 60.2f;
        zpos = 200.9f;
        ASSERT_EQ(updateMapPosition(), 1);
    }
    void TearDown() override {
        var.keyDown[var.keyForward] = 0;
        var.gameState = 0;
        freeProjectiles();
        freeBlockUpdates();
        freeFallingBlocks();
        freeChunks();
        clearFakeTicks();
    }
    static bool fileExists(const std::string& name) { return std::filesystem::exists(name); }

    ScratchSlot slot;
};

TEST_F(DimensionTest, FirstTripBuildsThePlatformAndThePortalAroundTheReturnPoint) {
    changeDimension(1);
    EXPECT_EQ(player.dimension, 1);
    EXPECT_EQ(player.netherPortalBuilt, 1);
    EXPECT_EQ(player.netherPortalX, 103);
    EXPECT_EQ(player.netherPortalY, 60);
    EXPECT_EQ(player.netherPortalZ, 203);
    // Feet on the platform floor, which fills row 30.
    EXPECT_EQ(xpos, 103.0f);
    EXPECT_EQ(ypos, 31.0f + player.eyeHeight);
    EXPECT_EQ(zpos, 203.0f);
    for (int x = 102; x <= 104; x++) {
        for (int z = 202; z <= 204; z++) {
            EXPECT_EQ(getBlockW(x, 30, z), kNetherrack) << x << " " << z;
            EXPECT_EQ(getBlockW(x, 31, z), 0) << x << " " << z;
            EXPECT_EQ(getBlockW(x, 32, z), 0) << x << " " << z;
        }
    }
    // The frame along x at z 200: obsidian round two columns of portal.
    for (int x = 100; x <= 103; x++) {
        EXPECT_EQ(getBlockW(x, 30, 200), kObsidian) << x;
        EXPECT_EQ(getBlockW(x, 34, 200), kObsidian) << x;
    }
    for (int y = 31; y <= 33; y++) {
        EXPECT_EQ(getBlockW(100, y, 200), kObsidian) << y;
        EXPECT_EQ(getBlockW(101, y, 200), kPortal) << y;
        EXPECT_EQ(getBlockW(102, y, 200), kPortal) << y;
        EXPECT_EQ(getBlockW(103, y, 200), kObsidian) << y;
    }
    // The square now holds the nether around the player: netherrack
    // everywhere, also far from what the trip built.
    EXPECT_EQ(world.originX, 4);
    EXPECT_EQ(world.originZ, 10);
    int netherrack = 0;
    for (int gx = 0; gx < 4; gx++) {
        for (int gz = 0; gz < 4; gz++) {
            const Chunk* c = world.chunks[gx][gz];
            ASSERT_EQ(c->cx, 4 + gx);
            ASSERT_EQ(c->cz, 10 + gz);
            netherrack += c->blocks[0][2][0] == kNetherrack;
        }
    }
    EXPECT_GT(netherrack, 8);
}

TEST_F(DimensionTest, EachDimensionKeepsItsChangesInItsOwnRegionFiles) {
    const int before = getBlockW(103, 30, 203);
    ASSERT_EQ(setBlockW(98, 70, 198, kGlass), 1);
    ASSERT_FALSE(fileExists("game3/region.0.0"));
    changeDimension(1);
    EXPECT_TRUE(fileExists("game3/region.0.0"));
    EXPECT_FALSE(fileExists("game3/nregion.0.0"));
    EXPECT_NE(getBlockW(98, 70, 198), kGlass);
    ASSERT_EQ(setBlockW(110, 40, 210, kGlass), 1);

    changeDimension(0);
    EXPECT_TRUE(fileExists("game3/nregion.0.0"));
    EXPECT_EQ(player.dimension, 0);
    EXPECT_EQ(getBlockW(98, 70, 198), kGlass);
    EXPECT_EQ(getBlockW(103, 30, 203), before);  // no platform here
    EXPECT_NE(getBlockW(101, 31, 200), kPortal);
    EXPECT_NE(getBlockW(110, 40, 210), kGlass);

    changeDimension(1);
    EXPECT_EQ(getBlockW(110, 40, 210), kGlass);
    EXPECT_NE(getBlockW(98, 70, 198), kGlass);
}

TEST_F(DimensionTest, ReturningPutsThePlayerAtTheReturnPointAndTheSecondTripBuildsNothing) {
    changeDimension(1);
    // Gaps made in the platform and the frame must stay.
    ASSERT_EQ(setBlockW(104, 30, 204, 0), 1);
    ASSERT_EQ(setBlockW(100, 32, 200, 0), 1);
    xpos = 110.5f;  // the player walks off before going back
    zpos = 215.5f;

    changeDimension(0);
    EXPECT_EQ(xpos, 103.0f);
    // The row of the eye left from, 60, is the one above the floor: the
    // feet go on row 59.
    EXPECT_EQ(ypos, 59.0f + player.eyeHeight);
    EXPECT_EQ(zpos, 203.0f);
    EXPECT_EQ(player.netherPortalBuilt, 1);

    // Leaves from somewhere else this time.
    xpos = 90.5f;
    ypos = 70.0f;
    zpos = 190.5f;
    changeDimension(1);
    EXPECT_EQ(xpos, 103.0f);
    EXPECT_EQ(ypos, 31.0f + player.eyeHeight);
    EXPECT_EQ(zpos, 203.0f);
    EXPECT_EQ(player.netherPortalX, 103);
    EXPECT_EQ(player.netherPortalY, 60);
    EXPECT_EQ(getBlockW(104, 30, 204), 0);
    EXPECT_EQ(getBlockW(100, 32, 200), 0);
    EXPECT_NE(getBlockW(90, 30, 190), kObsidian);
    EXPECT_NE(getBlockW(93, 32, 190), kPortal);
}

TEST_F(DimensionTest, TheChangeClearsMobsArrowsAndAFallUnderWay) {
    world.mobs[0].active = 1;
    world.mobs[57].active = 1;
    const float dir[3] = {0, 0, -1}, pos[3] = {100, 61, 200};
    ASSERT_NE(addProjectile(dir, pos, 3, 0, 90), nullptr);
    ASSERT_NE(addProjectile(dir, pos, 3, 0, 90), nullptr);
    player.motion.falling = 1;
    player.motion.fallSpeed = 20.0f;
    player.motion.fallStartY = 90.0f;

    changeDimension(1);
    for (int i = 0; i < 100; i++) EXPECT_EQ(world.mobs[i].active, 0) << i;
    EXPECT_EQ(projFirst, nullptr);
    EXPECT_EQ(player.motion.falling, 0);
    EXPECT_EQ(player.motion.fallSpeed, 0.0f);
    EXPECT_EQ(player.motion.fallStartY, ypos);
}

// Lit TNT burns on a fuse queued in memory only, which a trip or a load
// drops: what comes back from the region files is plain TNT, which can be
// mined or lit again, not lit TNT that never goes off. The cells lie at
// the first and last bytes of their chunk and side by side.
TEST_F(DimensionTest, LitTntLeftBehindComesBackAsTnt) {
    struct Cell {
        int x, y, z;
    } const cells[] = {{98, 70, 198}, {98, 70, 199}, {96, 1, 192}, {111, 95, 207}};
    for (bool trip : {true, false}) {
        SCOPED_TRACE(trip ? "a trip to the nether and back" : "the game loaded again");
        for (const Cell& k : cells) {
            ASSERT_EQ(fastSetBlockW(k.x, k.y, k.z, kLitTnt), 1);
            addBlockUpdate(k.x, k.y, k.z);
        }
        if (trip) {
            changeDimension(1);
            changeDimension(0);
        } else {
            // As loading does: the queue emptied, a fresh grid, the square
            // read from the files.
            for (int gx = 0; gx < var.viewDistance; gx++)
                for (int gz = 0; gz < var.viewDistance; gz++)
                    if (world.chunks[gx][gz]->modified) {
                        ASSERT_EQ(saveModifiedChunk(gx, gz, 1), 1);
                    }
            freeBlockUpdates();
            freeChunks();
            ASSERT_EQ(createChunks(0, 0), 1);
            ASSERT_EQ(updateMapPosition(), 1);
        }
        for (const Cell& k : cells) EXPECT_EQ(getBlockW(k.x, k.y, k.z), kTnt) << k.x << " " << k.y << " " << k.z;
    }
}

// Sand falling when the player changes dimension comes down in its own
// dimension before the square is saved; none falls into the other one.
TEST_F(DimensionTest, ABlockFallingAtTheChangeLandsWhereItFell) {
    ASSERT_EQ(fastSetBlockW(98, 70, 198, kSand), 1);
    addFallingBlock(98, 70, 198);
    fastSetBlockW(98, 70, 198, 0);
    changeDimension(1);
    EXPECT_EQ(entFirst, nullptr);
    for (int y = 60; y < 96; y++) EXPECT_NE(getBlockW(98, y, 198), kSand) << y;
    changeDimension(0);
    int y = 69;
    while (y > 0 && (getBlockW(98, y, 198) == 0 || blockProp[getBlockW(98, y, 198)].isWater)) y--;
    EXPECT_EQ(getBlockW(98, y, 198), kSand) << "row " << y;
}

}  // namespace

namespace {

// Forward held through the portal on a machine where the trip took most
// of a second: the frame after it must not walk the player that second's
// way, off the 3 x 3 platform into the gap before the nether's portal. The
// spawn key rebuilds the square too. The frame after is an ordinary one.
TEST_F(DimensionTest, TheFrameThatRebuiltTheSquareCountsAsAShortOne) {
    struct Case {
        const char* what;
        void (*act)();
    } cases[] = {
        {"a trip to the nether", []() { changeDimension(1); }},
        {"the spawn key",
         []() {
             SDL_Event e{};
             e.type = SDL_KEYDOWN;
             e.key.keysym.sym = SDLK_t;
             handleEvent(e);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        var.gameState = 1;
        var.frameStartTick = 500000;
        c.act();
        endFrameClock(500900);
        EXPECT_EQ(var.frameTime, kFrameAfterRebuildMs);
        endFrameClock(500930);
        EXPECT_EQ(var.frameTime, 30u);
    }

    changeDimension(0);
    var.frameStartTick = 500000;
    changeDimension(1);
    endFrameClock(500900);
    ASSERT_EQ(zpos, 203.0f);
    yrot = 0.0f;  // facing -z: the gap, then the portal
    var.keyForward = 'w', var.keyBack = 's', var.keyLeft = 'a', var.keyRight = 'd';
    var.keyDown[var.keyForward] = 1;
    movePlayer();
    EXPECT_LT(zpos, 203.0f) << "the player walked";
    EXPECT_GT(zpos, 202.0f) << "one short frame's step stays on the platform";
    EXPECT_EQ(ypos, 31.0f + player.eyeHeight);
}

}  // namespace
