// Recipes and crafting: a fixed list of recipes, each turning ingredients
// from the quick slots and inventory into one result stack.
#pragma once

#include <cstdint>

// One recipe, 40 bytes.
struct Recipe {
    int16_t result;              // ID of the crafted item or block
    uint8_t resultAmount;        // count of the result minus one
    uint8_t needsTable;          // 1 when a Crafting Table is needed
    int16_t ingredient[9];       // ingredient IDs; 0 marks an empty entry
    int16_t ingredientCount[9];  // number of each ingredient used
};
static_assert(sizeof(Recipe) == 40, "a recipe record is 40 bytes");

// Built once at start-up by intiRecipes, read-only afterwards.
extern Recipe recipe[63];

// Clears the table and fills in every recipe (start-up).
void intiRecipes();
// 1 when the player holds every ingredient of recipe `index` in the number
// it needs (each entry on its own); 0 otherwise or for an unknown index.
int hasRecipeIngredients(int index);
// 1 when recipe `index` can be crafted now: its ingredients are there and,
// if it needs a Crafting Table, the crafting panel was opened at one.
int isRecipeAvailable(int index);
// Crafts recipe `index` once when the ingredients are there: takes them and
// gives the result, dropping at the player's cell what does not fit; else
// does nothing. The table requirement is checked where a recipe is chosen.
void craftItemForPlayer(int index);
