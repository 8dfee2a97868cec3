// Small hand-made worlds for the player tests: a 4 x 4 chunk square of air
// (blocks 160..223 by 320..383) with a stone floor whose top is at y 64,
// and helpers to build walls, pools, ladders and gaps on it.
#pragma once

#include <cmath>

#include "blocks/gInits.h"
#include "shell/gMain.h"
#include "world_fixture.h"

constexpr int kPlayerView = 4;
constexpr int kX0 = 160, kZ0 = 320;  // first block of the square
constexpr int kFloorY = 63;          // the floor's cells; feet stand at 64
constexpr float kStandEye = 65.5f;   // eye of a body standing on the floor

inline void putBlock(int x, int y, int z, uint8_t id) {
    Chunk* c = getChunkW(x, z);
    ASSERT_NE(c, nullptr);
    c->blocks[x & 15][y][z & 15] = id;
}

inline void fillBlocks(int x0, int y0, int z0, int x1, int y1, int z1, uint8_t id) {
    for (int x = x0; x <= x1; x++)
        for (int y = y0; y <= y1; y++)
            for (int z = z0; z <= z1; z++) putBlock(x, y, z, id);
}

class PlayerWorld : public ::testing::Test {
protected:
    void SetUp() override {
        prepareWorldOnce();
        setRuntimeDefaults();
        initPlayerDefaults();
        std::memset(var.keyDown, 0, sizeof var.keyDown);
        var.mouseLeft = var.mouseMiddle = var.mouseRight = 0;
        resetPlaceingAndMineing();
        var.viewDistance = kPlayerView;
        var.gameMode = 2;
        var.gameState = 1;
        var.gameActive = 1;
        var.keyForward = 'w';
        var.keyBack = 's';
        var.keyLeft = 'a';
        var.keyRight = 'd';
        var.keyThrow = 'q';
        var.mouseSensitivity = 0.05f;
        ASSERT_EQ(createChunks(kX0 / 16, kZ0 / 16), 1);
        for (int gx = 0; gx < kPlayerView; gx++)
            for (int gz = 0; gz < kPlayerView; gz++) {
                Chunk* c = world.chunks[gx][gz];
                c->cx = kX0 / 16 + gx;
                c->cz = kZ0 / 16 + gz;
                std::memset(c->blocks, 0, sizeof c->blocks);
                std::memset(c->light, 0xFF, sizeof c->light);
                c->top = 95;
                c->bottom = 0;
                c->modified = 0;
                c->remesh = 0;
            }
        fillBlocks(kX0, kFloorY, kZ0, kX0 + 63, kFloorY, kZ0 + 63, 1);  // stone
        for (DroppedItem& it : world.items) it.active = 0;
        setFakeTicks(100000);
        var.frameTime = 20;
    }
    void TearDown() override {
        freeChunks();
        clearFakeTicks();
    }
    // Puts the player's body standing at (x, z) on the floor.
    void standAt(float x, float z, float eye = kStandEye) {
        xpos = x;
        ypos = eye;
        zpos = z;
        Motion& m = player.motion;
        m.x = m.newX = x;
        m.y = m.newY = eye;
        m.z = m.newZ = z;
        m.falling = m.jumping = 0;
        m.fallSpeed = 0.0f;
        m.fallStartY = eye;
    }
    // One physics frame of the player's body, its result taken as the start
    // of the next.
    void physicsFrame() {
        Motion& m = player.motion;
        motionPhysics(&m);
        m.x = m.newX;
        m.y = m.newY;
        m.z = m.newZ;
    }
};
