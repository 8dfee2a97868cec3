#include <gtest/gtest.h>

#include "worldgen/gGenBlocks.h"
#include "worldgen_fixture.h"

using namespace worldgen_test;

namespace {

// Stone everywhere but for Bedrock at 0 and Water on every third row.
void layered(Chunk* c) {
    fillWith(c, gen::stone);
    for (int lx = 0; lx < 16; lx++)
        for (int lz = 0; lz < 16; lz++) {
            c->blocks[lx][0][lz] = gen::bedrock;
            for (int y = 3; y < 96; y += 3) c->blocks[lx][y][lz] = gen::water;
        }
}

TEST(Caves, CarveStoneButNeverWaterOrBedrock) {
    setUpWorld(12345, 1000, 1000, 1);
    int carved = 0, chunks = 0;
    for (int cx = 1000; cx < 1016; cx++) {
        world.originX = cx;
        Chunk* c = world.chunks[0][0];
        layered(c);
        c->lavaLightPending = 0;
        makeCaves(cx, 1000, 0, 0);
        int here = 0, low = 0;
        for (int lx = 0; lx < 16; lx++)
            for (int lz = 0; lz < 16; lz++) {
                ASSERT_EQ(c->blocks[lx][0][lz], gen::bedrock);
                for (int y = 1; y < 96; y++) {
                    uint8_t b = c->blocks[lx][y][lz];
                    if (y % 3 == 0) ASSERT_EQ(b, gen::water) << cx << " " << lx << "," << y << "," << lz;
                    else if (b == gen::air) {
                        here++;
                        low += y < 13;
                    }
                }
            }
        // Slots are cut in 2 x 2 columns, so carving comes in fours.
        EXPECT_EQ(here % 4, 0);
        EXPECT_EQ(c->lavaLightPending, low > 0 ? 1 : 0) << cx;
        carved += here;
        chunks += here > 0;
    }
    EXPECT_GT(chunks, 2);
    EXPECT_GT(carved, 100);
}

// Lowest and highest carved row of a column, or -1.
std::pair<int, int> carvedRange(const Chunk* c, int lx, int lz) {
    int lo = -1, hi = -1;
    for (int y = 1; y < 96; y++)
        if (c->blocks[lx][y][lz] == gen::air) {
            if (lo < 0) lo = y;
            hi = y;
        }
    return {lo, hi};
}

TEST(Caves, TunnelsContinueAcrossChunkBorders) {
    // Carve a strip of chunks from solid stone and follow each tunnel that
    // reaches the east edge of a chunk into its neighbour.
    setUpWorld(12345, 1000, 1000, 8);
    for (int gx = 0; gx < 8; gx++) {
        fillWith(world.chunks[gx][0], gen::stone);
        makeCaves(1000 + gx, 1000, gx, 0);
    }
    int crossings = 0, continued = 0;
    for (int gx = 0; gx + 1 < 8; gx++)
        for (int lz = 0; lz < 16; lz++) {
            auto a = carvedRange(world.chunks[gx][0], 15, lz);
            if (a.first < 0) continue;
            crossings++;
            auto b = carvedRange(world.chunks[gx + 1][0], 0, lz);
            // The floor noise is smooth: the slot on the other side overlaps.
            if (b.first >= 0 && b.first <= a.second + 1 && a.first <= b.second + 1) continued++;
        }
    ASSERT_GT(crossings, 0);
    EXPECT_GE(continued * 10, crossings * 7);
}

TEST(Caves, SameCavesInAnyGridCell) {
    setUpWorld(12345, 1000, 1000, 2);
    fillWith(world.chunks[0][0], gen::stone);
    fillWith(world.chunks[1][1], gen::stone);
    makeCaves(1003, 1004, 0, 0);
    makeCaves(1003, 1004, 1, 1);
    EXPECT_EQ(0, std::memcmp(world.chunks[0][0]->blocks, world.chunks[1][1]->blocks, sizeof(Chunk::blocks)));
}

}  // namespace
