// The block pictures: the separately tiled textures, the solid atlas and
// the see-through atlas, with the tile each block face uses.
#include "atlas.h"

// Tiled textures in file order; element i serves face tile 128 + i.
const TiledTexture tiledTextures[13] = {
    {"grass_texture.raw", paintGrassTop},
    {"soilgrass_texture.raw", paintGrassSide},
    {"stone_texture.raw", paintStone},
    {"leaves_texture.raw", paintLeaves},
    {"dirt_texture.raw", paintDirt},
    {"cobble_texture.raw", paintCobble},
    {"planks_texture.raw", paintPlanks},
    {"leaves2_texture.raw", paintLeaves2},
    {"sand_texture.raw", paintSand},
    {"grassdark_texture.raw", paintGrassDarkTop},
    {"grasslight_texture.raw", paintGrassLightTop},
    {"lava_texture.raw", paintLavaStill},
    {"netherrack_texture.raw", paintNetherrack},
};

// Solid atlas tiles (opaque cube faces, and the falling sand and gravel).
const AtlasTile solidTiles[] = {
    {3, "dirt (farmland sides)", paintDirt},
    {7, "bedrock", paintBedrock},
    {8, "sand (falling)", paintSand},
    {9, "gravel", paintGravel},
    {10, "wood side", paintWoodSide},
    {11, "wood top", paintWoodTop},
    {13, "coal ore", paintCoalOre},
    {14, "iron ore", paintIronOre},
    {15, "gold ore", paintGoldOre},
    {17, "unplaced block", paintUnplaced},
    {18, "diamond ore", paintDiamondOre},
    {19, "cactus side", paintCactusSide},
    {20, "cactus top", paintCactusTop},
    {21, "crafting table top", paintCraftingTop},
    {22, "crafting table side", paintCraftingSide},
    {23, "furnace top", paintFurnaceTop},
    {24, "furnace front", paintFurnaceFront},
    {25, "pumpkin side", paintPumpkinSide},
    {26, "pumpkin top", paintPumpkinTop},
    {27, "stone bricks", paintStoneBricks},
    {35, "glowstone", paintGlowstone},
    {36, "obsidian", paintObsidian},
    {37, "white wool", paintWool},
    {38, "jack o lantern face", paintJackFace},
    {39, "parquet", paintParquet},
    {40, "wood panel", paintWoodPanel},
    {41, "apple leaves", paintAppleLeaves},
    {42, "chest front", paintChestFront},
    {43, "chest side", paintChestSide},
    {44, "chest top", paintChestTop},
    {45, "furnace side", paintFurnaceSide},
    {46, "lit furnace front", paintFurnaceFrontLit},
    {47, "farmland", paintFarmland},
    {48, "irrigated farmland", paintFarmlandWet},
    {49, "sandstone bottom", paintSandstoneBottom},
    {50, "sandstone side", paintSandstoneSide},
    {51, "sandstone top", paintSandstoneTop},
    {52, "portal", paintPortal},
    {54, "TNT side", paintTntSide},
    {55, "TNT top", paintTntTop},
    {56, "TNT bottom", paintTntBottom},
    {57, "quartz ore", paintQuartzOre},
    {58, "quartz block", paintQuartzBlock},
};
const int solidTileCount = int(sizeof(solidTiles) / sizeof(solidTiles[0]));

// See-through atlas tiles: block templates, glass faces and break cracks.
static void crack1(Pic& p) { paintCracks(p, 1); }
static void crack2(Pic& p) { paintCracks(p, 2); }
static void crack3(Pic& p) { paintCracks(p, 3); }
static void crack4(Pic& p) { paintCracks(p, 4); }
static void crack5(Pic& p) { paintCracks(p, 5); }
static void crack6(Pic& p) { paintCracks(p, 6); }
static void crack7(Pic& p) { paintCracks(p, 7); }
static void crack8(Pic& p) { paintCracks(p, 8); }
static void crack9(Pic& p) { paintCracks(p, 9); }

const AtlasTile transpTiles[] = {
    {1, "cracks 1", crack1},
    {2, "cracks 2", crack2},
    {3, "cracks 3", crack3},
    {4, "cracks 4", crack4},
    {5, "cracks 5", crack5},
    {6, "cracks 6", crack6},
    {7, "cracks 7", crack7},
    {8, "cracks 8", crack8},
    {9, "cracks 9", crack9},
    {11, "rose", paintRose},
    {12, "grass", paintTallGrass},
    {13, "dandelion", paintDandelion},
    {14, "torch", paintTorch},
    {15, "door lower half", paintDoorLower},
    {16, "door upper half", paintDoorUpper},
    {17, "bed foot top", paintBedFootTop},
    {18, "bed head top", paintBedHeadTop},
    {19, "bed foot end", paintBedFootEnd},
    {20, "bed foot side", paintBedFootSide},
    {21, "bed head side", paintBedHeadSide},
    {22, "bed head end", paintBedHeadEnd},
    {23, "ladder", paintLadder},
    {24, "glass", paintGlass},
    {25, "sapling", paintSapling},
    {26, "mushroom", paintMushroom},
    {27, "wheat crop 1", paintWheat1},
    {28, "wheat crop 2", paintWheat2},
    {29, "wheat crop 3", paintWheat3},
    {30, "lattice", paintLattice},
    {41, "apple leaves", paintAppleLeavesHoles},
};
const int transpTileCount = int(sizeof(transpTiles) / sizeof(transpTiles[0]));

void atlasTileOrigin(int tile, int* x, int* storedRow) {
    int row = (tile - 1) / 25, col = (tile - 1) % 25;
    *x = col * 20;
    *storedRow = 512 - 20 * (row + 1);
}

Pic buildAtlas(const AtlasTile* tiles, int count) {
    // Stored order: within a tile the picture's top row comes first (it
    // meets the top edge of a side face), but tile row 0 is at v = 1, the
    // end of the file. texCoord insets every tile by 2 texels, so a tile
    // shows the 16 x 16 picture in its middle; the border repeats the
    // picture's edge so that filtering never reaches a neighbour.
    Pic atlas(512, 512);
    for (int i = 0; i < count; i++) {
        Pic p = painted(tiles[i].paint, 16);
        int x, y;
        atlasTileOrigin(tiles[i].tile, &x, &y);
        for (int r = 0; r < 20; r++)
            for (int c = 0; c < 20; c++) {
                int pr = r < 2 ? 0 : r > 17 ? 15 : r - 2, pc = c < 2 ? 0 : c > 17 ? 15 : c - 2;
                atlas.px[size_t(y + r) * 512 + x + c] = p.get(pc, pr);
            }
    }
    return atlas;
}
