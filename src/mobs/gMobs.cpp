#include "mobs/gMobs.h"

// Filled by the mob work; empty until then.
void buildMobMesh() {}
void doHostileMobs() {}
void doMobs2() {}
void doMobPopulations() {}
void doMobs() {}
