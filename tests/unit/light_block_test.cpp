// Block light: the cube recomputation around a cell and the glow shortcuts.
#include <cstdlib>
#include <cstring>

#include "light_grid_fixture.h"

namespace {

using BlockLight = LightGrid;

constexpr int kStone = 1, kGlass = 8, kLava = 30, kFire = 50, kGlowstone = 89, kTorch = 120;
constexpr int kNetherrack = 37;

TEST_F(BlockLight, TorchFallsOffByOnePerStep) {
    const int x = wx(1, 8), y = 40, z = wz(1, 8);
    put(x, y, z, kTorch);
    recalculateBlockLightW(x, y, z);
    EXPECT_EQ(getBlockLightW(x, y, z), 14);
    for (int k = 1; k <= 14; k++) {
        SCOPED_TRACE(k);
        const int want = k < 14 ? 14 - k : 0;
        EXPECT_EQ(getBlockLightW(x + k, y, z), want);
        EXPECT_EQ(getBlockLightW(x - k, y, z), want);
        EXPECT_EQ(getBlockLightW(x, y + k, z), want);
        EXPECT_EQ(getBlockLightW(x, y - k, z), want);
        EXPECT_EQ(getBlockLightW(x, y, z - k), want);
    }
    // Steps add up along any path: three across and four up is seven away.
    EXPECT_EQ(getBlockLightW(x + 3, y + 4, z), 7);
    EXPECT_EQ(getBlockLightW(x - 5, y, z + 5), 4);
}

TEST_F(BlockLight, WallsStopLightAndKeepTheirOwnLevel) {
    const int x = wx(1, 8), y = 40, z = wz(1, 8);
    // A stone wall at x + 2 with one glass pane in it.
    fillBox(x + 2, x + 2, y - 10, y + 10, z - 10, z + 10, kStone);
    put(x + 2, y, z, kGlass);
    at(1, 1)->light[(x + 2) & 15][y + 1][z & 15] = 0x70;  // stale level in a stone cell
    put(x, y, z, kTorch);
    recalculateBlockLightW(x, y, z);
    EXPECT_EQ(getBlockLightW(x + 2, y, z), 12);      // through the glass
    EXPECT_EQ(getBlockLightW(x + 3, y, z), 11);
    EXPECT_EQ(getBlockLightW(x + 3, y + 1, z), 10);  // round the pane's edge
    EXPECT_EQ(getBlockLightW(x + 2, y + 1, z), 7);   // stone keeps what it had
}

TEST_F(BlockLight, RemovingTheEmitterDarkensTheCube) {
    const int x = wx(1, 2), y = 10, z = wz(1, 13);
    put(x, y, z, kLava);
    recalculateBlockLightW(x, y, z);
    EXPECT_EQ(getBlockLightW(x + 1, y, z), 14);
    put(x, y, z, 0);
    recalculateBlockLightW(x, y, z);
    EXPECT_EQ(getBlockLightW(x, y, z), 0);
    EXPECT_EQ(getBlockLightW(x + 1, y, z), 0);
    EXPECT_EQ(getBlockLightW(x - 13, y + 13, z), 0);
}

// The cube is lopsided: levels are reset from 14 cells below the centre to 13
// above, and handed on from 15 below to 14 above. Stale level 9 in open air
// at offsets -15, -14, +14 and +15 along each axis.
TEST_F(BlockLight, ResetAndSpreadBoxesReachFurtherBelowTheCentre) {
    const int steps[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    const struct {
        int offset, level;
    } want[] = {
        {-16, 8},  // handed on by the cell at -15, which is not reset
        {-15, 9}, {-14, 8}, {-13, 7},
        {12, 7},  {13, 8},   // reset, then lit from +14
        {14, 9},  {15, 9},   // +14 kept and handed on; +15 kept, handing nothing on
        {16, 0},
    };
    for (const auto& d : steps) {
        SCOPED_TRACE(testing::Message() << d[0] << " " << d[1] << " " << d[2]);
        makeGrid(3);
        const int x = wx(1, 8), y = 40, z = wz(1, 8);
        auto cell = [&](int k, int* cx, int* cy, int* cz) {
            *cx = x + k * d[0];
            *cy = y + k * d[1];
            *cz = z + k * d[2];
        };
        for (int k : {-15, -14, 14, 15}) {
            int cx, cy, cz;
            cell(k, &cx, &cy, &cz);
            setBlockLightW(cx, cy, cz, 9);
        }
        recalculateBlockLightW(x, y, z);
        for (const auto& w : want) {
            int cx, cy, cz;
            cell(w.offset, &cx, &cy, &cz);
            EXPECT_EQ(getBlockLightW(cx, cy, cz), w.level) << "offset " << w.offset;
        }
    }
}

// A cube with no block light and no emitter is left as it is; one lit cell
// or one emitter anywhere the recalculation reaches must still count, out to
// the cube's far corners (which lie in different chunks) and its rows at
// the world's floor. Each case against the whole-cube scans.
TEST_F(BlockLight, DarkCubeShortcutMissesNoLightAtTheCubesEdges) {
    const int x = wx(1, 8), y = 40, z = wz(1, 8);
    const struct {
        int dx, dy, dz, level, id;  // level 0: no stale light, id 0: air
    } cases[] = {
        {0, 0, 0, 0, 0},          // all dark: nothing changes
        {-15, -15, -15, 9, 0},    // spread ring, lowest corner: handed on
        {14, 14, 14, 9, 0},       // spread ring, highest corner
        {-16, 0, 0, 9, 0},        // halo: kept, handed on by nobody
        {15, 0, -16, 9, 0},       // halo corner
        {0, 0, 13, 5, 0},         // inside: reset to dark
        {-14, -14, -14, 0, kTorch},  // a torch not yet lit, reset box corner
        {13, 13, 13, 0, kTorch},
        {13, -40, 0, 0, kLava},   // lava on row 0, below the cube's centre
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(testing::Message() << k.dx << " " << k.dy << " " << k.dz);
        makeGrid(3);
        fillBox(wx(0, 0), wx(2, 15), 0, 20, wz(0, 0), wz(2, 15), kStone);
        const int cy = k.dy == -40 ? 0 : y + k.dy;
        put(x + k.dx, cy, z + k.dz, k.id);
        if (k.level) setBlockLightW(x + k.dx, cy, z + k.dz, k.level);
        const int centreY = k.dy == -40 ? 14 : y;
        const std::vector<uint8_t> start = lightImage();
        recalculateBlockLightW(x, centreY, z);
        const std::vector<uint8_t> fast = lightImage();
        restoreLight(start);
        recalculateBlockLightWReference(x, centreY, z);
        EXPECT_TRUE(fast == lightImage());
        const bool changes = k.id != 0 || (k.level && k.dx != -16 && k.dz != -16);
        EXPECT_EQ(fast != start, changes);
    }
}

// Random blocks, emitters and stale levels, recomputed around several
// centres, near the grid's edge and the world's floor and ceiling included.
TEST_F(BlockLight, FastCubeMatchesTheWholeCubeScans) {
    // Mostly air and walls, a few emitters: light must travel its full range.
    static const int kWalls[] = {kStone, kStone, kGlass, 18, kNetherrack, 164};
    static const int kLights[] = {kLava, kTorch, kGlowstone, kFire, 65};
    makeGrid(4);
    std::srand(7);
    for (int gx = 0; gx < 4; gx++)
        for (int gz = 0; gz < 4; gz++) {
            Chunk* c = at(gx, gz);
            for (int i = 0; i < kChunkCells; i++) {
                int r = std::rand() % 3000;
                int id = r < 3 ? kLights[std::rand() % 5] : r < 700 ? kWalls[r % 6] : 0;
                (&c->blocks[0][0][0])[i] = static_cast<uint8_t>(id);
                (&c->light[0][0][0])[i] = static_cast<uint8_t>(std::rand() % 6 == 0 ? std::rand() & 0xFF : 0);
            }
        }
    const int centres[][3] = {{wx(1, 8), 40, wz(2, 8)}, {wx(0, 2), 3, wz(0, 1)},
                              {wx(3, 15), 94, wz(1, 0)}, {wx(2, 0), 60, wz(3, 12)}};
    for (const auto& p : centres) {
        SCOPED_TRACE(testing::Message() << p[0] << " " << p[1] << " " << p[2]);
        const std::vector<uint8_t> start = lightImage();
        recalculateBlockLightW(p[0], p[1], p[2]);
        const std::vector<uint8_t> fast = lightImage();
        restoreLight(start);
        recalculateBlockLightWReference(p[0], p[1], p[2]);
        EXPECT_NE(fast, start);
        EXPECT_TRUE(fast == lightImage());
    }
}

TEST_F(BlockLight, LavaGlowInTheMiddleOfTheGrid) {
    makeGrid(8);
    Chunk* c = at(3, 4);
    const int x = wx(3, 5), z = wz(4, 5);
    fillBox(wx(3, 0), wx(3, 15), 1, 8, wz(4, 0), wz(4, 15), kStone);
    put(x, 8, z, kLava);          // pool cell with open air above
    put(x + 1, 9, z, kLava);      // lava beside the air cell (x, 9, z + ...)
    put(wx(3, 0), 6, z, 0);       // an air cell on the chunk's -x rim...
    put(wx(2, 15), 6, z, kLava);  // ...with lava across the rim beside it
    put(x, 11, z + 4, kLava);     // the highest lava that glows upwards
    put(x, 12, z + 6, kLava);     // one row too high
    put(x, 1, z + 8, kLava);      // the lowest, under a carved air cell
    put(x, 2, z + 8, 0);
    put(x + 2, 0, z + 8, kLava);  // row 0 is not looked at
    put(x + 2, 1, z + 8, 0);
    c->lavaLightPending = 1;
    at(2, 4)->lavaLightPending = 1;  // within three chunks of the edge
    at(4, 3)->lavaLightPending = 1;  // the last column and row that glow
    at(5, 3)->lavaLightPending = 1;  // within three of the far edges
    at(3, 5)->lavaLightPending = 1;
    doDirtyLavaLighting();
    EXPECT_EQ(getBlockLightW(x, 12, z + 4), 14);
    EXPECT_EQ(getBlockLightW(x, 13, z + 6), 0);
    EXPECT_EQ(getBlockLightW(x, 2, z + 8), 14);
    EXPECT_EQ(getBlockLightW(x + 2, 1, z + 8), 0);
    EXPECT_EQ(at(4, 3)->lavaLightPending, 0);
    EXPECT_EQ(at(5, 3)->lavaLightPending, 1);
    EXPECT_EQ(at(3, 5)->lavaLightPending, 1);
    EXPECT_EQ(c->lavaLightPending, 0);
    EXPECT_EQ(c->remesh, 1);
    EXPECT_EQ(getBlockLightW(x, 9, z), 14);         // above the pool
    EXPECT_EQ(getBlockLightW(x, 9, z + 1), 0);      // lava only diagonally near
    EXPECT_EQ(getBlockLightW(x + 2, 9, z), 14);     // beside lava on its own row
    EXPECT_EQ(getBlockLightW(wx(3, 0), 6, z), 14);
    EXPECT_EQ(at(2, 4)->remesh, 1);                 // lava across the rim
    EXPECT_EQ(at(2, 4)->lavaLightPending, 1);
    EXPECT_EQ(at(4, 4)->remesh, 0);

    // A small grid does no overworld glow at all.
    makeGrid(6);
    at(3, 2)->lavaLightPending = 1;
    doDirtyLavaLighting();
    EXPECT_EQ(at(3, 2)->lavaLightPending, 1);
}

TEST_F(BlockLight, NetherGlowstoneAndLavaSeaGlow) {
    player.dimension = 1;
    Chunk* c = at(0, 0);
    const int x = wx(0, 7), z = wz(0, 7);
    fillBox(wx(0, 0), wx(0, 15), 1, 12, wz(0, 0), wz(0, 15), kNetherrack);
    put(x, 30, z, kGlowstone);
    put(x, 41, z + 3, kGlowstone);  // above the rows that glow
    put(x + 4, 40, z, kGlowstone);  // the highest and lowest rows that do
    put(x - 4, 13, z, kGlowstone);
    put(wx(0, 3), 12, wz(0, 3), kLava);
    c->netherLightPending = 1;
    c->lavaLightPending = 1;
    at(1, 1)->lavaLightPending = 1;  // no glowstone flag: left alone
    doDirtyLavaLighting();
    EXPECT_EQ(c->netherLightPending, 0);
    EXPECT_EQ(c->lavaLightPending, 0);
    EXPECT_EQ(c->remesh, 1);
    EXPECT_EQ(getBlockLightW(x, 31, z), 14);
    EXPECT_EQ(getBlockLightW(x + 1, 30, z), 14);
    EXPECT_EQ(getBlockLightW(x, 30, z - 1), 14);
    EXPECT_EQ(getBlockLightW(x - 1, 30, z), 14);
    EXPECT_EQ(getBlockLightW(x, 30, z + 1), 14);
    EXPECT_EQ(getBlockLightW(x, 29, z), 0);  // not below
    EXPECT_EQ(getBlockLightW(x + 4, 41, z), 14);
    EXPECT_EQ(getBlockLightW(x - 4, 14, z), 14);
    EXPECT_EQ(getBlockLightW(x, 42, z + 3), 0);
    EXPECT_EQ(getBlockLightW(wx(0, 3), 13, wz(0, 3)), 14);
    EXPECT_EQ(getBlockLightW(wx(0, 4), 13, wz(0, 3)), 0);
    EXPECT_EQ(at(1, 1)->lavaLightPending, 1);
}

}  // namespace
