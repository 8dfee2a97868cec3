// The item table: the blocks that can be carried (0-255) and the other
// items (1024-1088).
#include <cstdio>
#include <cstring>

#include "blocks/gInits.h"
#include "blocks/gInitsLocal.h"

namespace {

// An item with food points is edible.
struct Food {
    // Zero means the item cannot be eaten, as setItem derives the edible flag from this number.
    // Steak's {8, 12.8f} makes it edible; coal's {0, 0.0f} does not.
    int32_t points;
    float saturation;
};

struct ItemRow {
    // Index into itemProp, so it must stay below 2048. A carried block uses its block id. Variants
    // that drop a common item need no row of their own: chests 69-72 all drop 69, and only 69 is
    // listed. Each non-zero drop in the block table has a row here, and a new drop needs one too,
    // or it would show the default name "null" and icon -1.
    int id;
    // Copied into the 32 bytes of ItemProp::name, which leaves room for 31 characters and the
    // terminator.
    const char* name;  // as displayed, misspellings included
    // No row has both a stack size and a durability: tools, armour and the bow have maxStack 0 and
    // a durability, stackable goods the reverse. Beds, buckets and hoes have 0 in both. An
    // itemTile of 0 does not mean that the picture is absent, since the stone pickaxe uses tile 0.
    int32_t icon, itemTile, maxStack, maxDurability;
    Food food;
    // The furnace step reads the last two. burnTime counts its one-second runs, of which an item
    // takes ten. Coal's 80, loaded into a cold furnace, is 79 when the first item starts and 9
    // when the eighth does, provided input and output allow it. smeltsTo is an item id that
    // becomes the output word as it stands, which counts as one item: cobblestone (4) gives 1,
    // sand (12) gives 8. With 0 the input is used up and yields nothing.
    int32_t attackDamage, burnTime, smeltsTo;
    uint8_t armourPoints;
};

// clang-format off
constexpr ItemRow kItems[] = {
//    ID   name                 icon tile stk  dur   food, sat  atk burn smelts armour
    {   1, "Stone",                1,   1, 64,    0, {0, 0.0f }, 1,  0,    0, 0},
    {   2, "null",                 0,   0,  0,    0, {0, 0.0f }, 1,  0,    0, 0},
    {   3, "Dirt",                 6,   3, 64,    0, {0, 0.0f }, 1,  0,    0, 0},
    {   4, "Cobblestone",          4,   2, 64,    0, {0, 0.0f }, 1,  0,    1, 0},
    {   5, "Planks",              10,  10, 64,    0, {0, 0.0f }, 1, 15,    0, 0},
    {   6, "Iron Ore",            63,  51, 64,    0, {0, 0.0f }, 1,  0, 1052, 0},
    {   7, "null",                 2,   0,  0,    0, {0, 0.0f }, 1,  0,    0, 0},
    {   8, "Glass",               68,  56, 64,    0, {0, 0.0f }, 1,  0,    0, 0},
    {   9, "Sapling",             69,  57, 64,    0, {0, 0.0f }, 1,  5,    0, 0},
    {  10, "Mushroom",            70,  58, 64,    0, {0, 0.0f }, 1,  0,    0, 0},
    {  11, "Sandstone",            7,  67, 64,    0, {0, 0.0f }, 1,  0,    0, 0},
    {  12, "Sand",                61,  49, 64,    0, {0, 0.0f }, 1,  0,    8, 0},
    {  13, "Gravel",              62,  50, 64,    0, {0, 0.0f }, 1,  0,    0, 0},
    {  17, "Wood",                 8,   4, 64,    0, {0, 0.0f }, 1, 15, 1045, 0},
    {  18, "null",                 9,   0,  0,    0, {0, 0.0f }, 1,  0,    0, 0},
    {  19, "Parquet",             54,  42, 64,    0, {0, 0.0f }, 1, 15,    0, 0},
    {  20, "Wood Panel",          55,  43, 64,    0, {0, 0.0f }, 1, 15,    0, 0},
    {  26, "Lattice",             12,  69, 64,    0, {0, 0.0f }, 1,  0,    0, 0},
    {  28, "Gold Ore",            14,  70, 64,    0, {0, 0.0f }, 1,  0, 1062, 0},
    {  37, "Netherrack",          98,  95, 64,    0, {0, 0.0f }, 1,  0,    0, 0},
    {  38, "TNT",                 97,  94, 64,    0, {0, 0.0f }, 1,  0,    0, 0},
    {  49, "Obsidian",            21,   7, 64,    0, {0, 0.0f }, 1,  0,    0, 0},
    {  52, "Quartz Block",       103, 101, 64,    0, {0, 0.0f }, 1,  0,    0, 0},
    {  58, "Crafting Table",      22,   8, 64,    0, {0, 0.0f }, 1, 15,    0, 0},
    {  61, "Furnace",             64,  52, 64,    0, {0, 0.0f }, 1,  0,    0, 0},
    {  69, "Chest",               65,  53, 64,    0, {0, 0.0f }, 1, 15,    0, 0},
    {  81, "Cactus",               9,  68, 64,    0, {0, 0.0f }, 1,  0,    0, 0},
    {  86, "Pumpkin",             11,  30, 64,    0, {0, 0.0f }, 1,  0,    0, 0},
    {  89, "Glowstone",           19,   5, 64,    0, {0, 0.0f }, 1,  0,    0, 0},
    {  98, "Stone Bricks",        67,  55, 64,    0, {0, 0.0f }, 1,  0,    0, 0},
    {  99, "Grass",               44,  32, 64,    0, {0, 0.0f }, 1,  0,    0, 0},
    { 100, "Rose",                43,  31, 64,    0, {0, 0.0f }, 1,  0,    0, 0},
    { 101, "Dandelion",           45,  33, 64,    0, {0, 0.0f }, 1,  0,    0, 0},
    { 110, "Ladder",              60,  48, 64,    0, {0, 0.0f }, 1,  0,    0, 0},
    { 120, "Torch",               46,  34, 64,    0, {0, 0.0f }, 1,  0,    0, 0},
    { 125, "Door",                48,  36, 16,    0, {0, 0.0f }, 1,  0,    0, 0},
    { 135, "Bed",                 57,  45,  0,    0, {0, 0.0f }, 1,  0,    0, 0},
    { 140, "White Wool",          52,  40, 64,    0, {0, 0.0f }, 1,  0,    0, 0},
    { 160, "Jack o Lantern",      53,  41, 64,    0, {0, 0.0f }, 1,  0,    0, 0},
    {1024, "Iron Shovel",         35,  22,  0,  251, {0, 0.0f }, 1,  0,    0, 0},
    {1025, "Iron Pickaxe",        25,  12,  0,  251, {0, 0.0f }, 1,  0,    0, 0},
    {1026, "Iron Axe",            29,  16,  0,  251, {0, 0.0f }, 1,  0,    0, 0},
    {1027, "Iron Sword",          40,  27,  0,  251, {0, 0.0f }, 7,  0,    0, 0},
    {1028, "Wooden Sword",        42,  29,  0,   60, {0, 0.0f }, 5,  0,    0, 0},
    {1029, "Woodern Shovel",      37,  24,  0,   60, {0, 0.0f }, 1,  0,    0, 0},
    {1030, "Wooden Pickaxe",      24,  11,  0,   60, {0, 0.0f }, 1,  0,    0, 0},
    {1031, "Wooden Axe",          31,  18,  0,   60, {0, 0.0f }, 1,  0,    0, 0},
    {1032, "Stone Sword",         41,  28,  0,  132, {0, 0.0f }, 6,  0,    0, 0},
    {1033, "Stone Pickaxe",       20,   0,  0,  132, {0, 0.0f }, 1,  0,    0, 0},
    {1034, "Stick",               23,   9, 64,    0, {0, 0.0f }, 1,  5,    0, 0},
    {1035, "Golden Shovel",       34,  21,  0,   33, {0, 0.0f }, 1,  0,    0, 0},
    {1036, "Golden Pickaxe",      27,  14,  0,   33, {0, 0.0f }, 1,  0,    0, 0},
    {1037, "Golden Axe",          32,  19,  0,   33, {0, 0.0f }, 1,  0,    0, 0},
    {1038, "Golden Sword",        39,  26,  0,   33, {0, 0.0f }, 5,  0,    0, 0},
    {1039, "Diamond Shovel",      33,  20,  0, 1562, {0, 0.0f }, 1,  0,    0, 0},
    {1040, "Diamond Pickaxe",     26,  13,  0, 1562, {0, 0.0f }, 1,  0,    0, 0},
    {1041, "Diamond Axe",         28,  15,  0, 1562, {0, 0.0f }, 1,  0,    0, 0},
    {1042, "Diamond Sword",       38,  25,  0, 1562, {0, 0.0f }, 8,  0,    0, 0},
    {1043, "Stone Axe",           30,  17,  0,  132, {0, 0.0f }, 1,  0,    0, 0},
    {1044, "Stone Shovel",        36,  23,  0,  132, {0, 0.0f }, 1,  0,    0, 0},
    {1045, "Coal",                47,  35, 64,    0, {0, 0.0f }, 1, 80,    0, 0},
    {1046, "Leather",             49,  37, 64,    0, {0, 0.0f }, 1,  0,    0, 0},
    {1047, "Raw Beef",            50,  38, 64,    0, {3, 1.8f }, 1,  0, 1048, 0},
    {1048, "Steak",               51,  39, 64,    0, {8, 12.8f}, 1,  0,    0, 0},
    {1049, "Apple",               56,  44, 64,    0, {4, 2.4f }, 1,  0,    0, 0},
    {1050, "Bucket",              58,  46,  0,    0, {0, 0.0f }, 1,  0,    0, 0},
    {1051, "Water Bucket",        59,  47,  0,    0, {0, 0.0f }, 1,  0,    0, 0},
    {1052, "Iron Ingot",          66,  54, 64,    0, {0, 0.0f }, 1,  0,    0, 0},
    {1053, "Wooden Hoe",          71,  59,  0,    0, {0, 0.0f }, 1,  0,    0, 0},
    {1054, "Stone Hoe",           72,  60,  0,    0, {0, 0.0f }, 1,  0,    0, 0},
    {1055, "Iron Hoe",            73,  61,  0,    0, {0, 0.0f }, 1,  0,    0, 0},
    {1056, "Golden Hoe",          74,  62,  0,    0, {0, 0.0f }, 1,  0,    0, 0},
    {1057, "Diamond Hoe",         75,  63,  0,    0, {0, 0.0f }, 1,  0,    0, 0},
    {1058, "Seeds",                2,  64, 64,    0, {0, 0.0f }, 1,  0,    0, 0},
    {1059, "Wheat",                3,  65, 64,    0, {0, 0.0f }, 1,  0,    0, 0},
    {1060, "Bread",                5,  66, 64,    0, {5, 6.0f }, 1,  0,    0, 0},
    {1061, "Diamond",             16,  72, 64,    0, {0, 0.0f }, 1,  0,    0, 0},
    {1062, "Gold Ingot",          15,  71, 64,    0, {0, 0.0f }, 1,  0,    0, 0},
    {1063, "Leather Cap",         79,  76,  0,   56, {0, 0.0f }, 1,  0,    0, 1},
    {1064, "Leather Tunic",       77,  74,  0,   81, {0, 0.0f }, 1,  0,    0, 3},
    {1065, "Leather Pants",       78,  75,  0,   76, {0, 0.0f }, 1,  0,    0, 2},
    {1066, "Leather Boots",       76,  73,  0,   66, {0, 0.0f }, 1,  0,    0, 1},
    {1067, "Iron Helmet",         83,  80,  0,  166, {0, 0.0f }, 1,  0,    0, 2},
    {1068, "Iron Chestplate",     82,  79,  0,  241, {0, 0.0f }, 1,  0,    0, 6},
    {1069, "Iron Leggins",        81,  78,  0,  226, {0, 0.0f }, 1,  0,    0, 5},
    {1070, "Iron Boots",          80,  77,  0,  196, {0, 0.0f }, 1,  0,    0, 2},
    {1071, "Gold Helmet",         84,  81,  0,   78, {0, 0.0f }, 1,  0,    0, 2},
    {1072, "Gold Chestplate",     85,  82,  0,  113, {0, 0.0f }, 1,  0,    0, 5},
    {1073, "Gold Leggins",        86,  83,  0,  106, {0, 0.0f }, 1,  0,    0, 3},
    {1074, "Gold Boots",          87,  84,  0,   92, {0, 0.0f }, 1,  0,    0, 1},
    {1075, "Diamond Helmet",      88,  85,  0,  364, {0, 0.0f }, 1,  0,    0, 3},
    {1076, "Diamond Chestplate",  89,  86,  0,  529, {0, 0.0f }, 1,  0,    0, 8},
    {1077, "Diamond Leggins",     90,  87,  0,  496, {0, 0.0f }, 1,  0,    0, 6},
    {1078, "Diamond Boots",       91,  88,  0,  430, {0, 0.0f }, 1,  0,    0, 3},
    {1079, "Flint",               92,  89, 64,    0, {0, 0.0f }, 1,  0,    0, 0},
    {1080, "Flint and Steel",     93,  90,  0,   65, {0, 0.0f }, 1,  0,    0, 0},
    {1081, "Bucket of Lava",      94,  91,  0,    0, {0, 0.0f }, 1,  0,    0, 0},
    {1082, "Golden Apple",        95,  92,  0,    0, {0, 0.0f }, 1,  0,    0, 0},
    {1083, "Gunpowder",           96,  93, 64,    0, {0, 0.0f }, 1,  0,    0, 0},
    {1084, "Bow",                 99,  96,  0,  385, {0, 0.0f }, 1,  0,    0, 0},
    {1085, "Arrow",              100,  97, 64,    0, {0, 0.0f }, 1,  0,    0, 0},
    {1086, "Feather",            101,  99, 64,    0, {0, 0.0f }, 1,  0,    0, 0},
    {1087, "String",             102, 100, 64,    0, {0, 0.0f }, 1,  0,    0, 0},
    {1088, "Quartz",             104, 102, 64,    0, {0, 0.0f }, 1,  0,    0, 0},
};
// clang-format on

void setItemDefaults(ItemProp& it) {
    // The zeros left here matter: an id without a row does not stack, burn, smelt or feed, and has
    // no durability or armour.
    std::memset(&it, 0, sizeof it);
    // Zero is a valid icon number in the table, so an unlisted id is marked with -1 instead.
    it.icon = -1;
    // Matches the value in the rows of ordinary items; only the swords go higher, from 5 to 8.
    it.attackDamage = 1;
    std::snprintf(it.name, sizeof it.name, "%s", "null");
}

// Writes each field of the record, so nothing of the defaults remains for a listed id, and if an
// id had two rows the later one would win entirely. A field added to ItemProp needs a column in
// ItemRow and a line here, otherwise it stays 0 for each item.
void setItem(const ItemRow& r) {
    ItemProp& it = itemProp[r.id];
    it.icon = r.icon;
    it.itemTile = r.itemTile;
    it.maxStack = r.maxStack;
    it.maxDurability = r.maxDurability;
    // Derived from the points alone, never from the saturation, so the flag and foodPoints cannot
    // disagree: raw beef has 3 points and gets 1, a stick has 0 and gets 0.
    it.edible = r.food.points > 0 ? 1 : 0;
    it.foodPoints = r.food.points;
    it.attackDamage = r.attackDamage;
    it.burnTime = r.burnTime;
    it.smeltsTo = r.smeltsTo;
    it.armourPoints = r.armourPoints;
    it.saturation = r.food.saturation;
    // The name is passed as an argument and not as the format, so a percent sign in it would be
    // copied as text. A longer name is cut at 31 characters and still terminated.
    std::snprintf(it.name, sizeof it.name, "%s", r.name);
}

}  // namespace

void fillItemProps() {
    // The count must equal the one initProperties allocates. Going over the whole table gives the
    // unlisted ids, such as 256-1023 and those above 1088, a readable record. This has to run
    // before the rows are set, because it clears each record completely.
    for (int id = 0; id < 2048; id++) setItemDefaults(itemProp[id]);
    for (const ItemRow& r : kItems) setItem(r);
}
