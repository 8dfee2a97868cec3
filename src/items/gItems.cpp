#include "items/gItems.h"

#include "blocks/gInits.h"
#include "shell/gGlobals.h"
#include "world/gMap.h"

// Filled by the items work; empty until then.
void initItems() { initItemTexCoords(); }
void doItems() {}
void updateItemsMesh() {}
uint32_t giveItemToPlayer(uint32_t word) { return word; }
int16_t amountOfItemInInventory(int) { return 0; }
void removeItemFromInventory(int, int) {}
void throwItemToGroundW(float, float, float, const float*, uint32_t) {}

// Placeholder until the items work lands: records the item in the first
// free slot (or over the oldest) so that drops can be seen; no physics, no
// mesh.
void dropItemToGroundW(int x, int y, int z, uint32_t stack) {
    if (y < 0 || y > 95 || x < 0 || z < 0 || x > world.size || z > world.size) return;
    DroppedItem* slot = nullptr;
    for (DroppedItem& it : world.items) {
        if (!it.active) {
            slot = &it;
            break;
        }
        if (!slot || it.dropTick < slot->dropTick) slot = &it;
    }
    slot->stack = stack;
    slot->active = 1;
    slot->dropTick = var.tick;
    slot->x = x + 0.5f;
    slot->y = y + 0.5f;
    slot->z = z + 0.5f;
    slot->dimension = player.dimension;
}
