// Water levels, corner heights, flow directions and the current's push.
#include "blocks/gWaterLevels.h"
#include "light_grid_fixture.h"
#include "render/gMeshBuild.h"

namespace {

constexpr int kStone = 1, kWater = 164, kDeep = 165, kFlowing3 = 170;

using WaterLevels = LightGrid;

TEST_F(WaterLevels, LevelAndSurfaceOfEveryBlock) {
    const struct {
        int id, level;
        float surface;
    } cases[] = {{164, 8, 0.89f}, {165, 8, 1.0f},  {166, 7, 0.78f}, {167, 6, 0.67f},
                 {168, 5, 0.56f}, {169, 4, 0.45f}, {170, 3, 0.34f}, {171, 2, 0.23f},
                 {172, 1, 0.12f}, {0, 0, 0.0f},    {163, 0, 0.0f},  {173, 0, 0.0f},
                 {30, 0, 0.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(getWaterLevel(c.id), c.level);
        EXPECT_EQ(getWaterSurfaceHeight(c.id), c.surface);
        EXPECT_EQ(getWaterLevel(c.id) > 0, blockProp[c.id].isWater != 0);
    }
}

TEST_F(WaterLevels, CornersTakeTheHighestOfTheFourCellsSharingThem) {
    const int x = wx(1, 5), y = 40, z = wz(1, 5);
    float c[4];
    put(x, y, z, kWater);
    getWaterFlowYHeights(x, y, z, c);
    for (float h : c) EXPECT_EQ(h, 0.89f);

    put(x + 3, y, z, kWater);
    put(x + 4, y, z, kFlowing3);  // still water on its -x side
    getWaterFlowYHeights(x + 4, y, z, c);
    EXPECT_EQ(c[0], 0.89f);
    EXPECT_EQ(c[1], 0.34f);
    EXPECT_EQ(c[2], 0.89f);
    EXPECT_EQ(c[3], 0.34f);

    // Deep Water lifts every corner it shares, diagonal ones included.
    put(x, y, z + 6, kDeep);
    getWaterFlowYHeights(x, y, z + 6, c);
    for (float h : c) EXPECT_EQ(h, 1.0f);
    put(x + 1, y, z + 7, kFlowing3);
    getWaterFlowYHeights(x + 1, y, z + 7, c);
    EXPECT_EQ(c[0], 1.0f);
    EXPECT_EQ(c[1], 0.34f);
    EXPECT_EQ(c[3], 0.34f);
    // A different row does not count, nor does stone.
    put(x, y + 1, z + 10, kDeep);
    put(x + 1, y, z + 10, kStone);
    put(x, y, z + 10, kFlowing3);
    getWaterFlowYHeights(x, y, z + 10, c);
    for (float h : c) EXPECT_EQ(h, 0.34f);
}

TEST_F(WaterLevels, FlowDirectionFromCornerHeights) {
    const struct {
        float h[4];
        int d;
    } cases[] = {
        {{0.5f, 0.5f, 0.5f, 0.5f}, 1}, {{0.9f, 0.9f, 0.3f, 0.3f}, 5}, {{0.3f, 0.3f, 0.9f, 0.9f}, 1},
        {{0.9f, 0.3f, 0.9f, 0.3f}, 3}, {{0.3f, 0.9f, 0.3f, 0.9f}, 7}, {{0.1f, 0.5f, 0.5f, 0.9f}, 8},
        {{0.9f, 0.1f, 0.5f, 0.5f}, 2}, {{0.9f, 0.5f, 0.1f, 0.5f}, 6}, {{0.9f, 0.5f, 0.6f, 0.1f}, 4},
        {{0.5f, 0.1f, 0.9f, 0.1f}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.h[0] << " " << c.h[1] << " " << c.h[2] << " " << c.h[3]);
        EXPECT_EQ(getWaterFlowDirection(0, 0, 0, c.h), c.d);
    }
}

TEST_F(WaterLevels, CurrentPushesAlongTheMarkedDirections) {
    const int x = wx(1, 2), y = 40, z = wz(1, 2);
    put(x, y, z, kWater);
    put(x + 1, y, z, kFlowing3);        // marks +x
    put(x + 8, y, z, kWater);
    put(x + 7, y, z, kFlowing3);        // marks -x
    put(x + 2, y, z + 8, kWater);       // z + 8 row: still water only
    put(x + 2, y, z + 9, kFlowing3);    // marks +z (still water on its -z side)
    const struct {
        float box[6];
        float dx, dz;
    } cases[] = {
        {{x + 0.2f, x + 0.8f, y + 0.1f, y + 1.7f, z + 0.2f, z + 0.8f}, 0, 0},  // still water
        {{x + 1.2f, x + 1.8f, y + 0.1f, y + 1.7f, z + 0.2f, z + 0.8f}, 1, 0},
        {{x + 1.2f, x + 7.8f, y + 0.1f, y + 1.7f, z + 0.2f, z + 0.8f}, 0, 0},  // +x and -x
        {{x + 1.2f, x + 2.8f, y + 0.1f, y + 1.7f, z + 0.2f, z + 9.8f}, 0.70710677f, 0.70710677f},
        {{x + 3.2f, x + 3.8f, y + 0.1f, y + 1.7f, z + 0.2f, z + 0.8f}, 0, 0},  // dry
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.box[0] - x << ".." << c.box[1] - x);
        WaterForce f{0, 9, 9, 9, 0};
        getWaterForce(c.box, &f);
        EXPECT_EQ(f.active, 1);
        EXPECT_EQ(f.strength, 1.5f);
        EXPECT_FLOAT_EQ(f.dirX, c.dx);
        EXPECT_EQ(f.dirY, 0.0f);
        EXPECT_FLOAT_EQ(f.dirZ, c.dz);
    }
}

// A Flowing Water 1 cell whose corners are raised by water in its diagonal
// neighbours only: the corner rules that mark the diagonals and the -z
// fallback. The box reaches from the row below up into the cell's row.
TEST_F(WaterLevels, CurrentAlongTheDiagonals) {
    const float r = 0.70710677f;
    const struct {
        int diag[4];  // blocks at (-x,-z), (+x,-z), (-x,+z), (+x,+z); 0 none
        float dx, dz;
    } cases[] = {
        {{kWater, 166, 167, 168}, r, r},  // corners .89 .78 .67 .56: +x+z
        {{0, 166, 167, 168}, -r, -r},     // c0 lowest: -x-z
        {{kWater, 0, 167, 168}, r, -r},   // c1 lowest: +x-z
        {{kWater, 166, 0, 168}, -r, r},   // c2 lowest: -x+z
        {{0, 0, 168, 166}, 0, -1},        // c0 = c1 below the others: none of the rules
    };
    const int x = wx(1, 6), y = 40, z = wz(1, 6);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.diag[0] << " " << c.diag[1] << " " << c.diag[2] << " " << c.diag[3]);
        makeGrid(3);
        put(x, y, z, 172);
        put(x - 1, y, z - 1, c.diag[0]);
        put(x + 1, y, z - 1, c.diag[1]);
        put(x - 1, y, z + 1, c.diag[2]);
        put(x + 1, y, z + 1, c.diag[3]);
        const float box[6] = {x + 0.1f, x + 0.9f, y - 0.9f, y + 0.5f, z + 0.1f, z + 0.9f};
        WaterForce f{0, 9, 9, 9, 0};
        getWaterForce(box, &f);
        EXPECT_FLOAT_EQ(f.dirX, c.dx);
        EXPECT_EQ(f.dirY, 0.0f);
        EXPECT_FLOAT_EQ(f.dirZ, c.dz);
    }
}

}  // namespace
