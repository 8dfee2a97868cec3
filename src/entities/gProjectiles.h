// Arrows: shot by the bow, flying under a growing downward pull, sticking
// in the first solid block, hurting the first mob they enter. Held only in
// memory, never saved; emptied on a dimension change and a game load.
#pragma once

#include <cstdint>

#include "render/gMeshBuild.h"

struct Projectile {
    int32_t state;      // 1 flying, 2 stuck in a block, 3 finished
    int32_t kind;       // 3 arrow, the only kind made; only arrows fall and are drawn
    int32_t dimension;  // the player's dimension at the shot; drawn only there
    float x, y, z;
    float dirX, dirY, dirZ;  // unit direction of the shot
    float yaw;               // the player's yrot at the shot, degrees
    float pitch;             // the player's xrot at the shot, degrees
    float speed;             // blocks per second along the direction
    float fallSpeed;         // downward blocks per second
    float fallAcceleration;  // growth of fallSpeed per second
    uint32_t shotTick;       // game tick of the shot
    Projectile* next;
};

// Head of the list, newest first; null when empty.
extern Projectile* projFirst;
// The arrow template: two crossed unit squares along the z axis.
extern Mesh arrowMesh;

// Builds the arrow template (start-up).
void initProjectiles();
// Moves the flying projectiles, retires stuck ones, frees at most one
// finished record and rebuilds world.projectileMesh.
void doProjectiles();
// Launches a projectile of `kind` from pos along the unit vector dir; the
// new record, or null when none could be made.
Projectile* addProjectile(const float dir[3], const float pos[3], int kind, float yaw, float speed);
// One frame of flight of one projectile.
void moveProjectile(Projectile* p, float dt);
// Rebuilds world.projectileMesh from the list.
void buildProjectilesMesh();
// Frees every record and leaves the list empty (dimension change, game load).
void freeProjectiles();
