// Arrows: the list, their flight, hits on blocks and mobs, and the mesh.
#include "entities/gProjectiles.h"

#include <cstdlib>

#include "blocks/gInits.h"
#include "mobs/gMobs.h"
#include "player/gPlayer.h"
#include "shell/gMain.h"
#include "world/gMap.h"
#include "worldgen/gMath.h"

// Keeps projectiles in a linked list, flies them each frame and redraws the arrows into
// world.projectileMesh. A record starts in state 1 (flying), may pass to 2 (stuck in a block) and
// ends in 3 (finished), after which doProjectiles unlinks and frees it. The arrow template copies
// its picture from texCoordItems, so that table must be filled before initProjectiles runs.
// Without a template, flight and hits still work but nothing is drawn.
Projectile* projFirst = nullptr;
Mesh arrowMesh = {};

namespace {

// Other kinds fly straight, without gravity, and are not drawn.
constexpr int kArrow = 3;
constexpr int kArrowPicture = 98;  // item tile of the arrow
constexpr uint32_t kStuckTicks = 200;
constexpr float kSubStep = 0.35f;  // longest sub-step tested for hits
// Gives a box 0.4 wide, more than kSubStep, so the boxes of successive tests overlap and leave no
// gap along the path.
constexpr float kHalfBox = 0.2f;
constexpr int kArrowDamage = 7;

// Template corner positions and the texture corner each takes.
constexpr float kTemplate[8][3] = {
    {0.5f, 0, -0.5f}, {-0.5f, 0, -0.5f}, {-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f},
    {0, 0.5f, 0.5f},  {0, 0.5f, -0.5f},  {0, -0.5f, -0.5f}, {0, -0.5f, 0.5f},
};
// The second quad starts at corner 3 so that the picture's high-v edge lies at z = -0.5 in both
// crossed quads.
constexpr int kTemplateCorner[8] = {0, 1, 2, 3, 3, 0, 1, 2};

// The first active mob, in slot order, whose box meets the arrow's box
// around p; -1 for none.
int mobHitAt(const float p[3]) {
    Box arrow;
    arrow.minX = p[0] - kHalfBox;
    arrow.maxX = p[0] + kHalfBox;
    arrow.minY = p[1] - kHalfBox;
    arrow.maxY = p[1] + kHalfBox;
    arrow.minZ = p[2] - kHalfBox;
    arrow.maxZ = p[2] + kHalfBox;
    for (int i = 0; i < 100; i++) {
        const Mob& m = world.mobs[i];
        if (!m.active) continue;
        if (checkBBCollision(arrow, boxAt(m.motion, m.x, m.y, m.z))) return i;
    }
    return -1;
}

}  // namespace

void initProjectiles() {
    // Allocates only once; a later call rewrites the same eight vertices.
    if (!arrowMesh.vert && !allocateMesh(&arrowMesh, 8)) return;
    const float* uv = texCoordItems[kArrowPicture];
    for (int i = 0; i < 8; i++) {
        for (int a = 0; a < 3; a++) {
            arrowMesh.vert[3 * i + a] = kTemplate[i][a];
            arrowMesh.col[3 * i + a] = 255;
        }
        arrowMesh.tex[2 * i] = uv[2 * kTemplateCorner[i]];
        arrowMesh.tex[2 * i + 1] = uv[2 * kTemplateCorner[i] + 1];
    }
    arrowMesh.vertLen = 24;
    arrowMesh.texLen = 16;
}

// The list owns the returned record, which doProjectiles may free once it is finished, so the
// pointer must not be kept beyond that. Yaw is passed in, but pitch is read from the global xrot
// at the moment of the shot. Null means out of memory, with the list unchanged.
Projectile* addProjectile(const float dir[3], const float pos[3], int kind, float yaw, float speed) {
    auto* p = static_cast<Projectile*>(std::malloc(sizeof(Projectile)));
    if (!p) return nullptr;
    p->state = 1;
    p->kind = kind;
    p->dimension = player.dimension;
    p->x = pos[0];
    p->y = pos[1];
    p->z = pos[2];
    p->dirX = dir[0];
    p->dirY = dir[1];
    p->dirZ = dir[2];
    p->yaw = yaw;
    p->pitch = xrot;
    p->speed = speed;
    p->fallSpeed = 0.0f;
    p->fallAcceleration = 0.1f;
    p->shotTick = var.tick;
    p->next = projFirst;
    projFirst = p;
    return p;
}

void moveProjectile(Projectile* p, float dt) {
    float cur[3] = {p->x, p->y, p->z};
    float target[3] = {p->speed * p->dirX * dt + p->x, p->speed * p->dirY * dt + p->y,
                       p->speed * p->dirZ * dt + p->z};
    if (p->kind == kArrow) {
        // Acceleration itself grows, up to 40, so an arrow starts almost flat and then drops
        // faster. With dt 0.05 the first step gives acceleration 1.1, fall speed 0.055 and a drop
        // of 0.00275.
        p->fallAcceleration += 20.0f * dt;
        if (p->fallAcceleration > 40.0f) p->fallAcceleration = 40.0f;
        p->fallSpeed += dt * p->fallAcceleration;
        target[1] -= dt * p->fallSpeed;
    }
    // Sub-steps short enough that the arrow cannot pass through a block or
    // a mob between two tests.
    float dist = distanceBetween2Vert(cur, target);
    int count = 1;
    float step[3];
    // Rounding up keeps each step within the limit: a distance of 1.0 gives 2 + 1 = 3 steps of
    // about 0.33.
    if (dist > kSubStep) count = static_cast<int>(dist / kSubStep) + 1;
    for (int a = 0; a < 3; a++) step[a] = (target[a] - cur[a]) / static_cast<float>(count);
    // Tests begin at the current position and stop one step short of the target, which becomes the
    // first point tested on the next move. The block test comes first, so a block wins over a mob
    // at the same point.
    for (int i = 0; i < count; i++) {
        float at[3];
        for (int a = 0; a < 3; a++) at[a] = cur[a] + static_cast<float>(i) * step[a];
        int id = getBlockW(static_cast<int>(at[0]), static_cast<int>(at[1]), static_cast<int>(at[2]));
        if (!blockProp[id].passable) {
            p->x = at[0];
            p->y = at[1];
            p->z = at[2];
            p->state = 2;
            return;
        }
        int mob = mobHitAt(at);
        if (mob >= 0) {
            p->x = at[0];
            p->y = at[1];
            p->z = at[2];
            p->state = 3;
            hitMob(mob, kArrowDamage, at[0], at[1], at[2]);
            return;
        }
    }
    p->x = cur[0] + static_cast<float>(count) * step[0];
    p->y = cur[1] + static_cast<float>(count) * step[1];
    p->z = cur[2] + static_cast<float>(count) * step[2];
}

void doProjectiles() {
    float dt = getSecBetweenFrames();
    for (Projectile* p = projFirst; p; p = p->next) {
        if (p->state == 1) moveProjectile(p, dt);
        // Below the world nothing is left to hit: retire the arrow instead of
        // keeping it falling for ever.
        if (p->state == 1 && p->y < 0.0f) p->state = 3;
        // Counted from the shot, not from the moment it stuck.
        if (p->state == 2 && p->shotTick + kStuckTicks < var.tick) p->state = 3;
    }
    for (Projectile** link = &projFirst; *link; link = &(*link)->next) {
        if ((*link)->state != 3) continue;
        Projectile* done = *link;
        *link = done->next;
        // Stopping here also protects the loop: if the last record was removed, *link is now null
        // and the loop's advance would dereference it.
        std::free(done);
        break;  // one per frame
    }
    buildProjectilesMesh();
}

void buildProjectilesMesh() {
    Mesh* m = &world.projectileMesh;
    m->vertLen = m->texLen = 0;
    if (!arrowMesh.vert) return;  // no template: nothing to draw
    for (const Projectile* p = projFirst; p; p = p->next) {
        if (p->kind != kArrow || p->dimension != player.dimension) continue;
        if (!checkMeshSize(m)) return;  // no room: draw what fits
        for (int i = 0; i < 8; i++) {
            float v[3] = {arrowMesh.vert[3 * i], arrowMesh.vert[3 * i + 1], arrowMesh.vert[3 * i + 2]};
            // Pitch must come before yaw, since the two turns do not commute. Both act on the
            // template around its own origin, so the position is added afterwards.
            if (p->pitch != 0.0f) rotateX(v, p->pitch);
            if (p->yaw != 0.0f) rotateY(v, p->yaw);
            float* out = m->vert + m->vertLen;
            out[0] = p->x + v[0];
            out[1] = p->y + v[1];
            out[2] = p->z + v[2];
            m->col[m->vertLen] = m->col[m->vertLen + 1] = m->col[m->vertLen + 2] = 255;
            m->vertLen += 3;
        }
        for (int k = 0; k < 16; k++) m->tex[m->texLen + k] = arrowMesh.tex[k];
        m->texLen += 16;
    }
    checkMeshSize(m);
}

void freeProjectiles() {
    while (Projectile* p = projFirst) {
        // The next pointer is read before its record is freed; the list ends up empty and usable
        // again.
        projFirst = p->next;
        std::free(p);
    }
}
