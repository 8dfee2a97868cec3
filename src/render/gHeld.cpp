// The held item in front of the eye with its swing, and the crack cube
// drawn over the block being mined.
#include <GL/gl.h>

#include "blocks/gInits.h"
#include "player/gPlayer.h"
#include "render/gRender.h"
#include "render/gRenderLocal.h"
#include "shell/gGlobals.h"
#include "shell/gMain.h"
#include "sound/gSound.h"
#include "ui/gUI.h"
#include "world/gMap.h"

// Corners in eye space, as drawPlayerHolding starts from the identity matrix: a square 0.04 wide,
// centred on x and set slightly high.
float holdingMesh[12] = {0.02f, 0.03f, 0, -0.02f, 0.03f, 0, -0.02f, -0.01f, 0, 0.02f, -0.01f, 0};
float holdingTex[8];
uint8_t holdingCol[12] = {255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255};

// Six faces slightly larger than a block: top, +z, -z, -x, +x, bottom.
float breakMesh[72] = {
    1.01f, 1.01f, -0.01f,  -0.01f, 1.01f, -0.01f,  -0.01f, 1.01f, 1.01f,   1.01f, 1.01f, 1.01f,
    1.01f, 1.01f, 1.01f,   -0.01f, 1.01f, 1.01f,   -0.01f, -0.01f, 1.01f,  1.01f, -0.01f, 1.01f,
    -0.01f, 1.01f, -0.01f, 1.01f, 1.01f, -0.01f,   1.01f, -0.01f, -0.01f,  -0.01f, -0.01f, -0.01f,
    -0.01f, 1.01f, 1.01f,  -0.01f, 1.01f, -0.01f,  -0.01f, -0.01f, -0.01f, -0.01f, -0.01f, 1.01f,
    1.01f, 1.01f, -0.01f,  1.01f, 1.01f, 1.01f,    1.01f, -0.01f, 1.01f,   1.01f, -0.01f, -0.01f,
    1.01f, -0.01f, 1.01f,  -0.01f, -0.01f, 1.01f,  -0.01f, -0.01f, -0.01f, 1.01f, -0.01f, -0.01f,
};
float breakTex[48];
uint8_t breakCol[72];

void setBreakTile(int tile) {
    for (int face = 0; face < 6; face++)
        for (int k = 0; k < 8; k++) breakTex[face * 8 + k] = texCoord[tile][k];
}

void resetBreakAnimMesh() { setBreakTile(0); }

// The deadline moves by one step rather than to now, so late frames do not stretch the total time.
// With breakAnimNext 1000, a step of 100 and now at 1350, four calls in a row each advance one
// stage and leave it at 1400. The stage stops at 9.
void advanceBreakAnimation(uint32_t now) {
    if (now <= player.breakAnimNext) return;
    if (player.breakStage < 9) player.breakStage++;
    setBreakTile(player.breakStage);
    player.breakAnimNext += player.breakAnimStep;
}

// Swings zr up past 60 and back below 0 at 275 degrees a second, returning 1 only on the call that
// passes the top, so each full swing gives one hit. From 0 with dt 0.02 the step is 5.5 and the
// eleventh call reaches 60.5.
int advanceSwing(float* zr, int* swingDirection, float dt) {
    float step = 275.0f * dt;
    if (*swingDirection == 0) {
        *zr += step;
        if (*zr > 60.0f) {
            *swingDirection = 1;
            return 1;
        }
    } else {
        *zr -= step;
        if (*zr < 0.0f) *swingDirection = 0;
    }
    return 0;
}

// Persists between frames; zeroed whenever the left button is up.
HeldSwing heldSwing = {0.0f, 0};

static void playHitSound() {
    if (!player.blockSelected || !blockProp) return;
    // The block is read from the world at the moment of the hit, and a negative hitSound keeps it
    // silent.
    int sound = blockProp[getBlockW(player.selX, player.selY, player.selZ)].hitSound;
    if (sound < 0) return;
    playSoundInChannel(sound, 0, player.hitX + 0.5f, player.hitY + 0.5f, player.hitZ + 0.5f);
}

void drawPlayerHolding() {
    bindTexture(textureItems);
    glLoadIdentity();
    float& zr = heldSwing.zr;
    if (var.mouseLeft) {
        glTranslatef(0.04f, -0.03f, -0.1f);
        if (advanceSwing(&zr, &heldSwing.swingDirection, getSecBetweenFrames())) playHitSound();
        // OpenGL applies the last rotation to the vertices first: the item turns about z in its
        // own plane, then about y, then tips about x.
        glRotatef(-zr, 1, 0, 0);
        glRotatef(-70, 0, 1, 0);
        glRotatef(zr, 0, 0, 1);
    } else {
        heldSwing.swingDirection = 0;
        zr = 0.0f;
        if (var.mouseRight)
            glTranslatef(0.03f, -0.02f, -0.07f);
        else
            glTranslatef(0.06f, -0.04f, -0.1f);
        glRotatef(10, 1, 0, 0);
        glRotatef(-30, 0, 1, 0);
    }
    int id = static_cast<int>(player.heldItem & 0xFFFF);
    // An id or tile out of range falls back to tile 0 instead of reading past the tables.
    int tile = itemProp && id < 2048 ? itemProp[id].itemTile : 0;
    if (tile < 0 || tile >= 128) tile = 0;
    for (int k = 0; k < 8; k++) holdingTex[k] = texCoordItems[tile][k];
    glAlphaFunc(GL_GREATER, 0);
    glEnable(GL_ALPHA_TEST);
    // Only the pointers are set here, so the texture, colour and vertex client arrays must already
    // be enabled when this is called.
    glTexCoordPointer(2, GL_FLOAT, 0, holdingTex);
    glColorPointer(3, GL_UNSIGNED_BYTE, 0, holdingCol);
    glVertexPointer(3, GL_FLOAT, 0, holdingMesh);
    glDrawArrays(GL_QUADS, 0, 4);
    glDisable(GL_ALPHA_TEST);
}

void updatePlayerHolding() {
    int slot = ui.selectedQuickSlot;
    player.heldItem = slot >= 0 && slot < 10 ? player.quickSlots[slot] : 0;
}

// Filled once by initRender: white crack colours and tile 5.
void fillBreakArrays() {
    for (uint8_t& c : breakCol) c = 255;
    setBreakTile(5);
}
