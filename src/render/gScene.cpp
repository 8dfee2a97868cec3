// One frame: the sky, the chunk passes in their order, the objects, the
// overlays, water, the 2D layer, then the projection for the next frame,
// the frame time and the buffer swap.
#include <SDL.h>
#include <GL/gl.h>
#include <GL/glu.h>

#include <cstdio>

#include "blocks/gInits.h"
#include "light/gLight.h"
#include "player/gPlayer.h"
#include "render/gRender.h"
#include "render/gRenderLocal.h"
#include "shell/gGlobals.h"
#include "shell/gMain.h"
#include "shell/gReplay.h"
#include "ui/gUI.h"
#include "world/gMap.h"

Mesh playerFireMesh;
Mesh playerLavaMesh;
Bitmap infoBM, fpsBM, spawnBM;

namespace {

FrameStats frameStats;
float fovOff = 0.0f;
// The camera rotation of this frame, loaded before each translation.
float rotation[16];

void fillOverlay(Mesh& m, float z) {
    static constexpr float kCorners[8] = {1, 1, -1, 1, -1, -1, 1, -1};
    static constexpr float kTex[8] = {1, 0, 0, 0, 0, 1, 1, 1};
    if (!m.vert) return;
    for (int i = 0; i < 4; i++) {
        m.vert[3 * i] = kCorners[2 * i];
        m.vert[3 * i + 1] = kCorners[2 * i + 1];
        m.vert[3 * i + 2] = z;
        m.tex[2 * i] = kTex[2 * i];
        m.tex[2 * i + 1] = kTex[2 * i + 1];
        m.col[3 * i] = m.col[3 * i + 1] = m.col[3 * i + 2] = 255;
    }
    m.vertLen = 12;
    m.texLen = 8;
}

const BlockProp* blockAt(float x, float y, float z) {
    return blockProp ? &blockProp[getBlockf(x, y, z)] : nullptr;
}

void loadRotation() { glLoadMatrixf(rotation); }

void loadWorldSpace() {
    glLoadMatrixf(rotation);
    glTranslatef(-xpos, -ypos, -zpos);
}

// Visits the visible chunks, gz outer and gx inner, with the matrix placing
// the chunk's local vertices relative to the eye. Chunks for which `has`
// finds nothing to draw are skipped before the matrix is set.
template <typename Has, typename Draw>
void forVisibleChunks(Has has, Draw draw) {
    for (int gz = 0; gz < var.viewDistance; gz++) {
        for (int gx = 0; gx < var.viewDistance; gx++) {
            const Chunk* c = world.chunks[gx][gz];
            if (!c || !c->visible || !has(*c)) continue;
            glLoadMatrixf(rotation);
            glTranslatef(-(xpos - 16.0f * static_cast<float>(c->cx)), -ypos,
                         -(zpos - 16.0f * static_cast<float>(c->cz)));
            draw(gx, gz);
        }
    }
}

void drawSelectionOutline() {
    if (!player.blockSelected) return;
    float b[6] = {-0.01f, 1.01f, -0.01f, 1.01f, -0.01f, 1.01f};
    if (blockProp) {
        int id = getBlockW(player.selX, player.selY, player.selZ);
        // Upper door halves show the box of the half below them.
        if (id == 133 || id == 134) id = getBlockW(player.selX, player.selY - 1, player.selZ);
        if (blockProp[id].hasSelectBox)
            for (int i = 0; i < 6; i++) b[i] = blockProp[id].selectBox[i];
    }
    const float x0 = b[0], x1 = b[1], y0 = b[2], y1 = b[3], z0 = b[4], z1 = b[5];
    const float lines[24][3] = {
        {x0, y1, z0}, {x1, y1, z0}, {x1, y1, z0}, {x1, y1, z1},  // top square
        {x1, y1, z1}, {x0, y1, z1}, {x0, y1, z1}, {x0, y1, z0},
        {x0, y1, z0}, {x0, y0, z0}, {x1, y1, z0}, {x1, y0, z0},  // vertical edges
        {x1, y1, z1}, {x1, y0, z1}, {x0, y1, z1}, {x0, y0, z1},
        {x0, y0, z0}, {x1, y0, z0}, {x1, y0, z0}, {x1, y0, z1},  // bottom square
        {x1, y0, z1}, {x0, y0, z1}, {x0, y0, z1}, {x0, y0, z0},
    };
    const float sx = static_cast<float>(player.selX), sy = static_cast<float>(player.selY),
                sz = static_cast<float>(player.selZ);
    glTranslatef(sx, sy, sz);
    glColor4f(0, 0, 0, 1);
    glBegin(GL_LINES);
    for (const auto& v : lines) glVertex3f(v[0], v[1], v[2]);
    glEnd();
    glTranslatef(-sx, -sy, -sz);
}

void drawPlayerOverlays() {
    const BlockProp* here = blockAt(xpos, ypos, zpos);
    if (here && here->isLava) {
        bindTexture(textureLavaAnim[lavaFrame]);
        glLoadIdentity();
        drawMeshArrays(playerLavaMesh, playerLavaMesh.vertLen);
    }
    if (player.onFire) {
        bindTexture(textureFireAnim[fireFrame]);
        glLoadIdentity();
        glAlphaFunc(GL_GREATER, 0);
        glEnable(GL_ALPHA_TEST);
        glDisable(GL_CULL_FACE);
        glDisable(GL_DEPTH_TEST);
        drawMeshArrays(playerFireMesh, playerFireMesh.vertLen);
        glEnable(GL_CULL_FACE);
        glDisable(GL_ALPHA_TEST);
        glEnable(GL_DEPTH_TEST);
    }
}

void drawCracks(uint32_t now) {
    if (!player.mining) return;
    advanceBreakAnimation(now);
    bindTexture(textureTransp);
    // The overlays above may have left the eye's identity matrix: the cube
    // is placed in world space.
    loadWorldSpace();
    glTranslatef(static_cast<float>(player.mineX), static_cast<float>(player.mineY),
                 static_cast<float>(player.mineZ));
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_BLEND);
    glTexCoordPointer(2, GL_FLOAT, 0, breakTex);
    glColorPointer(3, GL_UNSIGNED_BYTE, 0, breakCol);
    glVertexPointer(3, GL_FLOAT, 0, breakMesh);
    glDrawArrays(GL_QUADS, 0, 24);
    glDisable(GL_BLEND);
}

void drawUnderwater() {
    const BlockProp* here = blockAt(xpos, ypos, zpos);
    if (!here || !here->isWater) return;
    glLoadIdentity();
    bindTexture(textureWater);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_BLEND);
    glColor4f(1, 1, 1, 1);
    const float z = -var.nearPlane;
    glBegin(GL_QUADS);
    glTexCoord2f(1, 1); glVertex3f(1, 1, z);
    glTexCoord2f(0, 1); glVertex3f(-1, 1, z);
    glTexCoord2f(0, 0); glVertex3f(-1, -1, z);
    glTexCoord2f(1, 0); glVertex3f(1, -1, z);
    glEnd();
    glDisable(GL_BLEND);
}

// Steps 3 to 20: everything drawn while a world is being played.
void drawWorld(uint32_t now) {
    updateChunkVisibility();
    glRotatef(xrot, 1, 0, 0);
    glRotatef(yrot, 0, 1, 0);
    glGetFloatv(GL_MODELVIEW_MATRIX, rotation);
    if (player.dimension == 0) {
        renderSkyBox();
        drawSunAndMoon();
    }

    bindTexture(texture);
    forVisibleChunks([](const Chunk& c) { return c.meshSolid.vertLen != 0; }, renderChunkSolid);

    stepAnimation(&lavaFrame, &lavaFrameTick, 175, 19, now);
    textures[11] = textureLavaAnim[lavaFrame];
    for (int k = 0; k < 13; k++)
        forVisibleChunks([k](const Chunk& c) { return c.meshGreedy[k].vertLen != 0; },
                         [k](int gx, int gz) { renderChunkGreedy(gx, gz, k); });

    bindTexture(textureTransp);
    forVisibleChunks([](const Chunk& c) { return c.meshAlpha.vertLen != 0 || c.meshSolidAlpha.vertLen != 0; },
                     [](int gx, int gz) {
                         renderChunkAlpha(gx, gz);
                         renderChunkSolidAlpha(gx, gz);
                     });

    stepAnimation(&fireFrame, &fireFrameTick, 100, 16, now);
    bindTexture(textureFireAnim[fireFrame]);
    forVisibleChunks([](const Chunk& c) { return c.meshFire.vertLen != 0; }, renderChunkFire);

    loadWorldSpace();
    renderMobFire();
    bindTexture(texture);
    renderEntities();
    bindTexture(textureItems);
    renderItems();
    renderProjectiles();

    loadRotation();
    bindTexture(textureMobs);
    renderMobs();
    glTranslatef(-xpos, -ypos, -zpos);

    drawSelectionOutline();
    drawPlayerOverlays();
    drawCracks(now);
    if (player.heldItem != 0 && var.gameState == 1) drawPlayerHolding();

    stepAnimation(&waterFrame, &waterFrameTick, 100, 8, now);
    bindTexture(textureWaterAnim[waterFrame]);
    auto hasWater = [](const Chunk& c) { return c.meshWater.vertLen != 0 || c.meshWaterTop.vertLen != 0; };
    forVisibleChunks(hasWater, renderChunkWater);
    forVisibleChunks(hasWater, renderChunkWater2);

    drawUnderwater();
}

void drawMenuBackground() {
    glLoadIdentity();
    bindTexture(textures[4]);
    glColor4f(0.75f, 0.75f, 0.75f, 1);
    const float s = static_cast<float>(var.screenWidth / 60);
    glBegin(GL_QUADS);
    glTexCoord2f(s, s); glVertex3f(1, 1, -1);
    glTexCoord2f(s, 0); glVertex3f(-1, 1, -1);
    glTexCoord2f(0, 0); glVertex3f(-1, -1, -1);
    glTexCoord2f(0, s); glVertex3f(1, -1, -1);
    glEnd();
}

void printLine(Bitmap& bm, int blanks, const char* text) {
    char wipe[64];
    int n = blanks < 63 ? blanks : 63;
    for (int i = 0; i < n; i++) wipe[i] = ' ';
    wipe[n] = 0;
    printString(&bm, wipe, 0, 0, 2);
    printString(&bm, text, 0, 0, 2);
}

void drawBitmap(const Bitmap& bm, float x, float y) {
    if (!bm.pixels) return;
    glRasterPos2f(x, y);
    glDrawPixels(bm.width, bm.height, GL_RGBA, GL_UNSIGNED_BYTE, bm.pixels);
}

void drawInfoLines() {
    char text[128];
    int ex = static_cast<int>(xpos), ey = static_cast<int>(ypos), ez = static_cast<int>(zpos);
    std::snprintf(text, sizeof text, "x %.0f y %.0f z %.0f light s %u b %u", xpos - 16384.0f,
                  ypos - player.eyeHeight, zpos - 16384.0f, static_cast<unsigned>(getSkyLightW(ex, ey, ez)),
                  static_cast<unsigned>(getBlockLightW(ex, ey, ez)));
    printLine(infoBM, 37, text);
    std::snprintf(text, sizeof text, "%i FPS", frameStats.fps);
    printLine(fpsBM, 7, text);
    if (player.bedSpawnSet == 0)
        std::snprintf(text, sizeof text, "spawn x %.0f y %.0f z %.0f", player.spawnX - 16384.0f, player.spawnY,
                      player.spawnZ - 16384.0f);
    else
        std::snprintf(text, sizeof text, "spawn x %i y %i z %i", player.bedX - 16384, player.bedY,
                      player.bedZ - 16384);
    printLine(spawnBM, 33, text);
    const float h = static_cast<float>(var.screenHeight);
    glAlphaFunc(GL_GREATER, 0);
    glEnable(GL_ALPHA_TEST);
    drawBitmap(infoBM, 16, h - 32);
    drawBitmap(fpsBM, 16, h - 48);
    drawBitmap(spawnBM, 16, h - 64);
    glDisable(GL_ALPHA_TEST);
}

// Steps 23 and 24. Pixel rectangles are textured and depth-tested like any
// fragment in GL 1.x: both are off here so the 2D layer shows its own
// colours and never hides behind a close wall. Bitmap rows are packed, and
// GL's default row alignment of 4 would shear an RGB bitmap whose rows are
// not a multiple of 4 bytes and read past the end of its pixels.
void draw2DLayer() {
    GLint alignment = 4;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0, var.screenWidth, 0, var.screenHeight, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_DEPTH_TEST);
    if (var.gameState == 1) {
        glAlphaFunc(GL_GREATER, 0);
        glEnable(GL_ALPHA_TEST);
        drawCrosshair();
        glDisable(GL_ALPHA_TEST);
    }
    drawPanels();
    // drawPanels turns the depth test back on for the 3D pass; the lines
    // drawn after it must not be hidden by whatever is nearest the eye
    // (the underwater overlay lies on the near plane).
    glDisable(GL_DEPTH_TEST);
    if (var.showInfo == 1 && var.gameState == 1) drawInfoLines();
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_TEXTURE_2D);
    glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
}

void setNextProjection() {
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glLoadIdentity();
    fovOff = easeFov(fovOff, player.motion.sprinting, getSecBetweenFrames());
    gluPerspective(var.fieldOfView + fovOff,
                   static_cast<float>(var.screenWidth) / static_cast<float>(var.screenHeight), var.nearPlane,
                   var.farPlane);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

}  // namespace

void initRender() {
    allocateMesh(&sunMesh, 4);
    allocateMesh(&moonMesh, 4);
    allocateMesh(&playerFireMesh, 4);
    allocateMesh(&playerLavaMesh, 4);
    fillOverlay(playerFireMesh, -1.5f);
    fillOverlay(playerLavaMesh, -1.25f);
    createBitmap(&infoBM, 800, 16, GL_RGBA);
    createBitmap(&fpsBM, 400, 16, GL_RGBA);
    createBitmap(&spawnBM, 800, 16, GL_RGBA);
    allocateMesh(&skyBox, 32);
    buildSkyBox(15);
    fillSunAndMoon();
    fillBreakArrays();
}

void renderScene() {
    const uint32_t now = getTicks();
    // A fast replay skips most frames' drawing; the clock is read the same.
    const bool draw = !replaySkipsDrawing();
    if (draw) {
        float clear[4];
        getClearColour(clear);
        glClearColor(clear[0], clear[1], clear[2], clear[3]);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glLoadIdentity();
        if (var.gameState == 1 || var.gameState == 6) drawWorld(now);
        if (var.gameState == 2) drawMenuBackground();
        draw2DLayer();
        setNextProjection();
    } else if (var.gameState == 1 || var.gameState == 6) {
        // What drawing decides that play reads: which chunks are seen
        // (the order of meshing) and the break stage.
        updateChunkVisibility();
        if (player.mining) advanceBreakAnimation(now);
    }

    const uint32_t end = getTicks();
    endFrameClock(end);
    countFrame(&frameStats, end);
    if (draw) SDL_GL_SwapBuffers();
}
