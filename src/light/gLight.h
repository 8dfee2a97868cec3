// Sky light and block light: storage, queries and spreading.
//
// Each chunk cell carries one light byte: sky light in the low nibble, block
// light in the high nibble. Reads outside the loaded square answer 0 and
// writes there are ignored; in the nether the sky nibble is never touched.
#pragma once

// --- Storage and queries ---

// Sky level 0-15 of a world cell; 0 when not loaded or in the nether.
int getSkyLightW(int x, int y, int z);
// Writes the sky nibble; ignored when not loaded or in the nether.
void setSkyLightW(int x, int y, int z, int level);
// Block level 0-15 of a world cell; 0 when not loaded.
int getBlockLightW(int x, int y, int z);
// Writes the block nibble, only into cells whose block lets light pass.
void setBlockLightW(int x, int y, int z, int level);
// Drawn brightness: min(15, block + max(0, sky + daylight - 15)).
int getLightLevelW(int x, int y, int z);
// The same for local cell (lx, y, lz) of grid cell (gx, gz); 0 outside the grid.
int getLightLevelL(int gx, int gz, int lx, int y, int lz);
// Brightness of a light byte at the current daylight and dimension.
int lightByteLevel(int lightByte);

// --- Sky light ---

// Seeds the sky light of a freshly generated chunk (whole light byte).
void initialSkyLighingMapGen(int gx, int gz);
// Re-seeds the sky nibble of a loaded chunk column by column.
void initialSkyLighing(int gx, int gz);
// As initialSkyLighing, then imports light across the outer sides named by
// neighbour code 1-8 (the chunk's offset from a changed chunk).
void initialSkyLighingEx(int gx, int gz, int code);
// Spreading passes for sky levels `from` down to `to` over one chunk.
void updateChunkLight(int gx, int gz, int from, int to);
// One level of sky light spreading over every pending chunk; 0 when nothing
// was left to do (finished chunks are then flagged for re-meshing).
int doSomeSkyLighting();

// --- Block light ---

// Recomputes block light in the fixed cube around a world cell.
void recalculateBlockLightW(int x, int y, int z);
// Recomputes the glow of lava (and the nether's glowstone) in chunks
// flagged for it.
void doDirtyLavaLighting();

// --- Relighting after a block change ---
// Called by block modification once the new block is stored. old/new are
// the block IDs before and after.

// Set by the player or the world store (setBlockW): meshes rebuilt at once.
void relightAfterSetBlockW(int x, int y, int z, int oldId, int newId);
// Set by the simulation (fastSetBlockW): meshes only flagged.
void relightAfterFastSetBlockW(int x, int y, int z, int oldId, int newId);
// Destroyed (fastDestroyBlockW); the cell now holds Air.
void relightAfterDestroyBlockW(int x, int y, int z);

// --- Reference versions ---
// When set, the sky seeds, the spreading passes and block light after a
// change take their references (for the tests).
extern bool lightLiteralPath;

// Straight transcriptions of the scans, cell by cell through the world
// accessors. The fast versions above must give the same light; tests compare
// the two.

void initialSkyLighingMapGenReference(int gx, int gz);
void initialSkyLighingReference(int gx, int gz);
void initialSkyLighingExReference(int gx, int gz, int code);
void updateChunkLightReference(int gx, int gz, int from, int to);
void recalculateBlockLightWReference(int x, int y, int z);
