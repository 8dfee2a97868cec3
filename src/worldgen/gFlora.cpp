// Flora: at most one tree or cactus per chunk, up to three small plants and
// now and then pumpkins, all from the chunk's own random sequence; and the
// tree a sapling grows into.
#include <cstdlib>

#include "blocks/gInits.h"
#include "world/gMap.h"
#include "worldgen/gGenBlocks.h"
#include "worldgen/gGenRandom.h"
#include "worldgen/gMapGen.h"

namespace {

// A result is 0 to 999, so a test such as r1000() > 250 is true for 749 values of 1000. Each call
// advances the chunk's sequence, so adding, dropping or reordering one changes what later steps
// draw.
inline int r1000() { return genRand() % 1000; }

// First opaque block scanning down from row 91; 29 when rows 91 to 30 are
// all see-through.
int surfaceOf(const Chunk* c, int lx, int lz) {
    for (int y = 91; y >= 30; y--)
        if (!blockProp[c->blocks[lx][y][lz]].transparent) return y;
    return 29;
}

// A surface at row 91 can put a crown top at row 99, so the row is tested before the cell is
// indexed.
inline bool inRows(int y) { return y >= 0 && y <= 95; }

// Leaves into the air cells of a box (crowns above row 95 are cut off).
void leafBox(Chunk* c, int x0, int x1, int y0, int y1, int z0, int z1, uint8_t leaf) {
    for (int x = x0; x <= x1; x++)
        for (int y = y0; y <= y1; y++)
            for (int z = z0; z <= z1; z++)
                if (inRows(y) && c->blocks[x][y][z] == gen::air) c->blocks[x][y][z] = leaf;
}

// Wood into the see-through cells and the tree's own leaves of a column.
void trunk(Chunk* c, int x, int z, int y0, int y1, uint8_t leaf) {
    for (int y = y0; y <= y1; y++) {
        if (!inRows(y)) continue;
        uint8_t& cell = c->blocks[x][y][z];
        // The crown is placed before the trunk and fills the trunk's column with leaves, so the
        // tree's own leaf kind must be replaceable here. Other opaque blocks stay.
        if (blockProp[cell].transparent || cell == leaf) cell = gen::wood;
    }
}

// The eight corners of a 5 x 5 crown box, each Leaves corner dropped with a
// chance.
void trimCorners(Chunk* c, int a, int b, int low, int high) {
    const int corners[8][3] = {{a, low, b},      {a, low, b + 4},      {a + 4, low, b},      {a + 4, low, b + 4},
                               {a, high, b},     {a, high, b + 4},     {a + 4, high, b},     {a + 4, high, b + 4}};
    for (const auto& k : corners) {
        if (!inRows(k[1])) continue;
        uint8_t& cell = c->blocks[k[0]][k[1]][k[2]];
        // The draw is made only for a corner that holds leaves, so the number of draws depends on
        // what stood in the box.
        if (cell == gen::leaves && r1000() > 250) cell = gen::air;
    }
}

// The tree or cactus of one chunk; true when one was placed.
bool placeLargePlant(Chunk* c, int a, int b) {
    int px = a + 2, pz = b + 2;
    int s = surfaceOf(c, px, pz);
    uint8_t ground = c->blocks[px][s][pz];
    switch (bmap[px * 16 + pz]) {
        case lightGrass: {
            // On other ground the || returns before the draw is made.
            if (ground != gen::lightGrassyDirt || r1000() > 250) return false;
            int h = r1000() < 501 ? 5 : 4;
            // The crown is a single layer: with s = 50 and h = 5 the leaves lie in row 56 and the
            // trunk fills rows 51 to 55.
            leafBox(c, a, a + 4, s + 1 + h, s + 1 + h, b, b + 4, gen::leaves);
            trunk(c, px, pz, s + 1, s + h, gen::leaves);
            return true;
        }
        case desert: {
            if (ground != gen::sand || r1000() > 300) return false;
            int v = r1000();
            int h = v < 200 ? 2 : (v <= 300 ? 4 : 3);
            // The loop starts on the sand itself, which is opaque and stays, so h = 3 gives two
            // cactus blocks, in rows s + 1 and s + 2.
            for (int y = s; y <= s + h - 1; y++)
                if (inRows(y) && blockProp[c->blocks[px][y][pz]].transparent) c->blocks[px][y][pz] = gen::cactus;
            return true;
        }
        case darkGrass: {
            if (ground != gen::darkGrassyDirt || r1000() > 200) return false;
            leafBox(c, a, a + 4, s + 3, s + 6, b, b + 4, gen::leaves);
            trimCorners(c, a, b, s + 3, s + 6);
            trunk(c, px, pz, s + 1, s + 5, gen::leaves);
            return true;
        }
        case hills: {
            // Wrong ground or a draw of 201 and up leads on to the larger tree below, not to an
            // empty column. The draw is made only on grassy dirt.
            if (ground == gen::grassyDirt && r1000() < 201) {
                uint8_t leaf = r1000() < 851 ? gen::leaves2 : gen::appleLeaves;
                int top = r1000() < 501 ? s + 5 : s + 4;
                leafBox(c, a + 1, a + 3, top - 2, top, b + 1, b + 3, leaf);
                trunk(c, px, pz, s + 1, top - 1, leaf);
                return true;
            }
            int v = r1000();
            int h = v < 200 ? 5 : (v <= 300 ? 7 : 6);
            // With s = 50 and v = 250, h is 7 and top is 58: leaves in rows 55 to 58, wood in rows
            // 51 to 57.
            int top = s + 1 + h;
            leafBox(c, a, a + 4, top - 3, top, b, b + 4, gen::leaves);
            trimCorners(c, a, b, top - 3, top);
            trunk(c, px, pz, s + 1, top - 1, gen::leaves);
            return true;
        }
        default:  // beach, ocean, plains
            return false;
    }
}

void placePumpkins(Chunk* c) {
    // The corner column's biome stands for the whole chunk here, even where the tree's column has
    // another.
    if (bmap[0] != plains && bmap[0] != hills) return;
    // Draws 986 to 999 pass, 14 in 1000; n can still come out as 0.
    if (r1000() <= 985) return;
    int n = genRand() % 4;
    for (int i = 0; i < n; i++) {
        int x = genRand() % 15;
        int z = genRand() % 15;
        for (int y = 91; y >= 30; y--) {
            // Whatever lies above the first grassy dirt is passed over, and the pumpkin replaces
            // the block right above that dirt.
            if (c->blocks[x][y][z] != gen::grassyDirt) continue;
            if (y + 1 > 50) c->blocks[x][y + 1][z] = gen::pumpkin;
            break;
        }
    }
}

}  // namespace

void makeLargeFlora(int, int, int gx, int gz) {
    Chunk* c = world.chunks[gx][gz];
    if (r1000() > 800) return;
    // Offsets of 0 to 11 keep the five-wide crown, a to a + 4, within columns 0 to 15, so no
    // neighbouring chunk is written.
    int a = genRand() % 12;
    int b = genRand() % 12;
    if (placeLargePlant(c, a, b)) placePumpkins(c);
}

void makeSmallFlora(int, int, int gx, int gz) {
    Chunk* c = world.chunks[gx][gz];
    for (int attempt = 0; attempt < 3; attempt++) {
        int lx = genRand() % 16;
        int lz = genRand() % 16;
        int s = surfaceOf(c, lx, lz);
        uint8_t ground = c->blocks[lx][s][lz];
        uint8_t plant = gen::air;
        switch (bmap[lx * 16 + lz]) {
            case beach:
            case ocean:
                // A beach or ocean column ends the remaining attempts too, and with them their
                // draws.
                return;
            case darkGrass:
                // The draw stands before the ground test, so it is made whatever the ground is.
                if (r1000() > 700 && ground == gen::darkGrassyDirt) plant = gen::mushroom;
                break;
            case lightGrass:
                if (r1000() > 600 && ground == gen::lightGrassyDirt) plant = gen::grass;
                break;
            case plains: {
                int v = r1000();
                if (ground == gen::grassyDirt) plant = v < 600 ? gen::grass : (v < 800 ? gen::rose : gen::dandelion);
                break;
            }
            case hills: {
                int v = r1000();
                // The kind is drawn before the chance of planting, so a hills attempt takes both
                // draws even when nothing grows.
                uint8_t kind = v < 333 ? gen::rose : (v <= 665 ? gen::dandelion : gen::grass);
                if (r1000() > 750 && ground == gen::grassyDirt) plant = kind;
                break;
            }
            default:  // desert
                break;
        }
        if (plant != gen::air && c->blocks[lx][s + 1][lz] == gen::air) c->blocks[lx][s + 1][lz] = plant;
    }
}

void growTree(int x, int y, int z, int kind) {
    fastSetBlockW(x, y, z, gen::wood);
    // Any other kind leaves just the wood block in the sapling's place.
    if (kind != 1) return;
    int v = genRand() % 1000;
    // For y = 60, v = 250 gives top = 67: leaves in rows 64 to 67 and wood up to row 66. The crown
    // goes through world coordinates, so it may cross a chunk border.
    int top = (v >= 200 && v <= 300) ? y + 7 : (v < 200 ? y + 5 : y + 6);
    for (int xx = x - 2; xx <= x + 2; xx++)
        for (int yy = top - 3; yy <= top; yy++)
            for (int zz = z - 2; zz <= z + 2; zz++)
                if (inRows(yy) && getBlockW(xx, yy, zz) == gen::air) fastSetBlockW(xx, yy, zz, gen::leaves);
    for (int yy = y + 1; yy <= top - 1; yy++) {
        if (!inRows(yy)) continue;
        uint8_t cell = getBlockW(x, yy, z);
        if (cell == gen::air || cell == gen::leaves) fastSetBlockW(x, yy, z, gen::wood);
    }
}
