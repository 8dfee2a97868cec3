// Water levels and surface heights: the nine water blocks, the heights of a
// water cell's top corners and the current flowing water exerts on a body.
#pragma once

#include "player/gPlayer.h"

// Flow level of a block: 8 for Water and Deep Water, n for Flowing Water n,
// 0 for anything that is not water.
int getWaterLevel(int id);
// Height of the block's water surface above the cell's floor; 0 when not water.
float getWaterSurfaceHeight(int id);
// Surface heights at the top corners (-x,-z), (+x,-z), (-x,+z), (+x,+z) of
// world cell (x, y, z): each the highest of the four cells sharing it.
void getWaterFlowYHeights(int x, int y, int z, float corners[4]);
// The push of flowing water on a body with box minX, maxX, minY, maxY, minZ,
// maxZ (world coordinates): flag 1, strength 1.5, unit direction or zero.
void getWaterForce(const float box[6], WaterForce* force);
