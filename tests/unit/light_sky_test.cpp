// Sky light: the column seeds, the spreading passes and their scheduling.
#include <cstdlib>

#include "light_grid_fixture.h"

namespace {

using SkyLight = LightGrid;

constexpr int kStone = 1, kGlass = 8, kLeaves = 18;

TEST_F(SkyLight, GeneratedChunkSeedStopsAtTheFirstBlockingCell) {
    Chunk* c = at(1, 1);
    const int x = wx(1, 4), z = wz(1, 9);
    put(x, 70, z, kGlass);   // passes light
    put(x, 60, z, kStone);   // blocks it
    put(x, 20, z, kGlass);   // below the stone: dark all the same
    c->light[4][0][9] = 0x37;
    c->light[4][40][9] = 0x37;
    c->light[0][0][0] = 0x21;
    initialSkyLighingMapGen(1, 1);
    EXPECT_EQ(c->light[4][95][9], 15);
    EXPECT_EQ(c->light[4][70][9], 15);
    EXPECT_EQ(c->light[4][61][9], 15);
    EXPECT_EQ(c->light[4][60][9], 0);
    EXPECT_EQ(c->light[4][40][9], 0);  // the whole byte, block light too
    EXPECT_EQ(c->light[4][20][9], 0);
    EXPECT_EQ(c->light[4][1][9], 0);
    // Row 0 is never seeded, even in an open column.
    EXPECT_EQ(c->light[4][0][9], 0x37);
    EXPECT_EQ(c->light[0][1][0], 15);
    EXPECT_EQ(c->light[0][0][0], 0x21);

    player.dimension = 1;
    initialSkyLighingMapGen(1, 1);
    EXPECT_EQ(c->light[4][95][9], 0);
    EXPECT_EQ(c->light[0][0][0], 0x21);
}

TEST_F(SkyLight, LoadedChunkSeedKeepsBlockLight) {
    Chunk* c = at(0, 0);
    put(wx(0, 2), 50, wz(0, 2), kStone);
    fillLight(0x90);
    initialSkyLighing(0, 0);
    EXPECT_EQ(c->light[2][51][2], 0x9F);
    EXPECT_EQ(c->light[2][50][2], 0x90);
    EXPECT_EQ(c->light[2][0][2], 0x90);
    player.dimension = 1;
    fillLight(0x90);
    initialSkyLighing(0, 0);
    EXPECT_EQ(c->light[2][51][2], 0x90);
}

TEST_F(SkyLight, SeedWithImportTakesTheOutsideLevelMinusOne) {
    // Chunk [2][1] has code 3 relative to [1][1]: it imports across its +x
    // side from grid column 3, which must exist.
    makeGrid(4);
    const struct {
        int code, gx, gz, lx, lz;
        int outsideA, outsideB;  // sky outside the earlier and later side
        int expected;
    } cases[] = {
        {3, 2, 1, 15, 7, 9, -1, 8},   // +x
        {3, 2, 1, 15, 7, 1, -1, 0},   // level 1 outside gives nothing
        {3, 2, 1, 0, 7, 9, -1, 0},    // not on the named side
        {1, 1, 1, 7, 0, 12, -1, 11},  // -z
        {2, 2, 1, 15, 0, 12, 4, 3},   // -z then +x: the later wins, lower or not
        {2, 2, 1, 15, 0, 12, 1, 11},  // the later side outside has nothing to give
        {8, 1, 1, 0, 0, 6, 10, 9},    // -z then -x
        {8, 1, 1, 0, 0, 12, 3, 2},
        {8, 1, 1, 0, 0, 12, 1, 11},
        {4, 2, 2, 15, 15, 12, 4, 3},  // +x then +z
        {4, 2, 2, 15, 15, 12, 1, 11},
        {5, 1, 2, 7, 15, 9, -1, 8},   // +z
        {6, 1, 2, 0, 15, 12, 4, 3},   // +z then -x
        {6, 1, 2, 0, 15, 12, 1, 11},
        {7, 1, 1, 0, 7, 9, -1, 8},    // -x
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "code " << c.code << " lx " << c.lx << " lz " << c.lz);
        makeGrid(4);
        const int x = wx(c.gx, c.lx), z = wz(c.gz, c.lz);
        put(x, 30, z, kStone);  // the column is dark from row 30 down
        // Outside cells, in import order of the two sides named for a corner.
        struct Side { int dx, dz; };
        std::vector<Side> sides;
        if (c.code == 3) sides = {{1, 0}};
        if (c.code == 1) sides = {{0, -1}};
        if (c.code == 2) sides = {{0, -1}, {1, 0}};
        if (c.code == 8) sides = {{0, -1}, {-1, 0}};
        if (c.code == 4) sides = {{1, 0}, {0, 1}};
        if (c.code == 5) sides = {{0, 1}};
        if (c.code == 6) sides = {{0, 1}, {-1, 0}};
        if (c.code == 7) sides = {{-1, 0}};
        int values[2] = {c.outsideA, c.outsideB};
        for (size_t k = 0; k < sides.size(); k++) {
            int ox = x + sides[k].dx, oz = z + sides[k].dz;
            if (getChunkW(ox, oz)) setSkyLightW(ox, 20, oz, values[k]);
        }
        initialSkyLighingEx(c.gx, c.gz, c.code);
        EXPECT_EQ(getSkyLightW(x, 20, z), c.expected);
        EXPECT_EQ(getSkyLightW(x, 31, z), 15);
    }
}

TEST_F(SkyLight, OverhangIsLitAfterTheFirstPass) {
    const int x = wx(1, 8), z = wz(1, 8);
    fillBox(wx(0, 0), wx(2, 15), 1, 10, wz(0, 0), wz(2, 15), kStone);
    put(x, 12, z, kStone);  // one block of roof over (x, 11, z)
    seedAll();
    EXPECT_EQ(getSkyLightW(x, 11, z), 0);
    updateChunkLight(1, 1, 14, 14);
    EXPECT_EQ(getSkyLightW(x, 11, z), 14);
    // The roof, a blocking cell, takes the level from the open cell above.
    EXPECT_EQ(getSkyLightW(x, 12, z), 14);
    // The shaded cell was raised during this pass, so it has not handed its
    // level on yet; the next pass does.
    EXPECT_EQ(getSkyLightW(x, 10, z), 0);
    updateChunkLight(1, 1, 13, 13);
    EXPECT_EQ(getSkyLightW(x, 10, z), 13);
}

// A tunnel under a roof, open to the sky at one end: the light drops by one
// per cell and 15 reaches 14 cells in at level 1.
TEST_F(SkyLight, FourteenPassesCarryDaylightFourteenCells) {
    const int z = wz(1, 8), y = 20;
    fillBox(wx(0, 0), wx(2, 15), 1, 40, wz(0, 0), wz(2, 15), kStone);
    // Open shaft at x0 from the sky down to the tunnel, which runs along +x.
    const int x0 = wx(0, 3);
    fillBox(x0, x0, y, 40, z, z, 0);
    fillBox(x0, x0 + 20, y, y, z, z, 0);
    seedAll();
    for (int gx = 0; gx < 3; gx++)
        for (int gz = 0; gz < 3; gz++) {
            at(gx, gz)->skyPassesLeft = 14;
            at(gx, gz)->skySpreadPending = 1;
        }
    EXPECT_EQ(settle(), 14);
    EXPECT_EQ(getSkyLightW(x0, y, z), 15);
    for (int k = 1; k <= 14; k++) EXPECT_EQ(getSkyLightW(x0 + k, y, z), 15 - k) << k;
    EXPECT_EQ(getSkyLightW(x0 + 15, y, z), 0);
}

TEST_F(SkyLight, SchedulingRunsOneLevelPerCallThenFlagsRemesh) {
    Chunk* c = at(2, 1);
    c->skyPassesLeft = 14;
    c->skySpreadPending = 1;
    c->modified = 0;
    for (int call = 1; call <= 14; call++) {
        ASSERT_EQ(doSomeSkyLighting(), 1) << call;
        EXPECT_EQ(c->skyPassesLeft, call < 14 ? 14 - call : 14);
    }
    EXPECT_EQ(c->skySpreadPending, 0);
    EXPECT_EQ(c->skyLightDone, 1);
    EXPECT_EQ(c->modified, 1);
    EXPECT_EQ(c->remesh, 0);
    EXPECT_EQ(doSomeSkyLighting(), 0);
    EXPECT_EQ(c->skyLightDone, 0);
    EXPECT_EQ(c->remesh, 1);
    EXPECT_EQ(at(0, 0)->remesh, 0);
}

TEST_F(SkyLight, DamagedPassCountFinishesAtOnce) {
    Chunk* c = at(0, 1);
    c->skyPassesLeft = 0;
    c->skySpreadPending = 1;
    EXPECT_EQ(doSomeSkyLighting(), 1);
    EXPECT_EQ(c->skySpreadPending, 0);
    EXPECT_EQ(c->skyPassesLeft, 14);
    EXPECT_EQ(doSomeSkyLighting(), 0);
}

TEST_F(SkyLight, TheNetherDoesNoSkyWork) {
    fillBox(wx(1, 0), wx(1, 15), 1, 30, wz(1, 0), wz(1, 15), kStone);
    fillBox(wx(1, 4), wx(1, 6), 10, 12, wz(1, 4), wz(1, 6), 0);
    fillLight(0x0F);
    at(1, 1)->light[5][11][5] = 0x00;
    at(1, 1)->skySpreadPending = 1;
    at(1, 1)->skyPassesLeft = 14;
    player.dimension = 1;
    const std::vector<uint8_t> before = lightImage();
    EXPECT_EQ(doSomeSkyLighting(), 0);
    updateChunkLight(1, 1, 14, 1);
    initialSkyLighing(1, 1);
    initialSkyLighingEx(1, 1, 3);
    EXPECT_EQ(lightImage(), before);
    EXPECT_EQ(at(1, 1)->skySpreadPending, 1);
}

// Rough hand-made terrain: hills, an overhanging shelf, caves, leaves and
// glass, crossing every chunk border.
void roughTerrain(unsigned seed) {
    std::srand(seed);
    const int n = var.viewDistance;
    for (int gx = 0; gx < n; gx++)
        for (int gz = 0; gz < n; gz++) {
            Chunk* c = world.chunks[gx][gz];
            for (int lx = 0; lx < 16; lx++)
                for (int lz = 0; lz < 16; lz++) {
                    int h = 30 + (gx * 16 + lx) % 7 + (gz * 16 + lz) % 5 + std::rand() % 3;
                    for (int y = 1; y <= h; y++) c->blocks[lx][y][lz] = kStone;
                    for (int y = 1; y < h - 2; y++)
                        if (std::rand() % 4 == 0) c->blocks[lx][y][lz] = 0;
                    if (std::rand() % 9 == 0) c->blocks[lx][h + 3][lz] = kLeaves;
                    if (std::rand() % 13 == 0) c->blocks[lx][h + 5][lz] = kStone;
                    if (std::rand() % 17 == 0) c->blocks[lx][h + 1][lz] = kGlass;
                }
            c->top = 50;
            c->bottom = 0;
        }
}

TEST_F(SkyLight, FastPassesMatchTheCellByCellScan) {
    for (unsigned seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        makeGrid(3);
        roughTerrain(seed);
        seedAll();
        if (seed == 3) at(1, 1)->top = 38;  // a pass that stops below some open cells
        const std::vector<uint8_t> start = lightImage();
        std::vector<uint8_t> fast, slow;
        for (int pass = 0; pass < 2; pass++) {
            restoreLight(start);
            for (int L = 14; L >= 1; L--)
                for (int gz = 0; gz < 3; gz++)
                    for (int gx = 0; gx < 3; gx++)
                        (pass ? updateChunkLightReference : updateChunkLight)(gx, gz, L, L);
            (pass ? slow : fast) = lightImage();
        }
        EXPECT_NE(fast, start);
        EXPECT_TRUE(fast == slow);
    }
}

}  // namespace
