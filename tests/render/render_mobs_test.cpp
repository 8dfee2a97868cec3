// Draws the six mobs standing in a row on a flat meadow at noon with the
// real renderer, keeps the screenshot, and checks each mob's pixels: the
// mob is drawn where its model lies on the screen, and in its own colours
// (the skins from the game's data files).
#include <GL/gl.h>
#include <GL/glu.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "blocks/gInits.h"
#include "mobs/gMobs.h"
#include "player/gPlayer.h"
#include "render/gMeshBuild.h"
#include "render/gRender.h"
#include "scene_world.h"
#include "shell/gGlobals.h"
#include "shell/gMain.h"
#include "world/gMap.h"

namespace {

constexpr int W = 800, H = 600;
constexpr int kView = 4;
constexpr int kOrigin = 1000;                     // chunk coordinates of grid cell [0][0]
constexpr float kX = kOrigin * 16 + 32.0f;        // the middle of the square
constexpr float kZ = kOrigin * 16 + 40.0f;
constexpr int kGround = 50;                       // feet height

int failures = 0;

void check(bool ok, const std::string& what) {
    std::printf("%s %s\n", ok ? "ok  " : "FAIL", what.c_str());
    if (!ok) failures++;
}

// Grassy dirt up to kGround - 1 under open air lit by the full sky.
void buildMeadow() {
    freeChunks();
    var.viewDistance = kView;
    createChunks(kOrigin, kOrigin);
    for (int gx = 0; gx < kView; gx++)
        for (int gz = 0; gz < kView; gz++) {
            Chunk* c = world.chunks[gx][gz];
            c->cx = kOrigin + gx;
            c->cz = kOrigin + gz;
            c->top = 95;
            c->bottom = 0;
            for (int lx = 0; lx < 16; lx++)
                for (int lz = 0; lz < 16; lz++)
                    for (int y = 0; y < 96; y++) {
                        c->blocks[lx][y][lz] = y < kGround - 1 ? 3 : y == kGround - 1 ? 2 : 0;
                        c->light[lx][y][lz] = y >= kGround ? 15 : 0;
                    }
        }
    remeshSceneWorld();
}

struct Frame {
    std::vector<uint8_t> rgb;
    const uint8_t* at(int x, int y) const { return &rgb[(static_cast<size_t>(y) * W + x) * 3]; }
};

Frame draw(const char* name) {
    buildMobMesh();
    for (int i = 0; i < 2; i++) renderScene();
    Frame f{readFrame(W, H)};
    if (name) {
        std::string dir = std::string(QUARRION_RUN_DIR) + "/screenshots";
        mkdir(dir.c_str(), 0755);
        std::string path = dir + "/" + name + ".png";
        check(writeScreenshot(path.c_str(), f.rgb, W, H) == 1, "screenshot " + path);
    }
    return f;
}

struct Rect {
    int x0 = W, y0 = H, x1 = -1, y1 = -1;
    int area() const { return x1 < x0 ? 0 : (x1 - x0 + 1) * (y1 - y0 + 1); }
};

// Screen rectangle of the vertices of mob `slot` in world.mobMesh (the
// mesh holds the active, visible mobs in slot order, eye-relative).
Rect screenRect(int slot) {
    GLdouble model[16], proj[16];
    GLint viewport[4];
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glRotatef(xrot, 1, 0, 0);
    glRotatef(yrot, 0, 1, 0);
    glGetDoublev(GL_MODELVIEW_MATRIX, model);
    glPopMatrix();
    glGetDoublev(GL_PROJECTION_MATRIX, proj);
    glGetIntegerv(GL_VIEWPORT, viewport);
    int first = 0;
    for (int i = 0; i < slot; i++)
        if (world.mobs[i].active)
            for (int k = 0; k < world.mobs[i].boneCount; k++) first += world.mobs[i].bones[k].indexCount;
    int count = 0;
    for (int k = 0; k < world.mobs[slot].boneCount; k++) count += world.mobs[slot].bones[k].indexCount;
    Rect r;
    for (int v = first; v < first + count; v++) {
        const float* p = &world.mobMesh.vert[3 * v];
        GLdouble wx, wy, wz;
        gluProject(p[0], p[1], p[2], model, proj, viewport, &wx, &wy, &wz);
        r.x0 = std::max(0, std::min(r.x0, static_cast<int>(wx)));
        r.y0 = std::max(0, std::min(r.y0, static_cast<int>(wy)));
        r.x1 = std::min(W - 1, std::max(r.x1, static_cast<int>(wx)));
        r.y1 = std::min(H - 1, std::max(r.y1, static_cast<int>(wy)));
    }
    return r;
}

struct MobShot {
    int type;
    const char* name;
    float dx;  // place in the row, blocks right of the eye
    // Share of the mob's pixels that must pass `colour`, and the test.
    float share;
    std::function<bool(const uint8_t*)> colour;
};

bool whiteish(const uint8_t* p) { return std::min({p[0], p[1], p[2]}) > 150; }
bool greenish(const uint8_t* p) { return p[1] > p[0] + 12 && p[1] > p[2] + 12; }
bool dark(const uint8_t* p) { return 0.3f * p[0] + 0.59f * p[1] + 0.11f * p[2] < 75; }
bool brown(const uint8_t* p) { return p[0] > p[2] + 20 && p[0] < 130 && !greenish(p); }

}  // namespace

int main() {
    if (!openSceneWindow(QUARRION_RUN_DIR, W, H)) {
        std::printf("no display or no GL window: skipped\n");
        return 77;
    }
    if (!textureMobs) {
        std::printf("FAIL the mob skins are missing from Data/\n");
        return 1;
    }
    var.gameState = 1;
    var.gameActive = 1;
    var.skyLight = 15;
    var.dayTime = 6000;
    player.dimension = 0;
    player.heldItem = 0;
    buildMeadow();
    xpos = kX;
    ypos = kGround + 1.6f;
    zpos = kZ;
    xrot = 6.0f;
    yrot = 0.0f;

    for (Mob& m : world.mobs) m.active = 0;
    Frame empty = draw(nullptr);

    const MobShot shots[] = {
        {4, "chicken", -4.1f, 0.4f, whiteish},
        {3, "sheep", -2.8f, 0.4f, whiteish},
        {0, "cow", -1.3f, 0.1f, brown},
        {1, "zombie", 0.1f, 0.3f, greenish},
        {2, "exploder", 1.4f, 0.5f, greenish},
        {5, "spider", 3.2f, 0.5f, dark},
    };
    const float distance = 9.0f;
    for (int i = 0; i < 6; i++) {
        const MobShot& s = shots[i];
        Mob& m = world.mobs[i];
        std::memset(&m, 0, sizeof m);
        m.x = kX + s.dx;
        m.y = kGround;
        m.z = kZ - distance;
        m.type = static_cast<uint8_t>(s.type);
        loadMobMesh(i, s.type);
        loadMobAnimation(i, mobProp[s.type].standAnimation);
        m.yaw = 160.0f;  // turned toward the camera, a little to the side
        m.state = 1;
        m.active = 1;
    }
    Frame mobs = draw("mobs");

    for (int i = 0; i < 6; i++) {
        const MobShot& s = shots[i];
        Rect r = screenRect(i);
        int changed = 0, passing = 0, whiteCount = 0;
        for (int y = r.y0; y <= r.y1; y++)
            for (int x = r.x0; x <= r.x1; x++) {
                const uint8_t *p = mobs.at(x, y), *q = empty.at(x, y);
                int d = std::max({std::abs(p[0] - q[0]), std::abs(p[1] - q[1]), std::abs(p[2] - q[2])});
                if (d <= 24) continue;
                changed++;
                passing += s.colour(p);
                whiteCount += whiteish(p);
            }
        std::printf("%-8s rect (%d,%d)-(%d,%d) %d px, %d drawn, %d in its colour, %d white\n", s.name, r.x0, r.y0, r.x1,
                    r.y1, r.area(), changed, passing, whiteCount);
        check(r.area() > 1500, std::string(s.name) + " lies on the screen");
        // The spider's outstretched legs leave much of its rectangle empty.
        check(changed > r.area() / (s.type == 5 ? 5 : 3), std::string(s.name) + " is drawn where its model lies");
        check(passing >= changed * s.share, std::string(s.name) + " is drawn in its own colours");
        if (s.type == 0) check(whiteCount >= changed / 5, "the cow's hide has white patches too");
    }

    std::printf("%s\n", failures ? "FAILED" : "all checks passed");
    return failures ? 1 : 0;
}
