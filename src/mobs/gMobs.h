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
