// The world record, the grid of loaded chunks and block lookup.
#pragma once

#include <cstdint>

#include "items/gItems.h"
#include "mobs/gMobs.h"
#include "render/gMeshBuild.h"

constexpr int kChunkHeight = 96;
constexpr int kChunkCells = 16 * 96 * 16;  // 24576
constexpr int kGridMax = 36;
constexpr int kChunkImageSize = 49168;     // bytes of a chunk in a region file

// Cell index of local position (lx, y, lz) in a chunk's block and light arrays.
constexpr int cellIndex(int lx, int y, int lz) { return lx * 1536 + y * 16 + lz; }

// One loaded chunk. The fields from skyPassesLeft to light form the image
// stored in region files (encoded field by field, never copied raw).
struct Chunk {
    uint8_t skyPassesLeft;
    uint8_t skySpreadPending;
    uint8_t skyLightDone;
    uint8_t lavaLightPending;
    uint8_t netherLightPending;
    int32_t top;
    int32_t bottom;
    uint8_t blocks[16][96][16];  // [lx][y][lz]
    uint8_t light[16][96][16];   // low nibble sky, high nibble block light
    Mesh meshSolid;
    Mesh meshGreedy[13];         // one per separately tiled texture
    Mesh meshAlpha;
    Mesh meshWater;
    Mesh meshWaterTop;
    Mesh meshSolidAlpha;
    Mesh meshFire;
    uint32_t genTick;            // ticks when generated; 0 when loaded
    int32_t cx, cz;              // -1 in a fresh chunk
    uint8_t streamState;         // 3 in a fresh chunk
    uint8_t modified;            // 1 changed since saved; 2 copied by the autosave under way, unchanged since
    uint8_t remesh;
    uint8_t visible;
};

// The loaded square and what lives with it. Prepared once by initWorld; the
// grid is rebuilt whenever a world is generated or loaded.
struct World {
    Chunk* chunks[kGridMax][kGridMax];       // [gx][gz]
    Chunk* chunksSpare[kGridMax][kGridMax];  // used while the square shifts
    int32_t originX, originZ;                // chunk coordinates of cell [0][0]
    int32_t sizeChunks;                      // 2048
    int32_t size;                            // 32768 blocks
    uint8_t* structureMap;                   // 2048 x 2048, index cz * 2048 + cx
    uint8_t meshScratch[kChunkCells];
    DroppedItem items[100];
    Mesh itemsMesh;                          // dropped-item drawing arrays
    Mesh mobMesh;
    Mob mobs[100];
    Mesh mobFireMesh, fallingMesh, projectileMesh;
    int32_t itemsMeshCount, itemsMeshCount2;
};

extern World world;
extern uint8_t lightVal[16];

// Block ID at world position, 0 (air) outside the height range, the world
// or the loaded square.
uint8_t getBlockW(int x, int y, int z);
// As getBlockW, after truncating each coordinate toward zero.
uint8_t getBlockf(float x, float y, float z);
// Chunk holding world column (x, z) in the loaded square, or null; fills the
// grid cell when gx/gz are given.
Chunk* getChunkW(int x, int z, int* gx = nullptr, int* gz = nullptr);

// A new chunk with meshes sized for the current dimension; null on failure.
Chunk* allocateChunk();
void deallocateChunk(Chunk* chunk);
// Sets the origin and fills every used cell with a fresh chunk; 0 on failure.
int createChunks(int originX, int originZ);
void freeChunks();
// What a new or loaded world and a dimension change do instead of
// freeChunks + createChunks: the records and mesh buffers already in the
// grid are kept and made empty (cx -1, meshes of length 0, nothing
// modified); missing cells get a new chunk, cells beyond the view are
// freed. Their blocks and light are cleared by the square fill, which always
// follows. 0 when an allocation failed.
int recycleChunks(int originX, int originZ);
// Prepares the world record once at start-up; 0 when the structure map
// could not be allocated.
int initWorld();

// --- Block modification, region files and streaming ---

constexpr int kRegionTableSize = 4096;  // 1024 big-endian uint32 offsets

// Sets slotUsed[i] for each slot whose "game%i/gamedata" exists.
void populateGameSlots();
// Creates the directory "game%i" of a slot unless it exists; 1 when it
// exists afterwards. Called when a new world is made and before a region
// file is created, so that saves never fail for want of the directory.
int ensureSlotDirectory(int slot);
// Writes the name of the region file holding chunk (cx, cz) for the current
// dimension and slot ("game%i/region.%i.%i" or "game%i/nregion.%i.%i").
void regionFileName(char* out, int outSize, int cx, int cz);
// The same for a given slot and dimension (0 overworld, 1 nether).
void regionFileNameOf(char* out, int outSize, int slot, int dimension, int cx, int cz);
// Index of chunk (cx, cz) in its region file's offset table.
int regionEntry(int cx, int cz);
// The region image of a chunk (header, blocks, light), big-endian, field by
// field. Decoding pulls a top or bottom outside 0..95 back to the full
// height range, so a damaged header can never send a scan out of bounds.
void encodeChunkImage(const Chunk* chunk, uint8_t out[kChunkImageSize]);
void decodeChunkImage(const uint8_t in[kChunkImageSize], Chunk* chunk);
// Fills the chunk in cell [gx][gz] from its region file; 1 when found. A
// missing, short or damaged file or image counts as not found and leaves
// the chunk untouched.
int loadChunk(int gx, int gz);
// Writes the chunk in cell [gx][gz] of chunks (grid 1) or chunksSpare
// (grid 2) to its region file; 1 on success, 0 when any write failed.
int saveChunk(int gx, int gz, int grid);
// Writes a chunk image for chunk (cx, cz) into the region file `name` of
// `slot`, never over the image its entry names; 1 on success. The file is
// not noted for flushing: the caller does that.
int writeChunkImage(const char* name, int slot, int cx, int cz, const uint8_t image[kChunkImageSize]);
// saveChunk for a chunk whose changes exist nowhere else: a failure is
// written to "log.txt" so that the loss does not go unnoticed.
int saveModifiedChunk(int gx, int gz, int grid);
// saveChunk on each of `count` cells (gx * kGridMax + gz) of one grid, in
// that order, with the same outcome byte for byte, but each region file is
// opened and its table read once, and images bound for adjacent places (and
// switches of adjacent entries) go out in one write; an entry still
// switches only once its whole image is written, and never while another
// names the place. saved[i] is 1 when the i-th chunk was written.
void saveChunks(const int* cells, int count, int grid, uint8_t* saved);
// The line "Could not save chunk <cx> <cz>: its changes are lost." in the log.
void logLostChunk(const Chunk* chunk);

// Moves the loaded square when the player has left its well-placed box,
// loading or generating the new cells; 0 when a chunk could not be
// allocated.
int updateMapPosition();
// Takes the literal forms of the streaming steps (the search of the spare
// grid for each staying chunk, the byte-by-byte scan for lit TNT in a
// chunk read back), kept as the reference the fast forms are tested
// against; off in play.
extern bool streamLiteralPath;
// Saves the chunks leaving the square one saveChunk each (the form before
// saveChunks, as a reference); also taken with streamLiteralPath.
extern bool streamSavesInTurn;
// Re-meshes at most one flagged chunk: the player's own first, then a
// visible one, then any.
void checkMapVisUpdates();
// Re-meshes every flagged chunk of the square (after a world is set up).
void updateAllMapVis();

// Block changes. The set functions return 1 inside the loaded square (also
// when its cell holds no chunk, then nothing is written), 0 outside.
// setBlockW re-meshes at once, fastSetBlockW only flags chunks.
int fastSetBlockW(int x, int y, int z, int id);
int setBlockW(int x, int y, int z, int id);
// Clears a cell without re-meshing at once; drops its items when asked and
// the block needs no tool.
void fastDestroyBlockW(int x, int y, int z, int withDrops);
// The player's destroy: drops by the tool rules when checkTool is set,
// re-meshes at once, wakes the six neighbours.
void destroyBlockW(int x, int y, int z, int checkTool);

// Moves the player to dimension `to` (0 overworld, 1 nether): saves and
// reloads the loaded square, builds the first trip's platform.
void changeDimension(int to);
