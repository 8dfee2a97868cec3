#include "items/gCrafting.h"

#include <cstring>

#include "items/gItems.h"
#include "render/gRender.h"
#include "shell/gGlobals.h"

Recipe recipe[63];

namespace {

constexpr int kRecipeCount = 63;

struct Row {
    int result, count, table;
    int ingredients[3][2];  // {ID, count}; unused entries 0
};

// In recipe order; count is the number crafted.
constexpr Row kRows[kRecipeCount] = {
    {5, 4, 0, {{17, 1}}},                          // Planks
    {58, 1, 0, {{5, 4}}},                          // Crafting Table
    {1034, 4, 0, {{5, 2}}},                        // Stick
    {1030, 1, 1, {{1034, 2}, {5, 3}}},             // Wooden Pickaxe
    {1028, 1, 1, {{1034, 1}, {5, 2}}},             // Wooden Sword
    {1031, 1, 1, {{1034, 2}, {5, 3}}},             // Wooden Axe
    {1029, 1, 1, {{1034, 2}, {5, 1}}},             // Woodern Shovel
    {1053, 1, 1, {{1034, 2}, {5, 3}}},             // Wooden Hoe
    {1033, 1, 1, {{1034, 2}, {4, 3}}},             // Stone Pickaxe
    {1032, 1, 1, {{1034, 1}, {4, 2}}},             // Stone Sword
    {1043, 1, 1, {{1034, 2}, {4, 3}}},             // Stone Axe
    {1044, 1, 1, {{1034, 2}, {4, 1}}},             // Stone Shovel
    {1054, 1, 1, {{1034, 2}, {4, 3}}},             // Stone Hoe
    {120, 4, 0, {{1034, 1}, {1045, 1}}},           // Torch
    {19, 4, 0, {{5, 4}}},                          // Parquet
    {20, 4, 0, {{5, 4}}},                          // Wood Panel
    {110, 4, 0, {{1034, 7}}},                      // Ladder
    {61, 1, 1, {{4, 8}}},                          // Furnace
    {69, 1, 1, {{5, 8}}},                          // Chest
    {1050, 1, 1, {{1052, 3}}},                     // Bucket
    {1025, 1, 1, {{1034, 2}, {1052, 3}}},          // Iron Pickaxe
    {1027, 1, 1, {{1034, 1}, {1052, 2}}},          // Iron Sword
    {1026, 1, 1, {{1034, 2}, {1052, 3}}},          // Iron Axe
    {1024, 1, 1, {{1034, 2}, {1052, 1}}},          // Iron Shovel
    {1055, 1, 1, {{1034, 2}, {1052, 3}}},          // Iron Hoe
    {125, 1, 1, {{5, 6}}},                         // Door
    {160, 1, 0, {{120, 1}, {86, 1}}},              // Jack o Lantern
    {98, 4, 0, {{1, 4}}},                          // Stone Bricks
    {1060, 1, 1, {{1059, 3}}},                     // Bread
    {135, 1, 1, {{140, 3}, {5, 3}}},               // Bed
    {26, 4, 1, {{1034, 6}}},                       // Lattice
    {1036, 1, 1, {{1034, 2}, {1062, 3}}},          // Golden Pickaxe
    {1038, 1, 1, {{1034, 1}, {1062, 2}}},          // Golden Sword
    {1037, 1, 1, {{1034, 2}, {1062, 3}}},          // Golden Axe
    {1035, 1, 1, {{1034, 2}, {1062, 1}}},          // Golden Shovel
    {1056, 1, 1, {{1034, 2}, {1062, 3}}},          // Golden Hoe
    {1040, 1, 1, {{1034, 2}, {1061, 3}}},          // Diamond Pickaxe
    {1042, 1, 1, {{1034, 1}, {1061, 2}}},          // Diamond Sword
    {1041, 1, 1, {{1034, 2}, {1061, 3}}},          // Diamond Axe
    {1039, 1, 1, {{1034, 2}, {1061, 1}}},          // Diamond Shovel
    {1057, 1, 1, {{1034, 2}, {1061, 3}}},          // Diamond Hoe
    {1063, 1, 1, {{1046, 5}}},                     // Leather Cap
    {1064, 1, 1, {{1046, 8}}},                     // Leather Tunic
    {1065, 1, 1, {{1046, 7}}},                     // Leather Pants
    {1066, 1, 1, {{1046, 4}}},                     // Leather Boots
    {1067, 1, 1, {{1052, 5}}},                     // Iron Helmet
    {1068, 1, 1, {{1052, 8}}},                     // Iron Chestplate
    {1069, 1, 1, {{1052, 7}}},                     // Iron Leggins
    {1070, 1, 1, {{1052, 4}}},                     // Iron Boots
    {1071, 1, 1, {{1062, 5}}},                     // Gold Helmet
    {1072, 1, 1, {{1062, 8}}},                     // Gold Chestplate
    {1073, 1, 1, {{1062, 7}}},                     // Gold Leggins
    {1074, 1, 1, {{1062, 4}}},                     // Gold Boots
    {1075, 1, 1, {{1061, 5}}},                     // Diamond Helmet
    {1076, 1, 1, {{1061, 8}}},                     // Diamond Chestplate
    {1077, 1, 1, {{1061, 7}}},                     // Diamond Leggins
    {1078, 1, 1, {{1061, 4}}},                     // Diamond Boots
    {1080, 1, 0, {{1079, 1}, {1052, 1}}},          // Flint and Steel
    {1082, 1, 1, {{1049, 1}, {1062, 8}}},          // Golden Apple
    {38, 1, 1, {{1083, 5}, {12, 4}}},              // TNT
    {1085, 4, 1, {{1079, 1}, {1034, 1}, {1086, 1}}},  // Arrow
    {1084, 1, 1, {{1087, 3}, {1034, 3}}},          // Bow
    {52, 2, 0, {{1088, 4}}},                       // Quartz Block
};

bool knownRecipe(int index) { return index >= 0 && index < kRecipeCount; }

}  // namespace

void intiRecipes() {
    std::memset(recipe, 0, sizeof recipe);
    for (int i = 0; i < kRecipeCount; i++) {
        const Row& row = kRows[i];
        Recipe& r = recipe[i];
        r.result = static_cast<int16_t>(row.result);
        r.resultAmount = static_cast<uint8_t>(row.count - 1);
        r.needsTable = static_cast<uint8_t>(row.table);
        for (int j = 0; j < 3; j++) {
            r.ingredient[j] = static_cast<int16_t>(row.ingredients[j][0]);
            r.ingredientCount[j] = static_cast<int16_t>(row.ingredients[j][1]);
        }
    }
}

int hasRecipeIngredients(int index) {
    if (!knownRecipe(index)) return 0;
    const Recipe& r = recipe[index];
    if (r.result == 0) return 0;  // the table was never built
    for (int j = 0; j < 9; j++)
        if (r.ingredient[j] != 0 && amountOfItemInInventory(r.ingredient[j]) < r.ingredientCount[j])
            return 0;
    return 1;
}

int isRecipeAvailable(int index) {
    if (!hasRecipeIngredients(index)) return 0;
    return recipe[index].needsTable == 0 || player.craftingTableOpen == 1;
}

void craftItemForPlayer(int index) {
    if (!hasRecipeIngredients(index)) return;
    const Recipe& r = recipe[index];
    for (int j = 0; j < 9; j++)
        if (r.ingredient[j] != 0) removeItemFromInventory(r.ingredient[j], r.ingredientCount[j]);
    uint32_t word = static_cast<uint16_t>(r.result);
    if (r.resultAmount != 0) word = setItemStackAmount(word, r.resultAmount);
    uint32_t left = giveItemToPlayer(word);
    if (left != 0)
        dropItemToGroundW(static_cast<int>(xpos), static_cast<int>(ypos), static_cast<int>(zpos), left);
    updatePlayerHolding();
}
