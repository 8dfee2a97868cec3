#include "blocks/gBlocks.h"

// Filled by the block simulation work; empty until then.
void doBlockUpdates() {}
void addRandomBlockUpdates() {}
void addBlockUpdate(int, int, int) {}
void explosion(int, int, int) {}
