// The world record, chunk allocation and the block lookups.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "blocks/gInits.h"
#include "player/gPlayer.h"
#include "shell/gMain.h"
#include "world/gMap.h"
#include "worldgen/gMapGen.h"

namespace {

// The world as start-up leaves it, for the whole program.
class WorldStore : public ::testing::Test {
protected:
    // Runs once, and nothing undoes it: the tests share the world record and the property tables,
    // and TearDown frees only the chunks.
    static void SetUpTestSuite() {
        setRuntimeDefaults();
        initPlayerDefaults();
        ASSERT_EQ(initProperties(), 1);
        ASSERT_EQ(initWorld(), 1);
    }
    void SetUp() override {
        var.viewDistance = 12;
        player.dimension = 0;
    }
    void TearDown() override { freeChunks(); }
    static void put(int x, int y, int z, uint8_t id) {
        // Writes without a bounds check, so the cell must lie in the square just created. With
        // origin 2036, x = 32767 gives grid cell 2047 - 2036 = 11 and column 15 within the chunk.
        Chunk* c = world.chunks[x / 16 - world.originX][z / 16 - world.originZ];
        c->blocks[x % 16][y][z % 16] = id;
    }
};

TEST_F(WorldStore, InitWorldPreparesTheRecord) {
    EXPECT_EQ(world.size, 32768);
    EXPECT_EQ(world.sizeChunks, 2048);
    // Single precision all the way; in double it would round to a
    // different float.
    const float z = zoom;
    EXPECT_EQ(stepSize1, 2.1f / z - 1.1f / z);
    EXPECT_NE(stepSize1, static_cast<float>(2.1 / z - 1.1 / z));
    ASSERT_NE(world.structureMap, nullptr);
    // Fatal on purpose: with over four million cells, a plain expectation could report each one.
    for (int i = 0; i < 2048 * 2048; i++) ASSERT_EQ(world.structureMap[i], 0) << i;
    for (int i = 0; i < 16; i++) EXPECT_EQ(lightVal[i], 46 + 12 * i);
    EXPECT_EQ(lightVal[15], 226);
    EXPECT_EQ(world.mobMesh.capacity, 2000);
    EXPECT_EQ(world.fallingMesh.capacity, 2000);
    EXPECT_EQ(world.mobFireMesh.capacity, 1000);
    EXPECT_EQ(world.projectileMesh.capacity, 1000);
}

// The grid at the world's far edge: cells hold chunks 2036..2047 in x, so
// block x = 32767 is loaded.
TEST_F(WorldStore, GetBlockWAtTheEdges) {
    ASSERT_EQ(createChunks(2036, 0), 1);
    put(32767, 95, 0, 7);
    put(32767, 0, 5, 8);
    put(32576, 10, 191, 9);  // first x and last z of the square
    // A chunk parked in cell [0][12], outside the 12 x 12 square in use.
    world.chunks[0][12] = allocateChunk();
    // This is block (32576, 10, 192) by its coordinates. The lookup must still give 0, because z
    // cell 12 is not below the viewDistance of 12.
    world.chunks[0][12]->blocks[0][10][0] = 10;
    // Block x = 32575 falls in chunk 2035, which is grid cell -1. The last y is the smallest int,
    // written as a subtraction because 2147483648 does not fit an int.
    struct Case {
        const char* name;
        int x, y, z;
        uint8_t id;
    } cases[] = {
        {"top row", 32767, 95, 0, 7},
        {"above the top", 32767, 96, 0, 0},
        {"bottom row", 32767, 0, 5, 8},
        {"below the bottom", 32767, -1, 5, 0},
        {"last x of the world", 32767, 95, 0, 7},
        {"past the world", 32768, 95, 0, 0},
        {"negative z", 32767, 95, -1, 0},
        {"corner of the square", 32576, 10, 191, 9},
        {"chunk just left of the square", 32575, 10, 191, 0},
        {"cell beyond viewDistance", 32576, 10, 192, 0},
        {"far negative y", 32767, -2147483647 - 1, 0, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(getBlockW(c.x, c.y, c.z), c.id) << c.name;
}

TEST_F(WorldStore, EmptyCellReadsAsAir) {
    ASSERT_EQ(createChunks(0, 0), 1);
    put(20, 5, 20, 3);
    EXPECT_EQ(getBlockW(20, 5, 20), 3);
    Chunk* c = world.chunks[1][1];
    world.chunks[1][1] = nullptr;
    EXPECT_EQ(getBlockW(20, 5, 20), 0);
    // Put back so that freeChunks in TearDown can reach the chunk and free it.
    world.chunks[1][1] = c;
}

// Because of the truncation, x from just above -1 to just below 1 all reads block 0, and -1.0 is
// the first value to give air. NaN and 1e10 have no int equivalent and must also read as air.
TEST_F(WorldStore, GetBlockfTruncatesTowardZero) {
    ASSERT_EQ(createChunks(0, 0), 1);
    put(0, 10, 3, 5);
    put(1, 10, 3, 6);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float x, y, z;
        uint8_t id;
    } cases[] = {
        {-0.5f, 10.0f, 3.0f, 5},  {-0.99f, 10.9f, 3.99f, 5}, {0.99f, 10.5f, 3.5f, 5},
        {1.0f, 10.0f, 3.0f, 6},   {-1.0f, 10.0f, 3.0f, 0},   {0.5f, -0.5f, 3.0f, 0},
        {nan, 10.0f, 3.0f, 0},    {1e10f, 10.0f, 3.0f, 0},   {0.5f, -1e10f, 3.0f, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(getBlockf(c.x, c.y, c.z), c.id) << c.x << ", " << c.y << ", " << c.z;
}

TEST_F(WorldStore, AllocateChunkSizesItsMeshesForTheDimension) {
    struct Case {
        int dimension;
        int greedy[13];
    } cases[] = {
        {0, {1800, 1800, 1800, 1000, 750, 100, 100, 1000, 1800, 1800, 1800, 750, 50}},
        {1, {100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 1500, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dimension);
        // The mesh sizes follow the player's dimension at the moment of allocation, so it must be
        // set before the chunk is made.
        player.dimension = c.dimension;
        Chunk* ch = allocateChunk();
        ASSERT_NE(ch, nullptr);
        EXPECT_EQ(ch->meshSolid.capacity, 1000);
        for (int i = 0; i < 13; i++) EXPECT_EQ(ch->meshGreedy[i].capacity, c.greedy[i]) << i;
        EXPECT_EQ(ch->meshAlpha.capacity, 1000);
        EXPECT_EQ(ch->meshWater.capacity, 200);
        EXPECT_EQ(ch->meshWaterTop.capacity, 1000);
        EXPECT_EQ(ch->meshSolidAlpha.capacity, 500);
        EXPECT_EQ(ch->meshFire.capacity, 50);
        EXPECT_EQ(ch->meshSolid.vertLen, 0);
        EXPECT_EQ(ch->cx, -1);
        EXPECT_EQ(ch->cz, -1);
        EXPECT_EQ(ch->streamState, 3);
        EXPECT_EQ(ch->modified, 0);
        EXPECT_EQ(ch->remesh, 0);
        // The chunk was never placed in the grid, so freeChunks would not find it.
        deallocateChunk(ch);
    }
}

TEST_F(WorldStore, FreshChunksAreZeroedEvenInReusedMemory) {
    // Dirty a few chunks and give their memory back, so the next ones are
    // likely to land on it.
    Chunk* dirty[4];
    for (Chunk*& c : dirty) {
        c = allocateChunk();
        ASSERT_NE(c, nullptr);
        std::memset(c->blocks, 0xAB, sizeof c->blocks);
        std::memset(c->light, 0xCD, sizeof c->light);
        c->top = c->bottom = 77;
        c->skyPassesLeft = c->skySpreadPending = c->skyLightDone = 1;
        c->lavaLightPending = c->netherLightPending = 1;
    }
    for (Chunk* c : dirty) deallocateChunk(c);
    for (int n = 0; n < 4; n++) {
        Chunk* c = allocateChunk();
        ASSERT_NE(c, nullptr);
        static const uint8_t zeros[kChunkCells] = {};
        EXPECT_EQ(std::memcmp(c->blocks, zeros, kChunkCells), 0);
        EXPECT_EQ(std::memcmp(c->light, zeros, kChunkCells), 0);
        EXPECT_EQ(c->top, 0);
        EXPECT_EQ(c->bottom, 0);
        // One sum covers the five progress fields, all of which were set to 1 in the dirtied
        // chunks.
        EXPECT_EQ(c->skyPassesLeft + c->skySpreadPending + c->skyLightDone +
                      c->lavaLightPending + c->netherLightPending,
                  0);
        EXPECT_EQ(c->genTick, 0u);
        deallocateChunk(c);
    }
}

TEST_F(WorldStore, CreateChunksFillsTheCellsInUseAndFreeChunksClearsAll) {
    var.viewDistance = 3;
    // createChunks must overwrite this entry without following or freeing it, since the address is
    // not a real chunk.
    world.chunksSpare[5][5] = reinterpret_cast<Chunk*>(0x1);  // stale pointer
    ASSERT_EQ(createChunks(100, 200), 1);
    EXPECT_EQ(world.originX, 100);
    EXPECT_EQ(world.originZ, 200);
    for (int gx = 0; gx < kGridMax; gx++)
        for (int gz = 0; gz < kGridMax; gz++) {
            EXPECT_EQ(world.chunks[gx][gz] != nullptr, gx < 3 && gz < 3) << gx << "," << gz;
            EXPECT_EQ(world.chunksSpare[gx][gz], nullptr);
        }
    // Lies outside the 3 x 3 square in use, so freeChunks has to walk the whole grid and not just
    // viewDistance.
    world.chunks[20][30] = allocateChunk();  // freed too, although unused
    freeChunks();
    for (auto& row : world.chunks)
        for (Chunk* c : row) EXPECT_EQ(c, nullptr);
}

// A square of exactly kGridMax still fits. One more is refused, as its last cells would lie
// outside the grid arrays.
TEST_F(WorldStore, CreateChunksRefusesASquareWiderThanTheGrid) {
    var.viewDistance = kGridMax + 1;
    EXPECT_EQ(createChunks(0, 0), 0);
    var.viewDistance = kGridMax;
    EXPECT_EQ(createChunks(0, 0), 1);
    EXPECT_NE(world.chunks[kGridMax - 1][kGridMax - 1], nullptr);
}

int allowed;
// Serves the first "allowed" requests and fails all later ones, since the counter just goes on
// below zero.
void* countedAlloc(size_t n) { return allowed-- > 0 ? std::malloc(n) : nullptr; }

TEST_F(WorldStore, AChunkWhoseMeshesCannotBeAllocatedIsRefused) {
    // The mesher writes before its first size check: a chunk with a mesh
    // of no room would be overrun, so there is no chunk at all.
    for (int ok : {0, 5, 40, 56}) {  // 19 meshes of three arrays: 57 allocations
        SCOPED_TRACE(ok);
        allowed = ok;
        setMeshAllocator(countedAlloc);
        EXPECT_EQ(allocateChunk(), nullptr);
        setMeshAllocator(nullptr);
    }
    allowed = 57;
    setMeshAllocator(countedAlloc);
    Chunk* c = allocateChunk();
    // The default allocator is restored before the expectation, so a failure cannot leave the
    // counting one in place.
    setMeshAllocator(nullptr);
    EXPECT_NE(c, nullptr);
    deallocateChunk(c);
}

}  // namespace
