#include "items/gCrafting.h"

// Filled by the crafting work; empty until then.
void intiRecipes() {}
