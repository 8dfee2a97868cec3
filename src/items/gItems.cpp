#include "items/gItems.h"

#include "blocks/gInits.h"

// Filled by the items work; empty until then.
void initItems() { initItemTexCoords(); }
void doItems() {}
void updateItemsMesh() {}
