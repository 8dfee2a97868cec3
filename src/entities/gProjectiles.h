// Arrows and other projectiles.
#pragma once

void initProjectiles();
void doProjectiles();
// Launches a projectile of `kind` from pos along the unit vector dir.
void addProjectile(const float dir[3], const float pos[3], int kind, float yaw, float speed);
// Frees every projectile; the list becomes empty.
void freeProjectiles();
