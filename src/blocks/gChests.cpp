/*
 * Keeps chest contents in a linked list that owns its heap records; lookup and removal match the
 * player's current dimension, so equal coordinates elsewhere stay untouched.
 */
#include "blocks/gChests.h"

#include <cstdlib>

#include "blocks/gBlocks.h"
#include "items/gItems.h"
#include "player/gPlayer.h"

Chest* cstFirst = nullptr;

Chest* addChest(int x, int y, int z) {
    // The zeroed allocation leaves all slots empty.
    Chest* c = static_cast<Chest*>(std::calloc(1, sizeof(Chest)));
    if (!c) return nullptr;
    c->x = x;
    c->y = y;
    c->z = z;
    c->dimension = player.dimension;
    c->next = cstFirst;
    cstFirst = c;
    return c;
}

Chest* getChestNode(int x, int y, int z) {
    for (Chest* c = cstFirst; c; c = c->next)
        if (c->x == x && c->y == y && c->z == z && c->dimension == player.dimension) return c;
    return nullptr;
}

void freeChests() {
    while (cstFirst) {
        // Read before the free, which invalidates the link.
        Chest* next = cstFirst->next;
        std::free(cstFirst);
        cstFirst = next;
    }
}

void removeChest(int x, int y, int z) {
    // The block broken lies in the loaded world: only its own dimension's
    // record is meant.
    Chest** link = &cstFirst;
    // Stepping through link addresses lets removal of the head update cstFirst without a special
    // case.
    while (*link && !((*link)->x == x && (*link)->y == y && (*link)->z == z &&
                      (*link)->dimension == player.dimension))
        link = &(*link)->next;
    Chest* c = *link;
    if (!c) return;
    *link = c->next;
    // The record is already unlinked but stays allocated until its slots are read.
    for (uint32_t word : c->slots)
        if (word != 0) dropItemToGroundW(x, y, z, word);
    std::free(c);
}
