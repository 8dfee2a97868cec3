// Texture binds in a frame do not grow with the number of visible chunks:
// the tiling textures are bound once each, texture by texture, and binds of
// the texture already bound are skipped. glBindTexture is wrapped at link
// time (--wrap) to count the real binds.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include "blocks/gInits.h"
#include "player/gPlayer.h"
#include "render/gRender.h"
#include "render_gl.h"
#include "shell/gGlobals.h"
#include "world/gMap.h"

namespace {
int binds = 0;
}

extern "C" {
void __real_glBindTexture(GLenum, GLuint);
void __wrap_glBindTexture(GLenum target, GLuint name) {
    binds++;
    __real_glBindTexture(target, name);
}
}

namespace {

void addQuad(Mesh& m) {
    for (int v = 0; v < 4; v++) {
        m.vert[m.vertLen] = static_cast<float>(v & 1);
        m.vert[m.vertLen + 1] = 70.0f + static_cast<float>(v >> 1);
        m.vert[m.vertLen + 2] = 8.0f;
        m.col[m.vertLen] = m.col[m.vertLen + 1] = m.col[m.vertLen + 2] = 200;
        m.tex[m.texLen] = m.tex[m.texLen + 1] = 0;
        m.vertLen += 3;
        m.texLen += 2;
    }
}

class BindsTest : public GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        if (IsSkipped()) return;
        initProperties();
        initWorld();
        initRender();
        // Distinct names, as loadTextures would leave them.
        unsigned int next = 1000;
        texture = next++;
        for (unsigned int& t : textures) t = next++;
        for (unsigned int& t : textureLavaAnim) t = next++;
        for (unsigned int& t : textureFireAnim) t = next++;
        for (unsigned int& t : textureWaterAnim) t = next++;
        textureWater = next++;
        textureTransp = next++;
        textureItems = next++;
        textureMobs = next++;
        var.screenWidth = var.screenHeight = kSize;
        var.gameState = 1;
        var.viewDistance = 4;
        xpos = zpos = 16.0f * 1000 + 32.0f;
        ypos = 80.0f;
        xrot = 60.0f;  // steep: the 6 x 6 square around the eye is visible
        createChunks(1000, 1000);
    }
    void TearDown() override {
        if (!IsSkipped()) freeChunks();
    }
    // Binds in one frame with the first `n` chunks holding every mesh but water.
    int bindsWithChunks(int n) {
        int k = 0;
        for (int gz = 0; gz < 4; gz++)
            for (int gx = 0; gx < 4; gx++) {
                Chunk* c = world.chunks[gx][gz];
                c->cx = 1000 + gx;
                c->cz = 1000 + gz;
                for (Mesh* m : {&c->meshSolid, &c->meshAlpha, &c->meshSolidAlpha, &c->meshFire}) m->vertLen = m->texLen = 0;
                for (Mesh& m : c->meshGreedy) m.vertLen = m.texLen = 0;
                if (k++ >= n) continue;
                for (Mesh* m : {&c->meshSolid, &c->meshAlpha, &c->meshSolidAlpha, &c->meshFire}) addQuad(*m);
                for (Mesh& m : c->meshGreedy) addQuad(m);
            }
        renderScene();  // settle the animation clocks and curTexture
        binds = 0;
        renderScene();
        return binds;
    }
};

}  // namespace

TEST_F(BindsTest, BindsDoNotGrowWithVisibleChunks) {
    int one = bindsWithChunks(1);
    int sixteen = bindsWithChunks(16);
    for (int gx = 0; gx < 4; gx++)
        for (int gz = 0; gz < 4; gz++) ASSERT_TRUE(world.chunks[gx][gz]->visible);
    EXPECT_EQ(sixteen, one);
    // Atlas, 13 tiling textures, see-through atlas, fire frame, then the
    // object passes' atlas, items and mobs, and the water frame.
    EXPECT_EQ(one, 20);
}
