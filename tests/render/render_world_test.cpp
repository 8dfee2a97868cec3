// Draws a generated world at noon, at night and in the nether from one
// fixed place and view, keeps the screenshots, and checks what they show:
// sky of the right colour above the horizon, lit terrain below it, water
// where the map has water, and darker terrain at night.
#include <GL/gl.h>
#include <GL/glu.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "blocks/gInits.h"
#include "player/gPlayer.h"
#include "render/gRender.h"
#include "scene_world.h"
#include "shell/gGlobals.h"
#include "shell/gMain.h"
#include "world/gMap.h"

namespace {

constexpr int W = 1024, H = 768;
constexpr unsigned kSeed = 12345;
// 16384 is 1024 chunks of 16 blocks, so with the added 8 the eye stands in the middle of chunk
// 1024 on both axes. With view 12, buildSceneWorld starts the square at chunk 1024 - 6 = 1018,
// block 16288, and ends it before block 16480, 88 blocks past the centre.
constexpr float kCentre = 16384.0f + 8.0f;
constexpr float kPitch = 20.0f;

int failures = 0;

// A failed check is counted and the run goes on, so one run reports later failures too; main turns
// the count into the exit code.
void check(bool ok, const std::string& what) {
    std::printf("%s %s\n", ok ? "ok  " : "FAIL", what.c_str());
    if (!ok) failures++;
}

// Eye distance of a depth-buffer value under the game's projection.
float eyeDistance(float depth) {
    // Inverts the perspective depth mapping: depth 0 gives 2fn / 2f = n, depth 1 gives 2fn / 2n =
    // f. The result is measured along the view axis, not along the ray to the pixel.
    float n = var.nearPlane, f = var.farPlane;
    float ndc = 2.0f * depth - 1.0f;
    return 2.0f * f * n / (f + n - ndc * (f - n));
}

struct View {
    GLdouble model[16], proj[16];
    GLint viewport[4];
    // Window position of world point p; false when behind the eye.
    bool project(float x, float y, float z, double* wx, double* wy, double* wz) const {
        // A point behind the eye comes out of the division with wz above 1, which the range test
        // rejects. Points off the sides of the screen still pass, so callers check wx and wy
        // themselves. The outputs are written even when the depth test fails.
        return gluProject(x, y, z, model, proj, viewport, wx, wy, wz) == GL_TRUE && *wz > 0 && *wz < 1;
    }
};

// Rebuilds the camera from the eye globals, with the translation included so that project takes
// world coordinates. Projection and viewport are read from GL as the renderer left them, so call
// this after a frame has been drawn and before the eye moves.
View captureView() {
    View v;
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glRotatef(xrot, 1, 0, 0);
    glRotatef(yrot, 0, 1, 0);
    glTranslatef(-xpos, -ypos, -zpos);
    glGetDoublev(GL_MODELVIEW_MATRIX, v.model);
    glPopMatrix();
    glGetDoublev(GL_PROJECTION_MATRIX, v.proj);
    glGetIntegerv(GL_VIEWPORT, v.viewport);
    return v;
}

struct Frame {
    std::vector<uint8_t> rgb;
    std::vector<float> depth;
    // Row 0 is the bottom of the screen, as glReadPixels delivers it, which matches the window
    // coordinates of View::project.
    const uint8_t* at(int x, int y) const { return &rgb[(static_cast<size_t>(y) * W + x) * 3]; }
    float distance(int x, int y) const { return eyeDistance(depth[static_cast<size_t>(y) * W + x]); }
};

Frame drawFrames(const char* name) {
    for (int i = 0; i < 3; i++) renderScene();
    Frame f{readFrame(W, H), readDepth(W, H)};
    std::string dir = std::string(QUARRION_RUN_DIR) + "/screenshots";
    mkdir(dir.c_str(), 0755);
    std::string path = dir + "/" + name + ".png";
    check(writeScreenshot(path.c_str(), f.rgb, W, H) == 1, "screenshot " + path);
    return f;
}

// Top solid block of a column, or -1.
int surfaceY(int x, int z) {
    // Water counts as a surface here, because the test is for a non-zero block; findWater depends
    // on that.
    for (int y = 95; y >= 0; y--)
        if (getBlockW(x, y, z) != 0) return y;
    return -1;
}

struct WaterCell {
    int x, y, z;
    float dist;
};

// Water (ID 164 and the flowing kinds) open to the sky, 30 to 80 blocks out.
std::vector<WaterCell> findWater() {
    std::vector<WaterCell> cells;
    int x0 = world.originX * 16, z0 = world.originZ * 16, n = var.viewDistance * 16;
    for (int x = x0; x < x0 + n; x++)
        for (int z = z0; z < z0 + n; z++) {
            int y = surfaceY(x, z);
            // The y test comes first so that an empty column never looks up a block at height -1.
            if (y < 0 || !blockProp[getBlockW(x, y, z)].isWater) continue;
            float d = std::hypot(x + 0.5f - kCentre, z + 0.5f - kCentre);
            if (d >= 30 && d <= 80) cells.push_back({x, y, z, d});
        }
    // Nearest first: main turns the eye toward water[0].
    std::sort(cells.begin(), cells.end(), [](const WaterCell& a, const WaterCell& b) { return a.dist < b.dist; });
    return cells;
}

// Row of the horizon: a far point at eye height straight ahead.
int horizonRow(const View& v) {
    double wx, wy, wz;
    float a = yrot * piover180;
    // Points straight ahead at eye height share one screen row whatever their distance, so 500
    // needs no tuning. The result of project is ignored because the point may lie past the far
    // plane, and wy is valid even then.
    v.project(xpos + 500 * std::sin(a), ypos, zpos - 500 * std::cos(a), &wx, &wy, &wz);
    return static_cast<int>(wy);
}

float luminance(const uint8_t* p) { return 0.3f * p[0] + 0.59f * p[1] + 0.11f * p[2]; }

struct Summary {
    int skyPixels = 0, skyRight = 0, terrainPixels = 0, belowPixels = 0;
    double terrainLum = 0;
};

// Above the horizon, pixels beyond the loaded terrain are sky and must lie
// between the sky box's lower and upper side colours (the clear colour
// included); below it, near pixels are terrain.
Summary summarise(const Frame& f, int horizon, int level) {
    Summary s;
    // Level 15 gives c = 255 / 2 = 127 and e = 255, so red may run from 123 to 199 with blue at
    // least 251. Level 4 gives c = 34 and e = 68: red 30 to 106, blue 64 to 72.
    int c = 17 * level / 2, e = 17 * level, lo = c, hi = c + 68;
    for (int y = 0; y < H; y += 2)
        for (int x = 0; x < W; x += 2) {
            const uint8_t* p = f.at(x, y);
            float d = f.distance(x, y);
            // Rows count upward, so larger y is higher on the screen. Rows within 4 of the horizon
            // are left out, and above it anything at 300 or nearer, such as a hill, is not taken
            // for sky.
            if (y > horizon + 4 && d > 300) {
                s.skyPixels++;
                bool right = p[0] >= lo - 4 && p[0] <= hi + 4 && std::abs(p[0] - p[1]) <= 4 && std::abs(p[2] - e) <= 4;
                s.skyRight += right;
            }
            if (y < horizon - 4) {
                s.belowPixels++;
                if (d < 250) {
                    s.terrainPixels++;
                    s.terrainLum += luminance(p);
                }
            }
        }
    // With no terrain found the mean stays 0, which fails the brightness checks in main.
    if (s.terrainPixels) s.terrainLum /= s.terrainPixels;
    return s;
}

}  // namespace

int main() {
    if (!openSceneWindow(QUARRION_RUN_DIR, W, H)) {
        std::printf("no display or no GL window: skipped\n");
        // 77 is the exit status that test harnesses such as Automake's report as skipped.
        return 77;
    }
    var.gameState = 1;
    var.gameActive = 1;
    var.skyLight = 15;
    var.dayTime = 6000;  // noon: the sun overhead
    player.dimension = 0;
    player.heldItem = 1027;
    buildSceneWorld(kSeed, 12, kCentre, kCentre);

    std::vector<WaterCell> water = findWater();
    check(!water.empty(), "the generated square has open water 30 to 80 blocks from the centre");
    // The yaw below is computed from water[0], so an empty list has to end the run here.
    if (water.empty()) return 1;
    int top = 0;
    for (int dx = -2; dx <= 2; dx++)
        for (int dz = -2; dz <= 2; dz++)
            top = std::max(top, surfaceY(static_cast<int>(kCentre) + dx, static_cast<int>(kCentre) + dz));
    xpos = kCentre;
    zpos = kCentre;
    // The eye goes 20 blocks above the highest of the 25 columns around the centre, capped at 94:
    // a top of 60 gives 80, a top of 80 gives 94.
    ypos = std::min(94.0f, top + 20.0f);
    xrot = kPitch;
    // Yaw 0 looks toward -z and 90 toward +x: water 30 blocks away along +x gives atan2(30, 0), or
    // 90 degrees.
    yrot = std::atan2(water[0].x + 0.5f - kCentre, -(water[0].z + 0.5f - kCentre)) / piover180;
    std::printf("eye (%.1f, %.1f, %.1f) yaw %.1f pitch %.1f, nearest water (%d, %d, %d)\n", xpos, ypos, zpos, yrot,
                xrot, water[0].x, water[0].y, water[0].z);

    Frame noon = drawFrames("noon");
    View view = captureView();
    int horizon = horizonRow(view);
    check(horizon > 0 && horizon < H, "the horizon lies on the screen (row " + std::to_string(horizon) + ")");
    Summary day = summarise(noon, horizon, 15);
    std::printf("noon: %d sky pixels, %d of the right colour; terrain %d of %d below, mean luminance %.1f\n",
                day.skyPixels, day.skyRight, day.terrainPixels, day.belowPixels, day.terrainLum);
    check(day.skyPixels > 1000 && day.skyRight >= day.skyPixels * 95 / 100, "noon sky above the horizon");
    check(day.terrainPixels >= day.belowPixels / 2 && day.terrainLum > 60, "lit terrain below the horizon at noon");

    // Water cells whose surface is what the screen shows there are blue.
    int seen = 0, blue = 0;
    for (const WaterCell& w : water) {
        double wx, wy, wz;
        if (!view.project(w.x + 0.5f, w.y + 0.85f, w.z + 0.5f, &wx, &wy, &wz)) continue;
        int px = static_cast<int>(wx), py = static_cast<int>(wy);
        if (px < 0 || py < 0 || px >= W || py >= H) continue;
        float dx = w.x + 0.5f - xpos, dy = w.y + 0.85f - ypos, dz = w.z + 0.5f - zpos;
        // Where a hill hides the cell, the depth buffer holds the nearer hill, the two distances
        // disagree and the cell is skipped.
        if (std::fabs(noon.distance(px, py) - std::sqrt(dx * dx + dy * dy + dz * dz)) > 1.0f) continue;
        seen++;
        const uint8_t* p = noon.at(px, py);
        blue += p[2] > p[0] + 20 && p[2] > p[1];
    }
    std::printf("water: %d cells visible on screen, %d of them blue\n", seen, blue);
    // This minimum also keeps the colour check below from passing on 0 of 0 cells.
    check(seen >= 10, "the water surface is what the screen shows where the map has water");
    if (textureWater && textureWaterAnim[0])
        check(blue >= seen * 9 / 10, "water where the map has water is blue");
    else
        check(false, "water colour: the water textures are missing from Data/");

    setSkyLightLevel(4);
    var.dayTime = 18000;
    // The meshes are rebuilt after the light level changes and before the night frame is drawn.
    // The eye stays put, so the noon horizon row still holds.
    remeshSceneWorld();
    Frame night = drawFrames("night");
    Summary dark = summarise(night, horizon, 4);
    std::printf("night: %d sky pixels, %d of the right colour; terrain mean luminance %.1f\n", dark.skyPixels,
                dark.skyRight, dark.terrainLum);
    check(dark.skyPixels > 1000 && dark.skyRight >= dark.skyPixels * 95 / 100, "night sky above the horizon");
    check(dark.terrainLum < day.terrainLum * 0.7f && dark.terrainLum > 5, "terrain darker at night, still drawn");

    player.dimension = 1;
    setSkyLightLevel(15);
    buildSceneWorld(kSeed, 12, kCentre, kCentre);
    ypos = 60.0f;
    Frame nether = drawFrames("nether");
    int empty = 0, black = 0, solid = 0, samples = 0;
    double lum = 0;
    for (int y = 0; y < H; y += 2)
        for (int x = 0; x < W; x += 2) {
            // The crosshair is drawn over the scene without depth.
            if (std::abs(x - W / 2) <= 10 && std::abs(y - H / 2 - 16) <= 10) continue;
            samples++;
            const uint8_t* p = nether.at(x, y);
            // Depth 1 is the far end of the range, where nothing nearer was recorded. A sky
            // painted there without writing depth would still show, as a pixel that is not black.
            if (nether.depth[static_cast<size_t>(y) * W + x] >= 1.0f) {
                empty++;
                black += p[0] == 0 && p[1] == 0 && p[2] == 0;
            } else {
                solid++;
                lum += luminance(p);
            }
        }
    if (solid) lum /= solid;
    std::printf("nether: %d empty pixels (%d black), %d drawn, mean luminance %.1f\n", empty, black, solid, lum);
    check(empty > 1000 && black == empty, "no sky in the nether: the background is black");
    check(solid > samples / 4 && lum > 5, "nether terrain drawn below");

    std::printf("%s\n", failures ? "FAILED" : "all checks passed");
    return failures ? 1 : 0;
}
