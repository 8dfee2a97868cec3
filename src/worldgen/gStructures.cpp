// Structures: the world-wide structure map planned when a world is created,
// and the mine pieces and small surface buildings it names, built into a
// chunk when the chunk is generated.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "blocks/gChests.h"
#include "blocks/gInits.h"
#include "shell/gGlobals.h"
#include "world/gFiles.h"
#include "world/gMap.h"
#include "worldgen/gGenBlocks.h"
#include "worldgen/gGenRandom.h"
#include "worldgen/gMapGen.h"

namespace {

constexpr int kMapSide = 2048;
constexpr size_t kMapBytes = static_cast<size_t>(kMapSide) * kMapSide;

void structuresPath(char* out, size_t size) { std::snprintf(out, size, "game%i/structures1", var.gameSlot); }

// The map in memory is not in its file yet (its write failed): without the
// file the slot could never be loaded again.
bool mapUnsaved = false;

// The carved rows of the five mine levels.
constexpr int kMineLevels[5] = {8, 13, 18, 23, 28};

void buildCorridorZ(Chunk* c) {
    for (int y0 : kMineLevels) {
        for (int y = y0; y < y0 + 3; y++)
            for (int lz = 0; lz < 16; lz++) c->blocks[7][y][lz] = c->blocks[8][y][lz] = gen::air;
        c->blocks[7][y0 + 2][7] = c->blocks[8][y0 + 2][7] = gen::planks;
    }
}

void buildCorridorX(Chunk* c) {
    for (int y0 : kMineLevels) {
        for (int y = y0; y < y0 + 3; y++)
            for (int lx = 0; lx < 16; lx++) c->blocks[lx][y][7] = c->blocks[lx][y][8] = gen::air;
        c->blocks[7][y0 + 2][7] = c->blocks[7][y0 + 2][8] = gen::planks;
    }
}

void buildCrossing(Chunk* c) {
    static constexpr int kPillars[4][2] = {{6, 6}, {6, 9}, {9, 6}, {9, 9}};
    static constexpr int kOpen[12][2] = {{7, 7}, {7, 8}, {8, 7}, {8, 8}, {6, 7}, {6, 8},
                                         {9, 7}, {9, 8}, {7, 6}, {8, 6}, {7, 9}, {8, 9}};
    for (int y = 8; y <= 31; y++) {
        for (const auto& k : kOpen) c->blocks[k[0]][y][k[1]] = gen::air;
        for (const auto& k : kPillars) c->blocks[k[0]][y][k[1]] = gen::planks;
    }
    // The corridors miss the pillars, which stand diagonally off them.
    for (int y0 : kMineLevels) {
        for (int y = y0; y < y0 + 3; y++) {
            for (int i = 0; i < 16; i++) {
                c->blocks[7][y][i] = c->blocks[8][y][i] = gen::air;
                c->blocks[i][y][7] = c->blocks[i][y][8] = gen::air;
            }
        }
    }
}

// Surface heights lie within 40 .. 71; the clamp only keeps a damaged map
// from reaching outside the chunk.
int surfaceAt(int i) { return hmap[i] > 95 ? 95 : hmap[i]; }

void well(Chunk* c) {
    int h = surfaceAt(7 * 16 + 7);
    for (int y = h; y <= h + 1 && y <= 95; y++)
        for (int lx = 6; lx <= 8; lx++)
            for (int lz = 6; lz <= 8; lz++)
                if (lx != 7 || lz != 7) c->blocks[lx][y][lz] = gen::cobblestone;
    if (h <= 20) return;
    for (int y = h; y >= 21; y--) {
        uint8_t& cell = c->blocks[7][y][7];
        if (!blockProp[cell].passable) {
            cell = gen::air;
            continue;
        }
        // Open space below (a cave, water): the well's water goes onto the
        // first block at or below it, in a stone basin.
        int yy = y;
        while (yy >= 0 && c->blocks[7][yy][7] == gen::air) yy--;
        if (yy < 0) return;
        c->blocks[7][yy][7] = gen::water;
        if (yy >= 1) c->blocks[7][yy - 1][7] = gen::stone;
        c->blocks[6][yy][7] = c->blocks[8][yy][7] = gen::stone;
        c->blocks[7][yy][6] = c->blocks[7][yy][8] = gen::stone;
        return;
    }
    c->blocks[7][20][7] = gen::water;
}

// Fills a column from row y downward with `block` while the cells are
// see-through.
void foundation(Chunk* c, int lx, int lz, int y, uint8_t block) {
    for (; y >= 0; y--) {
        uint8_t& cell = c->blocks[lx][y][lz];
        if (!blockProp[cell].transparent) break;
        cell = block;
    }
}

// Slot 1 always holds the first item, the other five each with a draw.
// An unmodified chunk is generated again at every load: a chest already
// recorded at the cell is the same chest, perhaps emptied by the player, so
// it keeps its record and contents (the draws are still made, so the rest of
// the terrain does not change).
void fillChest(int x, int y, int z, int first, const int (&more)[5][2]) {
    Chest* chest = getChestNode(x, y, z);
    const bool fresh = chest == nullptr;
    if (fresh) chest = addChest(x, y, z);
    if (chest && fresh) chest->slots[0] = static_cast<uint32_t>(first);
    for (int i = 0; i < 5; i++)
        if (genRand() % 1000 > more[i][1] && chest && fresh) chest->slots[i + 1] = static_cast<uint32_t>(more[i][0]);
}

void tower(Chunk* c, int cx, int cz) {
    int h = surfaceAt(0);
    for (int lx = 4; lx <= 9; lx++)
        for (int lz = 4; lz <= 9; lz++) foundation(c, lx, lz, h, gen::cobblestone);
    for (int level = 0; level < 12; level++) {
        int y = h + level;
        int p = 930 - 30 * level;
        for (int lz = 4; lz <= 9; lz++) {
            for (int pair = 0; pair < 6; pair++) {
                int a = genRand() % 1000;
                int b = genRand() % 1000;
                uint8_t cell = a <= p ? gen::cobblestone : gen::gravel;
                if (b > p) cell = gen::air;
                int lx = 4 + pair;
                bool wall = pair == 0 || pair == 5 || lz == 4 || lz == 9;
                if (wall && y <= 95) c->blocks[lx][y][lz] = cell;
            }
        }
    }
    c->skyPassesLeft = 14;
    c->skySpreadPending = 1;
    if (h + 1 <= 95) {
        c->blocks[5][h + 1][5] = gen::chest;
        static constexpr int kMore[5][2] = {
            {gen::ironIngot, 800}, {gen::stoneSword, 900}, {gen::stonePickaxe, 900}, {gen::wood, 700}, {gen::wood, 600}};
        fillChest(16 * cx + 5, h + 1, 16 * cz + 5, gen::ironIngot, kMore);
    }
    c->modified = 1;
}

void pyramid(Chunk* c, int cx, int cz) {
    int h = surfaceAt(0);
    for (int lx = 0; lx <= 14; lx++)
        for (int lz = 0; lz <= 14; lz++) foundation(c, lx, lz, h, gen::sandstone);
    for (int k = 0; k <= 6 && h + k <= 95; k++)
        for (int lx = k; lx <= 14 - k; lx++)
            for (int lz = k; lz <= 14 - k; lz++) c->blocks[lx][h + k][lz] = gen::sandstone;
    c->blocks[7][h][7] = gen::chest;
    static constexpr int kMore[5][2] = {
        {gen::ironIngot, 800}, {gen::ironSword, 900}, {gen::ironPickaxe, 900}, {gen::ironIngot, 700}, {gen::bucket, 600}};
    fillChest(16 * cx + 7, h, 16 * cz + 7, gen::ironIngot, kMore);
    c->modified = 1;
}

}  // namespace

// glibc's rand() is random() over its default state: an additive feedback
// generator of 31 words, r[i] = r[i - 31] + r[i - 3], giving r[i] >> 1. The
// one-draw-per-byte pass takes 4 million draws, and through rand() (a locked
// call each) they cost more than the rest of the plan; so the state is lent
// out with initstate, advanced here exactly as glibc would, and put back
// with setstate. Any other kind of state is left to the plain loop (0).
static int planSurfaceStructuresFast(uint8_t* map) {
    constexpr int kTypes = 5, kType3 = 3, kDeg = 31, kSep = 3;
    alignas(int32_t) static char spare[128];
    char* lent = initstate(1, spare, sizeof spare);
    if (!lent) return 0;
    int32_t* info = reinterpret_cast<int32_t*>(lent);  // kind and position, then the words
    int32_t* r = info + 1;
    if (info[0] % kTypes != kType3) {
        setstate(lent);
        return 0;
    }
    int rear = info[0] / kTypes;
    int front = (rear + kSep) % kDeg;
    for (size_t i = 0; i < kMapBytes; i++) {
        uint32_t v = static_cast<uint32_t>(r[front]) + static_cast<uint32_t>(r[rear]);
        r[front] = static_cast<int32_t>(v);
        if (++front == kDeg) front = 0;
        if (++rear == kDeg) rear = 0;
        if (static_cast<int>(v >> 1) % 2000 > 1995 && map[i] == 0) map[i] = surfaceStructure;
    }
    info[0] = kTypes * rear + kType3;
    setstate(lent);
    return 1;
}

void generateStructMap() {
    uint8_t* map = world.structureMap;
    if (!map) return;
    std::memset(map, 0, kMapBytes);
    for (int i = 0; i < 1000; i++) {
        int x = std::rand() % 2000;
        int z = std::rand() % 2000;
        map[(z + 5) * kMapSide + x + 5] = mineCrossing;
        for (int k = 2; k <= 8; k++) {
            if (k == 5) continue;
            map[(z + 5) * kMapSide + x + k] = mineCorridorX;
            map[(z + k) * kMapSide + x + 5] = mineCorridorZ;
        }
    }
    if (terrainLiteralPath || !planSurfaceStructuresFast(map))
        for (size_t i = 0; i < kMapBytes; i++)
            if (std::rand() % 2000 > 1995 && map[i] == 0) map[i] = surfaceStructure;
    mapUnsaved = !saveStructuresMap();
    // The next save of the game tries again.
    if (mapUnsaved) logSaveFailure("the structure map", lastSaveError());
}

int saveStructuresMap() {
    if (!world.structureMap) return 0;
    char path[64];
    structuresPath(path, sizeof path);
    return saveWholeFile(path, world.structureMap, kMapBytes);
}

int saveUnsavedStructuresMap() {
    if (!mapUnsaved) return 1;
    mapUnsaved = !saveStructuresMap();
    if (mapUnsaved) logSaveFailure("the structure map", lastSaveError());
    return mapUnsaved ? 0 : 1;
}

int loadStructuresMap() {
    if (!world.structureMap) return 0;
    // Whatever was waiting belonged to the slot played before.
    mapUnsaved = false;
    char path[64];
    structuresPath(path, sizeof path);
    FILE* f = std::fopen(path, "rb");
    if (!f) return 0;
    size_t got = std::fread(world.structureMap, 1, kMapBytes, f);
    std::fclose(f);
    // A short file is damaged: refuse it rather than plan half a world.
    if (got != kMapBytes) {
        std::memset(world.structureMap, 0, kMapBytes);
        return 0;
    }
    return 1;
}

void makeStructure(int cx, int cz, int gx, int gz, int kind) {
    Chunk* c = world.chunks[gx][gz];
    switch (kind) {
        case mineCorridorZ:
            buildCorridorZ(c);
            c->lavaLightPending = 1;
            return;
        case mineCorridorX:
            buildCorridorX(c);
            c->lavaLightPending = 1;
            return;
        case mineCrossing:
            buildCrossing(c);
            c->lavaLightPending = 1;
            return;
        case surfaceStructure:
            switch (bmap[0]) {
                case plains:
                    well(c);
                    return;
                case hills:
                    tower(c, cx, cz);
                    return;
                case desert:
                    pyramid(c, cx, cz);
                    return;
                default:
                    return;
            }
        default:
            return;
    }
}
