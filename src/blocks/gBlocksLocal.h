// What the block-simulation files share among themselves: block IDs, the
// catalogue flags they read, and the behaviour entry points the update
// dispatch calls.
#pragma once

#include "blocks/gBlocks.h"
#include "blocks/gInits.h"
#include "world/gMap.h"

namespace blk {

constexpr int air = 0;
constexpr int grassyDirt = 2;
constexpr int dirt = 3;
constexpr int cobblestone = 4;
constexpr int sapling = 9;
constexpr int farmland = 14;
constexpr int irrigatedFarmland = 15;
constexpr int wood = 17;
constexpr int leaves = 18;
constexpr int leaves2 = 21;
constexpr int appleLeaves = 22;
constexpr int wheat1 = 23;
constexpr int wheat2 = 24;
constexpr int lava = 30;
constexpr int flowingLava = 35;
constexpr int netherrack = 37;
constexpr int tnt = 38;
constexpr int litTnt = 39;
constexpr int obsidian = 49;
constexpr int fire = 50;
constexpr int darkGrassyDirt = 102;
constexpr int lightGrassyDirt = 103;
constexpr int torch = 120;       // standing; 121 to 124 hang on a wall
constexpr int torchLast = 124;
constexpr int water = 164;
constexpr int deepWater = 165;
constexpr int flowing7 = 166;    // Flowing Water n is block 173 - n
constexpr int flowing1 = 172;

constexpr int scheduled = 1;
constexpr int random = 2;

}  // namespace blk

inline const BlockProp& propAt(int x, int y, int z) { return blockProp[getBlockW(x, y, z)]; }
inline bool isWaterId(int id) { return blockProp[id & 255].isWater != 0; }
inline bool isLavaId(int id) { return blockProp[id & 255].isLava != 0; }
inline bool isFlowingWater(int id) { return id >= blk::flowing7 && id <= blk::flowing1; }

// Queues the six neighbours of a cell in the order the destroy of the world
// store uses: +x, -x, +z, -z, above, below.
void queueSixNeighbours(int x, int y, int z);

// The lava clock: 1 (and the clock restarts) when more than 750 ms have
// passed since it last opened.
int lavaClockOpen();

// Scheduled updates of the liquids; 0 when the node stays queued.
int updateWaterBlock(int x, int y, int z, int id);
int updateLavaBlock(int x, int y, int z, int id, int clockOpen);
// Random-tick behaviour of a block (growth, decay, fire).
void doRandomBlockBehaviour(int x, int y, int z, int id);
// Neighbour-change behaviour of a non-liquid block (grass under cover,
// torches, falling blocks); 0 when the node stays queued.
int doScheduledBlockBehaviour(BlockUpdate* node, int x, int y, int z, int id);
// The fuse of lit TNT: 0 while it burns.
int updateLitTnt(BlockUpdate* node, int x, int y, int z);
