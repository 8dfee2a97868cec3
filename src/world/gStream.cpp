// Streaming of the loaded square as the player moves, and re-meshing of
// flagged chunks one per frame.
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "player/gPlayer.h"
#include "render/gMeshBuild.h"
#include "shell/gGlobals.h"
#include "shell/gWorkers.h"
#include "world/gMap.h"
#include "worldgen/gGenRandom.h"
#include "worldgen/gMapGen.h"

bool streamLiteralPath = false;
bool streamSavesInTurn = false;

namespace {

// An untouched chunk generated more than this long ago is saved when it
// leaves; a younger one is simply generated again when it comes back.
constexpr uint32_t kKeepGeneratedMs = 120000;

int clampOrigin(int v) {
    int hi = world.sizeChunks - var.viewDistance;
    if (v > hi) v = hi;
    if (v < 0) v = 0;
    return v;
}

// The player's chunk column, the eye position truncated toward zero.
int playerChunkX() { return static_cast<int>(xpos) / 16; }
int playerChunkZ() { return static_cast<int>(zpos) / 16; }

// Inside the central box of the square, where no shift is needed.
bool wellPlaced(int pc, int origin) {
    int n = var.viewDistance, half = n / 2;
    return origin + half - 1 <= pc && pc <= origin + n - 1 - (half - 1);
}

// Whether the square really holds the chunks of its origin. A square just
// set up holds fresh chunks (cx -1) and must be filled even when the player
// stands well placed or at a world edge; the first and the last cell that a
// fill visits tell.
bool squareFilled() {
    int n = var.viewDistance;
    const Chunk* first = world.chunks[0][0];
    const Chunk* last = world.chunks[n - 1][n - 1];
    return first && last && first->cx == world.originX && first->cz == world.originZ &&
           last->cx == world.originX + n - 1 && last->cz == world.originZ + n - 1;
}

// Moves every chunk of the square to the spare grid, marked as left behind.
// The outer ring is flagged for re-meshing: its neighbours change.
void parkSquare() {
    int n = var.viewDistance;
    for (int gx = 0; gx < n; gx++) {
        for (int gz = 0; gz < n; gz++) {
            Chunk* c = world.chunks[gx][gz];
            world.chunksSpare[gx][gz] = c;
            world.chunks[gx][gz] = nullptr;
            if (!c) continue;
            c->streamState = 1;
            if (gx == 0 || gz == 0 || gx == n - 1 || gz == n - 1) c->remesh = 1;
        }
    }
}

// Puts back every parked chunk that still lies inside the new square: for
// each cell, the first parked chunk of its coordinates in the order of the
// spare grid.
void keepStayingChunksLiteral() {
    int n = var.viewDistance;
    for (int gz = 0; gz < n; gz++) {
        for (int gx = 0; gx < n; gx++) {
            int cx = world.originX + gx, cz = world.originZ + gz;
            for (int sx = 0; sx < n && !world.chunks[gx][gz]; sx++) {
                for (int sz = 0; sz < n; sz++) {
                    Chunk* s = world.chunksSpare[sx][sz];
                    if (!s || s->streamState != 1 || s->cx != cx || s->cz != cz) continue;
                    s->streamState = 3;
                    world.chunks[gx][gz] = s;
                    world.chunksSpare[sx][sz] = nullptr;
                    break;
                }
            }
        }
    }
}

// The same in one pass over the spare grid (a search from each cell was
// n^4 steps, a tenth of a millisecond per shift at view 20): a parked chunk
// can only go to the cell of its own coordinates, and visiting them in the
// order of the spare grid gives the first of any two with the same
// coordinates the cell.
void keepStayingChunks() {
    if (streamLiteralPath) {
        keepStayingChunksLiteral();
        return;
    }
    int n = var.viewDistance;
    for (int sx = 0; sx < n; sx++) {
        for (int sz = 0; sz < n; sz++) {
            Chunk* s = world.chunksSpare[sx][sz];
            if (!s || s->streamState != 1) continue;
            const int gx = s->cx - world.originX, gz = s->cz - world.originZ;
            if (gx < 0 || gz < 0 || gx >= n || gz >= n || world.chunks[gx][gz]) continue;
            s->streamState = 3;
            world.chunks[gx][gz] = s;
            world.chunksSpare[sx][sz] = nullptr;
        }
    }
}

// Chunk records that left the square, waiting to take a new cell. Reusing
// them spares a world start the allocation of a second square of chunks
// (with their 19 meshes each) while the first is still held.
Chunk* recycled[kGridMax * kGridMax];
int recycledCount = 0;

// Blocks and light zeroed, as in a newly allocated record: terrain leaves
// row 0's light alone, and those bytes reach the region files.
void clearCells(Chunk* c) {
    std::memset(c->blocks, 0, sizeof c->blocks);
    std::memset(c->light, 0, sizeof c->light);
}

// A left-behind record made equal to a newly allocated one: header zeroed,
// meshes emptied but keeping their room. Its blocks and light are zeroed
// by the caller only when the chunk is not read back from its region file,
// which overwrites them all (the literal form zeroes them here: 49 KB a
// chunk, a tenth of reading a square back).
void clearRecord(Chunk* c) {
    std::memset(c, 0, offsetof(Chunk, blocks));
    if (streamLiteralPath) clearCells(c);
    c->meshSolid.vertLen = c->meshSolid.texLen = 0;
    for (Mesh& m : c->meshGreedy) m.vertLen = m.texLen = 0;
    for (Mesh* m : {&c->meshAlpha, &c->meshWater, &c->meshWaterTop, &c->meshSolidAlpha, &c->meshFire})
        m->vertLen = m->texLen = 0;
    c->genTick = 0;
    c->cx = c->cz = -1;
    c->streamState = 3;
    c->modified = 0;
    c->remesh = 0;
    c->visible = 0;
}

Chunk* takeRecycled() {
    Chunk* c = recycled[--recycledCount];
    clearRecord(c);
    return c;
}

void freeRecycled() {
    while (recycledCount > 0) deallocateChunk(recycled[--recycledCount]);
}

// A fuse burns in the block-update queue, which no file keeps: lit TNT read
// back would stay lit for ever and could not be mined, so it comes back as
// TNT, to be lit again. memchr finds the rare lit TNT many bytes at a time:
// the test of every byte (the literal form) took a quarter of reading a
// square back from its region files.
void putOutFuses(Chunk* c) {
    constexpr uint8_t kTnt = 38, kLitTnt = 39;
    uint8_t* cell = &c->blocks[0][0][0];
    if (streamLiteralPath) {
        for (int i = 0; i < kChunkCells; i++)
            if (cell[i] == kLitTnt) cell[i] = kTnt;
        return;
    }
    uint8_t* const end = cell + kChunkCells;
    while ((cell = static_cast<uint8_t*>(std::memchr(cell, kLitTnt, static_cast<size_t>(end - cell)))))
        *cell++ = kTnt;
}

// Loads or generates every empty cell one after the other; 0 when a chunk
// cannot be allocated.
int fillEmptyCellsInTurn() {
    int n = var.viewDistance;
    for (int gz = 0; gz < n; gz++) {
        for (int gx = 0; gx < n; gx++) {
            if (world.chunks[gx][gz]) continue;
            const bool reuse = recycledCount > 0;
            Chunk* c = reuse ? takeRecycled() : allocateChunk();
            if (!c) return 0;
            world.chunks[gx][gz] = c;
            c->cx = world.originX + gx;
            c->cz = world.originZ + gz;
            c->streamState = 3;
            c->modified = 0;
            c->remesh = 1;
            if (loadChunk(gx, gz)) {
                putOutFuses(c);
                continue;
            }
            if (reuse) clearCells(c);
            fillChunk(c->cx, c->cz, gx, gz);
        }
    }
    return 1;
}

// One empty cell of a fill spread over the helper threads.
struct CellJob {
    int gx, gz;
    bool recycled;  // the record must be cleared first
    int outcome;    // 0 loaded, 1 generated by the job, 2 left to the main thread
    unsigned seed;  // generator seed and draws of the fill
    uint32_t draws;
};

// What one thread does for a cell: clear the record, read it from its
// region file or generate it on the thread's own generator. Touches only
// the cell's own chunk.
void fillCellJob(int index, void* ctx) {
    static thread_local GenRandom gen;
    static thread_local bool genReady = false;
    if (!genReady) {
        initGenRandom(&gen);
        genReady = true;
    }
    CellJob& j = static_cast<CellJob*>(ctx)[index];
    Chunk* c = world.chunks[j.gx][j.gz];
    if (j.recycled) clearRecord(c);
    c->cx = world.originX + j.gx;
    c->cz = world.originZ + j.gz;
    c->streamState = 3;
    c->modified = 0;
    c->remesh = 1;
    if (loadChunk(j.gx, j.gz)) {
        putOutFuses(c);
        j.outcome = 0;
        return;
    }
    if (j.recycled) clearCells(c);
    if (chunkNeedsMainThread(c->cx, c->cz)) {
        j.outcome = 2;
        return;
    }
    GenRandom* shared = genRandom;
    genRandom = &gen;
    fillChunkTerrain(c->cx, c->cz, j.gx, j.gz);
    genRandom = shared;
    j.outcome = 1;
    j.seed = gen.seed;
    j.draws = gen.draws;
}

CellJob cellJobs[kGridMax * kGridMax];

// The same fill with the cells spread over the helper threads. The records
// are taken on the main thread in the order above; afterwards, again in
// that order, the main thread generates the cells with structures (their
// chests go into the shared lists), stamps the times and puts the C
// library's generator where the one-thread fill leaves it: seeded by the
// last generated chunk and advanced by its draws.
int fillEmptyCellsOnWorkers() {
    int n = var.viewDistance, jobs = 0, ok = 1;
    for (int gz = 0; gz < n && ok; gz++) {
        for (int gx = 0; gx < n; gx++) {
            if (world.chunks[gx][gz]) continue;
            const bool reuse = recycledCount > 0;
            Chunk* c = reuse ? recycled[--recycledCount] : allocateChunk();
            if (!c) {
                ok = 0;  // the cells before it are still filled
                break;
            }
            world.chunks[gx][gz] = c;
            cellJobs[jobs++] = CellJob{gx, gz, reuse, 0, 0, 0};
        }
    }
    runJobs(jobs, fillCellJob, cellJobs);
    int last = -1;
    for (int k = 0; k < jobs; k++) {
        CellJob& j = cellJobs[k];
        Chunk* c = world.chunks[j.gx][j.gz];
        if (j.outcome == 2) {
            fillChunk(c->cx, c->cz, j.gx, j.gz);
            j.seed = genSharedSeed;
            j.draws = genSharedDraws;
        } else if (j.outcome == 1) {
            c->genTick = getTicks();
        }
        if (j.outcome != 0) last = k;
    }
    if (last >= 0) {
        std::srand(cellJobs[last].seed);
        for (uint32_t d = 0; d < cellJobs[last].draws; d++) std::rand();
    }
    return ok;
}

// Loads or generates every empty cell; 0 when a chunk cannot be allocated.
// A whole square (a new or loaded world, a dimension change, a teleport)
// goes to the helpers. The one or two rows of a step while walking stay on
// the main thread: they take about a millisecond there, and measured on a
// busy machine (the walk benchmark) the wake of helpers asleep on their
// semaphore made the longest step up to five times longer than that.
int fillEmptyCells() {
    int n = var.viewDistance, empty = 0;
    for (int gz = 0; gz < n; gz++)
        for (int gx = 0; gx < n; gx++) empty += world.chunks[gx][gz] ? 0 : 1;
    if (workerThreads() > 1 && empty > 2 * n) return fillEmptyCellsOnWorkers();
    return fillEmptyCellsInTurn();
}

// Takes the parked chunks that did not stay out of the spare grid, saving
// those the rules keep; a failed save is not retried. The row or two that
// leave in a step go to their region files together (saveChunks): at view
// 20 that takes about half a millisecond off a step whose leaving chunks
// are saved (the walk benchmark).
void releaseParkedChunks() {
    int n = var.viewDistance;
    uint32_t now = getTicks();
    static int cells[kGridMax * kGridMax];
    static uint8_t saved[kGridMax * kGridMax];
    int count = 0;
    for (int gz = 0; gz < n; gz++) {
        for (int gx = 0; gx < n; gx++) {
            Chunk* s = world.chunksSpare[gx][gz];
            if (!s || s->streamState != 1) continue;
            bool save;
            if (s->modified) save = true;
            else if (s->genTick == 0) save = false;  // came from its region file
            else save = now - s->genTick > kKeepGeneratedMs;
            if (!save) continue;
            if (streamSavesInTurn || streamLiteralPath) {
                if (s->modified)
                    saveModifiedChunk(gx, gz, 2);
                else
                    saveChunk(gx, gz, 2);  // regenerates the same if this fails
            } else {
                cells[count++] = gx * kGridMax + gz;
            }
        }
    }
    saveChunks(cells, count, 2, saved);
    for (int i = 0; i < count; i++) {
        const Chunk* s = world.chunksSpare[cells[i] / kGridMax][cells[i] % kGridMax];
        if (!saved[i] && s->modified) logLostChunk(s);
    }
    for (int gz = 0; gz < n; gz++) {
        for (int gx = 0; gx < n; gx++) {
            Chunk* s = world.chunksSpare[gx][gz];
            if (!s || s->streamState != 1) continue;
            recycled[recycledCount++] = s;
            world.chunksSpare[gx][gz] = nullptr;
        }
    }
}

void remeshIfFlagged(int gx, int gz) {
    Chunk* c = world.chunks[gx][gz];
    if (c && c->remesh) updateChunkMeshes(gx, gz);
}

}  // namespace

int updateMapPosition() {
    int n = var.viewDistance, half = n / 2;
    if (n < 1 || n > kGridMax) return 1;  // no square to move
    int pcx = playerChunkX(), pcz = playerChunkZ();
    bool filled = squareFilled();
    if (filled && wellPlaced(pcx, world.originX) && wellPlaced(pcz, world.originZ)) return 1;
    int nx = clampOrigin(pcx - half), nz = clampOrigin(pcz - half);
    if (filled && nx == world.originX && nz == world.originZ) return 1;  // at a world edge
    world.originX = nx;
    world.originZ = nz;
    parkSquare();
    keepStayingChunks();
    // The chunks that left are saved before the new cells are filled, so no
    // change is lost when an allocation fails half way; their records are
    // reused for the new cells and whatever is left over is freed.
    releaseParkedChunks();
    int ok = fillEmptyCells();
    freeRecycled();
    return ok;
}

void checkMapVisUpdates() {
    int n = var.viewDistance;
    int gx = playerChunkX() - world.originX, gz = playerChunkZ() - world.originZ;
    if (xpos >= 0 && zpos >= 0 && gx >= 0 && gz >= 0 && gx < n && gz < n) {
        Chunk* c = world.chunks[gx][gz];
        if (c && c->remesh) {
            updateChunkMeshes(gx, gz);
            return;
        }
    }
    for (int z = 0; z < n; z++) {
        for (int x = 0; x < n; x++) {
            Chunk* c = world.chunks[x][z];
            if (c && c->remesh && c->visible) {
                updateChunkMeshes(x, z);
                return;
            }
        }
    }
    for (int z = 0; z < n; z++) {
        for (int x = 0; x < n; x++) {
            Chunk* c = world.chunks[x][z];
            if (c && c->remesh) {
                updateChunkMeshes(x, z);
                return;
            }
        }
    }
}

namespace {

int meshJobs[kGridMax * kGridMax];  // gx * kGridMax + gz

void meshJob(int index, void*) { updateChunkMeshes(meshJobs[index] / kGridMax, meshJobs[index] % kGridMax); }

}  // namespace

// Each chunk's meshes depend only on its own and its neighbours' blocks and
// light, which meshing does not change, so the helpers may build them side
// by side.
void updateAllMapVis() {
    int n = var.viewDistance;
    if (workerThreads() > 1) {
        int jobs = 0;
        for (int gz = 0; gz < n; gz++)
            for (int gx = 0; gx < n; gx++) {
                Chunk* c = world.chunks[gx][gz];
                if (c && c->remesh) meshJobs[jobs++] = gx * kGridMax + gz;
            }
        runJobs(jobs, meshJob, nullptr);
    }
    for (int gz = 0; gz < n; gz++)
        for (int gx = 0; gx < n; gx++) remeshIfFlagged(gx, gz);
}
