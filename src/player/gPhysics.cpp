// The one motion step every body takes per frame: the player, mobs and
// dropped items. The caller fills the wish (direction, keys) and copies the
// resulting newX/newY/newZ out.
#include <cmath>

#include "blocks/gInits.h"
#include "blocks/gWaterLevels.h"
#include "player/gPlayer.h"
#include "shell/gMain.h"
#include "sound/gSound.h"
#include "world/gMap.h"
#include "worldgen/gMath.h"

namespace {

struct Survey {
    bool liquid, ladder, flowing, solid;
};

Survey surveyBox(const Box& b) {
    uint8_t env[7];
    checkEnvStatus(b, env);
    return Survey{env[ENV_LIQUID] != 0, env[ENV_LADDER] != 0, env[ENV_FLOWING] != 0, env[ENV_SOLID] != 0};
}

// A body found overlapping solid blocks (flight passes through them; a
// teleport, a placed block or a dimension change can leave a body in them)
// could neither walk, fall nor jump: every move would be refused. It goes
// to the nearest height, at most two blocks up or down, where the feet or
// the head lie on a cell boundary and the box is free; up wins a tie. It
// then stands there at rest. 1 when it moved.
int freeEmbeddedBody(Motion* m) {
    const float below = std::fabs(m->minY), above = std::fabs(m->maxY);
    if (!std::isfinite(m->y)) return 0;
    const float feet = std::floor(m->y - below), head = std::floor(m->y + above);
    float best = 0.0f, bestDist = 3.0f;
    for (int k = -2; k <= 3; k++) {
        const float tries[2] = {feet + static_cast<float>(k) + below, head + static_cast<float>(k) - above};
        for (float y : tries) {
            const float d = std::fabs(y - m->y);
            if (d > 2.0f || d > bestDist || (d == bestDist && y < best)) continue;
            if (y - below < 0.0f || y + above > 96.0f || boxHitsSolid(boxAt(*m, m->x, y, m->z))) continue;
            best = y;
            bestDist = d;
        }
    }
    if (bestDist > 2.0f) return 0;
    m->y = best;
    m->falling = 0;
    m->jumping = 0;
    m->fallSpeed = 0.0f;
    m->jumpSpeed = 0.0f;
    m->fallStartY = best;
    return 1;
}

// Puts the feet of a body whose box at trialY went into a block on top of
// that block, when there is room; otherwise leaves y alone. 1 on success.
int snapUpOutOfBlock(const Motion& m, float x, float trialY, float z, float* y) {
    const float below = std::fabs(m.minY), above = std::fabs(m.maxY);
    const float y0 = std::floor(trialY - below) + 1.0f;
    Box b = boxAt(m, x, 0.0f, z);
    b.minY = y0;
    b.maxY = y0 + below + above;
    if (boxHitsSolid(b)) return 0;
    *y = y0 + below;
    return 1;
}

// Vertical part of swimming and ladder climbing: move by dy, snapping out
// of a block the feet sank into.
void climbOrSink(Motion* m, float dy) {
    if (dy < -1.0f) dy = -1.0f;
    if (dy > 1.0f) dy = 1.0f;
    const float trial = m->y + dy;
    if (!boxHitsSolid(boxAt(*m, m->x, trial, m->z)))
        m->y = trial;
    else
        snapUpOutOfBlock(*m, m->x, trial, m->z, &m->y);
}

bool hasPassed(uint32_t stamp) { return getTicks() > stamp; }

// A body standing on something: the box lowered a little meets a block.
bool supported(const Motion& m, float x, float y, float z) {
    return boxHitsSolid(boxAt(m, x, y - 0.1f, z)) != 0;
}

// A sneaking body on the ground never steps off an edge: each axis of the
// move is kept only while the body stays supported.
void guardEdge(Motion* m) {
    if (supported(*m, m->newX, m->newY, m->newZ)) return;
    if (supported(*m, m->newX, m->newY, m->z)) {
        m->newZ = m->z;
    } else if (supported(*m, m->x, m->newY, m->newZ)) {
        m->newX = m->x;
    } else {
        m->newX = m->x;
        m->newZ = m->z;
    }
}

void startFall(Motion* m) {
    m->falling = 1;
    m->fallStartY = m->newY;
    m->fallSpeed = 0.0f;
}

// Standing bodies: fall when the ground is below the feet, else stay put.
void settleOnGround(Motion* m) {
    const float ground = findGroundHeight(boxAt(*m, m->newX, m->newY, m->newZ));
    if (ground >= m->newY - std::fabs(m->minY)) {
        m->falling = 0;
        m->fallSpeed = 0.0f;
    } else {
        startFall(m);
    }
}

void airborne(Motion* m, float dt) {
    m->fallAcceleration = 48.0f;
    m->maxFallSpeed = 48.0f;
    if (m->falling) {
        m->fallSpeed += 48.0f * dt;
        if (m->fallSpeed > 48.0f) m->fallSpeed = 48.0f;
        m->newY -= dt * m->fallSpeed;
        if (m->newY < 0.0f) m->newY = 95.0f;
    }
    if (m->jumping) {
        m->jumpSpeed -= dt * m->jumpDeceleration;
        if (m->jumpSpeed <= 0.0f) {
            m->jumping = 0;
            m->falling = 1;
            m->fallSpeed = 0.0f;
            m->fallStartY = m->newY;
            // A ground jump always clears a block.
            if (m->swimJump == 0 && m->newY - m->jumpStartY < 1.0f) m->newY = m->jumpStartY + 1.1f;
        } else {
            m->newY += std::fmin(dt * m->jumpSpeed, 1.252f);
        }
    }
}

// Moves through the sub-steps; false when a sub-step left the world (the
// step then ends at once, where it had got to).
bool subSteps(Motion* m) {
    const float from[3] = {m->x, m->y, m->z};
    const float to[3] = {m->newX, m->newY, m->newZ};
    const float d = distanceBetween2Vert(from, to);
    const int n = d <= 0.75f ? 1 : static_cast<int>(d / 0.75f) + 1;
    const float px = (to[0] - from[0]) / n, py = (to[1] - from[1]) / n, pz = (to[2] - from[2]) / n;
    if (m->kind == 1 && !m->falling && !m->jumping) givePlayerExhaustion(m->sprinting ? d * 0.1f : d * 0.01f);
    m->hitWall = 0;
    m->newX = m->x;
    m->newY = m->y;
    m->newZ = m->z;
    const float edge = static_cast<float>(world.size - 1);
    for (int i = 0; i < n; i++) {
        const float p[3] = {m->x + px, m->y + py, m->z + pz};
        if (p[0] < 0.0f || p[1] < 0.0f || p[2] < 0.0f || p[0] > edge || p[2] > edge) return false;
        MoveRequest r{m->x, m->y, m->z, p[0], p[1], p[2], m->minX, m->maxX, m->minY, m->maxY, m->minZ, m->maxZ, 0};
        bool goOn = true;
        if (moveEntity(&r)) {
            m->newX = r.newX;
            m->newY = r.newY;
            m->newZ = r.newZ;
            if (r.blocked) {
                m->sprinting = 0;
                m->hitWall = 1;
            }
        } else if (m->jumping) {
            // Head against a ceiling ends the jump; a wall leaves the rise.
            if (boxHitsSolid(boxAt(*m, m->x, p[1], m->z)))
                m->jumping = 0;
            else
                m->newY = p[1];
            m->hitWall = 1;
            goOn = false;
        } else if (m->falling) {
            if (!boxHitsSolid(boxAt(*m, m->x, p[1], m->z))) {
                m->newY = p[1];
                m->sprinting = 0;
                m->hitWall = 1;
            } else {
                float landed = m->y;
                if (snapUpOutOfBlock(*m, m->x, p[1], m->z, &landed)) {
                    m->newY = landed;
                    if (m->kind == 1) doPlayerFallDamage(m->x, landed, m->z);
                } else {
                    m->sprinting = 0;
                    m->hitWall = 1;
                }
                m->falling = 0;
                m->jumping = 0;
                m->fallSpeed = 0.0f;
                goOn = false;
            }
        } else {
            m->hitWall = 1;
            goOn = false;
        }
        m->x = m->newX;
        m->y = m->newY;
        m->z = m->newZ;
        if (!goOn) break;
    }
    return true;
}

}  // namespace

void motionPhysics(Motion* m) {
    const float dt = getSecBetweenFrames();
    Survey start = surveyBox(boxAt(*m, m->x, m->y, m->z));
    if (start.solid && freeEmbeddedBody(m)) start = surveyBox(boxAt(*m, m->x, m->y, m->z));
    float speed = m->walkSpeed;
    if (m->kind == 3) {
        m->throwSpeed -= 10.0f * dt;
        if (m->throwSpeed < 0.0f) m->throwSpeed = 0.0f;
        speed = m->throwSpeed;
    }

    float step;
    bool idle = false, normal = false;
    if (start.liquid && !start.ladder) {
        m->falling = 0;
        m->jumping = 0;
        step = dt * speed * 0.5f;
        const bool swimUp = m->jumpKey && hasPassed(m->nextSwimJump);
        climbOrSink(m, -1.5f * dt + (swimUp ? 2.5f * dt : 0.0f));
        if (swimUp && !surveyBox(boxAt(*m, m->x, m->y, m->z)).liquid) {
            // Out of the water at the top: a hop onto the bank.
            m->nextSwimJump = getTicks() + 750;
            m->jumpSpeed = 2.0f;
            m->jumpDeceleration = 16.0f;
            m->jumping = 1;
            m->swimJump = 1;
            m->jumpStartY = m->y;
            if (m->kind == 1) givePlayerExhaustion(0.2f);
        }
    } else if (start.ladder) {
        m->falling = 0;
        m->jumping = 0;
        step = dt * speed;
        // A sneaking body holds its height on a ladder.
        if (!m->sneakKey) climbOrSink(m, -1.75f * dt + (m->jumpKey ? 2.75f * dt : 0.0f));
    } else {
        normal = true;
        step = dt * (m->sneakKey ? m->sneakSpeed : m->sprinting ? m->sprintSpeed : speed);
        idle = m->dirX == 0.0f && m->dirZ == 0.0f;
    }

    const float edge = static_cast<float>(world.size - 1);
    m->newX = std::fmin(std::fmax(m->x + step * m->dirX, 1.0f), edge);
    m->newY = m->y;
    m->newZ = std::fmin(std::fmax(m->z + step * m->dirZ, 1.0f), edge);
    if (normal && m->sneakKey && !m->falling && !m->jumping && !idle) guardEdge(m);

    Box target = boxAt(*m, m->newX, m->newY, m->newZ);
    const Survey there = surveyBox(target);
    if (there.flowing && !there.ladder) {
        const float box[6] = {target.minX, target.maxX, target.minY, target.maxY, target.minZ, target.maxZ};
        getWaterForce(box, &m->waterForce);
        m->newX += dt * m->waterForce.strength * m->waterForce.dirX;
        m->newZ += dt * m->waterForce.strength * m->waterForce.dirZ;
        idle = false;
    }

    if (!there.liquid && !there.ladder && m->jumpKey && !m->falling && !m->jumping) {
        m->jumping = 1;
        m->jumpSpeed = 8.0f;
        m->jumpDeceleration = 22.0f;
        m->jumpStartY = m->newY;
        m->swimJump = 0;
        if (m->kind == 1) givePlayerExhaustion(m->sprinting ? 0.8f : 0.2f);
    }

    if (idle && !m->falling && !m->jumping) {
        settleOnGround(m);
        return;
    }
    airborne(m, dt);
    if (!subSteps(m)) return;

    if (m->kind == 1 && !start.liquid && surveyBox(boxAt(*m, m->newX, m->newY, m->newZ)).liquid)
        playSound(15, m->newX, m->newY, m->newZ);
    if (m->jumping || m->falling) return;
    settleOnGround(m);
}
