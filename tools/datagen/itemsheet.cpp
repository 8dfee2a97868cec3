// Which picture each item shows as its inventory icon and as its item
// tile, and the two sheets built from them.
#include "itemart.h"

using namespace mat;

// One row per item in catalogue order: ID, icon, item tile, picture. The
// records 2, 7 and 18 are not items: they have an icon only, and come first
// so that the real items sharing icons 2 (Seeds) and 9 (Cactus) win.
const ItemArt itemArt[] = {
    {2, 0, -1, [](int s) { return cubePic(paintGrassTop, paintGrassSide, s); }},
    {7, 2, -1, [](int s) { return cubePic(paintBedrock, s); }},
    {18, 9, -1, [](int s) { return cubePic(paintLeaves, s); }},
    {1, 1, 1, [](int s) { return cubePic(paintStone, s); }},
    {3, 6, 3, [](int s) { return cubePic(paintDirt, s); }},
    {4, 4, 2, [](int s) { return cubePic(paintCobble, s); }},
    {5, 10, 10, [](int s) { return cubePic(paintPlanks, s); }},
    {6, 63, 51, [](int s) { return cubePic(paintIronOre, s); }},
    {8, 68, 56, [](int s) { return cubePic(paintGlass, s); }},
    {9, 69, 57, [](int s) { return flatPic(paintSapling, s); }},
    {10, 70, 58, [](int s) { return flatPic(paintMushroom, s); }},
    {11, 7, 67, [](int s) { return cubePic(paintSandstoneTop, paintSandstoneSide, s); }},
    {12, 61, 49, [](int s) { return cubePic(paintSand, s); }},
    {13, 62, 50, [](int s) { return cubePic(paintGravel, s); }},
    {17, 8, 4, [](int s) { return cubePic(paintWoodTop, paintWoodSide, s); }},
    {19, 54, 42, [](int s) { return cubePic(paintParquet, s); }},
    {20, 55, 43, [](int s) { return cubePic(paintWoodPanel, s); }},
    {26, 12, 69, [](int s) { return flatPic(paintLattice, s); }},
    {28, 14, 70, [](int s) { return cubePic(paintGoldOre, s); }},
    {37, 98, 95, [](int s) { return cubePic(paintNetherrack, s); }},
    {38, 97, 94, [](int s) { return cubePic(paintTntTop, paintTntSide, s); }},
    {49, 21, 7, [](int s) { return cubePic(paintObsidian, s); }},
    {52, 103, 101, [](int s) { return cubePic(paintQuartzBlock, s); }},
    {58, 22, 8, [](int s) { return cubePic(paintCraftingTop, paintCraftingSide, s); }},
    {61, 64, 52, [](int s) { return cubePic(paintFurnaceTop, paintFurnaceFront, paintFurnaceSide, s); }},
    {69, 65, 53, [](int s) { return cubePic(paintChestTop, paintChestFront, paintChestSide, s); }},
    {81, 9, 68, [](int s) { return cubePic(paintCactusTop, paintCactusSide, s); }},
    {86, 11, 30, [](int s) { return cubePic(paintPumpkinTop, paintPumpkinSide, s); }},
    {89, 19, 5, [](int s) { return cubePic(paintGlowstone, s); }},
    {98, 67, 55, [](int s) { return cubePic(paintStoneBricks, s); }},
    {99, 44, 32, [](int s) { return flatPic(paintTallGrass, s); }},
    {100, 43, 31, [](int s) { return flatPic(paintRose, s); }},
    {101, 45, 33, [](int s) { return flatPic(paintDandelion, s); }},
    {110, 60, 48, [](int s) { return flatPic(paintLadder, s); }},
    {120, 46, 34, [](int s) { return flatPic(paintTorch, s); }},
    {125, 48, 36, [](int s) { return doorPic(s); }},
    {135, 57, 45, [](int s) { return bedPic(s); }},
    {140, 52, 40, [](int s) { return cubePic(paintWool, s); }},
    {160, 53, 41, [](int s) { return cubePic(paintPumpkinTop, paintJackFace, paintPumpkinSide, s); }},
    {1024, 35, 22, [](int s) { return shovelPic(iron, s); }},
    {1025, 25, 12, [](int s) { return pickaxePic(iron, s); }},
    {1026, 29, 16, [](int s) { return axePic(iron, s); }},
    {1027, 40, 27, [](int s) { return swordPic(iron, s); }},
    {1028, 42, 29, [](int s) { return swordPic(wood, s); }},
    {1029, 37, 24, [](int s) { return shovelPic(wood, s); }},
    {1030, 24, 11, [](int s) { return pickaxePic(wood, s); }},
    {1031, 31, 18, [](int s) { return axePic(wood, s); }},
    {1032, 41, 28, [](int s) { return swordPic(stone, s); }},
    {1033, 20, 0, [](int s) { return pickaxePic(stone, s); }},
    {1034, 23, 9, [](int s) { return stickPic(s); }},
    {1035, 34, 21, [](int s) { return shovelPic(gold, s); }},
    {1036, 27, 14, [](int s) { return pickaxePic(gold, s); }},
    {1037, 32, 19, [](int s) { return axePic(gold, s); }},
    {1038, 39, 26, [](int s) { return swordPic(gold, s); }},
    {1039, 33, 20, [](int s) { return shovelPic(diamond, s); }},
    {1040, 26, 13, [](int s) { return pickaxePic(diamond, s); }},
    {1041, 28, 15, [](int s) { return axePic(diamond, s); }},
    {1042, 38, 25, [](int s) { return swordPic(diamond, s); }},
    {1043, 30, 17, [](int s) { return axePic(stone, s); }},
    {1044, 36, 23, [](int s) { return shovelPic(stone, s); }},
    {1045, 47, 35, [](int s) { return coalPic(s); }},
    {1046, 49, 37, [](int s) { return leatherPic(s); }},
    {1047, 50, 38, [](int s) { return beefPic(false, s); }},
    {1048, 51, 39, [](int s) { return beefPic(true, s); }},
    {1049, 56, 44, [](int s) { return applePic(red, s); }},
    {1050, 58, 46, [](int s) { return bucketPic(nullptr, s); }},
    {1051, 59, 47, [](int s) { return bucketPic(&water, s); }},
    {1052, 66, 54, [](int s) { return ingotPic(iron, s); }},
    {1053, 71, 59, [](int s) { return hoePic(wood, s); }},
    {1054, 72, 60, [](int s) { return hoePic(stone, s); }},
    {1055, 73, 61, [](int s) { return hoePic(iron, s); }},
    {1056, 74, 62, [](int s) { return hoePic(gold, s); }},
    {1057, 75, 63, [](int s) { return hoePic(diamond, s); }},
    {1058, 2, 64, [](int s) { return seedsPic(s); }},
    {1059, 3, 65, [](int s) { return wheatPic(s); }},
    {1060, 5, 66, [](int s) { return breadPic(s); }},
    {1061, 16, 72, [](int s) { return diamondPic(s); }},
    {1062, 15, 71, [](int s) { return ingotPic(gold, s); }},
    {1063, 79, 76, [](int s) { return helmetPic(leather, s); }},
    {1064, 77, 74, [](int s) { return chestplatePic(leather, s); }},
    {1065, 78, 75, [](int s) { return leggingsPic(leather, s); }},
    {1066, 76, 73, [](int s) { return bootsPic(leather, s); }},
    {1067, 83, 80, [](int s) { return helmetPic(iron, s); }},
    {1068, 82, 79, [](int s) { return chestplatePic(iron, s); }},
    {1069, 81, 78, [](int s) { return leggingsPic(iron, s); }},
    {1070, 80, 77, [](int s) { return bootsPic(iron, s); }},
    {1071, 84, 81, [](int s) { return helmetPic(gold, s); }},
    {1072, 85, 82, [](int s) { return chestplatePic(gold, s); }},
    {1073, 86, 83, [](int s) { return leggingsPic(gold, s); }},
    {1074, 87, 84, [](int s) { return bootsPic(gold, s); }},
    {1075, 88, 85, [](int s) { return helmetPic(diamond, s); }},
    {1076, 89, 86, [](int s) { return chestplatePic(diamond, s); }},
    {1077, 90, 87, [](int s) { return leggingsPic(diamond, s); }},
    {1078, 91, 88, [](int s) { return bootsPic(diamond, s); }},
    {1079, 92, 89, [](int s) { return flintPic(s); }},
    {1080, 93, 90, [](int s) { return flintAndSteelPic(s); }},
    {1081, 94, 91, [](int s) { return bucketPic(&lava, s); }},
    {1082, 95, 92, [](int s) { return applePic(gold2, s); }},
    {1083, 96, 93, [](int s) { return gunpowderPic(s); }},
    {1084, 99, 96, [](int s) { return bowPic(s); }},
    {1085, 100, 97, [](int s) { return arrowPic(s); }},
    {1086, 101, 99, [](int s) { return featherPic(s); }},
    {1087, 102, 100, [](int s) { return stringPic(s); }},
    {1088, 104, 102, [](int s) { return quartzPic(s); }},
};
// The count follows the table, so a new row needs no other edit here. It has to be computed in
// this file: the header declares the array without a length, and sizeof needs the full definition.
// The header's extern declarations also matter, since a const at namespace scope would otherwise
// be private to this file.
const int itemArtCount = int(sizeof(itemArt) / sizeof(itemArt[0]));

// Icons no item names: ore and leaf blocks, so the sheet has no holes.
const ExtraArt extraIcons[] = {
    {13, [](int s) { return cubePic(paintCoalOre, s); }},
    {17, [](int s) { return cubePic(paintDiamondOre, s); }},
    {18, [](int s) { return cubePic(paintLeaves2, s); }},
};
// These three entries fill exactly the slots that the item table leaves open: together the two
// tables cover icons 0 to 104. When an item takes over 13, 17 or 18, its picture replaces the one
// given here, and the entry can go.
const int extraIconCount = int(sizeof(extraIcons) / sizeof(extraIcons[0]));

// The flying arrow is drawn from item tile 98.
const ExtraArt extraItemTiles[] = {
    {98, [](int s) { return arrowPic(s); }},
};
// An index here is used as it stands, with no test for -1 as in the item table, so each entry must
// name a real tile. Tile 98 has no row in the item table, while item 1085 shows the same arrow
// picture in tile 97.
const int extraItemTileCount = int(sizeof(extraItemTiles) / sizeof(extraItemTiles[0]));

// Draws every icon afresh at 48 x 48 and returns them in icon order, so the position in the vector
// is the icon number. When two rows name one icon the later row wins. Icon 2 first gets the
// bedrock cube of record 7 and then the seeds of item 1058; icon 9 gets the leaves and then the
// cactus. Running the item loop backwards would show the wrong two pictures.
std::vector<Pic> buildIcons() {
    // Each slot starts as a clear picture, so an icon without an entry would come out blank rather
    // than missing. The largest icon number in the tables is 104. The indexing below is unchecked,
    // so a higher number needs a larger vector first.
    std::vector<Pic> icons(105, Pic(48, 48));
    // The extras go in before the items so that an item naming the same icon takes precedence.
    for (int i = 0; i < extraIconCount; i++) icons[extraIcons[i].index] = extraIcons[i].draw(48);
    // Assigning replaces the whole picture, so nothing of an earlier drawing shows through the
    // clear parts of a later one. The test for -1 guards the index: converted to an unsigned size
    // it would point far outside the vector.
    for (int i = 0; i < itemArtCount; i++)
        if (itemArt[i].icon >= 0) icons[itemArt[i].icon] = itemArt[i].draw(48);
    return icons;
}

// Draws each picture again at 32 x 32 instead of shrinking the icons, so both sheets come from the
// same drawing functions but share no texels. The tile grid covers only 28 x 36 = 1008 columns and
// 4 x 36 = 144 rows; the rest of the texture stays KEY.
Pic buildItemTexture() {
    // 28 x 4 tiles of 36 texels from the top left; the file is written with
    // its rows flipped, so tile row 0 lands at v = 1 as texCoordItems wants.
    // texCoordItems insets each tile by 2 texels: the picture is the 32 x 32
    // middle, the border stays clear.
    Pic tex(1024, 1024);
    auto place = [&](int tile, const Pic& p) {
        // Tiles are numbered along the rows. Tile 30 gives column 2, row 1, and its picture starts
        // at (2 x 36 + 2, 1 x 36 + 2) = (74, 38). The highest tile in the tables, 102, falls in
        // column 18 of row 3, so numbers up to 111 fit the four rows.
        int col = tile % 28, row = tile / 28;
        // The pictures arrive at 32 x 32 already, so this copies texel for texel without
        // resampling. A draw function that ignored its size would be stretched or shrunk to the
        // box here.
        blitScaled(tex, p, col * 36 + 2, row * 36 + 2, 32, 32, false);
    };
    for (int i = 0; i < extraItemTileCount; i++) place(extraItemTiles[i].index, extraItemTiles[i].draw(32));
    // Records 2, 7 and 18 have no tile and are passed over; -1 would otherwise give column -1 and
    // a left edge of -34, outside the sheet. Unlike the icons, no two rows share a tile, so the
    // order of the rows does not affect this sheet. Keep it so when adding an item, or the later
    // row will overwrite the earlier one.
    for (int i = 0; i < itemArtCount; i++)
        if (itemArt[i].itemTile >= 0) place(itemArt[i].itemTile, itemArt[i].draw(32));
    return tex;
}
