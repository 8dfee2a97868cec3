// A small hand-made world for the falling-block, arrow and portal tests: a
// 4 x 4 chunk square at the world's corner (blocks 0..63 across), all air,
// lit by nothing but a known block light, with no mobs and no items.
#pragma once

#include <cstring>

#include "world_fixture.h"

constexpr int kSmallView = 4;

class SmallWorld : public ::testing::Test {
protected:
    void SetUp() override {
        prepareWorldOnce();
        var.viewDistance = kSmallView;
        var.skyLight = 15;
        var.tick = 1000;
        player.dimension = 0;
        ASSERT_EQ(createChunks(0, 0), 1);
        clearWorld();
    }
    void TearDown() override { freeChunks(); }

    // Every cell air, block light 7, no mobs, no items.
    static void clearWorld() {
        for (int gx = 0; gx < kSmallView; gx++) {
            for (int gz = 0; gz < kSmallView; gz++) {
                Chunk* c = world.chunks[gx][gz];
                c->cx = gx;
                c->cz = gz;
                std::memset(c->blocks, 0, sizeof c->blocks);
                std::memset(c->light, 0x70, sizeof c->light);  // block light 7
                c->top = 95;
                c->bottom = 0;
                c->modified = 0;
            }
        }
        for (Mob& m : world.mobs) m.active = 0;
        for (DroppedItem& it : world.items) it.active = 0;
    }

    // Fills the box of cells from (x0, y0, z0) to (x1, y1, z1), inclusive,
    // straight into the chunks (no relighting: quick for large walls).
    static void fill(int x0, int y0, int z0, int x1, int y1, int z1, int id) {
        for (int x = x0; x <= x1; x++)
            for (int y = y0; y <= y1; y++)
                for (int z = z0; z <= z1; z++)
                    world.chunks[x / 16][z / 16]->blocks[x % 16][y][z % 16] = static_cast<uint8_t>(id);
    }
};

constexpr int kStone = 1;
constexpr int kSand = 12;
constexpr int kGravel = 13;
constexpr int kWater = 164;
constexpr int kObsidian = 49;
constexpr int kPortal = 36;
