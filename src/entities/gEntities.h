// Falling blocks: sand and gravel that lost their support, sinking straight
// down until they land as grid blocks again. Held only in memory, never
// saved; a dimension change lands them first, a game load drops them.
#pragma once

#include <cstdint>

// One falling block, lower north-west corner at (x, y, z); x and z stay
// whole numbers.
struct FallingBlock {
    float x, y, z;
    uint32_t state;  // 1 falling; only falling records move and are drawn
    uint8_t block;   // the block ID it carries
    FallingBlock* next;
};

// Head of the list, newest first; null when empty.
extern FallingBlock* entFirst;

// Moves every falling block by one frame, lands or discards it, and rebuilds
// the mesh when any was moved.
void doEntities();
// Turns the sand or gravel block at a cell into a falling body. The cell is
// left as it is: the caller clears it.
void addFallingBlock(int x, int y, int z);
// Rebuilds world.fallingMesh from the list.
void buildEntityMesh();
// Lets every falling block finish its fall at once, in the world loaded
// now, and empties the list (before a dimension change saves the square).
void landFallingBlocks();
// Frees every record (shut-down and tests).
void freeFallingBlocks();
