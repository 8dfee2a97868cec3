#include "blocks/gBlocks.h"

// Filled by the portal work; empty until then.
void checkNetherPortalCreation() {}
