// Draws a top-down map of generated overworld terrain: the colour of the
// top block of every column, shaded by height, water in blues by depth, and
// the chunks the structure map names outlined (surface buildings magenta,
// mine pieces red).
//   terrainmap SEED CENTRE_CX CENTRE_CZ RADIUS_CHUNKS OUT.png
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "blocks/gChests.h"
#include "blocks/gInits.h"
#include "player/gPlayer.h"
#include "shell/gGlobals.h"
#include "world/gMap.h"
#include "worldgen/gMapGen.h"
#include "worldgen/gPerlin.h"
#include "png.h"

namespace {

struct Colour {
    uint8_t r, g, b;
};

Colour colourOf(uint8_t id) {
    switch (id) {
        case 1: return {125, 125, 125};   // stone
        case 2: return {95, 159, 53};     // grassy dirt
        case 3: return {134, 96, 67};     // dirt
        case 4: return {100, 100, 100};   // cobblestone
        case 5: return {160, 130, 80};    // planks
        case 7: return {40, 40, 40};      // bedrock
        case 10: return {200, 60, 60};    // mushroom
        case 11: return {220, 205, 150};  // sandstone
        case 12: return {219, 211, 160};  // sand
        case 13: return {136, 126, 126};  // gravel
        case 17: return {102, 81, 51};    // wood
        case 18: return {48, 110, 30};    // leaves
        case 21: return {60, 125, 45};    // leaves 2
        case 22: return {80, 130, 40};    // apple leaves
        case 30:
        case 35: return {230, 90, 10};    // lava
        case 69: return {170, 120, 40};   // chest
        case 81: return {20, 120, 30};    // cactus
        case 86: return {220, 130, 20};   // pumpkin
        case 99: return {110, 170, 60};   // grass
        case 100: return {200, 30, 30};   // rose
        case 101: return {240, 220, 30};  // dandelion
        case 102: return {60, 110, 40};   // dark grassy dirt
        case 103: return {150, 200, 80};  // light grassy dirt
        default: return {255, 0, 255};
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 6) {
        std::fprintf(stderr, "usage: %s SEED CENTRE_CX CENTRE_CZ RADIUS_CHUNKS OUT.png\n", argv[0]);
        return 2;
    }
    unsigned seed = static_cast<unsigned>(std::strtoul(argv[1], nullptr, 10));
    int ccx = std::atoi(argv[2]), ccz = std::atoi(argv[3]), radius = std::atoi(argv[4]);
    if (radius < 1 || radius > 256) {
        std::fprintf(stderr, "radius must be 1 to 256 chunks\n");
        return 2;
    }
    if (!initProperties() || !initWorld()) {
        std::fprintf(stderr, "could not set up the catalogue or the world\n");
        return 1;
    }
    setFakeTicks(0);
    player.dimension = 0;
    // A slot directory that does not exist: the structure plan stays in
    // memory and no game's file is touched.
    var.gameSlot = 99;
    var.viewDistance = 1;
    if (!createChunks(0, 0)) return 1;
    // As a new world: seed, noise tables, then the structure plan.
    std::srand(seed);
    initPerlin();
    generateWorld();

    int side = 2 * radius * 16;
    std::vector<uint8_t> rgb(static_cast<size_t>(side) * side * 3);
    int cx0 = ccx - radius, cz0 = ccz - radius;
    for (int i = 0; i < 2 * radius; i++) {
        for (int j = 0; j < 2 * radius; j++) {
            int cx = cx0 + i, cz = cz0 + j;
            if (cx < 0 || cz < 0 || cx >= 2048 || cz >= 2048) continue;
            world.originX = cx;
            world.originZ = cz;
            fillChunk(cx, cz, 0, 0);
            const Chunk* c = world.chunks[0][0];
            int kind = world.structureMap[cz * 2048 + cx];
            for (int lx = 0; lx < 16; lx++) {
                for (int lz = 0; lz < 16; lz++) {
                    int y = 95;
                    while (y > 0 && c->blocks[lx][y][lz] == 0) y--;
                    uint8_t id = c->blocks[lx][y][lz];
                    Colour col;
                    if (blockProp[id].isWater) {
                        int floor = y;
                        while (floor > 0 && blockProp[c->blocks[lx][floor][lz]].isWater) floor--;
                        int depth = y - floor;
                        col = {static_cast<uint8_t>(40 - (depth > 8 ? 8 : depth) * 3),
                               static_cast<uint8_t>(90 - (depth > 8 ? 8 : depth) * 6), static_cast<uint8_t>(220 - depth)};
                    } else {
                        col = colourOf(id);
                        // Relief: brighter up high, darker low.
                        int shade = (y - 48) * 4;
                        auto adj = [&](uint8_t v) {
                            int w = v + shade;
                            return static_cast<uint8_t>(w < 0 ? 0 : (w > 255 ? 255 : w));
                        };
                        col = {adj(col.r), adj(col.g), adj(col.b)};
                    }
                    bool edge = lx == 0 || lz == 0 || lx == 15 || lz == 15;
                    if (kind != 0 && edge) col = kind == 1 ? Colour{255, 0, 255} : Colour{230, 0, 0};
                    // Image rows run along z, columns along x.
                    size_t px = static_cast<size_t>(j * 16 + lz) * side + (i * 16 + lx);
                    rgb[px * 3] = col.r;
                    rgb[px * 3 + 1] = col.g;
                    rgb[px * 3 + 2] = col.b;
                }
            }
            freeChests();
        }
    }
    if (!writePng(argv[5], side, side, rgb)) {
        std::fprintf(stderr, "could not write %s\n", argv[5]);
        return 1;
    }
    std::printf("wrote %s: %d x %d blocks around chunk %d, %d (seed %u)\n", argv[5], side, side, ccx, ccz, seed);
    return 0;
}
