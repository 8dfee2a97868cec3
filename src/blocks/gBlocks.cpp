#include "blocks/gBlocks.h"

// Filled by the block simulation work; empty until then.
void doBlockUpdates() {}
void addRandomBlockUpdates() {}
void doFurnaces() {}
void saveBlockLists() {}
