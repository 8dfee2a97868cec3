#include "items/gItems.h"

// Filled by the items work; empty until then.
void initItems() {}
void doItems() {}
void updateItemsMesh() {}
