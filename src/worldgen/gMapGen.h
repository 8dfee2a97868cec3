// Terrain generation: biome and height maps, the land fill of a chunk, caves,
// flora and trees, structures and the nether's terrain. Everything a chunk
// gets is drawn from noise and from a random sequence seeded by the chunk's
// own position, so a chunk comes out the same in whatever order chunks are
// generated.
#pragma once

#include <cstdint>

// Horizontal scale of the height noise, and the noise distance of one block
// on the cave lattice (set by initWorld).
extern float zoom;
extern float stepSize1;

// Biomes as stored in the biome maps.
enum Biome : uint8_t {
    plains = 1,
    darkGrass = 2,
    hills = 3,
    desert = 4,
    lightGrass = 5,
    beach = 6,
    ocean = 7,
};

// Structure kinds as stored in the structure map.
enum StructureKind : uint8_t {
    surfaceStructure = 1,
    mineCrossing = 30,
    mineCorridorZ = 31,
    mineCorridorX = 32,
};

// Working maps of the last generated chunk. bmap2/hmap2 cover the 32 x 32
// columns from 8 before to 24 after the chunk's origin (index ix * 32 + iz);
// bmap/hmap are the chunk's own 16 x 16 (index lx * 16 + lz).
// Each thread that generates has its own.
extern __thread uint8_t bmap2[32 * 32];
extern __thread uint8_t hmap2[32 * 32];
extern __thread uint8_t bmap[16 * 16];
extern __thread uint8_t hmap[16 * 16];

// Biome of the column at block (x, z).
uint8_t getBiome(int x, int z);
// Unsmoothed surface height of the column at block (x, z) in biome b.
int getColumnHeight(int x, int z, uint8_t b);
// The four directional smoothing passes over a 32 x 32 height map.
void smoothHeightMap(uint8_t* map);
// The same passes cell by cell in their literal order (the reference).
void smoothHeightMapLiteral(uint8_t* map);
// Fills bmap2, hmap2, bmap and hmap for chunk (cx, cz).
void getHeightAndBiomeMap(int cx, int cz);
// The same maps computed column by column without any reuse between chunks;
// the reference the fast path is checked against.
void getHeightAndBiomeMapLiteral(int cx, int cz);
// When set, generation takes the plain column-by-column path everywhere it
// has a faster one (the light seed included); the terrain is the same,
// which the tests check.
extern bool terrainLiteralPath;
// Forgets the biome and height columns kept from earlier chunks, in every
// thread's cache (new noise tables are noticed by themselves; call this
// after changing zoom, never while helper threads generate).
void clearTerrainCache();

// Writes every column of the chunk in cell [gx][gz] from hmap and bmap:
// surface layers, stone and bedrock (no pockets).
void fillLandColumns(int gx, int gz);
// Overworld land fill of chunk (cx, cz) in grid cell [gx][gz].
void makeLand(int cx, int cz, int gx, int gz);
// Generates chunk (cx, cz) into grid cell [gx][gz] for the current dimension.
void fillChunk(int cx, int cz, int gx, int gz);
// fillChunk without the time stamp (genTick is left alone): what a helper
// thread may run, drawing from its own generator (gGenRandom.h). It touches
// only the chunk in cell [gx][gz] unless the chunk holds a structure.
void fillChunkTerrain(int cx, int cz, int gx, int gz);
// Whether generating chunk (cx, cz) touches more than its own cell (a
// structure records its chests): such a chunk is filled on the main thread.
bool chunkNeedsMainThread(int cx, int cz);
// Drops loose blocks (catalogue flag falls) hanging over air in the chunk in
// cell [gx][gz] onto the first block beneath them, down to row 2.
void settleLooseBlocks(int gx, int gz);
// Carves the caves of chunk (cx, cz) in grid cell [gx][gz].
void makeCaves(int cx, int cz, int gx, int gz);
// At most one tree or cactus per chunk, now and then pumpkins.
void makeLargeFlora(int cx, int cz, int gx, int gz);
// Up to three small plants per chunk.
void makeSmallFlora(int cx, int cz, int gx, int gz);
// Grows a tree of the given kind from the sapling at world block (x, y, z).
void growTree(int x, int y, int z, int kind);
// Fills nether chunk (cx, cz) in grid cell [gx][gz] completely; 1 when it
// has also set the chunk's height range (top and bottom) as the scan of
// the finished chunk would find it, 0 when that scan is still to be made.
int makeNetherLand(int cx, int cz, int gx, int gz);

// New-world generation: makes the slot directory if needed, plans and saves
// the structure map.
void generateWorld();
// Plans the structure map from the current random sequence and writes it to
// "game%i/structures1"; a failed write is logged and the map kept in memory
// for saveUnsavedStructuresMap to try again.
void generateStructMap();
// Reads the structure map of the current game slot; 0 when the file cannot
// be opened or is short.
int loadStructuresMap();
// Writes the structure map to "game%i/structures1" (through a temporary
// file); 0 when it could not be written.
int saveStructuresMap();
// Writes the map again if its last write failed (a save of the game calls
// it); 1 when the slot's file now holds the map.
int saveUnsavedStructuresMap();
// Builds the structure `kind` into chunk (cx, cz) in grid cell [gx][gz].
void makeStructure(int cx, int cz, int gx, int gz, int kind);
