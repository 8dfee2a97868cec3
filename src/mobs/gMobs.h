// Mob models, behaviour and populations.
#pragma once

#include <cstdint>

#include "player/gPlayer.h"

// One mob (100 of them inside `world`); the model fields come with the mob work.
struct Mob {
    float x, y, z;
    float yaw;
    int32_t active;
    uint8_t type;
    Motion motion;
};

void buildMobMesh();
void doHostileMobs();
void doMobs2();
void doMobPopulations();
void doMobs();
// Damage to mob `index` from an attacker at (x, y, z).
void hitMob(int index, int damage, float x, float y, float z);
// Gives mob slot `slot` the model (bones, boxes) of a type.
void loadMobMesh(int slot, int type);
// Sets mob slot `slot` to one of its type's animations.
void loadMobAnimation(int slot, int animation);
