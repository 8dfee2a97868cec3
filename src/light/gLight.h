// Sky light and block light: storage, queries and spreading.
#pragma once

// One level of sky light spreading over every pending chunk; 0 when nothing
// was left to do.
int doSomeSkyLighting();
// Recomputes the glow of lava (and the nether's glowing blocks) in chunks
// flagged for it.
void doDirtyLavaLighting();

// Seeds the sky light of a freshly generated chunk.
void initialSkyLighingMapGen(int gx, int gz);

// Relighting after a block change, called by block modification once the
// new block is stored. old/new are the block IDs before and after.
// Set by the player or the world store (setBlockW): meshes rebuilt at once.
void relightAfterSetBlockW(int x, int y, int z, int oldId, int newId);
// Set by the simulation (fastSetBlockW): meshes only flagged.
void relightAfterFastSetBlockW(int x, int y, int z, int oldId, int newId);
// Destroyed (fastDestroyBlockW); the cell now holds Air.
void relightAfterDestroyBlockW(int x, int y, int z);

// Sky and block nibble of a world cell; 0 outside the loaded square (and sky
// light in the nether).
int getSkyLightW(int x, int y, int z);
int getBlockLightW(int x, int y, int z);
