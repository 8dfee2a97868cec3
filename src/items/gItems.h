// Item stacks, the inventory and dropped items.
#pragma once

#include <cstdint>

#include "player/gPlayer.h"
#include "render/gMeshBuild.h"

struct ItemProp;

// One dropped item lying in the world (100 of them inside `world`), stored
// with the player data.
struct DroppedItem {
    uint32_t stack;
    int32_t active;
    uint32_t dropTick;  // game tick from which it may be picked up
    float x, y, z;
    int32_t dimension;
    Motion motion;
};

// --- Item stack words ---
// Bits 0-15 hold the ID. A stackable item keeps its count minus one in bits
// 16-23; an item that wears keeps its uses so far in bits 16-31 (durabilities
// go past 255: diamond tools have 1562).

uint32_t getItemID(uint32_t word);
// Count minus one of a stackable item, else 0.
uint32_t getItemStackAmount(uint32_t word);
// The word with bits 16-23 set to n & 0xFF (n is the count minus one).
uint32_t setItemStackAmount(uint32_t word, uint32_t n);
// Uses so far of an item that wears, else 0.
uint32_t getItemDurability(uint32_t word);
// The word's ID with the uses in bits 16-31.
uint32_t setItemDurability(uint32_t word, uint32_t uses);
// Items in a word: 0 for an empty word, 1 for an item that does not stack.
int getItemCount(uint32_t word);
// The catalogue record of a word's item; a record of no properties for an
// ID past the table.
const ItemProp* itemPropOf(uint32_t word);
// A word read from a save file as play could have made it: 0 for an ID that
// is neither a block (1-255) nor an item of the catalogue, a count within
// the item's stack limit, uses within
// its durability, the unused bits clear. A real word comes back unchanged,
// and so does every word before the catalogue exists.
uint32_t checkedStackWord(uint32_t word);

// One use of the item in *slot, if it has a durability. Normal rule
// (lateRule 0): it breaks on the use that brings its uses to the maximum;
// late rule (bow, flint and steel): on a use made when the uses already
// equal the maximum. A break empties the slot, plays "break" at the eye and
// answers 1.
int wearItem(uint32_t* slot, int lateRule);
// wearItem on the selected quick slot, then heldItem follows it. The caller
// refreshes the quick slot panel.
int wearHeldItem(int lateRule);

// --- The player's slots (quick slots 0-9, then inventory 0-29) ---

// Adds a stack; 0 when all of it was taken, else the word of what is left.
uint32_t giveItemToPlayer(uint32_t word);
// Total count of an ID over the quick slots and inventory.
int16_t amountOfItemInInventory(int id);
// Takes n items of an ID out of the quick slots and inventory.
void removeItemFromInventory(int id, int n);

// --- Dropped items ---

// The square drawn for every item, and that square turned and lifted for
// the current frame (4 vertices each).
extern Mesh itemMesh, itemMesh2;
// Set once any dropped item has been created, moved or taken; the mesh is
// then rebuilt on every updateItemsMesh.
extern int doItemsMeshUpdate;

// Item textures and quad templates (start-up); fills texCoordItems.
void initItems();
// Dropped-item physics and pick-up, every third frame.
void doItems();
// Rebuilds the dropped-item drawing arrays.
void updateItemsMesh();
// Creates a resting item holding `stack` at the centre of cell (x, y, z).
void dropItemToGroundW(int x, int y, int z, uint32_t stack);
// Throws a stack from (x, y, z) along the unit vector `direction`; 0 when
// the point lies outside the world and nothing was thrown (the caller keeps
// the stack).
int throwItemToGroundW(float x, float y, float z, const float direction[3], uint32_t stack);
// 1 when an item's position is a finite point in or near the world
// (records read from a damaged save may hold anything).
int isDroppedItemInWorld(const DroppedItem& item);
