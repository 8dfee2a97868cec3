// A small loaded square of hand-made chunks for the mob tests: the catalogue
// and the world's meshes prepared once, every cell air and fully sky-lit,
// no mob active, the player's eye at the middle of the square, a fake
// clock, survival mode on Normal.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "blocks/gInits.h"
#include "light/gLight.h"
#include "mobs/gMobs.h"
#include "player/gPlayer.h"
#include "shell/gGlobals.h"
#include "shell/gMain.h"
#include "world/gMap.h"

class MobWorld : public ::testing::Test {
protected:
    static constexpr int kOriginX = 1000, kOriginZ = 1000;  // chunk coordinates of grid cell [0][0]
    static constexpr int kGrid = 3;
    // The middle of the square, in blocks.
    static constexpr float kMidX = kOriginX * 16 + 24.0f, kMidZ = kOriginZ * 16 + 24.0f;

    static void SetUpTestSuite() {
        static bool loaded = false;
        if (!loaded) {
            ASSERT_EQ(initProperties(), 1);
            ASSERT_EQ(initWorld(), 1);
            loaded = true;
        }
    }

    void SetUp() override { makeGrid(kGrid); }
    void TearDown() override {
        freeChunks();
        clearFakeTicks();
    }

    // Rebuilds the grid with n x n empty, fully sky-lit chunks and resets
    // the mobs, the clocks and the player.
    void makeGrid(int n) {
        freeChunks();
        world.size = 32768;
        world.sizeChunks = 2048;
        var.viewDistance = n;
        var.skyLight = 15;
        var.quit = 0;
        var.tick = 1000;
        var.dayTime = 6000;
        var.gameMode = 2;
        var.difficulty = 1;
        var.frameTime = 50;
        var.fieldOfView = 45.0f;
        player.dimension = 0;
        initPlayerDefaults();
        setFakeTicks(100000);
        ASSERT_EQ(createChunks(kOriginX, kOriginZ), 1);
        for (int gx = 0; gx < n; gx++)
            for (int gz = 0; gz < n; gz++) {
                Chunk* c = world.chunks[gx][gz];
                c->cx = kOriginX + gx;
                c->cz = kOriginZ + gz;
                c->top = 95;
                c->bottom = 0;
                std::memset(c->blocks, 0, sizeof c->blocks);
                std::memset(c->light, 15, sizeof c->light);
            }
        for (Mob& m : world.mobs) std::memset(&m, 0, sizeof m);
        xpos = kMidX;
        ypos = 51.5f;
        zpos = kMidZ;
        xrot = 0.0f;
        yrot = 0.0f;
    }

    static Chunk* chunkOf(int x, int z) { return world.chunks[x / 16 - kOriginX][z / 16 - kOriginZ]; }
    // Writes a block straight into its chunk (no relighting, no meshing).
    static void put(int x, int y, int z, int id) { chunkOf(x, z)->blocks[x & 15][y][z & 15] = static_cast<uint8_t>(id); }
    static void fillBox(int x0, int x1, int y0, int y1, int z0, int z1, int id) {
        for (int x = x0; x <= x1; x++)
            for (int y = y0; y <= y1; y++)
                for (int z = z0; z <= z1; z++) put(x, y, z, id);
    }
    static void setLight(int x, int y, int z, uint8_t byte) { chunkOf(x, z)->light[x & 15][y][z & 15] = byte; }
    // Every cell of the square at one light byte.
    static void fillLight(uint8_t byte) {
        for (int gx = 0; gx < var.viewDistance; gx++)
            for (int gz = 0; gz < var.viewDistance; gz++) std::memset(world.chunks[gx][gz]->light, byte, kChunkCells);
    }
    // A stone floor whose top is at y - 1, so bodies stand at y.
    static void floorAt(int y) {
        const int x0 = kOriginX * 16, z0 = kOriginZ * 16, n = var.viewDistance * 16;
        fillBox(x0, x0 + n - 1, y - 1, y - 1, z0, z0 + n - 1, 1);
    }

    // A freshly spawned mob as the population step makes it.
    static Mob& spawn(int slot, int type, float x, float y, float z, float yaw = 0.0f) {
        Mob& m = world.mobs[slot];
        m.x = x;
        m.y = y;
        m.z = z;
        m.type = static_cast<uint8_t>(type);
        loadMobMesh(slot, type);
        loadMobAnimation(slot, mobProp[type].standAnimation);
        m.state = 1;
        m.active = 1;
        m.yaw = yaw;
        m.health = m.maxHealth = mobProp[type].maxHealth;
        m.motion.kind = 2;
        m.motion.walkSpeed = mobProp[type].slowSpeed;
        m.motion.sprintSpeed = mobProp[type].fastSpeed;
        return m;
    }

    static int activeMobs() {
        int n = 0;
        for (const Mob& m : world.mobs) n += m.active != 0;
        return n;
    }
};
