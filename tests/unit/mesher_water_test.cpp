// The chunk mesher on water: sloped and flat tops, merged tops of still
// water, and which sides show.
#include <cmath>

#include "blocks/gWaterLevels.h"
#include "light_grid_fixture.h"
#include "render/gMeshBuild.h"

namespace {

constexpr int kStone = 1, kGlass = 8, kWater = 164, kDeep = 165, kFlowing3 = 170;

class WaterMesher : public LightGrid {
protected:
    void SetUp() override {
        makeGrid(3);
        fillLight(0x0F);
    }
    static void putL(int lx, int y, int lz, int id) { put(wx(1, lx), y, wz(1, lz), id); }
    static Chunk* mid() { return at(1, 1); }
};

TEST_F(WaterMesher, LoneWaterCellHasItsTopBelowTheCellsTop) {
    putL(5, 40, 5, kWater);
    updateChunkMeshes(1, 1);
    ASSERT_EQ(quadCount(mid()->meshWaterTop), 1);
    EXPECT_EQ(quadCount(mid()->meshWater), 5);
    const Quad top = quadsOf(mid()->meshWaterTop)[0];
    const float v[12] = {6, 40.89f, 5, 5, 40.89f, 5, 5, 40.89f, 6, 6, 40.89f, 6};
    const float t[8] = {1, 1, 0, 1, 0, 0, 1, 0};
    for (int k = 0; k < 12; k++) EXPECT_FLOAT_EQ(top.v[k], v[k]) << k;
    for (int k = 0; k < 8; k++) EXPECT_EQ(top.t[k], t[k]) << k;
    EXPECT_EQ(top.grey, 254);
    // Sides reach up to the corner heights and carry the plain texture.
    for (const Quad& q : quadsOf(mid()->meshWater)) {
        EXPECT_FLOAT_EQ(q.minY(), 40);
        EXPECT_EQ(q.t[0], 1);
        EXPECT_EQ(q.t[1], 1);
    }
}

TEST_F(WaterMesher, FlowingWaterSlopesAwayFromStillWater) {
    putL(5, 40, 5, kWater);
    putL(6, 40, 5, kFlowing3);
    updateChunkMeshes(1, 1);
    // Water: top in meshWaterTop; sides +z, -z, -x and the bottom. Flowing:
    // top, +z, -z, +x and the bottom. Nothing between the two.
    EXPECT_EQ(quadCount(mid()->meshWaterTop), 1);
    ASSERT_EQ(quadCount(mid()->meshWater), 4 + 5);
    const float h[4] = {0.89f, 0.34f, 0.89f, 0.34f};
    bool found = false;
    for (const Quad& q : quadsOf(mid()->meshWater)) {
        if (q.v[0] != 7 || q.v[2] != 5 || q.v[3] != 6 || q.v[11] != 6) continue;
        if (q.grey != 254) continue;  // the top face
        found = true;
        EXPECT_FLOAT_EQ(q.v[1], 40 + h[1]);
        EXPECT_FLOAT_EQ(q.v[4], 40 + h[0]);
        EXPECT_FLOAT_EQ(q.v[7], 40 + h[2]);
        EXPECT_FLOAT_EQ(q.v[10], 40 + h[3]);
        for (int k = 0; k < 8; k++) EXPECT_EQ(q.t[k], texCoordWaterAnim[3][k]) << k;
    }
    EXPECT_TRUE(found);
}

TEST_F(WaterMesher, FourDifferentCornersTiltTheTop) {
    // A thin flowing cell whose four diagonal neighbours are higher water.
    putL(5, 40, 5, 172);
    putL(4, 40, 4, kWater);  // 0.89 at (x, z)
    putL(6, 40, 4, 166);     // 0.78 at (x + 1, z)
    putL(4, 40, 6, 167);     // 0.67 at (x, z + 1)
    putL(6, 40, 6, 168);     // 0.56 at (x + 1, z + 1)
    updateChunkMeshes(1, 1);
    bool found = false;
    for (const Quad& q : quadsOf(mid()->meshWater)) {
        const float v[12] = {6, 40.78f, 5, 5, 40.89f, 5, 5, 40.67f, 6, 6, 40.56f, 6};
        bool same = true;
        for (int k = 0; k < 12; k++) same = same && std::abs(q.v[k] - v[k]) < 1e-4f;
        if (!same) continue;
        found = true;
        for (int k = 0; k < 8; k++) EXPECT_EQ(q.t[k], texCoordWaterAnim[4][k]) << k;
    }
    EXPECT_TRUE(found);
    // Its sides follow the corners above them; the bottom is flat.
    const float sides[][12] = {
        {6, 40.56f, 6, 5, 40.67f, 6, 5, 40, 6, 6, 40, 6},  // +z
        {5, 40.89f, 5, 6, 40.78f, 5, 6, 40, 5, 5, 40, 5},  // -z
        {6, 40.78f, 5, 6, 40.56f, 6, 6, 40, 6, 6, 40, 5},  // +x
        {5, 40.67f, 6, 5, 40.89f, 5, 5, 40, 5, 5, 40, 6},  // -x
        {6, 40, 6, 5, 40, 6, 5, 40, 5, 6, 40, 5},          // bottom
    };
    const float plain[8] = {1, 1, 0, 1, 0, 0, 1, 0};
    for (const auto& v : sides) {
        SCOPED_TRACE(testing::Message() << "side from " << v[0] << "," << v[1] << "," << v[2]);
        int matches = 0;
        for (const Quad& q : quadsOf(mid()->meshWater)) {
            bool same = true;
            for (int k = 0; k < 12; k++) same = same && std::abs(q.v[k] - v[k]) < 1e-4f;
            if (!same) continue;
            matches++;
            for (int k = 0; k < 8; k++) EXPECT_EQ(q.t[k], plain[k]) << k;
        }
        EXPECT_EQ(matches, 1);
    }
}

TEST_F(WaterMesher, DeepWaterHasAFlatTopWithTheFirstRotation) {
    putL(5, 40, 5, kDeep);
    updateChunkMeshes(1, 1);
    EXPECT_EQ(quadCount(mid()->meshWaterTop), 0);
    ASSERT_EQ(quadCount(mid()->meshWater), 6);
    const Quad top = quadsOf(mid()->meshWater)[0];
    EXPECT_EQ(top.minY(), 41);
    EXPECT_EQ(top.maxY(), 41);
    for (int k = 0; k < 8; k++) EXPECT_EQ(top.t[k], texCoordWaterAnim[1][k]) << k;
}

TEST_F(WaterMesher, TopsShowUnderCoversButClosedDeepWaterIsHidden) {
    const struct {
        int id;
        int waterTop, water;  // quads expected in meshWaterTop and meshWater
    } cases[] = {{kWater, 1, 0}, {kFlowing3, 0, 1}, {kDeep, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        makeGrid(3);
        fillLight(0x0F);
        fillBox(wx(1, 4), wx(1, 6), 39, 41, wz(1, 4), wz(1, 6), kStone);
        putL(5, 40, 5, c.id);
        mid()->light[5][41][5] = 0x03;  // the stone above, lit at 3
        updateChunkMeshes(1, 1);
        EXPECT_EQ(quadCount(mid()->meshWaterTop), c.waterTop);
        EXPECT_EQ(quadCount(mid()->meshWater), c.water);
        for (const Mesh* m : {&mid()->meshWaterTop, &mid()->meshWater})
            for (const Quad& q : quadsOf(*m)) EXPECT_EQ(q.grey, 82 + 28);
    }
    // Water under water shows its top too.
    makeGrid(3);
    fillLight(0x0F);
    putL(5, 40, 5, kWater);
    putL(5, 41, 5, kDeep);
    updateChunkMeshes(1, 1);
    EXPECT_EQ(quadCount(mid()->meshWaterTop), 1);
    EXPECT_EQ(quadCount(mid()->meshWater), 5 + 5);  // each: four sides, and bottom or top
}

TEST_F(WaterMesher, GlassShowsTheWaterFaceBehindIt) {
    putL(5, 40, 5, kWater);
    putL(6, 40, 5, kGlass);
    updateChunkMeshes(1, 1);
    EXPECT_EQ(quadCount(mid()->meshWater), 5);
}

TEST_F(WaterMesher, StillWaterTopsMergeAlongX) {
    for (int lx = 5; lx <= 7; lx++) putL(lx, 40, 5, kWater);
    putL(9, 40, 5, kWater);
    mid()->light[9][41][5] = 0x0C;
    updateChunkMeshes(1, 1);
    ASSERT_EQ(quadCount(mid()->meshWaterTop), 2);
    const Quad run = quadsOf(mid()->meshWaterTop)[0];
    EXPECT_EQ(run.v[0], 8);
    EXPECT_EQ(run.v[3], 5);
    EXPECT_EQ(run.t[0], 3);
    EXPECT_EQ(quadsOf(mid()->meshWaterTop)[1].grey, lightVal[12] + 28);
    EXPECT_EQ(quadCount(mid()->meshWater), 3 * 3 + 2 + 5);
}

// Three Water cells in a row along x: where their tops merge.
TEST_F(WaterMesher, StillWaterTopsMergeOnlyWhereRunsMayStart) {
    const struct {
        const char* what;
        int y, cover;  // cover: a Stone above the middle cell
        int tops;      // quads in meshWaterTop
    } cases[] = {
        {"open, mid-height", 40, 0, 1},
        {"bottom row", 0, 0, 3},
        {"top row", 95, 0, 3},
        {"middle cell covered", 40, 1, 2},  // the first alone, the covered one runs on
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        makeGrid(3);
        fillLight(0x0F);
        for (int lx = 5; lx <= 7; lx++) putL(lx, c.y, 5, kWater);
        if (c.cover) putL(6, c.y + 1, 5, kStone);
        updateChunkMeshes(1, 1);
        EXPECT_EQ(quadCount(mid()->meshWaterTop), c.tops);
    }
}

}  // namespace
