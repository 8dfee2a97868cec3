// Item pictures at a final size (48 for icons, 32 for the part of an item
// tile that the game shows).
#pragma once

#include "paint.h"
#include "sprite.h"

Pic pickaxePic(const Material& m, int size);
Pic axePic(const Material& m, int size);
Pic shovelPic(const Material& m, int size);
Pic hoePic(const Material& m, int size);
Pic swordPic(const Material& m, int size);
Pic stickPic(int size);
Pic flintAndSteelPic(int size);
Pic bowPic(int size);
Pic arrowPic(int size);
Pic coalPic(int size);
Pic ingotPic(const Material& m, int size);
Pic diamondPic(int size);
Pic flintPic(int size);
Pic gunpowderPic(int size);
Pic stringPic(int size);
Pic featherPic(int size);
Pic leatherPic(int size);
Pic quartzPic(int size);
Pic applePic(const Material& m, int size);
Pic beefPic(bool cooked, int size);
Pic breadPic(int size);
Pic seedsPic(int size);
Pic wheatPic(int size);
// fill: the liquid inside, or null for an empty bucket.
Pic bucketPic(const Material* fill, int size);
Pic helmetPic(const Material& m, int size);
Pic chestplatePic(const Material& m, int size);
Pic leggingsPic(const Material& m, int size);
Pic bootsPic(const Material& m, int size);
// A block as a cube seen from above a corner.
Pic cubePic(Painter top, Painter left, Painter right, int size);
Pic cubePic(Painter top, Painter side, int size);
Pic cubePic(Painter all, int size);
// A flat block picture (plants, torch, ladder) scaled to the square.
Pic flatPic(Painter f, int size);
Pic doorPic(int size);
Pic bedPic(int size);

// The item table of the generator: which icon and which item tile each
// item shows, and the picture drawn there (itemsheet.cpp).
struct ItemArt {
    int id;
    int icon;      // -1: none
    int itemTile;  // -1: none (records that are not items)
    Pic (*draw)(int size);
};
extern const ItemArt itemArt[];
extern const int itemArtCount;
// Pictures that no item names but the game still shows: extra icons and
// tiles (the flying arrow), kept so the sheets have no holes.
struct ExtraArt { int index; Pic (*draw)(int size); };
extern const ExtraArt extraIcons[];
extern const int extraIconCount;
extern const ExtraArt extraItemTiles[];
extern const int extraItemTileCount;

// Builds the icon column files' pictures (105 icons of 48 x 48, top row
// first) and the 1024 x 1024 item texture (top row first).
std::vector<Pic> buildIcons();
Pic buildItemTexture();
