// Falling blocks: the fall step, landing in the free cell above the ground,
// sinking through liquids, the block that cannot land, and the mesh.
#include <vector>

#include "blocks/gBlocks.h"
#include "entities/gEntities.h"
#include "entities_world.h"

namespace {

constexpr int X = 20, Z = 30;

class FallingTest : public SmallWorld {
protected:
    void TearDown() override {
        freeFallingBlocks();
        SmallWorld::TearDown();
    }
    // Releases the block at a cell as the block behaviour does: handed over,
    // then the cell cleared without a drop.
    static void release(int x, int y, int z) {
        addFallingBlock(x, y, z);
        fastDestroyBlockW(x, y, z, 0);
    }
    static int listLength() {
        int n = 0;
        for (FallingBlock* f = entFirst; f; f = f->next) n++;
        return n;
    }
    // Frames run until the list is empty (at most `limit`).
    static int fallUntilDone(int limit = 10000) {
        int frames = 0;
        while (entFirst && frames < limit) {
            doEntities();
            frames++;
        }
        return frames;
    }
};

TEST_F(FallingTest, SandLandsInTheEmptyCellAboveTheFloorAfterAQuarterSecond) {
    var.frameTime = 16;  // 4 blocks per second: 0.064 per frame
    fastSetBlockW(X, 10, Z, kStone);
    fastSetBlockW(X, 12, Z, kSand);
    release(X, 12, Z);
    ASSERT_EQ(listLength(), 1);
    EXPECT_EQ(entFirst->block, kSand);
    EXPECT_EQ(entFirst->state, 1u);
    EXPECT_EQ(getBlockW(X, 12, Z), 0);

    // The lower face leaves row 12 at once and reaches the stone's row on
    // the 16th frame: 1.024 blocks.
    EXPECT_EQ(fallUntilDone(), 16);
    EXPECT_EQ(getBlockW(X, 11, Z), kSand);
    EXPECT_EQ(getBlockW(X, 12, Z), 0);
    EXPECT_EQ(getBlockW(X, 10, Z), kStone);
}

TEST_F(FallingTest, SandSinksThroughWaterAndReplacesTheCellAboveThePoolFloor) {
    var.frameTime = 20;
    fastSetBlockW(X, 10, Z, kStone);
    fill(X, 11, Z, X, 13, Z, kWater);
    fastSetBlockW(X, 16, Z, kSand);
    release(X, 16, Z);
    fallUntilDone();
    EXPECT_EQ(getBlockW(X, 11, Z), kSand);
    EXPECT_EQ(getBlockW(X, 12, Z), kWater);
    EXPECT_EQ(getBlockW(X, 13, Z), kWater);
    for (int y = 14; y <= 16; y++) EXPECT_EQ(getBlockW(X, y, Z), 0) << y;
}

TEST_F(FallingTest, OneFrameNeverMovesAWholeBlock) {
    struct Case {
        uint32_t frameMs;
        float step;
    } cases[] = {
        {16, 0.064f},
        {200, 0.8f},
        {500, 0.99f},   // 4 x 0.5 capped
        {3000, 0.99f},  // a frame over a second counts as half a second
    };
    for (const Case& k : cases) {
        var.frameTime = k.frameMs;
        fastSetBlockW(X, 40, Z, kGravel);
        addFallingBlock(X, 40, Z);
        doEntities();
        ASSERT_EQ(listLength(), 1);
        EXPECT_FLOAT_EQ(entFirst->y, 40.0f - k.step) << k.frameMs;
        freeFallingBlocks();
    }
    // With the capped step a block still stops on a floor one cell down
    // instead of passing through it.
    var.frameTime = 500;
    fastSetBlockW(X, 10, Z, kStone);
    fastSetBlockW(X, 11, Z, kSand);
    release(X, 11, Z);
    EXPECT_EQ(fallUntilDone(), 1);
    EXPECT_EQ(getBlockW(X, 11, Z), kSand);
}

TEST_F(FallingTest, BlockOverEmptyColumnIsLostBelowTheWorld) {
    var.frameTime = 250;
    fastSetBlockW(X, 3, Z, kSand);
    release(X, 3, Z);
    EXPECT_LE(fallUntilDone(), 5);
    EXPECT_EQ(entFirst, nullptr);
    for (int y = 0; y < kChunkHeight; y++) EXPECT_EQ(getBlockW(X, y, Z), 0) << y;
}

TEST_F(FallingTest, BlockWhoseLandingCellIsTakenComesDownAsAnItemOnTop) {
    // Two blocks falling close together at a low frame rate: the newer one
    // (moved first) reaches the floor's row after the older one has filled
    // the cell above the floor.
    var.frameTime = 500;
    fastSetBlockW(X, 10, Z, kStone);
    fastSetBlockW(X, 30, Z, kSand);
    fastSetBlockW(X, 31, Z, kGravel);
    addFallingBlock(X, 30, Z);
    addFallingBlock(X, 31, Z);
    fill(X, 30, Z, X, 31, Z, 0);
    entFirst->next->y = 11.5f;  // sand
    entFirst->y = 12.2f;        // gravel
    doEntities();
    EXPECT_EQ(getBlockW(X, 11, Z), kSand);
    ASSERT_EQ(listLength(), 1);
    doEntities();
    // Neither left sinking into the floor nor placed anywhere: one gravel
    // item in the free cell above the sand.
    EXPECT_EQ(entFirst, nullptr);
    EXPECT_EQ(getBlockW(X, 10, Z), kStone);
    EXPECT_EQ(getBlockW(X, 11, Z), kSand);
    for (int y = 12; y < kChunkHeight; y++) EXPECT_EQ(getBlockW(X, y, Z), 0) << y;
    int items = 0;
    for (const DroppedItem& it : world.items) {
        if (!it.active) continue;
        items++;
        EXPECT_EQ(it.stack, static_cast<uint32_t>(kGravel));
        EXPECT_EQ(static_cast<int>(it.x), X);
        EXPECT_EQ(static_cast<int>(it.y), 12);
        EXPECT_EQ(static_cast<int>(it.z), Z);
    }
    EXPECT_EQ(items, 1);
}

TEST_F(FallingTest, ColumnOfSandOverAPoolFallsCellByCellAndLandsOnItsFloor) {
    // The whole chain: the support mined, the block updates start each sand
    // block falling in turn, each lands on the one before.
    var.frameTime = 20;
    fastSetBlockW(X, 10, Z, kStone);
    fill(X, 11, Z, X, 12, Z, kWater);
    fastSetBlockW(X, 13, Z, kStone);
    fill(X, 14, Z, X, 16, Z, kSand);
    destroyBlockW(X, 13, Z, 0);
    for (int frame = 0; frame < 600; frame++) {
        if (frame % 3 == 0) doBlockUpdates();
        doEntities();
    }
    EXPECT_EQ(entFirst, nullptr);
    EXPECT_EQ(getBlockW(X, 10, Z), kStone);
    for (int y = 11; y <= 13; y++) EXPECT_EQ(getBlockW(X, y, Z), kSand) << y;
    for (int y = 14; y <= 16; y++) EXPECT_EQ(getBlockW(X, y, Z), 0) << y;
}

TEST_F(FallingTest, MeshHoldsOneEvenlyLitCubePerFallingBlock) {
    fastSetBlockW(X, 50, Z, kGravel);
    fastSetBlockW(X + 2, 60, Z, kSand);
    addFallingBlock(X, 50, Z);
    addFallingBlock(X + 2, 60, Z);
    // Block light 7 in both lower cells, whatever placing the blocks did.
    world.chunks[X / 16][Z / 16]->light[X % 16][50][Z % 16] = 0x70;
    world.chunks[(X + 2) / 16][Z / 16]->light[(X + 2) % 16][60][Z % 16] = 0x70;
    buildEntityMesh();
    const Mesh& m = world.fallingMesh;
    ASSERT_EQ(m.vertLen, 144);
    ASSERT_EQ(m.texLen, 96);
    for (int i = 0; i < m.vertLen; i++) EXPECT_EQ(m.col[i], lightVal[7]) << i;

    // Newest first: the sand, then the gravel. Corner bits per face (x, y,
    // z, 1 = far side), top, +z, -z, -x, +x, bottom.
    const int corners[24][3] = {
        {1, 1, 0}, {0, 1, 0}, {0, 1, 1}, {1, 1, 1}, {1, 1, 1}, {0, 1, 1}, {0, 0, 1}, {1, 0, 1},
        {0, 1, 0}, {1, 1, 0}, {1, 0, 0}, {0, 0, 0}, {0, 1, 1}, {0, 1, 0}, {0, 0, 0}, {0, 0, 1},
        {1, 1, 0}, {1, 1, 1}, {1, 0, 1}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}, {0, 0, 0}, {1, 0, 0},
    };
    const int faceWord[6] = {0, 4, 5, 2, 3, 1};
    struct Cube {
        int x, y, block;
    } cubes[2] = {{X + 2, 60, kSand}, {X, 50, kGravel}};
    for (int c = 0; c < 2; c++) {
        for (int v = 0; v < 24; v++) {
            const float* p = m.vert + 72 * c + 3 * v;
            EXPECT_EQ(p[0], static_cast<float>(cubes[c].x + corners[v][0])) << c << " " << v;
            EXPECT_EQ(p[1], static_cast<float>(cubes[c].y + corners[v][1])) << c << " " << v;
            EXPECT_EQ(p[2], static_cast<float>(Z + corners[v][2])) << c << " " << v;
            int tile = cubes[c].block == kSand ? 8 : blockProp[kGravel].faceTile[faceWord[v / 4]];
            const float* t = m.tex + 48 * c + 2 * v;
            EXPECT_EQ(t[0], texCoord[tile][2 * (v % 4)]) << c << " " << v;
            EXPECT_EQ(t[1], texCoord[tile][2 * (v % 4) + 1]) << c << " " << v;
        }
    }
}

TEST_F(FallingTest, MeshIsLeftAloneWhenNothingFalls) {
    var.frameTime = 16;
    world.fallingMesh.vertLen = 72;
    world.fallingMesh.texLen = 48;
    doEntities();
    EXPECT_EQ(world.fallingMesh.vertLen, 72);
    // The last block landing empties it.
    fastSetBlockW(X, 10, Z, kStone);
    fastSetBlockW(X, 11, Z, kSand);
    release(X, 11, Z);
    fallUntilDone();
    EXPECT_EQ(world.fallingMesh.vertLen, 0);
    EXPECT_EQ(world.fallingMesh.texLen, 0);
}

}  // namespace
