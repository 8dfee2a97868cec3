// Chest records: the contents of chest blocks, kept outside the chunks in a
// list keyed by cell and dimension. The list lives as long as the loaded
// game; records are pushed at the head.
#pragma once

#include <cstdint>

struct Chest {
    int32_t x, y, z;
    int32_t dimension;   // 0 overworld, 1 nether
    uint32_t slots[30];  // item stack words; 0 = empty
    Chest* next;
};

// Head of the chest list, newest first.
extern Chest* cstFirst;

// Pushes a new empty record for cell (x, y, z) in the current dimension;
// null when it cannot be allocated. Does not look for an existing record.
Chest* addChest(int x, int y, int z);
// First record of cell (x, y, z) in the current dimension, or null.
Chest* getChestNode(int x, int y, int z);
// Frees every chest record; the list becomes empty.
void freeChests();
