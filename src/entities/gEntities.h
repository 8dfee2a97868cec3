// Falling blocks.
#pragma once

void doEntities();
// Turns the sand or gravel block at a cell into a falling body.
void addFallingBlock(int x, int y, int z);
