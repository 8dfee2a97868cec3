// The player's frame of movement: free flight or a walk through the
// physics step, then drowning, burning, portals and fall damage.
#include <cmath>

#include "blocks/gInits.h"
#include "player/gPlayer.h"
#include "shell/gMain.h"
#include "sound/gSound.h"
#include "ui/gUI.h"
#include "world/gMap.h"
#include "worldgen/gMath.h"

namespace {

constexpr int kSpace = 32, kLeftShift = 304, kRise = 120, kSink = 122;

bool survival() { return var.gameMode == 2; }

float clampf(float v, float lo, float hi) { return v < lo ? lo : v > hi ? hi : v; }

// Flight passes through blocks and never counts as a fall.
void fly(float t) {
    // Speed is 30 blocks per second: a frame of 0.02 s moves 0.6 blocks for each key held.
    const float d = 30.0f * t;
    float x = xpos, y = ypos, z = zpos;
    auto along = [&](float a) {
        x += std::sin(a * piover180) * d;
        z -= std::cos(a * piover180) * d;
    };
    if (var.keyDown[var.keyForward]) along(yrot);
    if (var.keyDown[var.keyBack]) {
        x -= std::sin(yrot * piover180) * d;
        z += std::cos(yrot * piover180) * d;
    }
    if (var.keyDown[var.keyLeft]) along(yrot - 90.0f);
    if (var.keyDown[var.keyRight]) along(yrot + 90.0f);
    if (var.keyDown[kRise]) y = std::fmin(y + d, 95.0f);
    if (var.keyDown[kSink]) y = std::fmax(y - d, 0.0f);
    const float edge = static_cast<float>(world.size - 1);
    xpos = clampf(x, 0.0f, edge);
    ypos = y;
    zpos = clampf(z, 0.0f, edge);
    // Moving the fall start along each frame means that leaving flight begins a fall from the
    // current height, not from where the player took off.
    player.motion.fallStartY = ypos;
}

void walk() {
    Motion& m = player.motion;
    // The position is handed to the physics step through the motion record and read back from
    // newX, newY and newZ, so xpos, ypos and zpos change only after the step.
    m.x = xpos;
    m.y = ypos;
    m.z = zpos;
    float dir[3] = {0.0f, 0.0f, 0.0f};
    // Outside state 1 the direction stays zero, but the physics step below still runs.
    if (var.gameState == 1) {
        auto add = [&](float a) {
            dir[0] += std::sin(a * piover180);
            dir[2] -= std::cos(a * piover180);
        };
        if (var.keyDown[var.keyForward]) add(yrot);
        if (var.keyDown[var.keyBack]) {
            dir[0] -= std::sin(yrot * piover180);
            dir[2] += std::cos(yrot * piover180);
        }
        if (var.keyDown[var.keyLeft]) add(yrot - 90.0f);
        if (var.keyDown[var.keyRight]) add(yrot + 90.0f);
        m.jumpKey = var.keyDown[kSpace] ? 1 : 0;
        m.sneakKey = var.keyDown[kLeftShift] ? 1 : 0;
    }
    // Left and right together leave a rounding residue of the cosines: that
    // is no wish to move, not a full-speed walk along it.
    if (std::fabs(dir[0]) < 1e-5f && std::fabs(dir[2]) < 1e-5f) dir[0] = dir[2] = 0.0f;
    // Two keys at right angles add up to a length of about 1.41; scaling to 1 keeps a diagonal
    // walk no faster than a straight one.
    normalize(dir);
    m.dirX = dir[0];
    m.dirY = 0.0f;
    m.dirZ = dir[2];
    m.kind = 1;
    motionPhysics(&m);
    xpos = m.newX;
    ypos = m.newY;
    zpos = m.newZ;
}

void drown() {
    const uint8_t eye = getBlockW(static_cast<int>(xpos), static_cast<int>(ypos), static_cast<int>(zpos));
    if (!blockProp[eye].isWater) {
        player.underLiquid = 0;
        return;
    }
    // The first frame under water only records the tick. Surfacing clears the flag, so each dive
    // counts from its own start.
    if (player.underLiquid == 0) {
        player.underLiquid = 1;
        player.underLiquidSince = var.tick;
        return;
    }
    const uint32_t now = getTicks();
    // Both limits must pass: after going under at tick 1000, damage is possible from tick 1201,
    // then again only when more than 2000 has gone by on the getTicks clock. That timer also
    // advances outside survival, where no health is lost.
    if (var.tick - player.underLiquidSince > 200 && now - player.lastHazardDamage > 2000) {
        if (survival()) {
            player.health -= 1;
            playSound(11, xpos, ypos, zpos);
        }
        player.lastHazardDamage = now;
        updateStatusPanel();
    }
}

uint32_t lastBurnAt = 0;

void surroundings() {
    uint8_t env[7];
    checkEnvStatus(boxAt(player.motion, xpos, ypos, zpos), env);
    if (env[ENV_PORTAL]) changeDimension(player.dimension == 0 ? 1 : 0);
    // The start tick is set only when the flame catches, not while it burns.
    if (env[ENV_FIRE] && player.onFire == 0) {
        player.onFire = 1;
        player.onFireSince = var.tick;
    }
    // Tested after fire, so a body touching both ends up not burning.
    if (env[ENV_LIQUID]) {
        player.onFire = 0;
        return;
    }
    if (player.onFire != 1) return;
    const uint32_t now = getTicks();
    if (now - lastBurnAt < 1000) return;
    lastBurnAt = now;
    if (survival()) {
        player.health -= 1;
        updateListenerPos();
        playSound(11, xpos, ypos, zpos);
    }
    updateStatusPanel();
    // Reached only on a burn step, so the fire ends at the first step past 160 ticks. A player
    // still standing in fire catches again next frame.
    if (var.tick - player.onFireSince > 160) player.onFire = 0;
}

}  // namespace

int movePlayer() {
    const float t = getSecBetweenFrames();
    // Flight skips the drowning, burning and portal checks altogether.
    if (player.flying) {
        fly(t);
    } else {
        walk();
        drown();
        surroundings();
    }
    updateMapPosition();
    // The selection is worked out last, from the position the player ends the frame in.
    return doSelector();
}

// Damage 3 gives 0, 4 to 6 give 1, and 7 or more gives 2.
int fallSoundFor(int damage) { return damage <= 3 ? 0 : damage <= 6 ? 1 : 2; }

void doPlayerFallDamage(float x, float y, float z) {
    if (!survival()) return;
    uint8_t env[7];
    checkEnvStatus(boxAt(player.motion, x, y, z), env);
    if (env[ENV_LIQUID]) return;
    // The height is cut to whole blocks before 3 is taken off: a fall of 3.9 costs nothing, 4.0
    // costs 1 and 5.9 costs 2.
    const int n = static_cast<int>(player.motion.fallStartY - y) - 3;
    if (n <= 0) return;
    if (var.soundEnabled) playSound(fallSoundFor(n), xpos, ypos, zpos);
    player.health -= n;
    if (player.health < 0) player.health = 0;
    updateStatusPanel();
}
