// The block-update queue: one node per cell, the order of a sweep, the
// random updates of the central chunks, and what becomes of requests for
// cells that are already queued.
#include <set>
#include <utility>

#include "blocks_fixture.h"

using namespace sim;

namespace {

using QueueTest = SimWorld;

TEST_F(QueueTest, CellIsQueuedOnceAndKeepsItsFirstTick) {
    addBlockUpdate(X, 20, Z);
    var.tick = 1005;
    addBlockUpdate(X, 20, Z);
    addBlockUpdate(X + 1, 20, Z);
    EXPECT_EQ(countBlockUpdates(), 2);
    ASSERT_NE(findBlockUpdate(X, 20, Z), nullptr);
    EXPECT_EQ(findBlockUpdate(X, 20, Z)->queuedTick, 1000u);
    EXPECT_EQ(findBlockUpdate(X, 20, Z)->kind, 1);
    EXPECT_EQ(findBlockUpdate(X, 21, Z), nullptr);
    // Newest at the head.
    EXPECT_EQ(bupFirst->x, X + 1);
}

TEST_F(QueueTest, ManyCellsStayFindableWhileOthersLeave) {
    // Enough cells to make the index grow several times. Every third holds
    // lava, which waits for its closed clock; the rest finish, so removals
    // happen all through the probe runs of the survivors.
    auto cell = [](int i, int* x, int* y, int* z) {
        *x = 160 + i % 64;
        *y = 20 + i / 64 % 60;
        *z = 320 + i / 3840;
    };
    const int n = 9000;
    int x, y, z;
    for (int i = 0; i < n; i++) {
        cell(i, &x, &y, &z);
        if (i % 3 == 0) put(x, y, z, kLava);
        addBlockUpdate(x, y, z);
    }
    EXPECT_EQ(countBlockUpdates(), n);
    doBlockUpdates();
    EXPECT_EQ(countBlockUpdates(), n / 3);
    int listed = 0;
    for (BlockUpdate* b = bupFirst; b; b = b->next) listed++;
    EXPECT_EQ(listed, n / 3);
    for (int i = 0; i < n; i++) {
        cell(i, &x, &y, &z);
        BlockUpdate* b = findBlockUpdate(x, y, z);
        if (i % 3 == 0) {
            ASSERT_NE(b, nullptr) << i;
            EXPECT_TRUE(b->x == x && b->y == y && b->z == z) << i;
        } else {
            ASSERT_EQ(b, nullptr) << i;
        }
    }
    // A finished cell can be queued again.
    cell(1, &x, &y, &z);
    addBlockUpdate(x, y, z);
    EXPECT_EQ(countBlockUpdates(), n / 3 + 1);
}

TEST_F(QueueTest, BlocksThatIgnoreUpdatesFinishWithoutEffect) {
    // Stone, air and out-of-world cells finish in one sweep.
    put(X, 20, Z, kStone);
    addBlockUpdate(X, 20, Z);
    addBlockUpdate(X, 21, Z);
    addBlockUpdate(-5, 200, 99999);
    doBlockUpdates();
    EXPECT_EQ(bupFirst, nullptr);
    EXPECT_EQ(at(X, 20, Z), kStone);
}

TEST_F(QueueTest, UpdateQueuedDuringSweepWaitsForTheNext) {
    // Water over a deep shaft falls one cell per sweep.
    put(X, 30, Z, kWater);
    addBlockUpdate(X, 30, Z);
    doBlockUpdates();
    EXPECT_EQ(at(X, 29, Z), kDeepWater);
    EXPECT_EQ(at(X, 28, Z), 0);
    ASSERT_NE(findBlockUpdate(X, 29, Z), nullptr);
    doBlockUpdates();
    EXPECT_EQ(at(X, 28, Z), kDeepWater);
    EXPECT_EQ(at(X, 27, Z), 0);
}

TEST_F(QueueTest, SweepVisitsNewestFirst) {
    // Two lava sources over air and an open lava clock: only the first
    // update of the sweep gets it, and that is the newer node.
    put(X, 30, Z, kLava);
    put(X + 5, 30, Z, kLava);
    addBlockUpdate(X, 30, Z);
    addBlockUpdate(X + 5, 30, Z);
    advance(800);
    doBlockUpdates();
    EXPECT_EQ(at(X + 5, 29, Z), kFlowingLava);
    EXPECT_EQ(at(X, 29, Z), 0);
    EXPECT_NE(findBlockUpdate(X, 30, Z), nullptr);  // waits for the clock
}

TEST_F(QueueTest, ScheduledRequestTurnsARandomNodeScheduled) {
    // Stone all round a Deep Water cell: the random draws can only land there.
    fill(176, 11, 336, 191, 14, 351, kStone);
    put(180, 12, 340, kDeepWater);
    ASSERT_TRUE(queueRandomAt(180, 12, 340));
    BlockUpdate* n = findBlockUpdate(180, 12, 340);
    var.tick = 1234;
    addRandomBlockUpdates();  // a random request leaves it as it is
    addBlockUpdate(180, 12, 340);
    EXPECT_EQ(findBlockUpdate(180, 12, 340), n);
    EXPECT_EQ(n->kind, 1);
    EXPECT_EQ(n->queuedTick, 1234u);
    // A scheduled node stays scheduled under random requests.
    for (int i = 0; i < 3000; i++) addRandomBlockUpdates();
    EXPECT_EQ(n->kind, 1);
}

TEST_F(QueueTest, CellAskingForItselfIsVisitedInTheNextSweep) {
    // A flowing cell between two Water cells becomes Water and queues itself.
    stoneFloor();
    fill(X - 3, 11, Z - 1, X + 3, 11, Z + 2, kStone);
    put(X - 1, 11, Z, kWater);
    put(X, 11, Z, 166);
    put(X + 1, 11, Z, kWater);
    put(X, 11, Z + 1, 0);  // a dry cell beside it, reached only by the new Water
    addBlockUpdate(X, 11, Z);
    doBlockUpdates();
    EXPECT_EQ(at(X, 11, Z), kWater);
    BlockUpdate* n = findBlockUpdate(X, 11, Z);
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->kind, 1);
    EXPECT_EQ(at(X, 11, Z + 1), 0);  // not in the same sweep
    doBlockUpdates();
    EXPECT_EQ(at(X, 11, Z + 1), 166);
}

TEST_F(QueueTest, EmptyingTheQueueDropsPendingUpdates) {
    put(X, 30, Z, kWater);
    addBlockUpdate(X, 30, Z);
    addBlockUpdate(X, 50, Z);
    freeBlockUpdates();
    EXPECT_EQ(bupFirst, nullptr);
    EXPECT_EQ(countBlockUpdates(), 0);
    doBlockUpdates();
    EXPECT_EQ(at(X, 29, Z), 0);
    addBlockUpdate(X, 30, Z);  // the cell can be queued again
    EXPECT_EQ(countBlockUpdates(), 1);
}

TEST_F(QueueTest, DestroyingABlockWakesItsNeighbours) {
    // Water beside a block that is mined flows into the gap.
    stoneFloor();
    put(X, 11, Z, kWater);
    put(X + 1, 11, Z, kStone);
    destroyBlockW(X + 1, 11, Z, 0);
    ASSERT_NE(findBlockUpdate(X, 11, Z), nullptr);
    doBlockUpdates();
    EXPECT_EQ(at(X + 1, 11, Z), 166);
}

class RandomSquareTest : public SimWorld {
protected:
    void SetUp() override {}
};

TEST_F(RandomSquareTest, RandomUpdatesFallInTheCentralChunks) {
    struct Case {
        int view, ticks, lo, hi;  // grid cells lo..hi-1 on both axes
    } cases[] = {
        {12, 3, 1, 10}, {12, 2, 2, 9}, {12, 1, 3, 8}, {20, 3, 3, 15},
        {20, 2, 4, 14}, {20, 1, 5, 13}, {4, 3, 1, 2},  {3, 3, 1, 1},
    };
    for (const Case& k : cases) {
        makeSquare(k.view, 0, 0);
        var.randomTicks = k.ticks;
        for (int gx = 0; gx < k.view; gx++)
            for (int gz = 0; gz < k.view; gz++)
                std::memset(world.chunks[gx][gz]->blocks, kDirt, kChunkCells);
        for (int i = 0; i < 40; i++) addRandomBlockUpdates();
        std::set<std::pair<int, int>> chunks;
        std::set<int> layers;
        for (BlockUpdate* n = bupFirst; n; n = n->next) {
            EXPECT_EQ(n->kind, 2);
            chunks.insert({n->x >> 4, n->z >> 4});
            layers.insert(n->y / 16);
        }
        int side = k.hi > k.lo ? k.hi - k.lo : 0;
        EXPECT_EQ(static_cast<int>(chunks.size()), side * side) << k.view << "/" << k.ticks;
        if (side > 0) {
            EXPECT_EQ(chunks.begin()->first, k.lo) << k.view << "/" << k.ticks;
            EXPECT_EQ(chunks.rbegin()->first, k.hi - 1) << k.view << "/" << k.ticks;
            EXPECT_EQ(layers.size(), 6u);
        }
        // r attempts per layer per chunk, each call; few draws repeat.
        int attempts = 40 * side * side * 6 * k.ticks;
        EXPECT_LE(countBlockUpdates(), attempts);
        EXPECT_GE(countBlockUpdates(), attempts * 9 / 10);
    }
}

TEST_F(RandomSquareTest, OnlyRandomTickingBlocksAndNoneWhenOff) {
    makeSquare(12, 0, 0);
    for (int gx = 0; gx < 12; gx++)
        for (int gz = 0; gz < 12; gz++) std::memset(world.chunks[gx][gz]->blocks, kStone, kChunkCells);
    for (int i = 0; i < 20; i++) addRandomBlockUpdates();
    EXPECT_EQ(countBlockUpdates(), 0);
    for (int gx = 0; gx < 12; gx++)
        for (int gz = 0; gz < 12; gz++) std::memset(world.chunks[gx][gz]->blocks, kDirt, kChunkCells);
    for (int setting : {0, -2}) {
        var.randomTicks = setting;
        addRandomBlockUpdates();
        EXPECT_EQ(countBlockUpdates(), 0) << setting;
    }
    var.randomTicks = 1000;  // a foreign settings file: treated as High
    addRandomBlockUpdates();
    EXPECT_LE(countBlockUpdates(), 81 * 6 * 3);
    EXPECT_GT(countBlockUpdates(), 0);
}

}  // namespace
