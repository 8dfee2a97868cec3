// Block simulation: block updates, flow, behaviours, explosions, portals,
// furnaces and the saved chest and furnace lists.
#pragma once

#include <cstdint>

void doBlockUpdates();
void addRandomBlockUpdates();
// Queues a scheduled update of a cell unless it is already queued.
void addBlockUpdate(int x, int y, int z);

// Explosion centred on cell (x, y, z): breaks blocks, hurts bodies.
void explosion(int x, int y, int z);
// Lights a portal in the obsidian frame struck at the selected face.
int checkNetherPortalCreation();

// --- Furnaces (heap records keyed by cell and dimension, newest first) ---

struct Furnace {
    int32_t x, y, z;
    int32_t dimension;  // 0 overworld, 1 nether
    uint32_t input;     // stack word of the item to smelt
    uint32_t output;    // stack word of the smelted result
    uint32_t fuel;      // stack word of the fuel
    int32_t burnLeft;   // seconds of burning left from the last fuel item
    int32_t cookLeft;   // seconds until the current item is done
    Furnace* next;
};
extern Furnace* furFirst;

Furnace* addFurnace(int x, int y, int z);
Furnace* getFurnaceNode(int x, int y, int z);
void freeFurnaces();
// One smelting step of every furnace (once a second).
void doFurnaces();
// Drops the contents of the chest record at a cell and frees the record.
void removeChest(int x, int y, int z);
// Drops the input, output and fuel of the furnace record at a cell and
// frees the record.
void removeFurnace(int x, int y, int z);

// --- "game%i/chests" and "game%i/furnaces" ---

void saveBlockLists();
void loadBlockLists();
// Frees every queued update and leaves the queue empty (dimension change).
void freeBlockUpdates();
