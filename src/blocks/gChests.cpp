#include "blocks/gChests.h"

#include <cstdlib>

#include "player/gPlayer.h"

Chest* cstFirst = nullptr;

Chest* addChest(int x, int y, int z) {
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
        Chest* next = cstFirst->next;
        std::free(cstFirst);
        cstFirst = next;
    }
}
