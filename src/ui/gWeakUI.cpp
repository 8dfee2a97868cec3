// Stand-ins for calls and records the interface uses from subsystems that
// are filled elsewhere; their owners' definitions take precedence.
#include "entities/gProjectiles.h"
#include "items/gCrafting.h"
#include "player/gPlayer.h"
#include "shell/gMain.h"

__attribute__((weak)) int garbage = 0;
__attribute__((weak)) Recipe recipe[63];
__attribute__((weak)) void craftItemForPlayer(int) {}
__attribute__((weak)) void respawnPlayer() {}
__attribute__((weak)) void freeProjectiles() {}
