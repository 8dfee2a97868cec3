// Mob models and their animation, mob behaviour, and the population of
// mobs kept around the player.
//
// A mob is a handful of textured boxes (bones), each hinged at a pivot
// relative to the mob's feet. The 100 mob records live inside `world`; a
// record is in use while `active` is set. Positions are world blocks, y up;
// angles are degrees; the facing direction of yaw a is (sin a, 0, -cos a).
#pragma once

#include <cstdint>

#include "player/gPlayer.h"

// Only boxes are ever built: 8 corners, 6 quads of 4 corner numbers.
constexpr int kBoneCorners = 8;
constexpr int kBoneIndices = 24;
constexpr int kMobBones = 15;

// One hinged box of a mob model.
struct Bone {
    float pivot[3];        // hinge relative to the feet, before the yaw turn
    float pivotTurned[3];  // scratch: the pivot turned by the yaw
    float pos[kBoneCorners * 3];        // corners relative to the pivot
    float posTurned[kBoneCorners * 3];  // scratch: corners after the rotations
    float uv[kBoneIndices * 2];         // one (u, v) per index entry
    int32_t index[kBoneIndices];        // corner numbers, four per quad
    int32_t vertexCount;
    int32_t uvCount;                    // floats in use in uv
    int32_t indexCount;
    float angleX, angleY, angleZ;       // angleY is added to the yaw
    float minAngleX, maxAngleX;
    float minAngleZ, maxAngleZ;
    float speedX, speedZ;               // degrees per second
    int32_t swingX, swingZ;             // 0 none, 1 up, 2 down, 3 fixed
};

// One mob. Free while `active` is 0; a spawn fills it (doMobPopulations).
struct Mob {
    float x, y, z;  // feet
    float yaw;
    float minX, maxX, minY, maxY, minZ, maxZ;  // box relative to the feet (selection, arrows, flames)
    Bone bones[kMobBones];
    int32_t boneCount;
    float bodyMinX, bodyMaxX, bodyMinY, bodyMaxY, bodyMinZ, bodyMaxZ;  // environment test
    int32_t active;
    int32_t chasing;
    int32_t health;
    int32_t maxHealth;
    int32_t hurt;           // drawn tinted until hurtUntil
    int32_t primed;         // exploder: fuse lit
    uint32_t hurtUntil;     // ms
    uint32_t attackReadyAt; // ms
    uint32_t primeTick;     // game tick
    int32_t fleeing;
    uint8_t state;          // 1 standing, 2 moving
    uint8_t type;           // 0 cow, 1 zombie, 2 exploder, 3 sheep, 4 chicken, 5 spider
    uint8_t onFire;
    uint32_t wanderTick;    // game ticks
    uint32_t stateEndTick;
    uint32_t onFireSince;
    float dirSin, dirCos;   // move heading
    Motion motion;          // kind 2
};

// --- Models and animation ---

// Makes `bone` a w x h x d texel box (x centred on offX, y from offY - h up
// to offY, z centred on 0) with the standard texture unwrap at (u, v).
void createBoneBox(Bone* bone, int w, int h, int d, int offX, int offY, int u, int v);
// Gives mob slot `slot` the model (bones, boxes) of a type.
void loadMobMesh(int slot, int type);
// Sets mob slot `slot` to one of its type's animations.
void loadMobAnimation(int slot, int animation);
// Advances every swinging bone of mob slot `slot` by dt seconds.
void stepMobBones(int slot, float dt);
// Rebuilds world.mobMesh (eye-relative) and world.mobFireMesh (world
// coordinates) from the active mobs inside the view triangle.
void buildMobMesh();

// --- Behaviour ---

// Every frame: ends moves, moves, burns, clears the hurt tint, swings limbs.
void doMobs();
// Every 4691 ms: standing mobs may start to wander.
void doMobs2();
// Every third frame: daylight burning, chasing, attacking, exploding.
void doHostileMobs();
// One motion step for mob `index`.
void moveMob(int index);
// A melee attack on the player if within reach and in sight.
void mobAttackPlayer(int index);
// Damage to mob `index` from an attacker at (x, y, z).
void hitMob(int index, int damage, float x, float y, float z);

// --- Populations ---

// Every 6063 ms in the overworld: removes far mobs, spawns new ones.
void doMobPopulations();
