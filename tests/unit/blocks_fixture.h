// Small hand-made worlds for the block simulation: an empty loaded square of
// 4 x 4 chunks (blocks 160..223 by 320..383), an empty update queue, a fake
// clock, and helpers to build, sweep and read the world.
#pragma once

#include <cstring>
#include <string>

#include "blocks/gBlocks.h"
#include "blocks/gWaterLevels.h"
#include "world_fixture.h"

namespace sim {

constexpr int kStone = 1;
constexpr int kDirt = 3;
constexpr int kWater = 164;
constexpr int kDeepWater = 165;
constexpr int kLava = 30;
constexpr int kFlowingLava = 35;
constexpr int kObsidian = 49;
constexpr int kCobblestone = 4;

// The middle of the square, well away from its edges.
constexpr int X = 192, Z = 352;
constexpr int kFloor = 10;  // stone floors lie in this row
// A cell in chunk (11, 21), the one chunk the random draws visit in this
// square (grid cell [1][1]).
constexpr int RX = 183, RZ = 343;

}  // namespace sim

class SimWorld : public ::testing::Test {
protected:
    void SetUp() override { makeSquare(4, 10, 20); }
    void TearDown() override {
        freeBlockUpdates();
        freeChunks();
        clearFakeTicks();
    }

    // An empty loaded square of view x view chunks from chunk (ox, oz).
    void makeSquare(int view, int ox, int oz) {
        prepareWorldOnce();
        freeBlockUpdates();
        freeChunks();
        var.viewDistance = view;
        var.randomTicks = 3;
        var.tick = 1000;
        player.dimension = 0;
        ASSERT_EQ(createChunks(ox, oz), 1);
        for (int gx = 0; gx < view; gx++)
            for (int gz = 0; gz < view; gz++) {
                Chunk* c = world.chunks[gx][gz];
                c->cx = ox + gx;
                c->cz = oz + gz;
                c->top = 95;
                c->bottom = 0;
            }
        for (DroppedItem& it : world.items) it.active = 0;
        for (Mob& m : world.mobs) m.active = 0;
        now_ = 100000;
        setFakeTicks(now_);
        lastLavaTick = now_;  // the lava clock just opened: closed for 750 ms
    }

    // Writes a block straight into its chunk (no relighting, no queueing):
    // for building the world before the simulation starts.
    void put(int x, int y, int z, int id) {
        Chunk* c = getChunkW(x, z);
        ASSERT_NE(c, nullptr) << x << "," << z;
        c->blocks[x & 15][y][z & 15] = static_cast<uint8_t>(id);
    }
    void fill(int x0, int y0, int z0, int x1, int y1, int z1, int id) {
        for (int x = x0; x <= x1; x++)
            for (int y = y0; y <= y1; y++)
                for (int z = z0; z <= z1; z++) put(x, y, z, id);
    }
    // A stone floor in row kFloor over the whole square.
    void stoneFloor() {
        for (int gx = 0; gx < var.viewDistance; gx++)
            for (int gz = 0; gz < var.viewDistance; gz++)
                for (int lx = 0; lx < 16; lx++)
                    std::memset(world.chunks[gx][gz]->blocks[lx][sim::kFloor], sim::kStone, 16);
    }

    int at(int x, int y, int z) { return getBlockW(x, y, z); }
    int level(int x, int y, int z) { return getWaterLevel(at(x, y, z)); }

    // Moves the fake clock on by ms.
    void advance(uint32_t ms) {
        now_ += ms;
        setFakeTicks(now_);
    }

    // Sweeps until the queue is empty, moving the clock by clockStep ms
    // before each sweep; the number of sweeps, or -1 when it never settled.
    int settle(int maxSweeps = 5000, uint32_t clockStep = 20) {
        for (int s = 0; s < maxSweeps; s++) {
            if (!bupFirst) return s;
            advance(clockStep);
            doBlockUpdates();
        }
        return bupFirst ? -1 : maxSweeps;
    }

    // Runs the random draws until the cell holds a random node; false when
    // many rounds never reached it.
    bool queueRandomAt(int x, int y, int z) {
        for (int i = 0; i < 200000; i++) {
            BlockUpdate* n = findBlockUpdate(x, y, z);
            if (n) return n->kind == 2;
            addRandomBlockUpdates();
        }
        return false;
    }

    // One random update of a cell, through the random draws and a sweep.
    void randomUpdate(int x, int y, int z) {
        ASSERT_TRUE(queueRandomAt(x, y, z)) << x << "," << y << "," << z;
        doBlockUpdates();
    }

    // Items lying on the ground with the given item ID.
    int itemsOnGround(int item) {
        int n = 0;
        for (const DroppedItem& it : world.items)
            if (it.active && (it.stack & 0xFFFF) == static_cast<uint32_t>(item)) n++;
        return n;
    }

    // A picture of one horizontal row band for failure messages: one
    // character per cell, water as its level, '#' other blocks, '.' air.
    std::string plan(int x0, int x1, int y, int z0, int z1) {
        std::string s;
        for (int z = z0; z <= z1; z++) {
            for (int x = x0; x <= x1; x++) {
                int id = at(x, y, z);
                int l = getWaterLevel(id);
                s += l ? static_cast<char>('0' + l) : (id ? '#' : '.');
            }
            s += '\n';
        }
        return s;
    }

    uint32_t now_ = 0;
};
