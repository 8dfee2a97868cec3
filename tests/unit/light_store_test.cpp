// Light storage: the two nibbles, the loaded-cell rules, the nether and the
// combined brightness.
#include "light_grid_fixture.h"

namespace {

using LightStore = LightGrid;

// Every byte starts at 0xFF, so a zero read here comes from the range check and not from a dark
// cell. Rows run from 0 to 95, which makes -1 and 96 the first ones outside.
TEST_F(LightStore, CellsOutsideTheRangeReadZeroAndIgnoreWrites) {
    fillLight(0xFF);
    const int x = wx(1, 3), z = wz(1, 4);
    for (int y : {-1, 96}) {
        SCOPED_TRACE(y);
        setSkyLightW(x, y, z, 5);
        setBlockLightW(x, y, z, 5);
        EXPECT_EQ(getSkyLightW(x, y, z), 0);
        EXPECT_EQ(getBlockLightW(x, y, z), 0);
        EXPECT_EQ(getLightLevelW(x, y, z), 0);
    }
    // A grid cell that holds no chunk, and the cell just past the grid.
    deallocateChunk(world.chunks[2][2]);
    // The grid pointer has to be cleared along with the chunk, or the lookups below would follow a
    // pointer to a chunk already given up.
    world.chunks[2][2] = nullptr;
    EXPECT_EQ(getSkyLightW(wx(2, 0), 50, wz(2, 0)), 0);
    setSkyLightW(wx(2, 0), 50, wz(2, 0), 5);  // must not crash
    EXPECT_EQ(getLightLevelW(wx(3, 0), 50, wz(0, 0)), 0);
    EXPECT_EQ(getLightLevelL(3, 0, 0, 50, 0), 0);
    EXPECT_EQ(getLightLevelL(-1, 0, 0, 50, 0), 0);
    // The counterpart inside the grid: both nibbles are 15, and the sum is capped at 15.
    EXPECT_EQ(getLightLevelL(0, 0, 0, 50, 0), 15);
}

TEST_F(LightStore, BlockLightOnlyEntersCellsThatLetLightPass) {
    const struct {
        int id;
        int stored;
    } cases[] = {{1, 0}, {0, 9}, {8, 9}, {164, 9}, {18, 9}, {3, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        const int x = wx(1, 5), y = 30, z = wz(1, 5);
        // A refused write leaves the cell as it was, so without this reset the last case would
        // still read the 9 stored by the case before it.
        at(1, 1)->light[5][30][5] = 0;
        put(x, y, z, c.id);
        setBlockLightW(x, y, z, 9);
        EXPECT_EQ(getBlockLightW(x, y, z), c.stored);
    }
}

TEST_F(LightStore, NibblesAreIndependent) {
    const int x = wx(0, 15), y = 1, z = wz(2, 0);
    setSkyLightW(x, y, z, 11);
    setBlockLightW(x, y, z, 6);
    // Block light sits in the high nibble and sky light in the low one: 6 and 11 give 0x6B.
    EXPECT_EQ(at(0, 2)->light[15][1][0], 0x6B);
    setSkyLightW(x, y, z, 2);
    EXPECT_EQ(getBlockLightW(x, y, z), 6);
    setBlockLightW(x, y, z, 13);
    EXPECT_EQ(getSkyLightW(x, y, z), 2);
    EXPECT_EQ(at(0, 2)->light[15][1][0], 0xD2);
}

TEST_F(LightStore, TheNetherHasNoSkyLight) {
    const int x = wx(1, 1), y = 40, z = wz(1, 1);
    at(1, 1)->light[1][40][1] = 0x5F;  // block 5, sky 15
    player.dimension = 1;
    EXPECT_EQ(getSkyLightW(x, y, z), 0);
    EXPECT_EQ(getLightLevelW(x, y, z), 5);
    EXPECT_EQ(getLightLevelL(1, 1, 1, 40, 1), 5);
    setSkyLightW(x, y, z, 3);
    // The write is dropped, so the sky 15 already stored stays in the byte although it reads as 0
    // here.
    EXPECT_EQ(at(1, 1)->light[1][40][1], 0x5F);
    setBlockLightW(x, y, z, 7);
    EXPECT_EQ(at(1, 1)->light[1][40][1], 0x7F);
}

TEST_F(LightStore, BrightnessAddsBlockLightToWhatTheSkyGives) {
    const struct {
        // The sky gives its level less what the day lacks from 15, not below 0; block light is
        // added and the sum stops at 15. Day 9, sky 12, block 2: 12 - 6 + 2 = 8. Day 4, sky 10,
        // block 7: the sky part falls to 0, leaving 7.
        int day, sky, block, level;
    } cases[] = {
        {15, 10, 7, 15}, {4, 10, 7, 7}, {4, 15, 0, 4}, {15, 15, 13, 15},
        {9, 12, 2, 8},   {9, 5, 0, 0},  {15, 0, 0, 0}, {15, 3, 4, 7},
    };
    const int x = wx(2, 7), y = 60, z = wz(0, 8);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.day << " " << c.sky << " " << c.block);
        var.skyLight = c.day;
        at(2, 0)->light[7][60][8] = static_cast<uint8_t>(c.block << 4 | c.sky);
        EXPECT_EQ(getLightLevelW(x, y, z), c.level);
        EXPECT_EQ(getLightLevelL(2, 0, 7, 60, 8), c.level);
    }
}

}  // namespace
