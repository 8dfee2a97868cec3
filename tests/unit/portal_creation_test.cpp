// Lighting a portal: the struck face, the floor found below the target, the
// direction chosen, the frame count and the six portal blocks.
#include <set>
#include <tuple>

#include "blocks/gBlocks.h"
#include "blocks/gChests.h"
#include "entities_world.h"

namespace {

constexpr int X = 20, Y = 10, Z = 30;  // floor of the frame's first inside column

using Cell = std::tuple<int, int, int>;

class PortalTest : public SmallWorld {
protected:
    // A 2 x 3 frame standing in the x-y plane (inside columns X and X + 1)
    // or in the z-y plane (inside columns Z and Z + 1), without corners.
    static void buildFrame(bool alongZ) {
        for (int i = 0; i < 2; i++) {
            int x = alongZ ? X : X + i, z = alongZ ? Z + i : Z;
            fill(x, Y, z, x, Y, z, kObsidian);          // floor
            fill(x, Y + 4, z, x, Y + 4, z, kObsidian);  // lintel
        }
        for (int y = Y + 1; y <= Y + 3; y++) {
            if (alongZ) {
                fill(X, y, Z - 1, X, y, Z - 1, kObsidian);
                fill(X, y, Z + 2, X, y, Z + 2, kObsidian);
            } else {
                fill(X - 1, y, Z, X - 1, y, Z, kObsidian);
                fill(X + 2, y, Z, X + 2, y, Z, kObsidian);
            }
        }
    }
    // Selects a cell with the view ray meeting it at (hx, hy, hz).
    static void strike(int sx, int sy, int sz, float hx, float hy, float hz) {
        player.selX = sx;
        player.selY = sy;
        player.selZ = sz;
        player.hitX = hx;
        player.hitY = hy;
        player.hitZ = hz;
    }
    // Every portal block in the world square around the frame.
    static std::set<Cell> portalCells() {
        std::set<Cell> s;
        for (int x = X - 4; x <= X + 4; x++)
            for (int y = Y - 4; y <= Y + 8; y++)
                for (int z = Z - 4; z <= Z + 4; z++)
                    if (getBlockW(x, y, z) == kPortal) s.insert({x, y, z});
        return s;
    }
    static std::set<Cell> inside(bool alongZ) {
        std::set<Cell> s;
        for (int y = Y + 1; y <= Y + 3; y++) {
            s.insert({X, y, Z});
            s.insert(alongZ ? Cell{X, y, Z + 1} : Cell{X + 1, y, Z});
        }
        return s;
    }
};

TEST_F(PortalTest, StrikingTheFloorOfACompleteFrameFillsItsInside) {
    for (bool alongZ : {false, true}) {
        clearWorld();
        buildFrame(alongZ);
        strike(X, Y, Z, X + 0.4f, Y + 1.0f, Z + 0.6f);  // the top face
        EXPECT_EQ(checkNetherPortalCreation(), 1) << alongZ;
        EXPECT_EQ(portalCells(), inside(alongZ)) << alongZ;
    }
}

TEST_F(PortalTest, TheFloorIsFoundUpToThreeCellsBelowAStruckPillarFace) {
    // The inner face of the west pillar, at each of its three rows.
    for (int row = 1; row <= 3; row++) {
        clearWorld();
        buildFrame(false);
        strike(X - 1, Y + row, Z, X + 0.0f, Y + row + 0.5f, Z + 0.5f);
        EXPECT_EQ(checkNetherPortalCreation(), 1) << row;
        EXPECT_EQ(portalCells(), inside(false)) << row;
    }
}

// The inside cell on the bottom row is never looked at, so a chest or a
// furnace standing there does not stop the portal: it goes as if broken,
// its contents and itself lying on the ground and its record gone, instead
// of becoming portal with its contents kept where no one can reach them.
TEST_F(PortalTest, AChestOrFurnaceInTheBottomInsideCellIsBrokenOpen) {
    const uint32_t cobble = 4 | (9u << 16), coal = 1045 | (3u << 16);
    for (int block : {69, 61}) {
        SCOPED_TRACE(block);
        clearWorld();
        freeChests();
        freeFurnaces();
        buildFrame(false);
        fill(X, Y + 1, Z, X, Y + 1, Z, block);
        if (block == 69) {
            Chest* c = addChest(X, Y + 1, Z);
            ASSERT_NE(c, nullptr);
            c->slots[0] = cobble;
            c->slots[29] = coal;
        } else {
            Furnace* f = addFurnace(X, Y + 1, Z);
            ASSERT_NE(f, nullptr);
            f->input = cobble;
            f->fuel = coal;
        }
        // The inner face of the west pillar at the middle row: the floor is
        // found two cells below, and the chest's row is the bottom row.
        strike(X - 1, Y + 2, Z, X + 0.0f, Y + 2.5f, Z + 0.5f);
        EXPECT_EQ(checkNetherPortalCreation(), 1);
        EXPECT_EQ(portalCells(), inside(false));
        EXPECT_EQ(getChestNode(X, Y + 1, Z), nullptr);
        EXPECT_EQ(getFurnaceNode(X, Y + 1, Z), nullptr);
        std::multiset<uint32_t> ground;
        for (const DroppedItem& it : world.items)
            if (it.active) ground.insert(it.stack);
        EXPECT_EQ(ground, (std::multiset<uint32_t>{cobble, coal, static_cast<uint32_t>(block)}));
    }
    freeChests();
    freeFurnaces();
    freeBlockUpdates();
}

TEST_F(PortalTest, IncompleteOrBlockedFramesAreRefused) {
    struct Case {
        const char* what;
        int x, y, z, id;
    } cases[] = {
        {"block inside, middle row", X + 1, Y + 2, Z, kStone},
        {"block inside, top row", X, Y + 3, Z, kStone},
        {"pillar short at the bottom", X - 1, Y + 1, Z, 0},
        {"pillar short at the top", X + 2, Y + 3, Z, 0},
        {"lintel half missing", X + 1, Y + 4, Z, 0},
        {"lintel of stone", X, Y + 4, Z, kStone},
        {"no floor beside the struck one", X + 1, Y, Z, 0},
        {"second inside column filled at the bottom", X + 1, Y + 1, Z, kStone},
    };
    for (const Case& k : cases) {
        clearWorld();
        buildFrame(false);
        fill(k.x, k.y, k.z, k.x, k.y, k.z, k.id);
        strike(X, Y, Z, X + 0.5f, Y + 1.0f, Z + 0.5f);
        EXPECT_EQ(checkNetherPortalCreation(), 0) << k.what;
        EXPECT_TRUE(portalCells().empty()) << k.what;
    }
}

TEST_F(PortalTest, StrikingTheOutsideOfTheFrameMakesNothing) {
    buildFrame(false);
    // The underside of the floor and the outer face of a pillar.
    strike(X, Y, Z, X + 0.5f, Y + 0.0f, Z + 0.5f);
    EXPECT_EQ(checkNetherPortalCreation(), 0);
    strike(X - 1, Y + 2, Z, X - 1.0f, Y + 2.5f, Z + 0.5f);
    EXPECT_EQ(checkNetherPortalCreation(), 0);
    EXPECT_TRUE(portalCells().empty());
}

TEST_F(PortalTest, WithOpenFloorAlongBothAxesThePortalGoesAlongPlusZ) {
    buildFrame(true);
    fill(X + 1, Y, Z, X + 1, Y, Z, kObsidian);  // floor east of the target too
    strike(X, Y, Z, X + 0.5f, Y + 1.0f, Z + 0.5f);
    EXPECT_EQ(checkNetherPortalCreation(), 1);
    EXPECT_EQ(portalCells(), inside(true));
}

TEST_F(PortalTest, CornersOfTheFrameAreNotNeededNorLookedAt) {
    buildFrame(false);
    for (int x : {X - 1, X + 2})
        for (int y : {Y, Y + 4}) fill(x, y, Z, x, y, Z, kStone);
    strike(X, Y, Z, X + 0.5f, Y + 1.0f, Z + 0.5f);
    EXPECT_EQ(checkNetherPortalCreation(), 1);
    EXPECT_EQ(portalCells(), inside(false));
}

}  // namespace
