// Catalogue tables; filled by the catalogue work.
#include "blocks/gInits.h"

BlockProp* blockProp = nullptr;
ItemProp* itemProp = nullptr;
MobProp* mobProp = nullptr;

float texCoord[128][8];
float texCoordItems[128][8];
float texCoordWaterAnim[9][8];

int initProperties() { return 1; }
void copyBBTemplate(int, int) {}
void initBlockFaceTiles() {}
void freeProperties() {}
