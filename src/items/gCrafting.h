// Recipes and crafting.
#pragma once

// Builds the recipe table (start-up).
void intiRecipes();
