// The player record and its start values.
#include "player/gPlayer.h"

#include <cstring>

#include "shell/gGlobals.h"

Player player;

void initPlayerDefaults() {
    // Fields not set below start at zero. This needs Player to stay plain data, without members
    // such as vectors.
    std::memset(&player, 0, sizeof player);
    player.health = player.maxHealth = 20;
    player.food = player.maxFood = 20;
    player.saturation = 20.0f;
    player.eyeHeight = 1.5f;
    player.selectedRecipe = -1;
    Motion& m = player.motion;
    m.kind = 1;
    // Relative to the eye: feet 1.5 below, top 0.2 above.
    m.minX = -0.35f; m.maxX = 0.35f;
    m.minY = -1.5f;  m.maxY = 0.2f;
    m.minZ = -0.35f; m.maxZ = 0.35f;
    m.sneakSpeed = 1.3f;
    m.walkSpeed = 4.317f;
    m.sprintSpeed = 5.612f;
}

void restPlayerBody() {
    Motion& m = player.motion;
    m.x = m.newX = xpos;
    m.y = m.newY = ypos;
    m.z = m.newZ = zpos;
    m.falling = m.jumping = m.sprinting = 0;
    m.hitWall = 0;
    m.fallSpeed = m.jumpSpeed = 0.0f;
    m.fallStartY = m.jumpStartY = ypos;
    m.swimJump = 0;
    // Zero counts as passed, so a loaded stamp cannot block swimming up.
    m.nextSwimJump = 0;
}
