// How long the block the player has selected takes to break.
#pragma once

// Milliseconds to break the block at the player's selected cell with the
// held item; also stores the held item's tool kind and tier in the player
// record, where the drop rule of the player's destroy reads them.
int determineBlockBreakTime();
