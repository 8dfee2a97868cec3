#include "mobs/gMobs.h"

// Filled by the mob work; empty until then.
void buildMobMesh() {}
void doHostileMobs() {}
void doMobs2() {}
void doMobPopulations() {}
void doMobs() {}
void hitMob(int, int, float, float, float) {}
void loadMobMesh(int, int) {}
void loadMobAnimation(int, int) {}
