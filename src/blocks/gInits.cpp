// The catalogue's lifetime: allocation, the filling order, release.
#include "blocks/gInits.h"

#include <cstdlib>
#include <cstring>

#include "blocks/gInitsLocal.h"
#include "player/gPlayer.h"
#include "shell/gGlobals.h"

BlockProp* blockProp = nullptr;
ItemProp* itemProp = nullptr;
MobProp* mobProp = nullptr;

float texCoord[128][8];
float texCoordItems[128][8];
float texCoordWaterAnim[9][8];

// Number of the allocation to fail, 0 for none. allocateTable clears it on the match, so one
// allocation fails and the next initProperties runs normally.
static int failAllocation = 0;

void failCatalogueAllocation(int which) { failAllocation = which; }

// Zeroed records, so that every mesh starts empty with no arrays.
template <typename T>
static T* allocateTable(int count, int which) {
    if (failAllocation == which) {
        failAllocation = 0;
        return nullptr;
    }
    // Zeroing matters even before the tables are filled: if the mob table fails, the block table
    // stays unfilled, and the next freeProperties still walks its 256 meshes.
    return static_cast<T*>(std::calloc(static_cast<size_t>(count), sizeof(T)));
}

int initProperties() {
    freeProperties();  // a second start-up must not leak the first tables
    itemProp = allocateTable<ItemProp>(2048, 1);
    if (!itemProp) return 0;
    blockProp = allocateTable<BlockProp>(256, 2);
    if (!blockProp) return 0;
    mobProp = allocateTable<MobProp>(16, 3);
    if (!mobProp) return 0;

    fillTexCoords();
    fillMobProps();
    fillBlockProps();
    fillItemProps();

    initPlayerDefaults();
    std::memset(var.keyDown, 0, sizeof var.keyDown);
    var.mouseLeft = var.mouseMiddle = var.mouseRight = 0;
    return 1;
}

void freeProperties() {
    // The meshes go first because they are reached through the block records. After a failed start
    // the block table may be null, hence the test.
    if (blockProp)
        for (int id = 0; id < 256; id++) freeMesh(&blockProp[id].shapeMesh);
    std::free(blockProp);
    std::free(itemProp);
    std::free(mobProp);
    blockProp = nullptr;
    itemProp = nullptr;
    mobProp = nullptr;
}
