#include "entities/gProjectiles.h"

// Filled by the projectile work; empty until then.
void initProjectiles() {}
void doProjectiles() {}
