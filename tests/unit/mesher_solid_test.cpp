// The chunk mesher on cube blocks and templates: visible faces, grey levels,
// merged runs of tiling faces, chunk borders and the height range.
#include "light_grid_fixture.h"
#include "render/gMeshBuild.h"

namespace {

constexpr int kStone = 1, kGlass = 8, kFire = 50, kTorch = 120, kDoor = 125, kDoorTop = 134;
constexpr int kOpenDoorTop = 133;

class Mesher : public LightGrid {
protected:
    void SetUp() override {
        makeGrid(3);
        fillLight(0x0F);  // full daylight everywhere
    }
    // Local cell of the middle chunk.
    static void putL(int lx, int y, int lz, int id) { put(wx(1, lx), y, wz(1, lz), id); }
    static Chunk* mid() { return at(1, 1); }
    static int totalQuads(const Chunk* c) {
        int n = quadCount(c->meshSolid) + quadCount(c->meshAlpha) + quadCount(c->meshWater) +
                quadCount(c->meshWaterTop) + quadCount(c->meshSolidAlpha) + quadCount(c->meshFire);
        for (const Mesh& m : c->meshGreedy) n += quadCount(m);
        return n;
    }
    static std::vector<int> greys(const Mesh& m) {
        std::vector<int> g;
        for (const Quad& q : quadsOf(m)) {
            EXPECT_TRUE(q.oneGrey);
            g.push_back(q.grey);
        }
        std::sort(g.begin(), g.end());
        return g;
    }
};

TEST_F(Mesher, LoneStoneShowsSixShadedFaces) {
    putL(5, 40, 5, kStone);
    mid()->remesh = 1;
    updateChunkMeshes(1, 1);
    EXPECT_EQ(mid()->remesh, 0);
    const Mesh& m = mid()->meshGreedy[2];
    EXPECT_EQ(totalQuads(mid()), 6);
    EXPECT_EQ(greys(m), (std::vector<int>{226, 235, 235, 244, 244, 254}));
    // The top comes first, its corners in drawing order, one texture repeat.
    const Quad top = quadsOf(m)[0];
    const float v[12] = {6, 41, 5, 5, 41, 5, 5, 41, 6, 6, 41, 6};
    const float t[8] = {1, 1, 0, 1, 0, 0, 1, 0};
    for (int k = 0; k < 12; k++) EXPECT_EQ(top.v[k], v[k]) << k;
    for (int k = 0; k < 8; k++) EXPECT_EQ(top.t[k], t[k]) << k;
    EXPECT_EQ(top.grey, 254);
}

TEST_F(Mesher, RowOfStonesMergesWhereRunsAreAllowed) {
    const struct {
        int y, quads;
    } cases[] = {{40, 6}, {1, 11}, {0, 20}, {95, 20}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.y);
        makeGrid(3);
        fillLight(0x0F);
        for (int lx = 3; lx <= 8; lx++) putL(lx, c.y, 5, kStone);
        updateChunkMeshes(1, 1);
        EXPECT_EQ(quadCount(mid()->meshGreedy[2]), c.quads);
        EXPECT_EQ(totalQuads(mid()), c.quads);
    }
    // At y = 40 the merged quads span six cells and repeat the texture six times.
    makeGrid(3);
    fillLight(0x0F);
    for (int lx = 3; lx <= 8; lx++) putL(lx, 40, 5, kStone);
    updateChunkMeshes(1, 1);
    int merged = 0;
    for (const Quad& q : quadsOf(mid()->meshGreedy[2])) {
        if (q.t[0] != 6) continue;
        merged++;
        float lo = std::min({q.v[0], q.v[3], q.v[6], q.v[9]});
        float hi = std::max({q.v[0], q.v[3], q.v[6], q.v[9]});
        EXPECT_EQ(lo, 3);
        EXPECT_EQ(hi, 9);
    }
    EXPECT_EQ(merged, 4);  // top, bottom, +z, -z
}

// Every face's corners in drawing order, for atlas faces and for merged runs
// along x and along z (cells from lx 5, y 40, lz 5 on).
TEST_F(Mesher, FaceCornersAreInDrawingOrder) {
    struct Want {
        float v[12];
        float repeats;  // texture u span of a tiling face
    };
    const struct {
        int id, alongZ, cells;
        size_t quads;
        std::vector<Want> want;  // found in the block's mesh, any order
    } cases[] = {
        // Iron Ore: atlas tile 14, one quad per face.
        {6, 0, 1, 6, {{{6, 41, 5, 5, 41, 5, 5, 41, 6, 6, 41, 6}, 1},     // top
                      {{5, 40, 5, 6, 40, 5, 6, 40, 6, 5, 40, 6}, 1},     // bottom
                      {{6, 41, 5, 6, 41, 6, 6, 40, 6, 6, 40, 5}, 1},     // +x
                      {{5, 41, 6, 5, 41, 5, 5, 40, 5, 5, 40, 6}, 1},     // -x
                      {{6, 41, 6, 5, 41, 6, 5, 40, 6, 6, 40, 6}, 1},     // +z
                      {{5, 41, 5, 6, 41, 5, 6, 40, 5, 5, 40, 5}, 1}}},   // -z
        // Stone, three along x: top, bottom, +z and -z merged.
        {1, 0, 3, 6, {{{8, 41, 5, 5, 41, 5, 5, 41, 6, 8, 41, 6}, 3},     // top
                      {{8, 40, 6, 5, 40, 6, 5, 40, 5, 8, 40, 5}, 3},     // bottom
                      {{8, 41, 6, 5, 41, 6, 5, 40, 6, 8, 40, 6}, 3},     // +z
                      {{5, 41, 5, 8, 41, 5, 8, 40, 5, 5, 40, 5}, 3},     // -z
                      {{8, 41, 5, 8, 41, 6, 8, 40, 6, 8, 40, 5}, 1},     // +x end
                      {{5, 41, 6, 5, 41, 5, 5, 40, 5, 5, 40, 6}, 1}}},   // -x end
        // Stone, three along z: +x and -x merged, the rest single.
        {1, 1, 3, 10, {{{6, 41, 5, 6, 41, 8, 6, 40, 8, 6, 40, 5}, 3},    // +x
                       {{5, 41, 8, 5, 41, 5, 5, 40, 5, 5, 40, 8}, 3},    // -x
                       {{6, 41, 5, 5, 41, 5, 5, 41, 6, 6, 41, 6}, 1},    // top of the first
                       {{6, 40, 7, 5, 40, 7, 5, 40, 6, 6, 40, 6}, 1},    // bottom of the second
                       {{6, 41, 8, 5, 41, 8, 5, 40, 8, 6, 40, 8}, 1},    // +z end
                       {{5, 41, 5, 6, 41, 5, 6, 40, 5, 5, 40, 5}, 1}}},  // -z end
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "block " << c.id << (c.alongZ ? " along z" : " along x"));
        makeGrid(3);
        fillLight(0x0F);
        for (int k = 0; k < c.cells; k++) putL(5 + (c.alongZ ? 0 : k), 40, 5 + (c.alongZ ? k : 0), c.id);
        updateChunkMeshes(1, 1);
        const bool atlas = c.id == 6;
        const std::vector<Quad> got = quadsOf(atlas ? mid()->meshSolid : mid()->meshGreedy[2]);
        EXPECT_EQ(got.size(), c.quads);
        for (const Want& w : c.want) {
            auto it = std::find_if(got.begin(), got.end(),
                                   [&](const Quad& q) { return std::equal(w.v, w.v + 12, q.v); });
            ASSERT_NE(it, got.end()) << "no quad from " << w.v[0] << "," << w.v[1] << "," << w.v[2]
                                     << " to " << w.v[9] << "," << w.v[10] << "," << w.v[11];
            const float tiled[8] = {w.repeats, 1, 0, 1, 0, 0, w.repeats, 0};
            for (int k = 0; k < 8; k++) EXPECT_EQ(it->t[k], atlas ? texCoord[14][k] : tiled[k]) << k;
        }
    }
}

TEST_F(Mesher, RunStopsWhereTheLightInFrontChanges) {
    for (int lx = 3; lx <= 8; lx++) putL(lx, 40, 5, kStone);
    for (int lx = 6; lx <= 8; lx++) mid()->light[lx][41][5] = 0x0A;
    updateChunkMeshes(1, 1);
    std::vector<int> tops;
    for (const Quad& q : quadsOf(mid()->meshGreedy[2]))
        if (q.minY() == 41 && q.maxY() == 41) {
            EXPECT_EQ(q.t[0], 3);
            tops.push_back(q.grey);
        }
    std::sort(tops.begin(), tops.end());
    EXPECT_EQ(tops, (std::vector<int>{194, 254}));
}

// Runs never reach across the chunk's rim for the cells in front of them,
// and stop at a cell whose face is covered. Six stones at y = 40, open air
// and full light all round, the neighbour chunks present.
TEST_F(Mesher, RunsStayInsideTheChunkAndStopAtCoveredFaces) {
    const struct {
        const char* what;
        int lx, lz, alongZ;  // first cell and the row's axis
        int cover;           // 1: a stone on top of the row's fourth cell
        int quads;           // in meshGreedy[2]
    } cases[] = {
        {"along z in the middle", 5, 3, 1, 0, 16},  // +x, -x merged; 12 tops and bottoms; 2 ends
        {"along z on the +x rim", 15, 3, 1, 0, 21}, // six single +x faces
        {"along z on the -x rim", 0, 3, 1, 0, 21},  // six single -x faces
        {"along x on the +z rim", 3, 15, 0, 0, 11}, // six single +z faces
        {"along x on the -z rim", 3, 0, 0, 0, 11},  // six single -z faces
        // Top split round the covered cell (3 + 2), bottom, +z, -z, two
        // ends; the cover shows five faces.
        {"along x, one top covered", 3, 5, 0, 1, 7 + 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        makeGrid(3);
        fillLight(0x0F);
        for (int k = 0; k < 6; k++) putL(c.lx + (c.alongZ ? 0 : k), 40, c.lz + (c.alongZ ? k : 0), kStone);
        if (c.cover) putL(c.lx + 3, 41, c.lz, kStone);
        updateChunkMeshes(1, 1);
        EXPECT_EQ(quadCount(mid()->meshGreedy[2]), c.quads);
    }
}

TEST_F(Mesher, FacesAcrossChunkBordersUseTheNeighbourChunk) {
    putL(15, 40, 5, kStone);
    at(2, 1)->light[0][40][5] = 0x07;
    updateChunkMeshes(1, 1);
    std::vector<int> g = greys(mid()->meshGreedy[2]);
    EXPECT_EQ(g.size(), 6u);
    EXPECT_EQ(std::count(g.begin(), g.end(), 148), 1);  // lightVal[7] + 18

    at(2, 1)->blocks[0][40][5] = kStone;  // the facing cell closed
    updateChunkMeshes(1, 1);
    EXPECT_EQ(quadCount(mid()->meshGreedy[2]), 5);

    // The grid's last column has nothing to the east: no +x face.
    at(2, 1)->blocks[15][40][5] = kStone;
    updateChunkMeshes(2, 1);
    EXPECT_EQ(quadCount(at(2, 1)->meshGreedy[2]), 5 + 5);  // and the stone at lx 0
    deallocateChunk(world.chunks[1][0]);
    world.chunks[1][0] = nullptr;
    putL(7, 40, 0, kStone);
    updateChunkMeshes(1, 1);
    EXPECT_EQ(quadCount(mid()->meshGreedy[2]), 5 + 5);  // no -z face towards the hole
}

TEST_F(Mesher, GlassHidesFacesOnlyAgainstGlass) {
    putL(5, 40, 5, kGlass);
    putL(6, 40, 5, kGlass);
    putL(5, 41, 5, kStone);
    updateChunkMeshes(1, 1);
    EXPECT_EQ(quadCount(mid()->meshSolidAlpha), 4 + 5);
    EXPECT_EQ(quadCount(mid()->meshSolid), 0);
    for (const Quad& q : quadsOf(mid()->meshSolidAlpha))
        for (int k = 0; k < 8; k++) EXPECT_EQ(q.t[k], texCoord[24][k]);
    // The stone above still shows its bottom, lit by the glass cell.
    std::vector<int> g = greys(mid()->meshGreedy[2]);
    EXPECT_EQ(g.size(), 6u);
    EXPECT_EQ(g.front(), 226);
}

TEST_F(Mesher, TemplatesNeedOneOpenSideAndTakeTheirCellsLight) {
    fillBox(wx(1, 4), wx(1, 6), 39, 41, wz(1, 4), wz(1, 6), kStone);
    putL(5, 40, 5, kTorch);
    mid()->light[5][40][5] = 0x09;
    updateChunkMeshes(1, 1);
    EXPECT_EQ(mid()->meshAlpha.vertLen, 0);
    putL(5, 41, 5, 0);
    updateChunkMeshes(1, 1);
    ASSERT_EQ(mid()->meshAlpha.vertLen, 8 * 3);
    const Mesh& shape = blockProp[kTorch].shapeMesh;
    for (int k = 0; k < 8; k++) {
        EXPECT_EQ(mid()->meshAlpha.col[3 * k], 154);  // lightVal[9]
        EXPECT_EQ(mid()->meshAlpha.vert[3 * k], shape.vert[3 * k] + 5);
        EXPECT_EQ(mid()->meshAlpha.vert[3 * k + 1], shape.vert[3 * k + 1] + 40);
        EXPECT_EQ(mid()->meshAlpha.tex[2 * k + 1], shape.tex[2 * k + 1]);
    }
}

TEST_F(Mesher, FireIsDrawnAtFullBrightness) {
    fillLight(0x00);
    putL(5, 40, 5, kFire);
    updateChunkMeshes(1, 1);
    ASSERT_EQ(mid()->meshFire.vertLen, 8 * 3);
    for (int k = 0; k < 24; k++) EXPECT_EQ(mid()->meshFire.col[k], 226);
    EXPECT_EQ(totalQuads(mid()), 2);
}

TEST_F(Mesher, DoorLowerHalfDrawsTheWholeDoor) {
    putL(5, 41, 5, kDoorTop);
    putL(7, 40, 7, kOpenDoorTop);
    updateChunkMeshes(1, 1);
    EXPECT_EQ(totalQuads(mid()), 0);
    putL(5, 40, 5, kDoor);
    updateChunkMeshes(1, 1);
    ASSERT_EQ(quadCount(mid()->meshAlpha), 2);
    float top = 0;
    for (const Quad& q : quadsOf(mid()->meshAlpha)) top = std::max(top, q.maxY());
    EXPECT_EQ(top, 42);
}

TEST_F(Mesher, OnlyTheNineChunksHeightRangeIsScanned) {
    putL(5, 60, 5, kStone);
    for (int gx = 0; gx < 3; gx++)
        for (int gz = 0; gz < 3; gz++) at(gx, gz)->top = 50;
    updateChunkMeshes(1, 1);
    EXPECT_EQ(totalQuads(mid()), 0);
    at(0, 0)->top = 60;  // a diagonal neighbour reaches higher
    updateChunkMeshes(1, 1);
    EXPECT_EQ(totalQuads(mid()), 6);

    // An empty range still empties the meshes and clears the flag.
    for (int gx = 0; gx < 3; gx++)
        for (int gz = 0; gz < 3; gz++) {
            at(gx, gz)->top = 3;
            at(gx, gz)->bottom = 10;
        }
    mid()->remesh = 1;
    updateChunkMeshes(1, 1);
    EXPECT_EQ(totalQuads(mid()), 0);
    EXPECT_EQ(mid()->remesh, 0);
    updateChunkMeshes(3, 1);   // outside the grid: nothing
    updateChunkMeshes(-1, 0);
}

void* noMemory(size_t) { return nullptr; }

TEST_F(Mesher, AMeshThatCannotGrowEndsTheBuild) {
    putL(5, 40, 5, kGlass);
    putL(9, 40, 9, kStone);
    // A small mesh must grow after its first quad, and the heap is empty.
    Mesh& m = mid()->meshSolidAlpha;
    freeMesh(&m);
    ASSERT_EQ(allocateMesh(&m, 50), 1);
    mid()->remesh = 1;
    setMeshAllocator(noMemory);
    updateChunkMeshes(1, 1);
    setMeshAllocator(nullptr);
    EXPECT_EQ(mid()->remesh, 1);
    EXPECT_EQ(var.quit, 1);
    EXPECT_EQ(quadCount(m), 1);  // what was appended stays
    EXPECT_EQ(m.capacity, 50);
    EXPECT_EQ(quadCount(mid()->meshGreedy[2]), 0);  // the stone comes later in the scan
    var.quit = 0;
}

}  // namespace
