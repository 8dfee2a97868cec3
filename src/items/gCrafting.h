// Recipes and crafting.
#pragma once

// Builds the recipe table (start-up).
void intiRecipes();

#include <cstdint>

// One recipe: up to nine ingredients and the stack they make.
struct Recipe {
    int16_t result;              // ID of the crafted item or block
    uint8_t resultAmount;        // count of the result minus one
    uint8_t needsTable;          // 1 when a Crafting Table is needed
    int16_t ingredient[9];       // 0 marks an empty entry
    int16_t ingredientCount[9];
};
static_assert(sizeof(Recipe) == 40, "a recipe record is 40 bytes");
// The 63 recipes, built by intiRecipes.
extern Recipe recipe[63];
// Crafts recipe `index` once when the player has its ingredients.
void craftItemForPlayer(int index);
