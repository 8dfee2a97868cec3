// Block template shapes: every vertex and texture corner against the shape
// table, and the shapes that do not exist.
#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "blocks/gInits.h"
#include "render/gMeshBuild.h"

namespace {

// Checks copyMeshTemplate against a hand-written table of vertex positions and texture corners.
// parse turns a table string into expected vertices and looks tile corners up in texCoord, so it
// has to run after SetUp has called initProperties. Because the expected corners come from
// texCoord itself, the tests show which tile and corner a vertex takes, not what the atlas table
// holds. Sentinel values in the buffers reveal a write past the template or one made for an
// unknown shape.
constexpr int kArgTile = 7;  // tile argument, distinct from every fixed tile
constexpr float kSentinel = -123.0f;

// One vertex per ';'-separated entry: "x y z T k" takes corner k of tile T
// ("a" = the tile argument); "x y z w u v" takes (u, v) itself.
struct ShapeCase {
    int shape;
    // Also the capacity the mesh must have after the copy; four vertices make a quad.
    int vertices;
    const char* quads;
};

// clang-format off
const ShapeCase kShapes[] = {
    {1, 8, "1 1 0 a 0; 0 1 1 a 1; 0 0 1 a 2; 1 0 0 a 3;"
           "1 1 1 a 0; 0 1 0 a 1; 0 0 0 a 2; 1 0 1 a 3"},
    {2, 4, "1 1 0.01 a 0; 0 1 0.01 a 1; 0 0 0.01 a 2; 1 0 0.01 a 3"},
    {3, 4, "0.99 1 0 a 0; 0.99 1 1 a 1; 0.99 0 1 a 2; 0.99 0 0 a 3"},
    {4, 4, "1 1 0.99 a 0; 0 1 0.99 a 1; 0 0 0.99 a 2; 1 0 0.99 a 3"},
    {5, 4, "0.01 1 0 a 0; 0.01 1 1 a 1; 0.01 0 1 a 2; 0.01 0 0 a 3"},
    {6, 8, "1 1 0.01 15 0; 0 1 0.01 15 1; 0 0 0.01 15 2; 1 0 0.01 15 3;"
           "1 2 0.01 16 0; 0 2 0.01 16 1; 0 1 0.01 16 2; 1 1 0.01 16 3"},
    {7, 8, "0.99 1 0 15 0; 0.99 1 1 15 1; 0.99 0 1 15 2; 0.99 0 0 15 3;"
           "0.99 2 0 16 0; 0.99 2 1 16 1; 0.99 1 1 16 2; 0.99 1 0 16 3"},
    {8, 8, "0 1 0.99 15 0; 1 1 0.99 15 1; 1 0 0.99 15 2; 0 0 0.99 15 3;"
           "0 2 0.99 16 0; 1 2 0.99 16 1; 1 1 0.99 16 2; 0 1 0.99 16 3"},
    {9, 8, "0.01 1 1 15 0; 0.01 1 0 15 1; 0.01 0 0 15 2; 0.01 0 1 15 3;"
           "0.01 2 1 16 0; 0.01 2 0 16 1; 0.01 1 0 16 2; 0.01 1 1 16 3"},
    {10, 8, "0.99 1 1 15 0; 0.99 1 0 15 1; 0.99 0 0 15 2; 0.99 0 1 15 3;"
            "0.99 2 1 16 0; 0.99 2 0 16 1; 0.99 1 0 16 2; 0.99 1 1 16 3"},
    {11, 8, "1 1 0.99 15 0; 0 1 0.99 15 1; 0 0 0.99 15 2; 1 0 0.99 15 3;"
            "1 2 0.99 16 0; 0 2 0.99 16 1; 0 1 0.99 16 2; 1 1 0.99 16 3"},
    {12, 8, "0.01 1 0 15 0; 0.01 1 1 15 1; 0.01 0 1 15 2; 0.01 0 0 15 3;"
            "0.01 2 0 16 0; 0.01 2 1 16 1; 0.01 1 1 16 2; 0.01 1 0 16 3"},
    {13, 8, "0 1 0.01 15 0; 1 1 0.01 15 1; 1 0 0.01 15 2; 0 0 0.01 15 3;"
            "0 2 0.01 16 0; 1 2 0.01 16 1; 1 1 0.01 16 2; 0 1 0.01 16 3"},
    {14, 16, "1 0.5625 0 17 0; 0 0.5625 0 17 1; 0 0.5625 1 17 2; 1 0.5625 1 17 3;"
             "1 1 1 19 0; 0 1 1 19 1; 0 0 1 19 2; 1 0 1 19 3;"
             "1 1 0 20 0; 1 1 1 20 1; 1 0 1 20 2; 1 0 0 20 3;"
             "0 1 0 20 0; 0 1 1 20 1; 0 0 1 20 2; 0 0 0 20 3"},
    {18, 16, "1 0.5625 0 18 0; 0 0.5625 0 18 1; 0 0.5625 1 18 2; 1 0.5625 1 18 3;"
             "1 1 0 22 0; 0 1 0 22 1; 0 0 0 22 2; 1 0 0 22 3;"
             "1 1 0 21 0; 1 1 1 21 1; 1 0 1 21 2; 1 0 0 21 3;"
             "0 1 0 21 0; 0 1 1 21 1; 0 0 1 21 2; 0 0 0 21 3"},
    {22, 4, "0.5 1 1 a 0; 0.5 1 0 a 1; 0.5 0 0 a 2; 0.5 0 1 a 3"},
    {23, 4, "1 1 0.5 a 0; 0 1 0.5 a 1; 0 0 0.5 a 2; 1 0 0.5 a 3"},
    {24, 8, "1 1 0 w 1 0; 0 1 1 w 0 0; 0 0 1 w 0 1; 1 0 0 w 1 1;"
            "1 1 1 w 1 0; 0 1 0 w 0 0; 0 0 0 w 0 1; 1 0 1 w 1 1"},
};
// clang-format on

struct ExpectedVertex {
    float p[3];
    float uv[2];
};

// Entries are split at ';' and the spaces around them are skipped. "1 1 0.01 15 0" gives p = {1,
// 1, 0.01} and corner 0 of tile 15. A blank entry must not occur: its empty tile would make
// std::stoi throw.
std::vector<ExpectedVertex> parse(const char* quads) {
    std::vector<ExpectedVertex> out;
    std::stringstream all(quads);
    std::string entry;
    while (std::getline(all, entry, ';')) {
        std::stringstream in(entry);
        ExpectedVertex v{};
        std::string tile;
        in >> v.p[0] >> v.p[1] >> v.p[2] >> tile;
        if (tile == "w") {
            in >> v.uv[0] >> v.uv[1];
        } else {
            int t = tile == "a" ? kArgTile : std::stoi(tile);
            int k = 0;
            in >> k;
            // A texCoord row holds four u, v pairs, so corner 2 is at indices 4 and 5.
            v.uv[0] = texCoord[t][2 * k];
            v.uv[1] = texCoord[t][2 * k + 1];
        }
        out.push_back(v);
    }
    return out;
}

class MeshTemplates : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(initProperties(), 1);  // fills texCoord
        // The largest shape in the table has 16 vertices, so room for 20 leaves at least four to
        // show an overrun.
        ASSERT_EQ(allocateMesh(&mesh, 20), 1);
        fillSentinels();
    }
    void fillSentinels() {
        // A copy lowers capacity to the shape's vertex count while the arrays stay 20 long, so it
        // is put back by hand.
        mesh.capacity = 20;
        for (int i = 0; i < 20 * 3; i++) mesh.vert[i] = kSentinel;
        for (int i = 0; i < 20 * 2; i++) mesh.tex[i] = kSentinel;
        std::memset(mesh.col, 7, 20 * 3);
    }
    void TearDown() override {
        freeMesh(&mesh);
        freeProperties();
    }
    Mesh mesh{};
};

TEST_F(MeshTemplates, EveryShapeMatchesItsTable) {
    for (const ShapeCase& c : kShapes) {
        SCOPED_TRACE("shape " + std::to_string(c.shape));
        // Without a refill, the 16 vertices of shape 18 would still be there when shape 22 writes
        // its four, and the check of the rest would fail.
        fillSentinels();
        std::vector<ExpectedVertex> want = parse(c.quads);
        // Stops on a miscounted table row before want is indexed past its end.
        ASSERT_EQ(static_cast<int>(want.size()), c.vertices);
        EXPECT_EQ(copyMeshTemplate(&mesh, c.shape, kArgTile), &mesh);
        EXPECT_EQ(mesh.capacity, c.vertices);
        EXPECT_EQ(mesh.vertLen, 0);  // lengths belong to the mesher
        EXPECT_EQ(mesh.texLen, 0);
        for (int v = 0; v < c.vertices; v++) {
            SCOPED_TRACE("vertex " + std::to_string(v));
            for (int a = 0; a < 3; a++) EXPECT_FLOAT_EQ(mesh.vert[3 * v + a], want[v].p[a]);
            // Exact, since the expected value is the texCoord entry itself or a plain 0 or 1;
            // positions are parsed from decimals and get a tolerance.
            EXPECT_EQ(mesh.tex[2 * v], want[v].uv[0]);
            EXPECT_EQ(mesh.tex[2 * v + 1], want[v].uv[1]);
        }
        // Nothing past the template is written.
        for (int i = 3 * c.vertices; i < 20 * 3; i++) ASSERT_EQ(mesh.vert[i], kSentinel);
        for (int i = 2 * c.vertices; i < 20 * 2; i++) ASSERT_EQ(mesh.tex[i], kSentinel);
    }
}

TEST_F(MeshTemplates, UnknownShapesLeaveTheMeshUntouched) {
    // Numbers from the gaps and from beyond the ends of the table, such as 15 between 14 and 18.
    // For these the capacity stays 20, and the colours are compared as well.
    for (int shape : {0, 15, 16, 17, 19, 20, 21, 25, 99, -1}) {
        SCOPED_TRACE("shape " + std::to_string(shape));
        EXPECT_EQ(copyMeshTemplate(&mesh, shape, kArgTile), &mesh);
        EXPECT_EQ(mesh.capacity, 20);
        for (int i = 0; i < 20 * 3; i++) ASSERT_EQ(mesh.vert[i], kSentinel);
        for (int i = 0; i < 20 * 2; i++) ASSERT_EQ(mesh.tex[i], kSentinel);
        for (int i = 0; i < 20 * 3; i++) ASSERT_EQ(mesh.col[i], 7);
    }
}

TEST_F(MeshTemplates, TileOutsideTheAtlasTableReadsTheEmptyEntry) {
    for (int tile : {-5, 128, 100000}) {
        // Shape 2 has four vertices and takes its corners from the tile argument, so all eight
        // texture values must be 0.
        copyMeshTemplate(&mesh, 2, tile);
        for (int i = 0; i < 8; i++) EXPECT_EQ(mesh.tex[i], 0.0f) << "tile " << tile;
    }
}

}  // namespace
