// Block simulation: block updates, flow, behaviours, furnaces and chests.
#pragma once

void doBlockUpdates();
void addRandomBlockUpdates();
void doFurnaces();
void saveBlockLists();

// Queues a scheduled update of a cell unless it is already queued.
void addBlockUpdate(int x, int y, int z);
// Drops the contents of the chest record at a cell and frees the record.
void removeChest(int x, int y, int z);
// Drops the input, output and fuel of the furnace record at a cell and
// frees the record.
void removeFurnace(int x, int y, int z);
