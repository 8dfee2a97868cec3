// Block simulation: block updates, flow, behaviours, explosions, portals,
// furnaces and the saved chest and furnace lists.
#pragma once

#include <cstdint>
#include <vector>

// --- Block updates: one queue of pending cell updates, swept by the loop ---

// One queued cell. A cell has at most one node; new nodes go to the head, a
// sweep runs from the head, so the newest are visited first.
struct BlockUpdate {
    int32_t x, y, z;
    int32_t kind;         // 1 scheduled (a neighbour changed), 2 random
    uint32_t queuedTick;  // var.tick when queued
    BlockUpdate* next;
    BlockUpdate* prev;    // lets a finished node leave the list at once
};
extern BlockUpdate* bupFirst;

// One sweep over the queue; nodes queued during it wait for the next one.
void doBlockUpdates();
// Queues random updates in the central chunks (by view distance and the
// random-tick setting).
void addRandomBlockUpdates();
// Queues a scheduled update of a cell unless it is already queued. A cell
// that holds a random node gets a scheduled one instead, and a cell asking
// for itself during its own update is visited again in the next sweep.
void addBlockUpdate(int x, int y, int z);
// Empties the queue (dimension change).
void freeBlockUpdates();
// The node of a cell, or null when the cell is not queued.
BlockUpdate* findBlockUpdate(int x, int y, int z);
// Number of queued nodes.
int countBlockUpdates();
// Performs one update of a node's cell: 1 finished, 0 stays queued.
int updateBlock(BlockUpdate* node, int x, int y, int z);

// --- Water and lava ---

// Milliseconds of the last scheduled update that found the lava clock open.
extern uint32_t lastLavaTick;
// The update of a flowing-water cell (166 to 172).
void doWaterFlowUpdate(int x, int y, int z, int block);

// --- Block behaviours (1 when the block changed) ---

int checkGrassSpread(int x, int y, int z);
int growWheat(int x, int y, int z, int block);
int checkFire(int x, int y, int z);
// 1 when a neighbour of the cell is flammable.
int fireCanBurn(int x, int y, int z);

// --- Explosions ---

// Explosion centred on cell (x, y, z): breaks blocks, hurts bodies.
void explosion(int x, int y, int z);
// Damage of an explosion centred on cell (x, y, z) to a body at (px, py, pz):
// 30 at the centre falling toward 0 at 7 blocks; -1 (no hit) from 7 on.
int explosionDamage(int x, int y, int z, float px, float py, float pz);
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

// Writes the chest and furnace files; 0 when one could not be written.
int saveBlockLists();
// The bytes of "chests" and "furnaces" as saveBlockLists writes them.
void encodeChestsFile(std::vector<uint8_t>& out);
void encodeFurnacesFile(std::vector<uint8_t>& out);
// Replaces both lists by the files' contents; 0 when a file is missing.
int loadBlockLists();
