// The block, item and mob catalogue and the atlas texture-coordinate tables.
// Built once at start-up, read-only afterwards.
#pragma once

#include <cstdint>

#include "render/gMeshBuild.h"

struct BlockProp {
    int32_t faceTile[6];  // top, bottom, -x, +x, +z, -z
    float selectBox[6];   // minX, maxX, minY, maxY, minZ, maxZ
    uint8_t hasSelectBox;
    Mesh shapeMesh;
    uint8_t drawMode;     // 3 cube, 2 template
    int32_t dropItem;
    int32_t dropCount;
    int32_t dropChance;
    int32_t toolKind;     // 0 none, 1 pickaxe, 2 axe, 3 shovel
    int32_t needsTool;
    int32_t minToolTier;
    float hardness;       // seconds; 10000 = unbreakable
    uint8_t falls;
    uint8_t isWater;
    uint8_t isLava;
    uint8_t flammable;
    uint8_t flowReplaceable;
    uint8_t transparent;
    uint8_t lightEmission;
    uint8_t lightPasses;
    uint8_t alphaFaces;
    uint8_t passable;
    uint8_t randomTickable;
    int32_t hitSound;
    int32_t breakSound;
};

struct ItemProp {
    int32_t icon;
    int32_t itemTile;
    int32_t maxStack;
    int32_t maxDurability;
    int32_t edible;
    int32_t foodPoints;
    int32_t attackDamage;
    int32_t burnTime;
    int32_t smeltsTo;
    uint8_t armourPoints;
    float saturation;
    char name[32];
};

struct MobProp {
    int32_t moveAnimation;
    int32_t standAnimation;
    uint8_t hostile;
    uint8_t hurtSound;
    float slowSpeed;
    float fastSpeed;
    int32_t attackDamage[3];
    int32_t maxHealth;
};

// Allocated by initProperties, released at shut-down.
extern BlockProp* blockProp;  // 256 records
extern ItemProp* itemProp;    // 2048 records
extern MobProp* mobProp;      // 16 records

// Four (u, v) corners per tile. texCoord: block atlas tiles 1-100 (corner
// order right-low, left-low, left-high, right-high). texCoordItems: item
// tiles 0-111 (right-high, left-high, left-low, right-low).
// texCoordWaterAnim: flowing-water placement per flow direction 1-8.
extern float texCoord[128][8];
extern float texCoordItems[128][8];
extern float texCoordWaterAnim[9][8];

// Fills the three tables (all but the face tiles), the block templates,
// texCoord and texCoordWaterAnim; also resets the player record and the held
// keys and buttons. 0 when an allocation failed (the tables obtained stay).
int initProperties();
// Copies selection-box template `kind` (1-12) into block `blockId`'s
// selectBox; any other kind writes nothing. Returns blockId.
int copyBBTemplate(int blockId, int kind);
// Completes the per-face tiles of the block records (world start-up).
void initBlockFaceTiles();
// Fills texCoordItems (called by initItems).
void initItemTexCoords();
// Frees the three catalogue tables and the block templates' meshes.
void freeProperties();
// Test seam: allocation `which` (1 items, 2 blocks, 3 mobs) of the next
// initProperties fails as if the heap were exhausted; 0 clears it.
void failCatalogueAllocation(int which);
