#include "player/gPlayer.h"

// Filled by the saved-games work; empty until then.
int savePlayerInfo() { return 1; }
int loadPlayerInfo() { return 0; }
