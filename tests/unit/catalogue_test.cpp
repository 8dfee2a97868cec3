// The block, item and mob tables read back against the catalogue, the atlas
// coordinate tables, and the invariants the rest of the game relies on.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <set>
#include <string>

#include "blocks/gInits.h"
#include "player/gPlayer.h"
#include "shell/gGlobals.h"

namespace {

// Builds the block, item and mob tables once for the whole suite, then compares chosen rows and
// full sweeps of the ids with expected values written out by hand. Face tiles and item texture
// coordinates are filled by calls of their own, which come after initProperties has succeeded. The
// Catalogue tests share these tables and are meant to leave them unchanged, so they do not depend
// on each other's order. The CatalogueStartUp tests at the end use no fixture: they look at the
// building itself, so each one allocates and frees the tables on its own.
class Catalogue : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // A fatal assertion returns from this function, so when the tables could not be allocated
        // the two fill calls below do not run on them.
        ASSERT_EQ(initProperties(), 1);
        initBlockFaceTiles();
        initItemTexCoords();
    }
    static void TearDownTestSuite() { freeProperties(); }
};

// Compares the text, because rows without an item carry the word "null" as their name, not a null
// pointer. The id indexes itemProp directly, so callers first make sure that it lies in 0 to 2047.
bool isNamedItem(int id) { return std::strcmp(itemProp[id].name, "null") != 0; }

// Each letter stands for one of the ten flags compared below. A letter missing from the string
// means the flag must be 0, so a row checks clear flags as strictly as set ones: "FU" for block 12
// demands falls and randomTickable and forbids the other eight.
TEST_F(Catalogue, BlockFlagLetters) {
    // Every flag of a spread of blocks, including the all-clear ones.
    const struct {
        int id;
        const char* flags;
    } cases[] = {
        {0, "RTPS"},   {1, ""},      {8, "TPA"},    {9, "BRTPSU"}, {12, "FU"},   {13, "FU"},
        {18, "BPU"},   {25, "BRTPS"}, {30, "LPSU"}, {36, "PS"},     {39, "U"},    {50, "RTPSU"},
        {65, "P"},     {110, "BTPS"}, {125, "TP"},  {129, "TPS"},   {164, "WTPSU"}, {172, "WTPSU"},
        {160, "BP"},   {200, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("block " + std::to_string(c.id));
        const BlockProp& b = blockProp[c.id];
        // Gives exactly 1 or 0 so that it can be compared for equality with the flag fields. An
        // empty string contains no letter, so it expects every flag to be clear.
        auto has = [&](char f) { return std::strchr(c.flags, f) != nullptr ? 1 : 0; };
        EXPECT_EQ(b.falls, has('F'));
        EXPECT_EQ(b.isWater, has('W'));
        EXPECT_EQ(b.isLava, has('L'));
        EXPECT_EQ(b.flammable, has('B'));
        EXPECT_EQ(b.flowReplaceable, has('R'));
        EXPECT_EQ(b.transparent, has('T'));
        EXPECT_EQ(b.lightPasses, has('P'));
        EXPECT_EQ(b.alphaFaces, has('A'));
        EXPECT_EQ(b.passable, has('S'));
        EXPECT_EQ(b.randomTickable, has('U'));
    }
}

// The columns are independent of each other. Block 2 has a toolKind of 3 with needsTool 0, while
// block 1 has needsTool 1 with a minToolTier of 0, so none of the three can be derived from the
// others.
TEST_F(Catalogue, DropAndToolColumns) {
    const struct {
        int id, dropItem, dropCount, dropChance, toolKind, needsTool, minToolTier;
    } cases[] = {
        {1, 4, 1, 100, 1, 1, 0},      // Stone gives Cobblestone
        {6, 6, 1, 100, 1, 1, 2},      // Iron Ore
        {16, 1045, 1, 100, 1, 1, 0},  // Coal Ore gives Coal
        {28, 28, 1, 100, 1, 1, 2},    // Gold Ore
        {29, 1061, 1, 100, 1, 1, 2},  // Diamond Ore gives a Diamond
        {37, 37, 1, 100, 1, 1, 1},    // Netherrack
        {51, 1088, 2, 100, 1, 1, 1},  // Quartz Ore gives two Quartz
        {49, 49, 1, 100, 1, 1, 0},    // Obsidian: the diamond rule lives in block destruction
        {2, 3, 1, 100, 3, 0, 0},      // Grassy Dirt gives Dirt, shovel
        {17, 17, 1, 100, 2, 0, 0},    // Wood, axe
        {18, 9, 1, 10, 0, 0, 0},      // Leaves: a Sapling, 10 %
        {22, 1049, 1, 20, 0, 0, 0},   // Apple Leaves: an Apple, 20 %
        {99, 1058, 1, 35, 0, 0, 0},   // Grass: Seeds, 35 %
        {24, 1058, 2, 100, 0, 0, 0},  // Wheat Crop 2: two Seeds
        {25, 1059, 2, 100, 0, 0, 0},  // Wheat Crop 3: two Wheat
        {62, 61, 1, 100, 1, 1, 0},    // every Furnace drops the Furnace
        {72, 69, 1, 100, 2, 0, 0},    // every Chest drops the Chest
        {133, 0, 0, 100, 2, 0, 0},    // door tops drop nothing
        {164, 0, 0, 100, 0, 0, 0},    // Water
        {7, 0, 0, 100, 0, 0, 0},      // Bedrock
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("block " + std::to_string(c.id));
        const BlockProp& b = blockProp[c.id];
        EXPECT_EQ(b.dropItem, c.dropItem);
        EXPECT_EQ(b.dropCount, c.dropCount);
        EXPECT_EQ(b.dropChance, c.dropChance);
        EXPECT_EQ(b.toolKind, c.toolKind);
        EXPECT_EQ(b.needsTool, c.needsTool);
        EXPECT_EQ(b.minToolTier, c.minToolTier);
    }
}

TEST_F(Catalogue, Hardness) {
    // The value 10000 is shared by unlisted blocks such as 31 and 255 and by listed ones such as 0
    // and 7, so it cannot be used to tell whether a block has a row.
    for (int id : {0, 7, 30, 35, 36, 39, 45, 50, 31, 200, 255})
        EXPECT_EQ(blockProp[id].hardness, 10000.0f) << "block " << id;
    const struct {
        int id;
        float hardness;
    } cases[] = {{1, 1.5f}, {2, 0.6f}, {9, 0.0f}, {18, 0.2f}, {22, 0.8f}, {49, 50.0f},
                 {61, 3.5f}, {125, 3.0f}, {164, 0.1f}, {172, 0.1f}, {135, 0.2f}};
    // Exact float equality is intended: the table must hold the same float literal, not a value
    // computed on the way.
    for (const auto& c : cases) EXPECT_EQ(blockProp[c.id].hardness, c.hardness) << "block " << c.id;
}

// Goes through all 256 ids, so a block that gains light without being entered here fails just as
// one that loses it.
TEST_F(Catalogue, LightEmittersAreExactlyTheListedOnes) {
    std::map<int, int> want = {{30, 15}, {35, 15}, {50, 15}, {65, 15}, {66, 15}, {67, 15},
                               {68, 15}, {89, 15}, {120, 14}, {121, 14}, {122, 14}, {123, 14},
                               {124, 14}, {160, 15}, {161, 15}, {162, 15}, {163, 15}};
    for (int id = 0; id < 256; id++) {
        // Asks count first because operator[] on a map would insert a zero entry for each id it
        // does not find. Block 120 expects 14, block 1 expects 0.
        int expected = want.count(id) ? want[id] : 0;
        EXPECT_EQ(blockProp[id].lightEmission, expected) << "block " << id;
    }
}

// An index of -1 is what unlisted blocks such as 200 hold too. In these rows a block has a hit
// sound or a break sound or neither, never both: block 8 has only break sound 16, block 2 only hit
// sound 14.
TEST_F(Catalogue, SoundIndices) {
    const struct {
        int id, hit, brk;
    } cases[] = {
        {1, 7, -1},  {2, 14, -1}, {14, 14, -1}, {5, 6, -1},   {125, 6, -1}, {9, 8, -1},
        {18, 8, -1}, {12, 13, -1}, {8, -1, 16}, {89, -1, 16}, {50, 27, -1}, {120, -1, -1},
        {81, -1, -1}, {164, -1, -1}, {0, -1, -1}, {200, -1, -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(blockProp[c.id].hitSound, c.hit) << "block " << c.id;
        EXPECT_EQ(blockProp[c.id].breakSound, c.brk) << "block " << c.id;
    }
}

// The six numbers are three pairs of low and high bounds, as fractions of a cell. Block 23, for
// example, spans 0.2 to 0.8 in the first and third pair and 0 to 0.2 in the middle one.
TEST_F(Catalogue, SelectionBoxes) {
    const struct {
        int id;
        float box[6];
    } cases[] = {
        {9, {0.25f, 0.75f, 0, 0.75f, 0.25f, 0.75f}},   {120, {0.25f, 0.75f, 0, 0.75f, 0.25f, 0.75f}},
        {121, {0.25f, 0.75f, 0, 0.75f, 0, 0.25f}},     {122, {0.75f, 1, 0, 0.75f, 0.25f, 0.75f}},
        {123, {0.25f, 0.75f, 0, 0.75f, 0.75f, 1}},     {124, {0, 0.25f, 0, 0.75f, 0.25f, 0.75f}},
        {110, {0, 1, 0, 1, 0, 0.2f}},                  {132, {0, 1, 0, 1, 0, 0.2f}},
        {127, {0.8f, 1, 0, 1, 0, 1}},                  {126, {0, 1, 0, 1, 0.8f, 1}},
        {130, {0, 0.2f, 0, 1, 0, 1}},                  {139, {0, 1, 0, 0.57f, 0, 1}},
        {23, {0.2f, 0.8f, 0, 0.2f, 0.2f, 0.8f}},       {24, {0.2f, 0.8f, 0, 0.4f, 0.2f, 0.8f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("block " + std::to_string(c.id));
        EXPECT_EQ(blockProp[c.id].hasSelectBox, 1);
        for (int i = 0; i < 6; i++) EXPECT_EQ(blockProp[c.id].selectBox[i], c.box[i]) << i;
    }
    // Door tops are selected through the half below; the rest through the cell.
    EXPECT_EQ(blockProp[133].hasSelectBox, 1);
    EXPECT_EQ(blockProp[134].hasSelectBox, 1);
    // Blocks 25, 26, 50 and 99 are drawn from template meshes, as the mesh test below shows, yet
    // have no selection box. A template mesh therefore does not imply a box.
    for (int id : {0, 1, 25, 26, 50, 99, 164})
        EXPECT_EQ(blockProp[id].hasSelectBox, 0) << "block " << id;
}

// A kind without a template must leave the box alone, and the call still returns the block id it
// was given. The kinds tried are 0, 13 and a negative one, which would be dangerous as a plain
// array index.
TEST_F(Catalogue, CopyBBTemplateIgnoresUnknownTemplates) {
    float before[6];
    // The copy is taken from the live table, so this test need not know the box itself. The table
    // is shared by the suite, so a stray write here could also upset SelectionBoxes if that ran
    // later.
    std::memcpy(before, blockProp[9].selectBox, sizeof before);
    for (int kind : {0, 13, -1}) {
        EXPECT_EQ(copyBBTemplate(9, kind), 9);
        EXPECT_EQ(std::memcmp(blockProp[9].selectBox, before, sizeof before), 0) << kind;
    }
}

// The expected geometry is not written out: each row builds it again with copyMeshTemplate from a
// shape and a tile and compares the bytes. This proves that a block uses the right template, not
// that the template itself looks right.
TEST_F(Catalogue, TemplateMeshesAreTheListedShapeAndTile) {
    const struct {
        int id, shape, tile, vertices;
    } cases[] = {
        {9, 1, 25, 8},    {25, 1, 29, 8},   {99, 1, 12, 8},   {100, 1, 11, 8},  {120, 1, 14, 8},
        {121, 2, 14, 4},  {124, 5, 14, 4},  {111, 3, 23, 4},  {113, 5, 23, 4},  {125, 6, 15, 8},
        {126, 8, 15, 8},  {128, 12, 15, 8}, {129, 7, 15, 8},  {132, 13, 15, 8}, {135, 14, 0, 16},
        {139, 18, 0, 16}, {26, 22, 30, 4},  {27, 23, 30, 4},  {50, 24, 11, 8},
    };
    Mesh want{};
    // Sixteen vertices is the largest count in the list (blocks 135 and 139), so one scratch mesh
    // serves every row. It is not cleared in between, so the test relies on copyMeshTemplate
    // writing from the start of the arrays each time.
    ASSERT_EQ(allocateMesh(&want, 16), 1);
    for (const auto& c : cases) {
        SCOPED_TRACE("block " + std::to_string(c.id));
        const Mesh& m = blockProp[c.id].shapeMesh;
        EXPECT_EQ(blockProp[c.id].drawMode, 2);
        // Must be fatal: the memcmp calls below read c.vertices vertices from the block's arrays
        // and would run past the end of a smaller mesh.
        ASSERT_EQ(m.capacity, c.vertices);
        copyMeshTemplate(&want, c.shape, c.tile);
        // A vertex has three position floats and two texture floats, so a mesh of 8 vertices
        // compares 24 and then 16 floats. Anything a larger, earlier row left behind in the
        // scratch mesh lies beyond that and is not looked at.
        EXPECT_EQ(std::memcmp(m.vert, want.vert, sizeof(float) * 3 * c.vertices), 0);
        EXPECT_EQ(std::memcmp(m.tex, want.tex, sizeof(float) * 2 * c.vertices), 0);
    }
    freeMesh(&want);
    // Door tops are drawn by the half below: no geometry of their own.
    EXPECT_EQ(blockProp[133].drawMode, 2);
    EXPECT_EQ(blockProp[133].shapeMesh.capacity, 0);
    EXPECT_EQ(blockProp[134].shapeMesh.capacity, 0);
    EXPECT_EQ(blockProp[1].shapeMesh.capacity, 0);
}

// Ties drawMode to the mesh for every id: 2 goes with a mesh of the block's own, 3 with none, and
// no other mode is accepted. Door tops are the one exception, with mode 2 and an empty mesh, which
// the test above pins down.
TEST_F(Catalogue, MeshDrawnBlocksAreExactlyTheTemplateOnesAndDoorTops) {
    for (int id = 0; id < 256; id++) {
        const BlockProp& b = blockProp[id];
        bool doorTop = id == 133 || id == 134;
        if (b.drawMode == 2) {
            if (!doorTop) {
                EXPECT_GT(b.shapeMesh.capacity, 0) << "block " << id;
            }
        } else {
            EXPECT_EQ(b.drawMode, 3) << "block " << id;
            EXPECT_EQ(b.shapeMesh.capacity, 0) << "block " << id;
        }
    }
}

// Several rows differ in just one of the last four faces, so a mixed-up face order shows. Block 61
// has tile 24 only at index 4, block 160 has 38 only at index 5, and block 163 has 38 only at
// index 2. Blocks 164, 9 and 200 get no face tiles and stay at 0.
TEST_F(Catalogue, FaceTiles) {
    const struct {
        int id;
        int faces[6];
    } cases[] = {
        {1, {130, 130, 130, 130, 130, 130}}, {2, {128, 132, 129, 129, 129, 129}},
        {11, {51, 49, 50, 50, 50, 50}},       {58, {21, 134, 22, 22, 22, 22}},
        {61, {23, 23, 45, 45, 24, 45}},       {68, {23, 23, 46, 45, 45, 45}},
        {72, {44, 44, 42, 43, 43, 43}},       {160, {26, 26, 25, 25, 25, 38}},
        {163, {26, 26, 38, 25, 25, 25}},      {38, {55, 56, 54, 54, 54, 54}},
        {164, {0, 0, 0, 0, 0, 0}},            {9, {0, 0, 0, 0, 0, 0}},
        {200, {0, 0, 0, 0, 0, 0}},
    };
    for (const auto& c : cases)
        for (int f = 0; f < 6; f++)
            EXPECT_EQ(blockProp[c.id].faceTile[f], c.faces[f]) << "block " << c.id << " face " << f;
}

TEST_F(Catalogue, UnlistedBlocksKeepTheDefaults) {
    for (int id : {31, 40, 104, 173, 255}) {
        SCOPED_TRACE("block " + std::to_string(id));
        const BlockProp& b = blockProp[id];
        EXPECT_EQ(b.drawMode, 3);
        EXPECT_EQ(b.hasSelectBox, 0);
        EXPECT_EQ(b.dropItem, 0);
        // The default chance is 100 even though there is no item to drop, so dropItem has to be
        // looked at before the chance means anything.
        EXPECT_EQ(b.dropChance, 100);
        EXPECT_EQ(b.toolKind, 0);
        EXPECT_EQ(b.needsTool, 0);
        EXPECT_EQ(b.hardness, 10000.0f);
        // The flags are 0 or 1, so their sum is 0 only when all five are clear.
        EXPECT_EQ(b.passable + b.transparent + b.lightPasses + b.flammable + b.randomTickable, 0);
        EXPECT_EQ(b.hitSound, -1);
        EXPECT_EQ(b.breakSound, -1);
    }
}

// Names are compared letter for letter, so a changed spelling in the table must be changed here as
// well. Items 2 and 18 are called "null" but have icons 0 and 9, unlike unlisted items, whose icon
// is -1. A maxStack of 0 does not mark an unlisted item either, since tools, the Bucket and the
// Bed have it too.
TEST_F(Catalogue, ItemRows) {
    const struct {
        int id;
        const char* name;
        int icon, tile, stack, durability, edible, food;
        float saturation;
        int attack, burn, smelts, armour;
    } cases[] = {
        {1, "Stone", 1, 1, 64, 0, 0, 0, 0, 1, 0, 0, 0},
        {2, "null", 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0},
        {18, "null", 9, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0},
        {4, "Cobblestone", 4, 2, 64, 0, 0, 0, 0, 1, 0, 1, 0},
        {5, "Planks", 10, 10, 64, 0, 0, 0, 0, 1, 15, 0, 0},
        {6, "Iron Ore", 63, 51, 64, 0, 0, 0, 0, 1, 0, 1052, 0},
        {12, "Sand", 61, 49, 64, 0, 0, 0, 0, 1, 0, 8, 0},
        {17, "Wood", 8, 4, 64, 0, 0, 0, 0, 1, 15, 1045, 0},
        {28, "Gold Ore", 14, 70, 64, 0, 0, 0, 0, 1, 0, 1062, 0},
        {125, "Door", 48, 36, 16, 0, 0, 0, 0, 1, 0, 0, 0},
        {135, "Bed", 57, 45, 0, 0, 0, 0, 0, 1, 0, 0, 0},
        {1024, "Iron Shovel", 35, 22, 0, 251, 0, 0, 0, 1, 0, 0, 0},
        {1027, "Iron Sword", 40, 27, 0, 251, 0, 0, 0, 7, 0, 0, 0},
        {1028, "Wooden Sword", 42, 29, 0, 60, 0, 0, 0, 5, 0, 0, 0},
        {1029, "Woodern Shovel", 37, 24, 0, 60, 0, 0, 0, 1, 0, 0, 0},
        {1033, "Stone Pickaxe", 20, 0, 0, 132, 0, 0, 0, 1, 0, 0, 0},
        {1034, "Stick", 23, 9, 64, 0, 0, 0, 0, 1, 5, 0, 0},
        {1042, "Diamond Sword", 38, 25, 0, 1562, 0, 0, 0, 8, 0, 0, 0},
        {1045, "Coal", 47, 35, 64, 0, 0, 0, 0, 1, 80, 0, 0},
        {1047, "Raw Beef", 50, 38, 64, 0, 1, 3, 1.8f, 1, 0, 1048, 0},
        {1048, "Steak", 51, 39, 64, 0, 1, 8, 12.8f, 1, 0, 0, 0},
        {1049, "Apple", 56, 44, 64, 0, 1, 4, 2.4f, 1, 0, 0, 0},
        {1060, "Bread", 5, 66, 64, 0, 1, 5, 6.0f, 1, 0, 0, 0},
        {1050, "Bucket", 58, 46, 0, 0, 0, 0, 0, 1, 0, 0, 0},
        {1057, "Diamond Hoe", 75, 63, 0, 0, 0, 0, 0, 1, 0, 0, 0},
        {1063, "Leather Cap", 79, 76, 0, 56, 0, 0, 0, 1, 0, 0, 1},
        {1069, "Iron Leggins", 81, 78, 0, 226, 0, 0, 0, 1, 0, 0, 5},
        {1076, "Diamond Chestplate", 89, 86, 0, 529, 0, 0, 0, 1, 0, 0, 8},
        {1080, "Flint and Steel", 93, 90, 0, 65, 0, 0, 0, 1, 0, 0, 0},
        {1082, "Golden Apple", 95, 92, 0, 0, 0, 0, 0, 1, 0, 0, 0},
        {1084, "Bow", 99, 96, 0, 385, 0, 0, 0, 1, 0, 0, 0},
        {1086, "Feather", 101, 99, 64, 0, 0, 0, 0, 1, 0, 0, 0},
        {1088, "Quartz", 104, 102, 64, 0, 0, 0, 0, 1, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("item " + std::to_string(c.id));
        const ItemProp& it = itemProp[c.id];
        EXPECT_STREQ(it.name, c.name);
        EXPECT_EQ(it.icon, c.icon);
        EXPECT_EQ(it.itemTile, c.tile);
        EXPECT_EQ(it.maxStack, c.stack);
        EXPECT_EQ(it.maxDurability, c.durability);
        EXPECT_EQ(it.edible, c.edible);
        EXPECT_EQ(it.foodPoints, c.food);
        EXPECT_EQ(it.saturation, c.saturation);
        EXPECT_EQ(it.attackDamage, c.attack);
        EXPECT_EQ(it.burnTime, c.burn);
        EXPECT_EQ(it.smeltsTo, c.smelts);
        EXPECT_EQ(it.armourPoints, c.armour);
    }
}

TEST_F(Catalogue, UnlistedItemsKeepTheDefaults) {
    // Chosen around the edges: 255 and 256 lie on either side of the end of the block ids, 1023
    // and 1089 flank the item range 1024 to 1088, and 2047 is the last row. The ids 0, 14 and 16
    // are gaps among the blocks.
    for (int id : {0, 14, 16, 255, 256, 1023, 1089, 2047}) {
        SCOPED_TRACE("item " + std::to_string(id));
        const ItemProp& it = itemProp[id];
        EXPECT_STREQ(it.name, "null");
        EXPECT_EQ(it.icon, -1);
        EXPECT_EQ(it.itemTile, 0);
        EXPECT_EQ(it.maxStack, 0);
        EXPECT_EQ(it.edible, 0);
        // Damage defaults to 1, not 0, so an item without a row of its own still carries an attack
        // value.
        EXPECT_EQ(it.attackDamage, 1);
        EXPECT_EQ(it.burnTime, 0);
        EXPECT_EQ(it.smeltsTo, 0);
    }
}

// Types 6 and 15 show what a type without its own values holds: the same as type 0 except that
// both animations are 0. In the other rows the move animation is the stand animation plus one.
TEST_F(Catalogue, MobTypes) {
    const struct {
        int type, move, stand, hostile, hurt, damage[3], health;
    } cases[] = {
        {0, 51, 50, 0, 11, {1, 2, 3}, 10},   {1, 61, 60, 1, 12, {2, 4, 5}, 20},
        {2, 71, 70, 1, 22, {2, 4, 5}, 20},   {3, 81, 80, 0, 11, {1, 2, 3}, 8},
        {4, 91, 90, 0, 11, {1, 2, 3}, 4},    {5, 101, 100, 1, 11, {2, 2, 3}, 16},
        {6, 0, 0, 0, 11, {1, 2, 3}, 10},     {15, 0, 0, 0, 11, {1, 2, 3}, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("mob " + std::to_string(c.type));
        const MobProp& m = mobProp[c.type];
        EXPECT_EQ(m.moveAnimation, c.move);
        EXPECT_EQ(m.standAnimation, c.stand);
        EXPECT_EQ(m.hostile, c.hostile);
        EXPECT_EQ(m.hurtSound, c.hurt);
        EXPECT_EQ(m.slowSpeed, 1.3f);
        EXPECT_EQ(m.fastSpeed, 5.0f);
        for (int d = 0; d < 3; d++) EXPECT_EQ(m.attackDamage[d], c.damage[d]);
        EXPECT_EQ(m.maxHealth, c.health);
    }
}

// Corners as multiples of 1/256 (block atlas) or 1/512 (item texture).
void expectCorners(const float* entry, const int (&want)[8], float unit, const char* what, int k) {
    // Exact comparison works because each unit passed in is a power of two: 247 * 1/256 is
    // 0.96484375 without rounding.
    for (int i = 0; i < 8; i++) EXPECT_EQ(entry[i], want[i] * unit) << what << " " << k << " [" << i << "]";
}

// Tiles count from 1, with 25 to a row, and rows go downwards from the top of the texture. Tile
// 100 is column 24, row 3: left is 24 * 10 + 1 = 241, right 249, low 247 - 30 = 217, high 225.
// Entry 0 and the entries past tile 100 stay zero.
TEST_F(Catalogue, BlockAtlasCorners) {
    // Right-low, left-low, left-high, right-high; 10/256 per tile, inset 1/256.
    const struct {
        int k;
        int c[8];
    } cases[] = {
        {1, {9, 247, 1, 247, 1, 255, 9, 255}},            // column 0, row 0
        {25, {249, 247, 241, 247, 241, 255, 249, 255}},   // column 24, row 0
        {26, {9, 237, 1, 237, 1, 245, 9, 245}},           // column 0, row 1
        {100, {249, 217, 241, 217, 241, 225, 249, 225}},  // column 24, row 3
        {0, {0, 0, 0, 0, 0, 0, 0, 0}},
        {101, {0, 0, 0, 0, 0, 0, 0, 0}},
        {127, {0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) expectCorners(texCoord[c.k], c.c, 1.0f / 256, "texCoord", c.k);
}

// Here tiles count from 0, with 28 to a row, and the corners start at the high edge, so neither
// the index nor the corner order can be carried over from the block atlas. Tile 111 is column 27,
// row 3: left is 27 * 18 + 1 = 487, right 503, high 511 - 54 = 457, low 441.
TEST_F(Catalogue, ItemTextureCorners) {
    // Right-high, left-high, left-low, right-low; 18/512 per tile, inset 1/512.
    const struct {
        int k;
        int c[8];
    } cases[] = {
        {0, {17, 511, 1, 511, 1, 495, 17, 495}},           // column 0, row 0
        {27, {503, 511, 487, 511, 487, 495, 503, 495}},    // column 27, row 0
        {28, {17, 493, 1, 493, 1, 477, 17, 477}},          // column 0, row 1
        {111, {503, 457, 487, 457, 487, 441, 503, 441}},   // column 27, row 3
        {112, {0, 0, 0, 0, 0, 0, 0, 0}},
        {127, {0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) expectCorners(texCoordItems[c.k], c.c, 1.0f / 512, "texCoordItems", c.k);
}

TEST_F(Catalogue, FlowingWaterPlacements) {
    // Halves: the even directions reach from -0.5 to 1.5.
    const int want[9][8] = {
        {0, 0, 0, 0, 0, 0, 0, 0},
        {2, 0, 0, 0, 0, 2, 2, 2},
        {1, -1, 3, 1, 1, 3, -1, 1},
        {2, 0, 2, 2, 0, 2, 0, 0},
        {3, 1, 1, 3, -1, 1, 1, -1},
        {2, 2, 0, 2, 0, 0, 2, 0},
        {1, 3, -1, 1, 1, -1, 3, 1},
        {0, 2, 0, 0, 2, 0, 2, 2},
        {-1, 1, 1, -1, 3, 1, 1, 3},
    };
    for (int d = 1; d <= 8; d++) expectCorners(texCoordWaterAnim[d], want[d], 0.5f, "direction", d);
}

// Water is one unbroken run of nine ids, lava just two separate ones. A new fluid block outside
// these ids has to be added here too.
TEST_F(Catalogue, WaterAndLavaBlocksAreExactlyTheFlaggedOnes) {
    for (int id = 0; id < 256; id++) {
        EXPECT_EQ(blockProp[id].isWater, id >= 164 && id <= 172 ? 1 : 0) << "block " << id;
        EXPECT_EQ(blockProp[id].isLava, id == 30 || id == 35 ? 1 : 0) << "block " << id;
    }
}

TEST_F(Catalogue, DropsAndSmeltingResultsAreRealItems) {
    for (int id = 0; id < 256; id++) {
        int drop = blockProp[id].dropItem;
        if (drop == 0) continue;
        // Fatal, because isNamedItem on the next line would index itemProp out of range. The bound
        // is 2048 and not 256, since a block may drop an item: block 16 drops 1045.
        ASSERT_TRUE(drop > 0 && drop < 2048) << "block " << id;
        EXPECT_TRUE(isNamedItem(drop)) << "block " << id << " drops " << drop;
        EXPECT_GT(blockProp[id].dropCount, 0) << "block " << id;
    }
    for (int id = 0; id < 2048; id++) {
        int result = itemProp[id].smeltsTo;
        // Zero means that the item does not smelt, so it is skipped and not looked up as item 0,
        // whose name is "null".
        if (result == 0) continue;
        ASSERT_TRUE(result > 0 && result < 2048) << "item " << id;
        EXPECT_TRUE(isNamedItem(result)) << "item " << id << " smelts to " << result;
    }
}

TEST_F(Catalogue, IconsAndItemTilesStayInsideTheirSheets) {
    for (int id = 0; id < 2048; id++) {
        const ItemProp& it = itemProp[id];
        // An icon of -1 means none, while 104 is the highest in use, that of Quartz.
        EXPECT_TRUE(it.icon == -1 || (it.icon >= 0 && it.icon <= 104)) << "item " << id;
        // Tile 111 is the last entry of texCoordItems with real corners, as ItemTextureCorners
        // shows. A higher tile would get all-zero coordinates.
        EXPECT_TRUE(it.itemTile >= 0 && it.itemTile <= 111) << "item " << id;
        // Only the blocks and the item range hold anything.
        if (isNamedItem(id)) {
            EXPECT_TRUE(id < 256 || (id >= 1024 && id <= 1088)) << "item " << id;
        }
    }
}

// After initProperties alone the tiles are still 0, so anything that reads faceTile needs
// initBlockFaceTiles to have run first.
TEST(CatalogueStartUp, FaceTilesWaitForWorldStartUp) {
    ASSERT_EQ(initProperties(), 1);
    EXPECT_EQ(blockProp[1].faceTile[0], 0);
    initBlockFaceTiles();
    EXPECT_EQ(blockProp[1].faceTile[0], 130);
    freeProperties();
}

// initProperties does more than fill tables: it also puts player health back to 20 and clears held
// keys and mouse buttons. The test dirties that state first, so that a missing reset cannot go
// unnoticed.
TEST(CatalogueStartUp, ResetsThePlayerAndTheHeldInputs) {
    player.health = 3;
    var.keyDown[100] = 1;
    var.mouseLeft = var.mouseMiddle = var.mouseRight = 1;
    ASSERT_EQ(initProperties(), 1);
    EXPECT_EQ(player.health, 20);
    EXPECT_EQ(var.keyDown[100], 0);
    EXPECT_EQ(var.mouseLeft + var.mouseMiddle + var.mouseRight, 0);
    freeProperties();
}

TEST(CatalogueStartUp, FailedAllocationReportsZero) {
    for (int which = 1; which <= 3; which++) {
        SCOPED_TRACE("allocation " + std::to_string(which));
        // Makes the allocation with this number fail during the next initProperties. The checks
        // below fix the order as items, blocks, mobs: with 2, the items exist while blocks and
        // mobs are null.
        failCatalogueAllocation(which);
        EXPECT_EQ(initProperties(), 0);
        EXPECT_EQ(itemProp == nullptr, which == 1);
        EXPECT_EQ(blockProp == nullptr, which <= 2);
        EXPECT_EQ(mobProp, nullptr);
        // A failed start leaves the tables it did allocate in place, so freeProperties has to cope
        // with a partial set. It must also null the pointers, or the next round's null checks
        // would see old ones.
        freeProperties();
        EXPECT_EQ(blockProp, nullptr);
    }
    ASSERT_EQ(initProperties(), 1);  // the seam fires once only
    EXPECT_NE(mobProp, nullptr);
    freeProperties();
}

}  // namespace
