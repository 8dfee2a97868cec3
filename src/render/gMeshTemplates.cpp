// Block templates: the fixed little meshes of every block that is not drawn
// as a cube. The mesher copies them into chunk meshes at the block's place.
#include "blocks/gInits.h"
#include "render/gMeshBuild.h"

namespace {

constexpr int ARG = -1;    // the quad takes copyMeshTemplate's tile argument
constexpr int WHOLE = -2;  // the quad spans the whole texture (fire frames)

// One quad: four points in drawing order, textured with corners c0 to c3 of
// its tile (or the whole texture).
struct Quad {
    float p[4][3];
    int tile;
};

struct Shape {
    int shape;
    int quads;
    Quad q[4];
};

// clang-format off
constexpr Quad kCrossA = {{{1, 1, 0}, {0, 1, 1}, {0, 0, 1}, {1, 0, 0}}, ARG};
constexpr Quad kCrossB = {{{1, 1, 1}, {0, 1, 0}, {0, 0, 0}, {1, 0, 1}}, ARG};
constexpr Quad kBedTop = {{{1, 0.5625f, 0}, {0, 0.5625f, 0}, {0, 0.5625f, 1}, {1, 0.5625f, 1}}, 0};
constexpr Quad kBedSideA = {{{1, 1, 0}, {1, 1, 1}, {1, 0, 1}, {1, 0, 0}}, 0};
constexpr Quad kBedSideB = {{{0, 1, 0}, {0, 1, 1}, {0, 0, 1}, {0, 0, 0}}, 0};

constexpr Quad withTile(Quad q, int tile) { q.tile = tile; return q; }

// A door panel: the lower quad with tile 15 and the same points one block
// higher with tile 16, so the panel spans y 0 to 2.
constexpr Shape door(int shape, Quad lower) {
    Shape s = {shape, 2, {lower, lower, {}, {}}};
    s.q[0].tile = 15;
    s.q[1].tile = 16;
    for (auto& p : s.q[1].p) p[1] += 1;
    return s;
}

constexpr Shape kShapes[] = {
    { 1, 2, {kCrossA, kCrossB}},                                                   // crossed plant
    { 2, 1, {{{{1, 1, 0.01f}, {0, 1, 0.01f}, {0, 0, 0.01f}, {1, 0, 0.01f}}, ARG}}},  // flat, z = 0.01
    { 3, 1, {{{{0.99f, 1, 0}, {0.99f, 1, 1}, {0.99f, 0, 1}, {0.99f, 0, 0}}, ARG}}},  // flat, x = 0.99
    { 4, 1, {{{{1, 1, 0.99f}, {0, 1, 0.99f}, {0, 0, 0.99f}, {1, 0, 0.99f}}, ARG}}},  // flat, z = 0.99
    { 5, 1, {{{{0.01f, 1, 0}, {0.01f, 1, 1}, {0.01f, 0, 1}, {0.01f, 0, 0}}, ARG}}},  // flat, x = 0.01
    door( 6, {{{1, 1, 0.01f}, {0, 1, 0.01f}, {0, 0, 0.01f}, {1, 0, 0.01f}}, 0}),
    door( 7, {{{0.99f, 1, 0}, {0.99f, 1, 1}, {0.99f, 0, 1}, {0.99f, 0, 0}}, 0}),
    door( 8, {{{0, 1, 0.99f}, {1, 1, 0.99f}, {1, 0, 0.99f}, {0, 0, 0.99f}}, 0}),
    door( 9, {{{0.01f, 1, 1}, {0.01f, 1, 0}, {0.01f, 0, 0}, {0.01f, 0, 1}}, 0}),
    door(10, {{{0.99f, 1, 1}, {0.99f, 1, 0}, {0.99f, 0, 0}, {0.99f, 0, 1}}, 0}),
    door(11, {{{1, 1, 0.99f}, {0, 1, 0.99f}, {0, 0, 0.99f}, {1, 0, 0.99f}}, 0}),
    door(12, {{{0.01f, 1, 0}, {0.01f, 1, 1}, {0.01f, 0, 1}, {0.01f, 0, 0}}, 0}),
    door(13, {{{0, 1, 0.01f}, {1, 1, 0.01f}, {1, 0, 0.01f}, {0, 0, 0.01f}}, 0}),
    {14, 4, {withTile(kBedTop, 17),                                                // bed foot
             {{{1, 1, 1}, {0, 1, 1}, {0, 0, 1}, {1, 0, 1}}, 19},
             withTile(kBedSideA, 20), withTile(kBedSideB, 20)}},
    {18, 4, {withTile(kBedTop, 18),                                                // bed head
             {{{1, 1, 0}, {0, 1, 0}, {0, 0, 0}, {1, 0, 0}}, 22},
             withTile(kBedSideA, 21), withTile(kBedSideB, 21)}},
    {22, 1, {{{{0.5f, 1, 1}, {0.5f, 1, 0}, {0.5f, 0, 0}, {0.5f, 0, 1}}, ARG}}},      // panel, x = 0.5
    {23, 1, {{{{1, 1, 0.5f}, {0, 1, 0.5f}, {0, 0, 0.5f}, {1, 0, 0.5f}}, ARG}}},      // panel, z = 0.5
    {24, 2, {withTile(kCrossA, WHOLE), withTile(kCrossB, WHOLE)}},                 // crossed, whole texture
};
// clang-format on

// Texture corners (1,0), (0,0), (0,1), (1,1) of a whole-texture quad.
constexpr float kWholeTexture[8] = {1, 0, 0, 0, 0, 1, 1, 1};

}  // namespace

Mesh* copyMeshTemplate(Mesh* mesh, int shape, int tile) {
    for (const Shape& s : kShapes) {
        if (s.shape != shape) continue;
        for (int q = 0; q < s.quads; q++) {
            const Quad& quad = s.q[q];
            int t = quad.tile == ARG ? tile : quad.tile;
            if (t < 0 || t > 127) t = 0;  // no such tile: the all-zero entry
            const float* corners = quad.tile == WHOLE ? kWholeTexture : texCoord[t];
            for (int k = 0; k < 4; k++) {
                int v = 4 * q + k;
                for (int a = 0; a < 3; a++) mesh->vert[3 * v + a] = quad.p[k][a];
                mesh->tex[2 * v] = corners[2 * k];
                mesh->tex[2 * v + 1] = corners[2 * k + 1];
                // The mesher supplies its own colours; white keeps the
                // template free of stale bytes.
                for (int a = 0; a < 3; a++) mesh->col[3 * v + a] = 255;
            }
        }
        mesh->capacity = 4 * s.quads;
        return mesh;
    }
    return mesh;
}
