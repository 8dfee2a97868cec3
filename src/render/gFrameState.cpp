// What a frame decides before it draws: which chunks can be seen, the clear
// colour, the animation clocks, the frame counter and the sprint zoom.
#include <math.h>

#include "player/gPlayer.h"
#include "render/gRender.h"
#include "render/gRenderLocal.h"
#include "shell/gGlobals.h"
#include "world/gMap.h"
#include "worldgen/gMath.h"

int waterFrame, lavaFrame, fireFrame;
uint32_t waterFrameTick, lavaFrameTick, fireFrameTick;

// The point 1000 blocks from the eye in plan in direction `angle` (degrees).
static void farPoint(float angle, float* out) {
    double r = static_cast<double>(angle * piover180);
    out[0] = xpos + 1000.0f * static_cast<float>(sin(r));
    out[1] = zpos - 1000.0f * static_cast<float>(cos(r));
    out[2] = 0.0f;
}

void updateChunkVisibility() {
    const int n = var.viewDistance < kGridMax ? var.viewDistance : kGridMax;
    float m = (xrot > 35.0f || xrot < -35.0f) ? 10.0f : 5.0f;
    float f = var.fieldOfView;
    float eye[3] = {xpos, zpos, 0.0f};
    float far1[3], far2[3];
    farPoint(yrot - (f + m), far1);
    farPoint(yrot + f + m, far2);

    // Each grid corner is shared by four chunks: test it once.
    static uint8_t inside[kGridMax + 1][kGridMax + 1];
    for (int i = 0; i <= n; i++) {
        for (int j = 0; j <= n; j++) {
            float p[3] = {16.0f * static_cast<float>(world.originX + i),
                          16.0f * static_cast<float>(world.originZ + j), 0.0f};
            inside[i][j] = static_cast<uint8_t>(IsPointInTri(p, eye, far1, far2));
        }
    }
    for (int i = 0; i < n; i++) {
        for (int j = 0; j < n; j++) {
            Chunk* c = world.chunks[i][j];
            if (!c) continue;
            c->visible = inside[i][j] | inside[i + 1][j] | inside[i + 1][j + 1] | inside[i][j + 1];
        }
    }

    int ex = static_cast<int>(floorf(xpos / 16.0f)) - world.originX;
    int ez = static_cast<int>(floorf(zpos / 16.0f)) - world.originZ;
    if (ex >= 0 && ez >= 0 && ex < n && ez < n && world.chunks[ex][ez]) world.chunks[ex][ez]->visible = 1;
    // Looking steeply up or down the triangle covers few corners, yet the
    // ground around the feet fills the screen.
    if (xrot > 45.0f || xrot < -45.0f) {
        for (int i = ex - 3; i <= ex + 2; i++) {
            for (int j = ez - 3; j <= ez + 2; j++) {
                if (i < 0 || j < 0 || i >= n || j >= n || !world.chunks[i][j]) continue;
                world.chunks[i][j]->visible = 1;
            }
        }
    }
}

void getClearColour(float out[4]) {
    out[3] = 0.0f;
    if (var.gameState == 2) {
        out[0] = out[1] = 0.5f;
        out[2] = 1.0f;
    } else if (player.dimension == 0) {
        float s = static_cast<float>(var.skyLight);
        out[0] = out[1] = s * 0.033333335f;
        out[2] = s * 0.06666667f;
    } else {
        out[0] = out[1] = out[2] = 0.0f;
    }
}

int stepAnimation(int* frame, uint32_t* tick, uint32_t period, int count, uint32_t now) {
    if (now - *tick <= period) return 0;
    *frame = *frame + 1 >= count ? 0 : *frame + 1;
    *tick = now;
    return 1;
}

void countFrame(FrameStats* stats, uint32_t now) {
    stats->frames++;
    if (now >= stats->fpsTick + 3000) {
        uint32_t fps = stats->frames / 3;
        stats->fps = static_cast<int32_t>(fps > 999 ? 999 : fps);
        stats->frames = 0;
        stats->fpsTick = now;
    }
}

float easeFov(float fovOff, int sprinting, float dt) {
    if (sprinting) {
        fovOff += 50.0f * dt;
        if (fovOff > 5.0f) fovOff = 5.0f;
    } else {
        fovOff -= 50.0f * dt;
        if (fovOff < 0.0f) fovOff = 0.0f;
    }
    return fovOff;
}
