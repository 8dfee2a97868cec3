// What a frame decides without drawing: visibility, clear colour, clocks,
// counters, the sky box, the swing and the crack stages.
#include <gtest/gtest.h>
#include <GL/gl.h>

#include <vector>

#include "blocks/gInits.h"
#include "player/gPlayer.h"
#include "render/gRender.h"
#include "render/gRenderLocal.h"
#include "shell/gGlobals.h"
#include "shell/gMain.h"
#include "world/gMap.h"

namespace {

// A 12 x 12 loaded square with its origin at chunk (1000, 1000).
class VisibilityTest : public ::testing::Test {
protected:
    // World chunk number of the grid's first cell, so cell (gx, gz) holds chunk (1000 + gx, 1000 +
    // gz) and its blocks start at 16000 + 16 * gx. Tests name chunks by grid index only.
    static constexpr int kOrigin = 1000;
    void SetUp() override {
        var.viewDistance = 12;
        var.fieldOfView = 45.0f;
        world.originX = world.originZ = kOrigin;
        for (int gx = 0; gx < 12; gx++)
            for (int gz = 0; gz < 12; gz++) {
                Chunk* c = allocateChunk();
                // The chunk's own coordinates must agree with its grid cell, as the eye is placed
                // in world blocks while results are read by cell.
                c->cx = kOrigin + gx;
                c->cz = kOrigin + gz;
                world.chunks[gx][gz] = c;
            }
    }
    // Every test allocates 144 chunks into the shared world grid, so they are released before the
    // next SetUp fills it again.
    void TearDown() override { freeChunks(); }
    static bool visible(int gx, int gz) { return world.chunks[gx][gz]->visible != 0; }
    // Takes block offsets from the corner of the loaded square: 6 * 16 + 8 = 104 is the middle of
    // grid cell 6.
    static void placeEye(float bx, float bz) {
        xpos = 16.0f * kOrigin + bx;
        zpos = 16.0f * kOrigin + bz;
        ypos = 70.0f;
    }
};

TEST_F(VisibilityTest, LookingStraightDownShowsTheSquareAroundTheEye) {
    placeEye(6 * 16 + 8, 6 * 16 + 8);
    xrot = 90.0f;
    yrot = 0.0f;
    updateChunkVisibility();
    // With the eye in cell 6 the square runs from three cells before it to two after it, on both
    // axes.
    for (int gx = 3; gx <= 8; gx++)
        for (int gz = 3; gz <= 8; gz++) EXPECT_TRUE(visible(gx, gz)) << gx << "," << gz;
    // Behind the eye, outside the square and the triangle.
    EXPECT_FALSE(visible(6, 11));
    EXPECT_FALSE(visible(0, 11));
}

TEST_F(VisibilityTest, TriangleThroughAChunkWithoutCornersLeavesItHidden) {
    // A narrow view straight along -z from just inside chunk (6, 6): the
    // triangle crosses chunks (6, 5) and (6, 4) but reaches none of their
    // corners (x +-8 from the eye) before 45 blocks out.
    var.fieldOfView = 5.0f;
    placeEye(6 * 16 + 8, 6 * 16 + 0.5f);
    xrot = 0.0f;
    yrot = 0.0f;
    updateChunkVisibility();
    EXPECT_TRUE(visible(6, 6)) << "the eye's chunk always";
    EXPECT_FALSE(visible(6, 5));
    EXPECT_FALSE(visible(6, 4));
    EXPECT_TRUE(visible(6, 3)) << "its far corners lie 47.5 ahead";
    EXPECT_FALSE(visible(6, 7)) << "behind";
    EXPECT_FALSE(visible(5, 6));
}

TEST_F(VisibilityTest, OrdinaryViewShowsAheadNotBehind) {
    // The eye is at offset (40, 104), in cell (2, 6). Cell (8, 1) spans 88 to 104 blocks ahead and
    // 72 to 88 to the side, about 35 to 50 degrees off the view direction. Cell (3, 0) starts 88
    // to the side and ends 24 ahead, so even its nearest corner is about 75 degrees off.
    placeEye(2 * 16 + 8, 6 * 16 + 8);
    xrot = 10.0f;
    yrot = 90.0f;  // facing +x
    updateChunkVisibility();
    EXPECT_TRUE(visible(11, 6));
    EXPECT_TRUE(visible(5, 6));
    EXPECT_TRUE(visible(8, 1)) << "within 50 degrees of the view direction";
    EXPECT_FALSE(visible(0, 6));
    EXPECT_FALSE(visible(3, 0)) << "more than 50 degrees off to the side";
    // A pitch beyond 45 adds the square around the eye, here behind it.
    xrot = -60.0f;
    // The yaw still faces +x, so cell (0, 6), two behind the eye's cell, can only appear through
    // the pitch.
    updateChunkVisibility();
    EXPECT_TRUE(visible(0, 6));
}

}  // namespace

TEST(ClearColour, ByStateDimensionAndSkyLight) {
    struct Case {
        int gameState, dimension, skyLight;
        float rgb[3];
    };
    // In state 1 the colour scales with the sky light: 4 / 15 = 0.2667 for blue and half of that
    // for red and green. Dimension 1 gives black in states 1 and 6, while state 2 gives the full
    // sky colour even with dimension 1 and no light.
    const Case cases[] = {
        {1, 0, 4, {0.1333f, 0.1333f, 0.2667f}},
        {1, 0, 15, {0.5f, 0.5f, 1.0f}},
        {6, 1, 15, {0, 0, 0}},
        {1, 1, 4, {0, 0, 0}},
        {2, 1, 0, {0.5f, 0.5f, 1.0f}},
    };
    for (const Case& c : cases) {
        var.gameState = c.gameState;
        player.dimension = c.dimension;
        var.skyLight = c.skyLight;
        float out[4];
        getClearColour(out);
        for (int i = 0; i < 3; i++) EXPECT_NEAR(out[i], c.rgb[i], 1e-4) << c.gameState << " " << c.dimension;
        EXPECT_EQ(out[3], 0.0f);
    }
    // The player is global, so the dimension goes back to 0 for tests that run later in the same
    // program.
    player.dimension = 0;
}

// Frames of 1 ms and of 33 ms: the frame changes no sooner than period + 1
// after the last change, and wraps to 0 after the last frame.
TEST(Animation, FramePeriodsAndWrap) {
    struct Case {
        uint32_t period;
        int count;
    };
    for (const Case& c : {Case{175, 19}, Case{100, 8}, Case{100, 16}}) {
        // With 33 ms frames a change can only fall on a multiple of 33, so a period of 175 gives
        // gaps of at least 198 ms instead of 176.
        for (uint32_t dt : {1u, 33u}) {
            int frame = 0;
            uint32_t tick = 0, lastChange = 0;
            std::vector<int> seen;
            for (uint32_t now = 0; now < 60000; now += dt) {
                int before = frame;
                if (stepAnimation(&frame, &tick, c.period, c.count, now)) {
                    ASSERT_GE(now - lastChange, c.period + 1);
                    ASSERT_EQ(frame, before + 1 == c.count ? 0 : before + 1);
                    lastChange = now;
                    seen.push_back(frame);
                }
            }
            if (dt == 1) {
                EXPECT_EQ(seen[0], 1);
            }
            ASSERT_GT(seen.size(), static_cast<size_t>(c.count));
            // The list holds the frame after each change, starting with 1, so for 8 frames it
            // reads 1 to 7 and then 0 at index 7.
            EXPECT_EQ(seen[c.count - 1], 0) << "after frame " << c.count - 1 << " comes 0";
        }
    }
}

TEST(FrameCounter, EveryThreeSecondsCappedAt999) {
    FrameStats s = {0, 0, 0};
    uint32_t now = 0;
    for (int i = 0; i < 187; i++) countFrame(&s, now += 16);  // up to 2992 ms
    EXPECT_EQ(s.fps, 0) << "not before 3 s";
    countFrame(&s, 3000);
    EXPECT_EQ(s.fps, 62) << "188 frames / 3, rounded down";
    // These calls don't move the display but still count: with the one at 6000 they make 6001
    // frames, and 6001 / 3 = 2000 is over the cap.
    for (int i = 0; i < 6000; i++) countFrame(&s, 3500);
    EXPECT_EQ(s.fps, 62) << "held until 3 s after the last update";
    countFrame(&s, 6000);
    EXPECT_EQ(s.fps, 999) << "2000 a second shows as 999";
    countFrame(&s, 9000);
    EXPECT_EQ(s.fps, 0) << "one frame in 3 s";
}

TEST(SprintZoom, RisesAndFallsWithinATenthOfASecond) {
    float fov = 0.0f;
    // Each 0.02 s step adds 1, a rate of 50 a second, so five steps reach the limit of 5. The sum
    // is compared with a tolerance, the clamped ends exactly.
    for (int i = 0; i < 5; i++) fov = easeFov(fov, 1, 0.02f);
    EXPECT_NEAR(fov, 5.0f, 1e-5);
    fov = easeFov(fov, 1, 0.02f);
    EXPECT_EQ(fov, 5.0f) << "never past 5";
    for (int i = 0; i < 5; i++) fov = easeFov(fov, 0, 0.02f);
    EXPECT_NEAR(fov, 0.0f, 1e-5);
    EXPECT_EQ(easeFov(fov, 0, 0.02f), 0.0f);
}

TEST(SkyBox, ColoursFollowTheSkyLight) {
    initRender();
    struct Case {
        int level;
        uint8_t upper[3], lower[3], bottom[3];
    };
    // Upper corners get 8.5 per light level in red and green and 17 in blue, rounded down: level 4
    // gives 34, 34, 68. Lower corners add 68 to red and green only, hence 102, 102, 68.
    const Case cases[] = {
        {15, {127, 127, 255}, {195, 195, 255}, {127, 127, 127}},
        {4, {34, 34, 68}, {102, 102, 68}, {34, 34, 34}},
        {0, {0, 0, 0}, {68, 68, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        var.skyLight = c.level;
        buildSkyBox(c.level);
        // 60 floats are 20 vertices, or five quads: four sides and a bottom, with no top. Vertices
        // from 16 on belong to the bottom.
        ASSERT_EQ(skyBox.vertLen, 60);
        for (int v = 0; v < 20; v++) {
            const uint8_t* want = v >= 16 ? c.bottom : skyBox.vert[3 * v + 1] > 0 ? c.upper : c.lower;
            for (int k = 0; k < 3; k++) EXPECT_EQ(skyBox.col[3 * v + k], want[k]) << "level " << c.level << " v " << v;
        }
    }
    // The first side is the -z one, upper corners first; the last quad the bottom.
    EXPECT_EQ(skyBox.vert[2], -512.0f);
    EXPECT_EQ(skyBox.vert[1], 128.0f);
    EXPECT_EQ(skyBox.vert[3 * 16 + 1], -128.0f);
    EXPECT_EQ(skyBox.vert[3 * 19 + 1], -128.0f);
}

TEST(HeldItem, SwingAtASteadyTwentiethOfASecond) {
    // Steps of 13.75 are 275 a second times 0.05 s. The swing turns at 68.75 and again at -13.75,
    // and the second turn must not report a hit.
    const float expected[] = {13.75f, 27.5f, 41.25f, 55, 68.75f, 55, 41.25f, 27.5f, 13.75f, 0, -13.75f, 0, 13.75f};
    float zr = 0.0f;
    int dir = 0, turns = 0;
    var.frameTime = 50;  // the swing runs on the frame time
    for (size_t i = 0; i < sizeof expected / sizeof expected[0]; i++) {
        int turned = advanceSwing(&zr, &dir, getSecBetweenFrames());
        EXPECT_FLOAT_EQ(zr, expected[i]) << "frame " << i;
        EXPECT_EQ(turned, i == 4 ? 1 : 0) << "the hit sounds only at the outer turn, frame " << i;
        turns += turned;
    }
    EXPECT_EQ(turns, 1);
}

TEST(Cracks, StagesAdvanceByTheStepAndStopAtNine) {
    // Each coordinate encodes its stage and index as t * 10 + k, so a value in breakTex tells
    // which stage it was copied from.
    for (int t = 0; t < 10; t++)
        for (int k = 0; k < 8; k++) texCoord[t][k] = t * 10.0f + k;
    player.breakStage = 0;
    player.breakAnimStep = 100;
    player.breakAnimNext = 1100;
    resetBreakAnimMesh();
    EXPECT_EQ(breakTex[0], 0.0f);
    advanceBreakAnimation(1100);
    EXPECT_EQ(player.breakStage, 0) << "not before the time is past";
    // Nine steps of about 100 ms are over long before 5000, so the remaining calls show that the
    // stage stays at 9.
    for (uint32_t now = 1101; now < 5000; now += 10) {
        advanceBreakAnimation(now);
        ASSERT_LE(player.breakStage, 9);
    }
    EXPECT_EQ(player.breakStage, 9);
    // The mesh has six faces of eight floats, and each must carry the whole set of stage 9, 90 to
    // 97.
    for (int face = 0; face < 6; face++)
        for (int k = 0; k < 8; k++) EXPECT_EQ(breakTex[face * 8 + k], 90.0f + k) << face;
    // texCoord is shared, so the marker values are cleared for later tests.
    std::fill(&texCoord[0][0], &texCoord[0][0] + 128 * 8, 0.0f);
}
