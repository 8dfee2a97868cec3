// Which cells a change wakes, through the real block-update queue: the
// player's destroy wakes the six neighbours (+x, -x, +z, -z, above, below),
// placing wakes the placed cell and its six neighbours (-z, -x, +x, +z,
// above, below), and the woken blocks then act on the next sweep.
#include <ostream>
#include <vector>

#include "blocks_fixture.h"
#include "items/gItems.h"
#include "ui/gUI.h"

namespace {

using namespace sim;

struct Cell {
    int x, y, z;
    bool operator==(const Cell& o) const { return x == o.x && y == o.y && z == o.z; }
};

std::ostream& operator<<(std::ostream& os, const Cell& c) {
    return os << "(" << c.x << "," << c.y << "," << c.z << ")";
}

// The queue oldest first (new nodes are pushed at the head), each node
// checked to be a scheduled update queued on this tick.
std::vector<Cell> queuedOldestFirst() {
    std::vector<Cell> cells;
    for (BlockUpdate* n = bupFirst; n; n = n->next) {
        EXPECT_EQ(n->kind, 1) << Cell{n->x, n->y, n->z};
        EXPECT_EQ(n->queuedTick, var.tick) << Cell{n->x, n->y, n->z};
        cells.insert(cells.begin(), Cell{n->x, n->y, n->z});
    }
    return cells;
}

class Wake : public SimWorld {
protected:
    void SetUp() override {
        SimWorld::SetUp();
        stoneFloor();
        // Far from the cells the tests change, so that no body is in the way.
        xpos = X + 20.5f;
        ypos = 40.0f;
        zpos = Z + 20.5f;
        xrot = yrot = 0.0f;
    }
};

TEST_F(Wake, DestroyWakesTheSixNeighboursInOrder) {
    // Above and below are left out only at the world's top and bottom rows.
    const struct {
        int y;
        bool above, below;
    } cases[] = {{50, true, true}, {94, true, true}, {95, false, true}, {2, true, true}, {1, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.y);
        freeBlockUpdates();
        put(X, c.y, Z, kStone);
        destroyBlockW(X, c.y, Z, 1);
        EXPECT_EQ(at(X, c.y, Z), 0);
        std::vector<Cell> want = {{X + 1, c.y, Z}, {X - 1, c.y, Z}, {X, c.y, Z + 1}, {X, c.y, Z - 1}};
        if (c.above) want.push_back({X, c.y + 1, Z});
        if (c.below) want.push_back({X, c.y - 1, Z});
        EXPECT_EQ(queuedOldestFirst(), want);
    }
}

TEST_F(Wake, DestroyLeavesANeighboursEarlierNodeAsItWas) {
    // The queue is shared: a neighbour already waiting keeps its place and
    // tick, and the other five are queued after it.
    put(X, 20, Z, kStone);
    addBlockUpdate(X, 20, Z - 1);
    var.tick++;
    destroyBlockW(X, 20, Z, 1);
    ASSERT_EQ(countBlockUpdates(), 6);
    BlockUpdate* last = bupFirst;
    while (last->next) last = last->next;
    EXPECT_EQ((Cell{last->x, last->y, last->z}), (Cell{X, 20, Z - 1}));
    EXPECT_EQ(last->queuedTick, var.tick - 1);
}

TEST_F(Wake, WokenNeighboursActOnTheNextSweep) {
    // Water beside the destroyed block flows into its cell and sand above it
    // starts to fall. The same hole made without the player's destroy wakes
    // nobody, and nothing moves.
    for (bool viaDestroy : {true, false}) {
        SCOPED_TRACE(viaDestroy ? "destroyBlockW" : "quiet write");
        freeBlockUpdates();
        fill(X - 1, kFloor + 1, Z - 1, X + 1, kFloor + 3, Z + 1, 0);
        put(X, kFloor + 1, Z, kStone);
        put(X + 1, kFloor + 1, Z, kWater);
        put(X, kFloor + 2, Z, 12);  // sand
        if (viaDestroy)
            destroyBlockW(X, kFloor + 1, Z, 1);
        else
            put(X, kFloor + 1, Z, 0);
        doBlockUpdates();
        if (viaDestroy) {
            EXPECT_GT(level(X, kFloor + 1, Z), 0) << plan(X - 1, X + 1, kFloor + 1, Z - 1, Z + 1);
            EXPECT_NE(at(X, kFloor + 2, Z), 12) << "the sand did not start to fall";
        } else {
            EXPECT_EQ(at(X, kFloor + 1, Z), 0);
            EXPECT_EQ(at(X, kFloor + 2, Z), 12);
        }
        EXPECT_EQ(at(X + 1, kFloor + 1, Z), kWater);
    }
}

class PlaceWake : public Wake {
protected:
    // The player looks at the top face of floor cell (X, kFloor, Z) holding
    // a stack of the block in quick slot 0 (creative, so it is not used up).
    void aimAtFloor(int x, int z, int held) {
        var.gameMode = 1;
        ui.selectedQuickSlot = 0;
        player.quickSlots[0] = setItemStackAmount(static_cast<uint32_t>(held), 10);
        player.heldItem = player.quickSlots[0];
        player.blockSelected = 1;
        player.selX = x;
        player.selY = kFloor;
        player.selZ = z;
        player.hitX = x + 0.5f;
        player.hitY = kFloor + 1.0f;
        player.hitZ = z + 0.5f;
    }
};

TEST_F(PlaceWake, PlacingWakesTheCellAndItsSixNeighboursInOrder) {
    aimAtFloor(X, Z, kStone);
    ASSERT_EQ(placeBlockAtSelected(), 1);
    const int y = kFloor + 1;
    EXPECT_EQ(at(X, y, Z), kStone);
    const std::vector<Cell> want = {{X, y, Z},     {X, y, Z - 1}, {X - 1, y, Z}, {X + 1, y, Z},
                                    {X, y, Z + 1}, {X, y + 1, Z}, {X, y - 1, Z}};
    EXPECT_EQ(queuedOldestFirst(), want);
}

TEST_F(PlaceWake, NothingPlacedWakesNothing) {
    // The cell above the floor is taken by a block: placing fails quietly.
    put(X, kFloor + 1, Z, kCobblestone);
    aimAtFloor(X, Z, kStone);
    placeBlockAtSelected();
    EXPECT_EQ(at(X, kFloor + 1, Z), kCobblestone);
    EXPECT_EQ(bupFirst, nullptr);
}

TEST_F(PlaceWake, GrassCoveredByAPlacedBlockDiesOnTheNextSweep) {
    // The placed block wakes the grass under it, which turns to dirt; grass
    // beside it is woken too but stays, since nothing covers it.
    put(X, kFloor, Z, 2);
    put(X + 1, kFloor + 1, Z, 2);
    aimAtFloor(X, Z, kStone);
    // The placement goes on top of (X, kFloor, Z): the grass there is
    // covered, the grass at (X + 1, kFloor + 1, Z) is only beside it.
    ASSERT_EQ(placeBlockAtSelected(), 1);
    EXPECT_EQ(at(X, kFloor, Z), 2) << "changed before any sweep";
    doBlockUpdates();
    EXPECT_EQ(at(X, kFloor, Z), kDirt);
    EXPECT_EQ(at(X + 1, kFloor + 1, Z), 2);
    EXPECT_EQ(bupFirst, nullptr);
}

}  // namespace
