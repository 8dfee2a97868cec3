#include "blocks/gBlocks.h"

// Filled by the block simulation work; empty until then.
void doBlockUpdates() {}
void addRandomBlockUpdates() {}
void doFurnaces() {}
void saveBlockLists() {}
void addBlockUpdate(int, int, int) {}
void removeChest(int, int, int) {}
void removeFurnace(int, int, int) {}
