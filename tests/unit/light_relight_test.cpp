// Relighting after the player, the simulation or a destroy changes a block.
#include "light_grid_fixture.h"

namespace {

constexpr int kStone = 1, kGlass = 8, kTorch = 120;

class Relight : public LightGrid {
protected:
    // Open field: stone from row 1 to 10 over the whole grid, daylight above,
    // settled, meshes up to date.
    void SetUp() override {
        makeGrid(3);
        fillBox(wx(0, 0), wx(2, 15), 1, 10, wz(0, 0), wz(2, 15), kStone);
        seedAll();
        clearFlags();
    }
    static void clearFlags() {
        for (int gx = 0; gx < 3; gx++)
            for (int gz = 0; gz < 3; gz++) {
                Chunk* c = at(gx, gz);
                c->remesh = 0;
                c->skySpreadPending = 0;
                c->skyPassesLeft = 14;
                c->skyLightDone = 0;
            }
    }
    static void setFlag(uint8_t value) {
        for (int gx = 0; gx < 3; gx++)
            for (int gz = 0; gz < 3; gz++) at(gx, gz)->remesh = value;
    }
    static int pendingCount() {
        int n = 0;
        for (int gx = 0; gx < 3; gx++)
            for (int gz = 0; gz < 3; gz++)
                n += at(gx, gz)->skySpreadPending && at(gx, gz)->skyPassesLeft == 14;
        return n;
    }
    // What block modification does before it relights.
    static int place(int x, int y, int z, int id) {
        int old = getBlockW(x, y, z);
        put(x, y, z, id);
        return old;
    }
};

TEST_F(Relight, GlassInAirOnlyRebuildsMeshes) {
    const int x = wx(1, 0), y = 20, z = wz(1, 6);  // on the -x rim
    const std::vector<uint8_t> before = lightImage();
    setFlag(1);
    relightAfterSetBlockW(x, y, z, place(x, y, z, kGlass), kGlass);
    EXPECT_EQ(lightImage(), before);
    EXPECT_EQ(pendingCount(), 0);
    EXPECT_EQ(at(1, 1)->remesh, 0);  // rebuilt at once
    EXPECT_EQ(at(0, 1)->remesh, 0);  // the neighbour the cell touches
    EXPECT_EQ(at(2, 1)->remesh, 1);
    EXPECT_EQ(at(1, 0)->remesh, 1);
    EXPECT_GT(at(1, 1)->meshSolidAlpha.vertLen, 0);

    // The simulation's variant only flags the same chunks.
    setFlag(0);
    const int x2 = wx(1, 5), z2 = wz(1, 15);
    relightAfterFastSetBlockW(x2, y, z2, place(x2, y, z2, kGlass), kGlass);
    EXPECT_EQ(at(1, 1)->remesh, 1);
    EXPECT_EQ(at(1, 2)->remesh, 1);
    EXPECT_EQ(at(0, 1)->remesh, 0);
    EXPECT_EQ(lightImage(), before);
}

TEST_F(Relight, StoneInTheOpenReseedsAndSpreadsTheNineChunks) {
    const int x = wx(1, 7), y = 12, z = wz(1, 7);
    setFlag(1);
    relightAfterSetBlockW(x, y, z, place(x, y, z, kStone), kStone);
    EXPECT_EQ(pendingCount(), 9);
    EXPECT_EQ(at(1, 1)->remesh, 0);  // rebuilt now
    EXPECT_EQ(at(0, 0)->remesh, 0);  // waits for the passes
    EXPECT_EQ(getSkyLightW(x, 11, z), 0);  // re-seeded column
    EXPECT_EQ(settle(), 14);
    EXPECT_EQ(getSkyLightW(x, 11, z), 14);
    EXPECT_EQ(getSkyLightW(x, 12, z), 15 - 1);  // the stone itself, lit from above
    EXPECT_EQ(at(0, 0)->remesh, 1);
    EXPECT_EQ(at(1, 1)->remesh, 1);
}

TEST_F(Relight, SimulationKeepsItsOwnChunkFlagged) {
    const int x = wx(1, 7), y = 12, z = wz(1, 7);
    relightAfterFastSetBlockW(x, y, z, place(x, y, z, kStone), kStone);
    EXPECT_EQ(pendingCount(), 9);
    EXPECT_EQ(at(1, 1)->remesh, 1);
    EXPECT_EQ(at(2, 2)->remesh, 0);
    EXPECT_EQ(at(1, 1)->meshGreedy[2].vertLen, 0);  // nothing rebuilt
}

TEST_F(Relight, TorchInASealedCaveTouchesNoSkyLight) {
    const int x = wx(1, 8), y = 5, z = wz(1, 8);
    fillBox(x - 2, x + 2, y - 2, y + 2, z - 2, z + 2, 0);  // cave, sky 0 inside
    for (bool fast : {false, true}) {
        SCOPED_TRACE(fast);
        clearFlags();
        setSkyLightW(x, y, z, 9);  // stale: the cave around is dark
        const int old = place(x, y, z, kTorch);
        if (fast)
            relightAfterFastSetBlockW(x, y, z, old, kTorch);
        else
            relightAfterSetBlockW(x, y, z, old, kTorch);
        EXPECT_EQ(getBlockLightW(x, y, z), 14);
        EXPECT_EQ(getBlockLightW(x + 2, y, z), 12);
        EXPECT_EQ(getSkyLightW(x, y, z), 0);
        EXPECT_EQ(pendingCount(), 0);
        EXPECT_EQ(at(0, 0)->remesh, 1);  // block light changed around
        EXPECT_EQ(at(1, 1)->remesh, fast ? 1 : 0);
        place(x, y, z, 0);
        relightAfterDestroyBlockW(x, y, z);
        EXPECT_EQ(getBlockLightW(x + 1, y, z), 0);
    }
}

TEST_F(Relight, DestroyAmidFullDaylightSetsFifteenAtOnce) {
    // A lone stone in the open, its neighbours all at 15.
    const int x = wx(1, 3), y = 30, z = wz(1, 3);
    put(x, y, z, kStone);
    at(1, 1)->light[3][30][3] = 0;
    put(x, y, z, 0);
    relightAfterDestroyBlockW(x, y, z);
    EXPECT_EQ(getSkyLightW(x, y, z), 15);
    EXPECT_EQ(pendingCount(), 0);
    EXPECT_EQ(at(1, 1)->remesh, 1);
}

TEST_F(Relight, DestroyDeepUndergroundGoesDark) {
    const int x = wx(1, 3), y = 5, z = wz(1, 3);
    at(1, 1)->light[3][5][3] = 0x99;
    put(x, y, z, 0);
    relightAfterDestroyBlockW(x, y, z);
    EXPECT_EQ(at(1, 1)->light[3][5][3], 0);
    EXPECT_EQ(pendingCount(), 0);
}

// Digging into the ground's top layer refills the column: daylight down to
// the dug cell, darkness from the next block down to row 1, row 0 kept.
TEST_F(Relight, DestroyRefillsTheColumnDarkBelowTheNextBlock) {
    Chunk* c = at(1, 1);
    const int x = wx(1, 4), z = wz(1, 4);
    put(x, 5, z, 0);                // a sealed cave cell...
    c->light[4][5][4] = 0x0F;       // ...with stale daylight
    c->light[4][0][4] = 0x0F;       // row 0, which the refill leaves alone
    put(x, 10, z, 0);
    relightAfterDestroyBlockW(x, 10, z);
    EXPECT_EQ(pendingCount(), 9);
    EXPECT_EQ(getSkyLightW(x, 10, z), 15);
    EXPECT_EQ(getSkyLightW(x, 9, z), 0);
    EXPECT_EQ(getSkyLightW(x, 5, z), 0);
    EXPECT_EQ(getSkyLightW(x, 0, z), 15);
    settle();
    EXPECT_EQ(getSkyLightW(x, 9, z), 14);  // the floor, lit from the dug cell
    EXPECT_EQ(getSkyLightW(x, 5, z), 0);
}

TEST_F(Relight, ShaftDugStraightDownStaysInDaylight) {
    const int x = wx(1, 0), z = wz(1, 9);  // on a chunk rim
    settle();
    for (int y = 10; y >= 2; y--) {
        SCOPED_TRACE(y);
        put(x, y, z, 0);
        relightAfterDestroyBlockW(x, y, z);
        EXPECT_EQ(getSkyLightW(x, y, z), 15);
        settle();
        EXPECT_EQ(getSkyLightW(x, y, z), 15);
        EXPECT_EQ(getSkyLightW(x, y - 1, z), 14);  // the floor
        EXPECT_EQ(getSkyLightW(x - 1, y, z), 14);  // the wall, across the rim
    }
}

TEST_F(Relight, TheNetherRelightsBlockLightOnly) {
    player.dimension = 1;
    fillLight(0x0F);
    const std::vector<uint8_t> before = lightImage();
    const int x = wx(1, 7), y = 12, z = wz(1, 7);
    relightAfterSetBlockW(x, y, z, place(x, y, z, kStone), kStone);
    relightAfterFastSetBlockW(x, y + 1, z, place(x, y + 1, z, kStone), kStone);
    place(x, y + 1, z, 0);
    relightAfterDestroyBlockW(x, y + 1, z);
    EXPECT_EQ(pendingCount(), 0);
    EXPECT_EQ(lightImage(), before);
    relightAfterSetBlockW(x, y + 3, z, place(x, y + 3, z, kTorch), kTorch);
    EXPECT_EQ(getBlockLightW(x, y + 3, z), 14);
    EXPECT_EQ(at(1, 1)->light[7][15][7] & 15, 15);
}

TEST_F(Relight, CellsOutsideTheGridAreIgnored) {
    const std::vector<uint8_t> before = lightImage();
    relightAfterSetBlockW(wx(3, 0), 20, wz(0, 0), 0, kTorch);
    relightAfterFastSetBlockW(wx(0, 0), 96, wz(0, 0), 0, kStone);
    relightAfterDestroyBlockW(wx(-1, 15), 20, wz(0, 0));
    EXPECT_EQ(lightImage(), before);
    EXPECT_EQ(pendingCount(), 0);
}

}  // namespace
