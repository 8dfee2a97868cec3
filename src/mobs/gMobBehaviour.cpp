// What mobs do: stand and wander, move with the shared motion step, burn,
// flee when hit, and (hostile ones) chase, attack and explode. Game ticks
// (var.tick) pace moves, fuses and burning; milliseconds (getTicks) pace
// the hurt tint and attacks.
#include <math.h>

#include <cstdlib>

#include "blocks/gBlocks.h"
#include "blocks/gInits.h"
#include "items/gItems.h"
#include "light/gLight.h"
#include "mobs/gMobs.h"
#include "shell/gGlobals.h"
#include "shell/gMain.h"
#include "sound/gSound.h"
#include "world/gMap.h"
#include "worldgen/gMath.h"

namespace {

// Three passes over the 100 slots work on the same mob records: one sends standing mobs wandering,
// one ends moves and applies motion, fire and bone swings, and one steers the hostile mobs. A
// state changes together with its animation, so it goes through startStanding or startMoving.
// Motion follows dirSin and dirCos, not yaw, so a turned mob walks its new way only once these are
// recomputed. Damage goes through hitMob, which can free the slot, so a caller has to test active
// again afterwards.
constexpr uint8_t kStanding = 1, kMoving = 2;
constexpr int kChaseRange = 28;
constexpr float kAttackRange = 3.0f;

// `now` is later than `t`, also across a wrap of the counter.
bool later(uint32_t now, uint32_t t) { return static_cast<int32_t>(now - t) > 0; }

bool validMob(int index) { return index >= 0 && index < 100; }

// The catalogue holds 16 mob types; a record never names another.
const MobProp& propOf(const Mob& m) { return mobProp[m.type & 15]; }

// 3 to 8 seconds of game ticks.
uint32_t moveTicks() {
    // The remainder is 0 to 159 and anything below 60 is raised to 60, so the shortest move is by
    // far the likeliest.
    uint32_t d = static_cast<uint32_t>(std::rand() % 160);
    return d < 60 ? 60 : d;
}

// Yaw 0 gives sine 0 and cosine 1, which moveMob turns into a step toward -z; yaw 90 leads toward
// +x.
void headFor(Mob& m, float yaw) {
    m.yaw = yaw;
    double r = static_cast<double>(yaw * piover180);
    m.dirSin = static_cast<float>(sin(r));
    m.dirCos = static_cast<float>(cos(r));
}

void startStanding(int index) {
    Mob& m = world.mobs[index];
    m.state = kStanding;
    loadMobAnimation(index, propOf(m).standAnimation);
}

void startMoving(int index) {
    Mob& m = world.mobs[index];
    m.state = kMoving;
    loadMobAnimation(index, propOf(m).moveAnimation);
}

float eyeDistance(float x, float y, float z) {
    const float eye[3] = {xpos, ypos, zpos};
    const float p[3] = {x, y, z};
    return distanceBetween2Vert(eye, p);
}

// Reads onFire and the position from the record, so it must run before the slot is reused. Items
// appear one block above the mob's own height.
void dropLoot(const Mob& m) {
    const int x = static_cast<int>(m.x), y = static_cast<int>(m.y + 1.0f), z = static_cast<int>(m.z);
    switch (m.type) {
        case 0:
            // The values 751 to 999 pass, so about one cow in four leaves leather besides its
            // meat.
            if (std::rand() % 1000 > 750) dropItemToGroundW(x, y, z, 1046);  // Leather
            dropItemToGroundW(x, y, z, m.onFire ? 1048 : 1047);              // Steak or Raw Beef
            break;
        case 2: dropItemToGroundW(x, y, z, 1083); break;  // Gunpowder
        case 3: dropItemToGroundW(x, y, z, 140); break;   // White Wool
        case 4: dropItemToGroundW(x, y, z, 1086); break;  // Feather
        case 5: dropItemToGroundW(x, y, z, 1087); break;  // String
        default: break;                                   // the zombie leaves nothing
    }
}

}  // namespace

void doMobs2() {
    for (int i = 0; i < 100; i++) {
        Mob& m = world.mobs[i];
        if (!m.active || m.state != kStanding) continue;
        // wanderTick holds the planned end of the last move, so the signed difference is negative
        // while that move lasts. A move of 100 ticks begun at tick 1000 stores 1100, and the mob
        // can set off again from tick 1151.
        if (static_cast<int32_t>(var.tick - m.wanderTick) <= 50) continue;
        if (std::rand() % 1000 <= 500) continue;
        startMoving(i);
        m.fleeing = 0;
        m.wanderTick = m.stateEndTick = var.tick + moveTicks();
        // doMobs turns the yaw when a move ends without touching the sine and cosine, so they are
        // brought up to date here.
        double r = static_cast<double>(m.yaw * piover180);
        m.dirSin = static_cast<float>(sin(r));
        m.dirCos = static_cast<float>(cos(r));
    }
}

void doMobs() {
    // One burn step a second for every burning mob at once.
    static uint32_t burnAt = 0;
    const uint32_t now = getTicks();
    const bool burnStep = now - burnAt >= 1000;
    // Taking the current time instead of adding 1000 means a long stall costs a burning mob one
    // step, not several.
    if (burnStep) burnAt = now;
    const float dt = getSecBetweenFrames();

    for (int i = 0; i < 100; i++) {
        Mob& m = world.mobs[i];
        if (!m.active) continue;
        // A chasing mob is left out because doHostileMobs decides when its move ends.
        if (m.state == kMoving && !m.chasing && later(var.tick, m.stateEndTick)) {
            startStanding(i);
            m.fleeing = 0;
            m.yaw += static_cast<float>(std::rand() % 60 - 30);
        }
        // Standing mobs pass through here too, with a zero direction, so physics and the
        // surroundings still act on them.
        moveMob(i);
        if (m.onFire) {
            if (static_cast<int32_t>(var.tick - m.onFireSince) > 160)
                m.onFire = 0;
            else if (burnStep)
                hitMob(i, 1, m.x, m.y, m.z);
        }
        // The burn step may just have killed the mob.
        if (!m.active) continue;
        if (m.hurt && later(getTicks(), m.hurtUntil)) m.hurt = 0;
        stepMobBones(i, dt);
    }
}

void moveMob(int index) {
    if (!validMob(index)) return;
    Mob& m = world.mobs[index];
    Motion& mo = m.motion;
    float dir[3] = {0.0f, 0.0f, 0.0f};
    if (m.state == kMoving) {
        dir[0] = m.dirSin;
        dir[2] = -m.dirCos;
        normalize(dir);
    }
    mo.x = m.x;
    mo.y = m.y;
    mo.z = m.z;
    mo.dirX = dir[0];
    mo.dirY = dir[1];
    mo.dirZ = dir[2];
    mo.kind = 2;
    // A fleeing mob moves with the running flags set; wandering and chasing ones walk.
    mo.sprinting = mo.running = m.fleeing ? 1 : 0;
    mo.jumpKey = 0;
    mo.sneakKey = 0;
    mo.nextSwimJump = 0;
    mo.swimJump = 0;

    Box body;
    body.minX = m.x + m.bodyMinX;
    body.maxX = m.x + m.bodyMaxX;
    body.minY = m.y + m.bodyMinY;
    body.maxY = m.y + m.bodyMaxY;
    body.minZ = m.z + m.bodyMinZ;
    body.maxZ = m.z + m.bodyMaxZ;
    uint8_t env[7] = {};
    checkEnvStatus(body, env);
    // Tested before env[3], so when both are set the fire goes out and is lit again with a fresh
    // start time.
    if (env[0]) {
        m.onFire = 0;
        mo.jumpKey = 1;  // swim up
    }
    // A mob already burning keeps its start time, otherwise the 160 ticks in doMobs would never
    // run out while env[3] stays set.
    if (env[3] && !m.onFire) {
        m.onFire = 1;
        m.onFireSince = var.tick;
    }

    // A step that moves nothing leaves the mob where it stands.
    mo.newX = m.x;
    mo.newY = m.y;
    mo.newZ = m.z;
    motionPhysics(&mo);
    m.x = mo.newX;
    m.y = mo.newY;
    m.z = mo.newZ;

    // Only a mob that is neither falling nor jumping may start a jump at a wall. The physics step
    // for this call is over, so the jump takes effect in the next one.
    if (!mo.falling && !mo.jumping && mo.hitWall) {
        mo.jumping = 1;
        mo.jumpStartY = m.y;
        mo.jumpDeceleration = 24.0f;
        mo.jumpSpeed = 8.0f;
    }
}

void doHostileMobs() {
    for (int i = 0; i < 100; i++) {
        Mob& m = world.mobs[i];
        if (!m.active || !propOf(m).hostile) continue;
        const int s = getSkyLightW(static_cast<int>(m.x), static_cast<int>(m.y), static_cast<int>(m.z));
        // The sky light stored at the block is lowered by how far var.skyLight lies below 15: a
        // stored 15 with var.skyLight at 4 gives 4 and no fire, while 15 with 15 gives 15 and sets
        // the mob alight.
        if (var.skyLight - 15 + s > 7 && !m.onFire) {
            m.onFire = 1;
            m.onFireSince = var.tick;
        }
        // Mobs with any other nonzero hostile value can catch fire above but do not hunt.
        if (!m.active || propOf(m).hostile != 1) continue;
        if (var.gameMode == 1) {
            // Creative players are no one's prey: a chase already under way
            // ends, and the mob stands where it is.
            if (m.chasing) {
                m.chasing = 0;
                startStanding(i);
            }
            continue;
        }

        const float d = eyeDistance(m.x, m.y + 1.75f, m.z);
        if (d >= kChaseRange) {
            m.chasing = 0;
            if (m.state != kStanding) startStanding(i);
        } else {
            m.chasing = 1;
            if (m.state != kMoving) startMoving(i);
            m.stateEndTick = var.tick + 80;
            // Set before the range test, so a mob that stops to attack still faces the player.
            headFor(m, getAngleFacingPlayer(m.x, m.z));
            if (d <= kAttackRange) {
                startStanding(i);
                const uint32_t now = getTicks();
                if (later(now, m.attackReadyAt)) {
                    mobAttackPlayer(i);
                    // The two seconds count from the attempt, whether or not the attack reached
                    // the player.
                    m.attackReadyAt = now + 2000;
                }
            }
        }
        // Stands outside the distance test, so a lit fuse runs out even when the player has moved
        // away.
        if (m.type == 2 && m.primed && static_cast<int32_t>(var.tick - m.primeTick) > 40) {
            playSound(23, m.x, m.y, m.z);  // "explode2"
            // With the slot already inactive, hitMob ignores this mob during the blast, and it
            // leaves no loot.
            m.active = 0;
            m.primed = 0;
            explosion(static_cast<int>(m.x), static_cast<int>(m.y), static_cast<int>(m.z));
        }
    }
}

// Walks a ray from the middle of the mob toward the eye in 30 steps of 0.1, a reach of 3 blocks,
// and acts at the first point inside the player's box.
void mobAttackPlayer(int index) {
    if (!validMob(index)) return;
    Mob& m = world.mobs[index];
    float p[3] = {m.x, m.y + m.maxY / 2.0f, m.z};
    float dir[3] = {xpos - p[0], ypos - p[1], zpos - p[2]};
    normalize(dir);
    const Motion& pm = player.motion;
    for (int step = 0; step < 30; step++) {
        for (int k = 0; k < 3; k++) p[k] += dir[k] * 0.1f;
        if (p[0] > xpos + pm.minX && p[0] < xpos + pm.maxX && p[1] > ypos + pm.minY && p[1] < ypos + pm.maxY &&
            p[2] > zpos + pm.minZ && p[2] < zpos + pm.maxZ) {
            if (m.type == 2) {
                // Later attacks on the same fuse must not move primeTick, or the explosion would
                // keep being put off.
                if (!m.primed) {
                    m.primed = 1;
                    m.primeTick = var.tick;
                    playSound(21, m.x, m.y, m.z);  // "fuse"
                }
            } else {
                int difficulty = var.difficulty < 0 ? 0 : var.difficulty > 2 ? 2 : var.difficulty;
                hitPlayer(propOf(m).attackDamage[difficulty]);
            }
            return;
        }
        // Checked after the player's box, so a point inside the player counts even if its block is
        // solid.
        if (!blockProp[getBlockf(p[0], p[1], p[2])].passable) return;  // no line of sight
    }
}

void hitMob(int index, int damage, float, float, float) {
    if (!validMob(index)) return;
    Mob& m = world.mobs[index];
    if (!m.active) return;
    const MobProp& prop = propOf(m);
    if (eyeDistance(m.x, m.y, m.z) < 24.0f) playSound(prop.hurtSound, m.x, m.y, m.z);
    m.health -= damage;
    // A killed mob returns here, before the tint and the flight, which would otherwise start an
    // animation on a freed slot.
    if (m.health <= 0) {
        m.active = 0;
        dropLoot(m);
        return;
    }
    m.hurt = 1;
    m.hurtUntil = getTicks() + 500;
    if (!prop.hostile) {
        startMoving(index);
        m.stateEndTick = var.tick + moveTicks();
        // The angle toward the player plus half a turn points straight away. The burn step also
        // comes through here, so a burning peaceful mob runs as well.
        headFor(m, getAngleFacingPlayer(m.x, m.z) + 180.0f);
        m.fleeing = 1;
    }
}
