#include "entities/gEntities.h"

// Filled by the falling-block work; empty until then.
void doEntities() {}
void addFallingBlock(int, int, int) {}
