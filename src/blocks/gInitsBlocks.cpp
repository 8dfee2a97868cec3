// The block table, its selection boxes and its template meshes.
#include <cstring>

#include "blocks/gInits.h"
#include "blocks/gInitsLocal.h"

namespace {

// Given to blocks that cannot be mined, such as bedrock, lava and the portal. setBlockDefaults
// gives it to each id first, so an id without a row in kBlocks keeps it.
constexpr float UNBREAKABLE = 10000.0f;

// The values are stored unchanged in BlockProp::toolKind, so they must keep matching the numbers
// listed there. NONE has to stay 0, since that is also what a cleared record holds for an id with
// no row.
enum Tool { NONE = 0, PICKAXE = 1, AXE = 2, SHOVEL = 3 };
// These values never reach the record: setBlock turns them into drawMode and hasSelectBox, so
// their order is free. They only choose the mode; the shape itself comes from kMeshes and the box
// from kBoxes. The door tops, 133 and 134, are listed in neither, so filling the table leaves them
// an empty mesh and a zero box.
enum Draw { CUBE, MESH, MESH_BOX };  // drawMode 3; 2; 2 with hasSelectBox

// The item is an id in the item table and need not equal the block's own id: stone (1) gives 4,
// and the furnace ids 61-68 all give 61, so turned and lit variants come back as one kind of item.
// The chance is a percentage: apple leaves hold {1049, 1, 20}, one apple in 20 cases of 100.
// Blocks that yield nothing have item 0 and count 0.
struct Drop {
    int32_t item, count, chance;
};
// The kind can be set without being required: dirt names SHOVEL with needsTool 0. In kBlocks only
// pickaxe rows set needsTool, and a minTier above 0 appears only together with it, as in iron
// ore's {PICKAXE, 1, 2}.
struct ToolNeed {
    int32_t kind, needsTool, minTier;
};

// Flag letters: F falls, W isWater, L isLava, B flammable, R flowReplaceable,
// T transparent, P lightPasses, A alphaFaces, S passable, U randomTickable.
// Faces are top, bottom, -x, +x, +z, -z; "-" faces in the table are 0.
struct BlockRow {
    // Index into blockProp, so it must stay within 0-255. Gaps are fine, as between 30 and 35.
    // Keep one row per id: a second row would replace the plain values but only add its flags to
    // those already set.
    int id;
    // Labels the row for the reader. BlockProp has no name field and setBlock does not copy it;
    // the names held at run time are those of the item table.
    const char* name;
    // Not copied by setBlock; initBlockFaceTiles does that later. For blocks with a front, the
    // position of the odd tile gives the facing: furnace 61 has its front, 24, at +z, 62 at -z, 63
    // at +x and 64 at -x. The lit ids 65-68 repeat that order with tile 46, which is why the
    // furnace code can add or subtract 4 and keep the facing. Reordering these rows would turn
    // furnaces as they light.
    int32_t faces[6];
    Drop drop;
    ToolNeed tool;
    float hardness;
    const char* flags;
    // Each row with light above 0 also carries the P flag, even solid cubes such as the lit
    // furnaces and glowstone. A constant above 255 would not compile here, because brace
    // initialisation rejects narrowing.
    uint8_t light;
    int32_t hitSound, breakSound;
    // Air and water are CUBE too, and ids without a row get the same drawMode 3, so that mode
    // alone does not mark a solid block.
    Draw draw;
};

// clang-format off
constexpr BlockRow kBlocks[] = {
//   ID   name                  faces                           drop: item, count, %  tool, needs, tier  hardness     flags      light hit brk draw
    {  0, "Air",                {  0,   0,   0,   0,   0,   0}, {   0, 0, 100}, {NONE,    0, 0}, UNBREAKABLE, "RTPS",    0, -1, -1, CUBE},
    {  1, "Stone",              {130, 130, 130, 130, 130, 130}, {   4, 1, 100}, {PICKAXE, 1, 0}, 1.5f,        "",        0,  7, -1, CUBE},
    {  2, "Grassy Dirt",        {128, 132, 129, 129, 129, 129}, {   3, 1, 100}, {SHOVEL,  0, 0}, 0.6f,        "U",       0, 14, -1, CUBE},
    {  3, "Dirt",               {132, 132, 132, 132, 132, 132}, {   3, 1, 100}, {SHOVEL,  0, 0}, 0.5f,        "U",       0, 14, -1, CUBE},
    {  4, "Cobblestone",        {133, 133, 133, 133, 133, 133}, {   4, 1, 100}, {PICKAXE, 1, 0}, 2.0f,        "",        0,  7, -1, CUBE},
    {  5, "Planks",             {134, 134, 134, 134, 134, 134}, {   5, 1, 100}, {AXE,     0, 0}, 2.0f,        "B",       0,  6, -1, CUBE},
    {  6, "Iron Ore",           { 14,  14,  14,  14,  14,  14}, {   6, 1, 100}, {PICKAXE, 1, 2}, 3.0f,        "",        0,  7, -1, CUBE},
    {  7, "Bedrock",            {  7,   7,   7,   7,   7,   7}, {   0, 0, 100}, {NONE,    0, 0}, UNBREAKABLE, "",        0, -1, -1, CUBE},
    {  8, "Glass",              { 24,  24,  24,  24,  24,  24}, {   0, 0, 100}, {NONE,    0, 0}, 0.3f,        "TPA",     0, -1, 16, CUBE},
    {  9, "Sapling",            {  0,   0,   0,   0,   0,   0}, {   9, 1, 100}, {NONE,    0, 0}, 0.0f,        "BRTPSU",  0,  8, -1, MESH_BOX},
    { 10, "Mushroom",           {  0,   0,   0,   0,   0,   0}, {  10, 1, 100}, {NONE,    0, 0}, 0.0f,        "BRTPS",   0,  8, -1, MESH_BOX},
    { 11, "Sandstone",          { 51,  49,  50,  50,  50,  50}, {  11, 1, 100}, {PICKAXE, 1, 0}, 0.8f,        "",        0,  7, -1, CUBE},
    { 12, "Sand",               {136, 136, 136, 136, 136, 136}, {  12, 1, 100}, {SHOVEL,  0, 0}, 0.5f,        "FU",      0, 13, -1, CUBE},
    { 13, "Gravel",             {  9,   9,   9,   9,   9,   9}, {  13, 1, 100}, {SHOVEL,  0, 0}, 0.6f,        "FU",      0, 14, -1, CUBE},
    { 14, "Farmland",           { 47,   3,   3,   3,   3,   3}, {   3, 1, 100}, {SHOVEL,  0, 0}, 0.5f,        "U",       0, 14, -1, CUBE},
    { 15, "Irrigated Farmland", { 48,   3,   3,   3,   3,   3}, {   3, 1, 100}, {SHOVEL,  0, 0}, 0.5f,        "U",       0, 14, -1, CUBE},
    { 16, "Coal Ore",           { 13,  13,  13,  13,  13,  13}, {1045, 1, 100}, {PICKAXE, 1, 0}, 3.0f,        "",        0,  7, -1, CUBE},
    { 17, "Wood",               { 11,  11,  10,  10,  10,  10}, {  17, 1, 100}, {AXE,     0, 0}, 2.0f,        "B",       0,  6, -1, CUBE},
    { 18, "Leaves",             {131, 131, 131, 131, 131, 131}, {   9, 1,  10}, {NONE,    0, 0}, 0.2f,        "BPU",     0,  8, -1, CUBE},
    { 19, "Parquet",            { 39,  39,  39,  39,  39,  39}, {  19, 1, 100}, {AXE,     0, 0}, 2.0f,        "B",       0,  6, -1, CUBE},
    { 20, "Wood Panel",         { 40,  40,  40,  40,  40,  40}, {  20, 1, 100}, {AXE,     0, 0}, 2.0f,        "B",       0,  6, -1, CUBE},
    { 21, "Leaves 2",           {135, 135, 135, 135, 135, 135}, {   9, 1,  10}, {NONE,    0, 0}, 0.2f,        "BPU",     0,  8, -1, CUBE},
    { 22, "Apple Leaves",       { 41,  41,  41,  41,  41,  41}, {1049, 1,  20}, {NONE,    0, 0}, 0.8f,        "BPU",     0,  8, -1, CUBE},
    { 23, "Wheat Crop 1",       {  0,   0,   0,   0,   0,   0}, {1058, 1, 100}, {NONE,    0, 0}, 0.0f,        "BRTPSU",  0,  8, -1, MESH_BOX},
    { 24, "Wheat Crop 2",       {  0,   0,   0,   0,   0,   0}, {1058, 2, 100}, {NONE,    0, 0}, 0.0f,        "BRTPSU",  0,  8, -1, MESH_BOX},
    { 25, "Wheat Crop 3",       {  0,   0,   0,   0,   0,   0}, {1059, 2, 100}, {NONE,    0, 0}, 0.0f,        "BRTPS",   0,  8, -1, MESH},
    { 26, "Lattice",            {  0,   0,   0,   0,   0,   0}, {  26, 1, 100}, {NONE,    0, 0}, 0.3f,        "BTP",     0,  6, -1, MESH},
    { 27, "Lattice Turned",     {  0,   0,   0,   0,   0,   0}, {  26, 1, 100}, {NONE,    0, 0}, 0.3f,        "BTP",     0,  6, -1, MESH},
    { 28, "Gold Ore",           { 15,  15,  15,  15,  15,  15}, {  28, 1, 100}, {PICKAXE, 1, 2}, 3.0f,        "",        0,  7, -1, CUBE},
    { 29, "Diamond Ore",        { 18,  18,  18,  18,  18,  18}, {1061, 1, 100}, {PICKAXE, 1, 2}, 3.0f,        "",        0,  7, -1, CUBE},
    { 30, "Lava",               {139, 139, 139, 139, 139, 139}, {   0, 0, 100}, {NONE,    0, 0}, UNBREAKABLE, "LPSU",   15, -1, -1, CUBE},
    { 35, "Flowing Lava",       {139, 139, 139, 139, 139, 139}, {   0, 0, 100}, {NONE,    0, 0}, UNBREAKABLE, "LPSU",   15, -1, -1, CUBE},
    { 36, "Portal",             { 52,  52,  52,  52,  52,  52}, {   0, 0, 100}, {NONE,    0, 0}, UNBREAKABLE, "PS",      0, -1, -1, CUBE},
    { 37, "Netherrack",         {140, 140, 140, 140, 140, 140}, {  37, 1, 100}, {PICKAXE, 1, 1}, 0.4f,        "",        0,  7, -1, CUBE},
    { 38, "TNT",                { 55,  56,  54,  54,  54,  54}, {  38, 1, 100}, {NONE,    0, 0}, 0.2f,        "",        0, -1, -1, CUBE},
    { 39, "Lit TNT",            { 55,  56,  54,  54,  54,  54}, {   0, 0, 100}, {NONE,    0, 0}, UNBREAKABLE, "U",       0, -1, -1, CUBE},
    { 45, "Unplaced Block",     { 17,  17,  17,  17,  17,  17}, {   0, 0, 100}, {NONE,    0, 0}, UNBREAKABLE, "",        0, -1, -1, CUBE},
    { 49, "Obsidian",           { 36,  36,  36,  36,  36,  36}, {  49, 1, 100}, {PICKAXE, 1, 0}, 50.0f,       "",        0,  7, -1, CUBE},
    { 50, "Fire",               {  0,   0,   0,   0,   0,   0}, {   0, 0, 100}, {NONE,    0, 0}, UNBREAKABLE, "RTPSU",  15, 27, -1, MESH},
    { 51, "Quartz Ore",         { 57,  57,  57,  57,  57,  57}, {1088, 2, 100}, {PICKAXE, 1, 1}, 3.0f,        "",        0,  7, -1, CUBE},
    { 52, "Quartz Block",       { 58,  58,  58,  58,  58,  58}, {  52, 1, 100}, {PICKAXE, 1, 1}, 0.8f,        "",        0,  7, -1, CUBE},
    { 58, "Crafting Table",     { 21, 134,  22,  22,  22,  22}, {  58, 1, 100}, {AXE,     0, 0}, 2.5f,        "B",       0,  6, -1, CUBE},
    { 61, "Furnace",            { 23,  23,  45,  45,  24,  45}, {  61, 1, 100}, {PICKAXE, 1, 0}, 3.5f,        "",        0,  7, -1, CUBE},
    { 62, "Furnace",            { 23,  23,  45,  45,  45,  24}, {  61, 1, 100}, {PICKAXE, 1, 0}, 3.5f,        "",        0,  7, -1, CUBE},
    { 63, "Furnace",            { 23,  23,  45,  24,  45,  45}, {  61, 1, 100}, {PICKAXE, 1, 0}, 3.5f,        "",        0,  7, -1, CUBE},
    { 64, "Furnace",            { 23,  23,  24,  45,  45,  45}, {  61, 1, 100}, {PICKAXE, 1, 0}, 3.5f,        "",        0,  7, -1, CUBE},
    { 65, "Lit Furnace",        { 23,  23,  45,  45,  46,  45}, {  61, 1, 100}, {PICKAXE, 1, 0}, 3.5f,        "P",      15,  7, -1, CUBE},
    { 66, "Lit Furnace",        { 23,  23,  45,  45,  45,  46}, {  61, 1, 100}, {PICKAXE, 1, 0}, 3.5f,        "P",      15,  7, -1, CUBE},
    { 67, "Lit Furnace",        { 23,  23,  45,  46,  45,  45}, {  61, 1, 100}, {PICKAXE, 1, 0}, 3.5f,        "P",      15,  7, -1, CUBE},
    { 68, "Lit Furnace",        { 23,  23,  46,  45,  45,  45}, {  61, 1, 100}, {PICKAXE, 1, 0}, 3.5f,        "P",      15,  7, -1, CUBE},
    { 69, "Chest",              { 44,  44,  43,  43,  42,  43}, {  69, 1, 100}, {AXE,     0, 0}, 2.5f,        "",        0,  6, -1, CUBE},
    { 70, "Chest",              { 44,  44,  43,  42,  43,  43}, {  69, 1, 100}, {AXE,     0, 0}, 2.5f,        "",        0,  6, -1, CUBE},
    { 71, "Chest",              { 44,  44,  43,  43,  43,  42}, {  69, 1, 100}, {AXE,     0, 0}, 2.5f,        "",        0,  6, -1, CUBE},
    { 72, "Chest",              { 44,  44,  42,  43,  43,  43}, {  69, 1, 100}, {AXE,     0, 0}, 2.5f,        "",        0,  6, -1, CUBE},
    { 81, "Cactus",             { 20,  20,  19,  19,  19,  19}, {  81, 1, 100}, {NONE,    0, 0}, 0.4f,        "B",       0, -1, -1, CUBE},
    { 86, "Pumpkin",            { 26,  26,  25,  25,  25,  25}, {  86, 1, 100}, {AXE,     0, 0}, 1.0f,        "B",       0, -1, -1, CUBE},
    { 89, "Glowstone",          { 35,  35,  35,  35,  35,  35}, {  89, 1, 100}, {AXE,     0, 0}, 0.3f,        "P",      15, -1, 16, CUBE},
    { 98, "Stone Bricks",       { 27,  27,  27,  27,  27,  27}, {  98, 1, 100}, {PICKAXE, 1, 0}, 1.5f,        "",        0,  7, -1, CUBE},
    { 99, "Grass",              {  0,   0,   0,   0,   0,   0}, {1058, 1,  35}, {NONE,    0, 0}, 0.0f,        "BRTPS",   0,  8, -1, MESH},
    {100, "Rose",               {  0,   0,   0,   0,   0,   0}, { 100, 1, 100}, {NONE,    0, 0}, 0.0f,        "BRTPS",   0,  8, -1, MESH_BOX},
    {101, "Dandelion",          {  0,   0,   0,   0,   0,   0}, { 101, 1, 100}, {NONE,    0, 0}, 0.0f,        "BRTPS",   0,  8, -1, MESH_BOX},
    {102, "Dark Grassy Dirt",   {137, 132, 129, 129, 129, 129}, {   3, 1, 100}, {SHOVEL,  0, 0}, 0.6f,        "U",       0, 14, -1, CUBE},
    {103, "Light Grassy Dirt",  {138, 132, 129, 129, 129, 129}, {   3, 1, 100}, {SHOVEL,  0, 0}, 0.6f,        "U",       0, 14, -1, CUBE},
    {110, "Ladder",             {  0,   0,   0,   0,   0,   0}, { 110, 1, 100}, {AXE,     0, 0}, 0.4f,        "BTPS",    0, -1, -1, MESH_BOX},
    {111, "Ladder",             {  0,   0,   0,   0,   0,   0}, { 110, 1, 100}, {AXE,     0, 0}, 0.4f,        "BTPS",    0, -1, -1, MESH_BOX},
    {112, "Ladder",             {  0,   0,   0,   0,   0,   0}, { 110, 1, 100}, {AXE,     0, 0}, 0.4f,        "BTPS",    0, -1, -1, MESH_BOX},
    {113, "Ladder",             {  0,   0,   0,   0,   0,   0}, { 110, 1, 100}, {AXE,     0, 0}, 0.4f,        "BTPS",    0, -1, -1, MESH_BOX},
    {120, "Torch",              {  0,   0,   0,   0,   0,   0}, { 120, 1, 100}, {NONE,    0, 0}, 0.0f,        "BRTPSU", 14, -1, -1, MESH_BOX},
    {121, "Torch",              {  0,   0,   0,   0,   0,   0}, { 120, 1, 100}, {NONE,    0, 0}, 0.0f,        "BRTPSU", 14, -1, -1, MESH_BOX},
    {122, "Torch",              {  0,   0,   0,   0,   0,   0}, { 120, 1, 100}, {NONE,    0, 0}, 0.0f,        "BRTPSU", 14, -1, -1, MESH_BOX},
    {123, "Torch",              {  0,   0,   0,   0,   0,   0}, { 120, 1, 100}, {NONE,    0, 0}, 0.0f,        "BRTPSU", 14, -1, -1, MESH_BOX},
    {124, "Torch",              {  0,   0,   0,   0,   0,   0}, { 120, 1, 100}, {NONE,    0, 0}, 0.0f,        "BRTPSU", 14, -1, -1, MESH_BOX},
    {125, "Door",               {  0,   0,   0,   0,   0,   0}, { 125, 1, 100}, {AXE,     0, 0}, 3.0f,        "TP",      0,  6, -1, MESH_BOX},
    {126, "Door",               {  0,   0,   0,   0,   0,   0}, { 125, 1, 100}, {AXE,     0, 0}, 3.0f,        "TP",      0,  6, -1, MESH_BOX},
    {127, "Door",               {  0,   0,   0,   0,   0,   0}, { 125, 1, 100}, {AXE,     0, 0}, 3.0f,        "TP",      0,  6, -1, MESH_BOX},
    {128, "Door",               {  0,   0,   0,   0,   0,   0}, { 125, 1, 100}, {AXE,     0, 0}, 3.0f,        "TP",      0,  6, -1, MESH_BOX},
    {129, "Open Door",          {  0,   0,   0,   0,   0,   0}, { 125, 1, 100}, {AXE,     0, 0}, 3.0f,        "TPS",     0,  6, -1, MESH_BOX},
    {130, "Open Door",          {  0,   0,   0,   0,   0,   0}, { 125, 1, 100}, {AXE,     0, 0}, 3.0f,        "TPS",     0,  6, -1, MESH_BOX},
    {131, "Open Door",          {  0,   0,   0,   0,   0,   0}, { 125, 1, 100}, {AXE,     0, 0}, 3.0f,        "TPS",     0,  6, -1, MESH_BOX},
    {132, "Open Door",          {  0,   0,   0,   0,   0,   0}, { 125, 1, 100}, {AXE,     0, 0}, 3.0f,        "TPS",     0,  6, -1, MESH_BOX},
    {133, "Open Door Top",      {  0,   0,   0,   0,   0,   0}, {   0, 0, 100}, {AXE,     0, 0}, 3.0f,        "TPS",     0,  6, -1, MESH_BOX},
    {134, "Door Top",           {  0,   0,   0,   0,   0,   0}, {   0, 0, 100}, {AXE,     0, 0}, 3.0f,        "TP",      0,  6, -1, MESH_BOX},
    {135, "Bed",                {  0,   0,   0,   0,   0,   0}, { 135, 1, 100}, {NONE,    0, 0}, 0.2f,        "TPS",     0, -1, -1, MESH_BOX},
    {139, "Bed Head",           {  0,   0,   0,   0,   0,   0}, {   0, 0, 100}, {NONE,    0, 0}, 0.2f,        "TPS",     0, -1, -1, MESH_BOX},
    {140, "White Wool",         { 37,  37,  37,  37,  37,  37}, { 140, 1, 100}, {NONE,    0, 0}, 0.8f,        "B",       0, -1, -1, CUBE},
    {160, "Jack o Lantern",     { 26,  26,  25,  25,  25,  38}, { 160, 1, 100}, {AXE,     0, 0}, 1.0f,        "BP",     15, -1, -1, CUBE},
    {161, "Jack o Lantern",     { 26,  26,  25,  38,  25,  25}, { 160, 1, 100}, {AXE,     0, 0}, 1.0f,        "BP",     15, -1, -1, CUBE},
    {162, "Jack o Lantern",     { 26,  26,  25,  25,  38,  25}, { 160, 1, 100}, {AXE,     0, 0}, 1.0f,        "BP",     15, -1, -1, CUBE},
    {163, "Jack o Lantern",     { 26,  26,  38,  25,  25,  25}, { 160, 1, 100}, {AXE,     0, 0}, 1.0f,        "BP",     15, -1, -1, CUBE},
    {164, "Water",              {  0,   0,   0,   0,   0,   0}, {   0, 0, 100}, {NONE,    0, 0}, 0.1f,        "WTPSU",   0, -1, -1, CUBE},
    {165, "Deep Water",         {  0,   0,   0,   0,   0,   0}, {   0, 0, 100}, {NONE,    0, 0}, 0.1f,        "WTPSU",   0, -1, -1, CUBE},
    {166, "Flowing Water 7",    {  0,   0,   0,   0,   0,   0}, {   0, 0, 100}, {NONE,    0, 0}, 0.1f,        "WTPSU",   0, -1, -1, CUBE},
    {167, "Flowing Water 6",    {  0,   0,   0,   0,   0,   0}, {   0, 0, 100}, {NONE,    0, 0}, 0.1f,        "WTPSU",   0, -1, -1, CUBE},
    {168, "Flowing Water 5",    {  0,   0,   0,   0,   0,   0}, {   0, 0, 100}, {NONE,    0, 0}, 0.1f,        "WTPSU",   0, -1, -1, CUBE},
    {169, "Flowing Water 4",    {  0,   0,   0,   0,   0,   0}, {   0, 0, 100}, {NONE,    0, 0}, 0.1f,        "WTPSU",   0, -1, -1, CUBE},
    {170, "Flowing Water 3",    {  0,   0,   0,   0,   0,   0}, {   0, 0, 100}, {NONE,    0, 0}, 0.1f,        "WTPSU",   0, -1, -1, CUBE},
    {171, "Flowing Water 2",    {  0,   0,   0,   0,   0,   0}, {   0, 0, 100}, {NONE,    0, 0}, 0.1f,        "WTPSU",   0, -1, -1, CUBE},
    {172, "Flowing Water 1",    {  0,   0,   0,   0,   0,   0}, {   0, 0, 100}, {NONE,    0, 0}, 0.1f,        "WTPSU",   0, -1, -1, CUBE},
};

// Selection-box templates: minX, maxX, minY, maxY, minZ, maxZ, and the
// blocks that use each.
struct BoxRow {
    int kind;
    // Each axis is a min, max pair, not one corner followed by the other, and must match the order
    // of BlockProp::selectBox, because the six floats are copied as raw bytes. The numbers are
    // fractions of a block: kind 6 is a slab 0.2 thick along the low z side.
    float box[6];
    // Unused places are filled with 0 by the initialiser, so air (0) cannot be listed. Kind 1
    // already uses all five places; a sixth block needs a larger array.
    int usedBy[5];  // 0 ends the list
};

// The boxes have to agree with the shapes in kMeshes. Torch 121 and ladder 110 share shape 2, and
// their boxes (kinds 2 and 6) both touch the low z side; shape 3 goes with high x, shape 4 with
// high z and shape 5 with low x. Changing a shape number without the box would leave the selection
// on another side than the picture.
constexpr BoxRow kBoxes[] = {
    { 1, {0.25f, 0.75f, 0.0f, 0.75f, 0.25f, 0.75f}, {9, 10, 100, 101, 120}},
    { 2, {0.25f, 0.75f, 0.0f, 0.75f, 0.0f,  0.25f}, {121}},
    { 3, {0.75f, 1.0f,  0.0f, 0.75f, 0.25f, 0.75f}, {122}},
    { 4, {0.25f, 0.75f, 0.0f, 0.75f, 0.75f, 1.0f }, {123}},
    { 5, {0.0f,  0.25f, 0.0f, 0.75f, 0.25f, 0.75f}, {124}},
    { 6, {0.0f,  1.0f,  0.0f, 1.0f,  0.0f,  0.2f }, {110, 125, 132}},
    { 7, {0.8f,  1.0f,  0.0f, 1.0f,  0.0f,  1.0f }, {111, 127, 129}},
    { 8, {0.0f,  1.0f,  0.0f, 1.0f,  0.8f,  1.0f }, {112, 126, 131}},
    { 9, {0.0f,  0.2f,  0.0f, 1.0f,  0.0f,  1.0f }, {113, 128, 130}},
    {10, {0.0f,  1.0f,  0.0f, 0.57f, 0.0f,  1.0f }, {135, 139}},
    {11, {0.2f,  0.8f,  0.0f, 0.2f,  0.2f,  0.8f }, {23}},
    {12, {0.2f,  0.8f,  0.0f, 0.4f,  0.2f,  0.8f }, {24}},
};

// Template meshes: block, shape (copyMeshTemplate), texture argument,
// vertices allocated.
struct MeshRow {
    // The block must be a valid blockProp index and should appear once: a second row would call
    // allocateMesh again on a mesh that already has its arrays. The vertex count belongs to the
    // shape, so rows with the same shape repeat it: 8 for shape 1, 4 for shapes 2 to 5.
    int block, shape, tile, vertices;
};

// Blocks that look alike but for their picture share a shape and differ in the texture argument:
// sapling and mushroom are both shape 1, with 25 and 26. Turned variants do the reverse, as the
// ladders keep 23 and step through shapes 2 to 5. Each block listed here is MESH or MESH_BOX in
// kBlocks, which is what gives it drawMode 2.
constexpr MeshRow kMeshes[] = {
    {  9,  1, 25,  8},  // Sapling
    { 10,  1, 26,  8},  // Mushroom
    { 23,  1, 27,  8},  // Wheat Crop 1
    { 24,  1, 28,  8},  // Wheat Crop 2
    { 25,  1, 29,  8},  // Wheat Crop 3
    { 99,  1, 12,  8},  // Grass
    {100,  1, 11,  8},  // Rose
    {101,  1, 13,  8},  // Dandelion
    {120,  1, 14,  8},  // Torch
    {121,  2, 14,  4},  // Torch on a wall
    {122,  3, 14,  4},
    {123,  4, 14,  4},
    {124,  5, 14,  4},
    {110,  2, 23,  4},  // Ladder
    {111,  3, 23,  4},
    {112,  4, 23,  4},
    {113,  5, 23,  4},
    {125,  6, 15,  8},  // Door (closed)
    {126,  8, 15,  8},
    {127, 10, 15,  8},
    {128, 12, 15,  8},
    {129,  7, 15,  8},  // Open Door
    {130,  9, 15,  8},
    {131, 11, 15,  8},
    {132, 13, 15,  8},
    {135, 14,  0, 16},  // Bed
    {139, 18,  0, 16},  // Bed Head
    { 26, 22, 30,  8},  // Lattice
    { 27, 23, 30,  8},  // Lattice Turned
    { 50, 24, 11,  8},  // Fire
};
// clang-format on

void setFlags(BlockProp& b, const char* flags) {
    // Letters may come in any order, and an empty string sets nothing. Flags are only raised here,
    // never cleared, so the record must have been through setBlockDefaults first. A letter without
    // a case is skipped silently, so a new flag needs its case here as well as its letter in the
    // table.
    for (const char* c = flags; *c; c++) {
        switch (*c) {
            case 'F': b.falls = 1; break;
            case 'W': b.isWater = 1; break;
            case 'L': b.isLava = 1; break;
            case 'B': b.flammable = 1; break;
            case 'R': b.flowReplaceable = 1; break;
            // Separate from P: leaves are "BPU", letting light through without being marked
            // transparent, while glass is "TPA" and has both.
            case 'T': b.transparent = 1; break;
            case 'P': b.lightPasses = 1; break;
            case 'A': b.alphaFaces = 1; break;
            // This is what tells an open door from a closed one in the flags: ids 129-132 are
            // "TPS", 125-128 just "TP".
            case 'S': b.passable = 1; break;
            case 'U': b.randomTickable = 1; break;
        }
    }
}

// The record is fresh (zeroed, no mesh arrays yet).
void setBlockDefaults(BlockProp& b) {
    // This wipes the mesh pointers along with everything else. On a table already in use the
    // arrays would be lost without being freed, which is why initProperties releases the old
    // tables and allocates new ones before filling.
    std::memset(&b, 0, sizeof b);
    b.drawMode = 3;
    b.dropChance = 100;
    // The zero left by memset would not do as a default, since 0 is a real hardness here:
    // saplings, flowers and torches have it.
    b.hardness = UNBREAKABLE;
    b.hitSound = -1;
    b.breakSound = -1;
}

// Copies one row over the defaults. It leaves faceTile, selectBox and shapeMesh alone: the tiles
// come from initBlockFaceTiles, the other two from the later loops of fillBlockProps.
void setBlock(const BlockRow& r) {
    BlockProp& b = blockProp[r.id];
    b.dropItem = r.drop.item;
    b.dropCount = r.drop.count;
    b.dropChance = r.drop.chance;
    b.toolKind = r.tool.kind;
    b.needsTool = r.tool.needsTool;
    b.minToolTier = r.tool.minTier;
    b.hardness = r.hardness;
    setFlags(b, r.flags);
    b.lightEmission = r.light;
    b.hitSound = r.hitSound;
    b.breakSound = r.breakSound;
    b.drawMode = r.draw == CUBE ? 3 : 2;
    // Depends on the draw column alone and does not look into kBoxes. Wheat crop 3, the lattices,
    // fire and grass are plain MESH, so they get 0 here and their selectBox stays zero.
    b.hasSelectBox = r.draw == MESH_BOX ? 1 : 0;
}

}  // namespace

// The id is not range-checked and blockProp must already be allocated. The returned id is the same
// whether or not a template matched, so a caller cannot tell from it that the kind was unknown; in
// that case the former box simply stays.
int copyBBTemplate(int blockId, int kind) {
    for (const BoxRow& t : kBoxes)
        if (t.kind == kind) std::memcpy(blockProp[blockId].selectBox, t.box, sizeof t.box);
    return blockId;
}

// The defaults must come first and cover all 256 ids, because they clear whole records: run later,
// they would erase the rows, the boxes and the mesh arrays. The face tiles are still 0 when this
// returns.
void fillBlockProps() {
    for (int id = 0; id < 256; id++) setBlockDefaults(blockProp[id]);
    for (const BlockRow& r : kBlocks) setBlock(r);
    for (const MeshRow& m : kMeshes) {
        Mesh* mesh = &blockProp[m.block].shapeMesh;
        // A template whose arrays could not be had stays empty (capacity 0),
        // so the mesher copies nothing from it.
        if (allocateMesh(mesh, m.vertices)) copyMeshTemplate(mesh, m.shape, m.tile);
    }
    // A box row is spread over its users: kind 6 is copied to 110, 125 and 132, and its two
    // remaining zeros are skipped by the test on id.
    for (const BoxRow& t : kBoxes)
        for (int id : t.usedBy)
            if (id) copyBBTemplate(id, t.kind);
}

void initBlockFaceTiles() {
    // The table is null before the first initProperties, after freeProperties, and when the item
    // or block allocation failed.
    if (!blockProp) return;
    // Clearing first makes the result the same at each world start, whatever the tiles held
    // before, and gives ids without a row tile 0. Only the tiles are touched, so meshes, boxes and
    // flags survive the call.
    for (int id = 0; id < 256; id++) std::memset(blockProp[id].faceTile, 0, sizeof blockProp[id].faceTile);
    // Both arrays use the same face order, so a plain copy is enough. Grassy dirt ends up with 128
    // on top, 132 below and 129 on its four sides.
    for (const BlockRow& r : kBlocks) std::memcpy(blockProp[r.id].faceTile, r.faces, sizeof r.faces);
}
