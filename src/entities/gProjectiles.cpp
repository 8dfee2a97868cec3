#include "entities/gProjectiles.h"

// Filled by the projectile work; empty until then.
void initProjectiles() {}
void doProjectiles() {}
void addProjectile(const float*, const float*, int, float, float) {}
