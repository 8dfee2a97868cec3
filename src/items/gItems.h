// Item stacks, the inventory and dropped items.
#pragma once

#include <cstdint>

#include "player/gPlayer.h"

// One dropped item lying in the world (100 of them inside `world`).
struct DroppedItem {
    uint32_t stack;
    int32_t active;
    uint32_t dropTick;
    float x, y, z;
    int32_t dimension;
    Motion motion;
};

// Item textures and quad templates (start-up); fills texCoordItems.
void initItems();
// Dropped-item physics and pick-up, every third frame.
void doItems();
// Rebuilds the dropped-item drawing arrays.
void updateItemsMesh();
// Creates a resting item holding `stack` at the centre of cell (x, y, z).
void dropItemToGroundW(int x, int y, int z, uint32_t stack);
