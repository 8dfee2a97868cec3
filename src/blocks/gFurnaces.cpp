#include "blocks/gBlocks.h"

// Filled by the furnace and chest work; empty until then.
Furnace* furFirst = nullptr;
Furnace* addFurnace(int, int, int) { return nullptr; }
Furnace* getFurnaceNode(int, int, int) { return nullptr; }
void freeFurnaces() {}
void doFurnaces() {}
void removeChest(int, int, int) {}
void removeFurnace(int, int, int) {}
