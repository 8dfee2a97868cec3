// Whole frames in a small window: what the passes leave behind and what
// reaches the screen in each game state.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstring>

#include "blocks/gInits.h"
#include "player/gPlayer.h"
#include "render/gRender.h"
#include "render/gRenderLocal.h"
#include "render_gl.h"
#include "shell/gGlobals.h"
#include "world/gMap.h"

namespace {

void addQuad(Mesh& m, float x, float y, float z) {
    const float corners[4][3] = {{x + 1, y, z}, {x, y, z}, {x, y + 1, z}, {x + 1, y + 1, z}};
    for (int v = 0; v < 4; v++) {
        for (int k = 0; k < 3; k++) m.vert[m.vertLen + k] = corners[v][k];
        m.col[m.vertLen] = m.col[m.vertLen + 1] = m.col[m.vertLen + 2] = 200;
        m.tex[m.texLen] = 0;
        m.tex[m.texLen + 1] = 0;
        m.vertLen += 3;
        m.texLen += 2;
    }
    checkMeshSize(&m);
}

class SceneTest : public GLTest {
protected:
    uint8_t inkGlyph[256], blankGlyph[256];
    uint8_t* glyphs[128];

    void SetUp() override {
        GLTest::SetUp();
        if (IsSkipped()) return;
        initProperties();
        if (!world.mobMesh.vert) initWorld();
        for (Mesh* m : {&world.mobMesh, &world.mobFireMesh, &world.fallingMesh, &world.projectileMesh}) m->vertLen = m->texLen = 0;
        initRender();
        var.screenWidth = var.screenHeight = kSize;
        var.fieldOfView = 45.0f;
        var.nearPlane = 0.05f;
        var.farPlane = 1000.0f;
        var.viewDistance = 1;
        var.skyLight = 15;
        var.showInfo = 0;
        var.mouseLeft = var.mouseRight = 0;
        player.dimension = 0;
        player.heldItem = 0;
        player.mining = 0;
        player.onFire = 0;
        player.blockSelected = 0;
        heldSwing = {0.0f, 0};
        world.originX = world.originZ = 1000;
        xpos = zpos = 16000.5f;
        ypos = 80.0f;
        xrot = yrot = 0.0f;
        buildSkyBox(15);
        // Every glyph all ink, the space none: easy to find on screen.
        std::memset(inkGlyph, 0, sizeof inkGlyph);
        std::memset(blankGlyph, 1, sizeof blankGlyph);
        for (int i = 0; i < 128; i++) glyphs[i] = inkGlyph;
        glyphs[' '] = blankGlyph;
        font = glyphs;
        for (int i = 0; i < 16 * 16; i++) {
            int r = i / 16, c = i % 16;
            bool on = r == 7 || r == 8 || c == 7 || c == 8;
            std::memset(&crosshairbm[4 * i], on ? 255 : 0, 4);
        }
    }
    void TearDown() override {
        if (IsSkipped()) return;
        font = nullptr;
        freeChunks();
        freeProperties();
    }
    // Pixel of the frame just swapped, y from the bottom. Mesa's software
    // swap copies the back buffer and leaves it intact; the front buffer of
    // an unmapped Xvfb window reads back as black.
    static void pixel(int x, int y, uint8_t out[3]) {
        glReadBuffer(GL_BACK);
        glReadPixels(x, y, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, out);
    }
    static bool near(const uint8_t* p, int r, int g, int b, int tol = 3) {
        return std::abs(p[0] - r) <= tol && std::abs(p[1] - g) <= tol && std::abs(p[2] - b) <= tol;
    }
};

}  // namespace

TEST_F(SceneTest, EveryPassLeavesTheStateAsItFoundIt) {
    Chunk* c = allocateChunk();
    c->cx = c->cz = 1000;
    world.chunks[0][0] = c;
    Mesh* meshes[] = {&c->meshSolid, &c->meshAlpha, &c->meshWater, &c->meshWaterTop, &c->meshSolidAlpha, &c->meshFire};
    for (Mesh* m : meshes) addQuad(*m, 4, 79, 2);
    for (Mesh& m : c->meshGreedy) addQuad(m, 5, 79, 2);
    addQuad(world.mobMesh, 0, 0, -3);
    addQuad(world.mobFireMesh, 16004, 79, 16002);
    // Every conditional step runs: selection, fire overlay, cracks, held item.
    var.gameState = 1;
    var.showInfo = 1;
    var.mouseLeft = 1;
    var.frameTime = 20;
    player.blockSelected = 1;
    player.selX = player.mineX = 16004;
    player.selY = player.mineY = 79;
    player.selZ = player.mineZ = 16002;
    player.mining = 1;
    player.onFire = 1;
    player.heldItem = 1027;
    for (int i = 0; i < 3; i++) renderScene();

    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_FALSE(glIsEnabled(GL_ALPHA_TEST));
    EXPECT_TRUE(glIsEnabled(GL_VERTEX_ARRAY));
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_COORD_ARRAY));
    EXPECT_TRUE(glIsEnabled(GL_COLOR_ARRAY));
    GLboolean mask[4];
    glGetBooleanv(GL_COLOR_WRITEMASK, mask);
    EXPECT_TRUE(mask[0] && mask[1] && mask[2] && mask[3]);
    GLint v = 0;
    glGetIntegerv(GL_DEPTH_FUNC, &v);
    EXPECT_EQ(v, GL_LEQUAL);
    glGetIntegerv(GL_MATRIX_MODE, &v);
    EXPECT_EQ(v, GL_MODELVIEW);
    glGetIntegerv(GL_PROJECTION_STACK_DEPTH, &v);
    EXPECT_EQ(v, 1) << "the 2D layer's push is popped";
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &v);
    EXPECT_EQ(static_cast<unsigned>(v), curTexture) << "curTexture names what is bound";
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_TRUE(c->visible);
}

TEST_F(SceneTest, SkyAboveAndBoxBottomBelowAtNoonBlackInTheNether) {
    var.gameState = 1;
    renderScene();
    uint8_t top[3], bottom[3], mid[3];
    pixel(128, 255, top);
    pixel(128, 0, bottom);
    pixel(128, 128, mid);
    EXPECT_TRUE(near(top, 127, 127, 255)) << int(top[0]) << "," << int(top[1]) << "," << int(top[2]);
    EXPECT_TRUE(near(bottom, 127, 127, 127)) << int(bottom[0]) << "," << int(bottom[2]);
    EXPECT_TRUE(near(mid, 161, 161, 255, 6)) << "half way down the box side " << int(mid[0]);

    player.dimension = 1;
    renderScene();
    pixel(128, 255, top);
    pixel(128, 0, bottom);
    EXPECT_TRUE(near(top, 0, 0, 0));
    EXPECT_TRUE(near(bottom, 0, 0, 0));
}

TEST_F(SceneTest, CrosshairInformationLinesAndHeldItemOnlyInPlay) {
    var.showInfo = 1;
    player.heldItem = 1027;  // untextured here: a white quad at the right edge
    uint8_t cross[3], info[3], beside[3], held[3];
    for (int state : {1, 6}) {
        var.gameState = state;
        renderScene();
        pixel(127, 150, cross);     // vertical bar of the crosshair
        pixel(20, kSize - 28, info); // inside the first character of the first line
        pixel(10, kSize - 28, beside);
        pixel(252, 50, held);
        bool inPlay = state == 1;
        EXPECT_EQ(near(cross, 255, 255, 255), inPlay) << "state " << state;
        EXPECT_EQ(near(info, 255, 255, 255), inPlay) << "state " << state;
        EXPECT_EQ(near(held, 255, 255, 255), inPlay) << "state " << state;
        EXPECT_FALSE(near(beside, 255, 255, 255));
    }
}

TEST_F(SceneTest, InformationLinesShowOverWhatIsRightAtTheEye) {
    // A grey square just past the near plane fills the view, as the
    // underwater overlay does: its depth is nearer than the lines' own.
    var.gameState = 1;
    var.showInfo = 1;
    Mesh& m = world.mobMesh;
    const float z = -0.06f;
    const float quads[2][4][2] = {{{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}, {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}}};
    for (const auto& q : quads)  // both windings: one faces the eye
        for (const auto& v : q) {
            m.vert[m.vertLen] = v[0];
            m.vert[m.vertLen + 1] = v[1];
            m.vert[m.vertLen + 2] = z;
            m.col[m.vertLen] = m.col[m.vertLen + 1] = m.col[m.vertLen + 2] = 100;
            m.tex[m.texLen] = m.tex[m.texLen + 1] = 0;
            m.vertLen += 3;
            m.texLen += 2;
        }
    renderScene();
    uint8_t info[3], beside[3];
    pixel(20, kSize - 28, info);
    pixel(10, kSize - 28, beside);
    EXPECT_TRUE(near(beside, 100, 100, 100, 40)) << "the square covers the corner: " << int(beside[0]);
    EXPECT_TRUE(near(info, 255, 255, 255)) << int(info[0]) << "," << int(info[1]) << "," << int(info[2]);
}

TEST_F(SceneTest, SwingRunsWhileTheLeftButtonIsHeldAndStopsAtOnce) {
    var.frameTime = 50;
    struct Step {
        int left, right;
        float zr;
        int direction;
    };
    const Step steps[] = {
        {1, 0, 13.75f, 0}, {1, 1, 27.5f, 0},  // both held: the left button wins
        {1, 0, 41.25f, 0}, {1, 0, 55.0f, 0}, {1, 0, 68.75f, 1}, {1, 0, 55.0f, 1},
        {0, 0, 0.0f, 0},                       // released: back to rest at once
        {0, 1, 0.0f, 0},   {1, 0, 13.75f, 0},
    };
    for (const Step& s : steps) {
        var.mouseLeft = s.left;
        var.mouseRight = s.right;
        drawPlayerHolding();
        EXPECT_FLOAT_EQ(heldSwing.zr, s.zr);
        EXPECT_EQ(heldSwing.swingDirection, s.direction);
    }
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(static_cast<unsigned>(bound), textureItems);
    EXPECT_FALSE(glIsEnabled(GL_ALPHA_TEST));
}

TEST_F(SceneTest, MenusShowTheGreyedBackgroundQuad) {
    var.gameState = 2;
    renderScene();
    uint8_t p[3];
    // No dirt texture loaded: the quad shows its colour alone, 0.75 grey,
    // edge to edge.
    for (int xy : {0, 128, 255}) {
        pixel(xy, xy, p);
        EXPECT_TRUE(near(p, 191, 191, 191)) << xy << ": " << int(p[0]);
    }
}

TEST_F(SceneTest, SunAndMoonTurnWithTheDay) {
    var.gameState = 1;
    yrot = 90.0f;  // facing +x, where the sun rises at dayTime 0
    struct Case {
        uint32_t dayTime;
        int rgb[3];
    };
    // Dawn: the sun on the horizon ahead; dusk: the moon there; noon: the
    // sun overhead, leaving the sky box ahead.
    const Case cases[] = {{0, {255, 255, 0}}, {12000, {255, 255, 255}}, {6000, {161, 161, 255}}};
    for (const Case& c : cases) {
        var.dayTime = c.dayTime;
        renderScene();
        uint8_t p[3];
        pixel(128, 128, p);
        EXPECT_TRUE(near(p, c.rgb[0], c.rgb[1], c.rgb[2], 6))
            << c.dayTime << ": " << int(p[0]) << "," << int(p[1]) << "," << int(p[2]);
    }
    xrot = -89.0f;  // straight up at noon
    var.dayTime = 6000;
    renderScene();
    uint8_t p[3];
    pixel(128, 128, p);
    EXPECT_TRUE(near(p, 255, 255, 0, 6)) << int(p[0]) << "," << int(p[1]) << "," << int(p[2]);
}
