// Helpers shared by the player's selection, mining, placing and item use.
#pragma once

#include <cstdint>

#include "player/gPlayer.h"

// The selected quick slot; every change to it goes through setHeldSlot so
// that heldItem mirrors it and the quick slot panel shows it.
uint32_t heldSlot();
void setHeldSlot(uint32_t word);
// Takes one item from the held slot (a stack of one empties it).
void takeOneFromHeld();
// Wears the held item by one use. Tools and swords break on the use that
// brings their uses to maxDurability; with `late` (bows, flint and steel)
// on the use made when the uses already equal it. A break empties the slot
// and plays "break" at the eye. The quick slot panel is redrawn.
void wearHeld(bool late);
// Game mode 1: nothing costs anything.
bool inCreative();
// Panel mode over the running game: the mouse freed, mining stopped.
void enterPanelMode();
