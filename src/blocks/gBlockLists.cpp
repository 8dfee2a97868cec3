#include "blocks/gBlocks.h"

// Filled by the saved-games work; empty until then.
void saveBlockLists() {}
void loadBlockLists() {}
