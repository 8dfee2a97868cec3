// Block simulation: block updates, flow, behaviours, furnaces and chests.
#pragma once

void doBlockUpdates();
void addRandomBlockUpdates();
void doFurnaces();
void saveBlockLists();
