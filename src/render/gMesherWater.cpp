// The mesher's water rules: sloped tops from the corner heights, merged
// tops of still water, and the sides that face open cells.
#include "blocks/gInits.h"
#include "blocks/gWaterLevels.h"
#include "render/gMesherLocal.h"

namespace {

// Turns a water cell into quads: it tests the six faces, fetches the four corner heights, derives
// a flow direction from them and appends the shown faces to the chunk's two water meshes. Tops of
// block 164 go to meshWaterTop, merged into runs along x, and the other quads go to meshWater. The
// runs are recorded in meshScratch, which must be zeroed before a build and relies on the cells of
// a line being visited in rising lx.
constexpr int kWater = 164, kDeepWater = 165;

// A face of water is visible only against open cells that are not water.
bool waterFaceOpen(const MeshBuild& b, int lx, int y, int lz, int f, int* level) {
    const Chunk* nc;
    int ni;
    if (!frontCell(b, lx, y, lz, f, &nc, &ni)) return false;
    const MeshLook& n = b.look[cellBlock(nc, ni)];
    if (!n.transparent || n.isWater) return false;
    *level = b.level[cellLight(nc, ni)];
    return true;
}

// The sum is cut to 8 bits, so a top face, which adds 28, needs lightVal[level] to be at most 227
// or the grey wraps to dark.
uint8_t faceGrey(int level, int f) { return static_cast<uint8_t>(lightVal[level] + kFaceShade[f]); }

}  // namespace

// Corners are h[0] (x, z), h[1] (x+1, z), h[2] (x, z+1) and h[3] (x+1, z+1). Equal pairs give a
// straight direction, a single lowest corner a diagonal one: {0.5, 1, 1, 1} gives 8. Level water,
// and shapes no test matches, give 1.
int getWaterFlowDirection(int, int, int, const float h[4]) {
    if (h[0] == h[1] && h[2] == h[3]) return h[0] > h[2] ? 5 : 1;
    if (h[0] == h[2] && h[1] == h[3]) return h[0] > h[1] ? 3 : 7;
    if (h[0] < h[1] && h[0] < h[2] && h[0] < h[3]) return 8;
    if (h[0] > h[1] && h[1] < h[2] && h[1] < h[3]) return 2;
    if (h[0] > h[2] && h[1] > h[2] && h[3] > h[2]) return 6;
    if (h[0] > h[3] && h[1] > h[3] && h[3] < h[2]) return 4;
    return 1;
}

void meshWaterBlock(MeshBuild& b, int lx, int y, int lz, int id) {
    Chunk* c = b.c;
    bool visible[6] = {};
    int level[6] = {};
    bool any = false;
    for (int f = 0; f < 6; f++) {
        visible[f] = waterFaceOpen(b, lx, y, lz, f, &level[f]);
        any = any || visible[f];
    }
    // Water and Flowing Water always show their top, lit from above; in the
    // top row there is no cell above and the cell's own light stands in.
    if (id != kDeepWater) {
        visible[kTop] = true;
        level[kTop] = b.level[y < kChunkHeight - 1 ? c->light[lx][y + 1][lz] : c->light[lx][y][lz]];
        any = true;
    }
    if (!any) return;

    // Block 165 keeps these full heights and direction 1, so it is drawn as a plain cube.
    float h[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    int d = 1;
    if (id != kDeepWater) {
        getWaterFlowYHeights(b.worldX + lx, y, b.worldZ + lz, h);
        d = getWaterFlowDirection(b.worldX + lx, y, b.worldZ + lz, h);
    }
    const float x = static_cast<float>(lx), fy = static_cast<float>(y), z = static_cast<float>(lz);
    const float X = x + 1, Z = z + 1;
    static const float kSideTex[8] = {1, 1, 0, 1, 0, 0, 1, 0};
    Mesh* water = &c->meshWater;
    // meshQuad writes without checking, so room for the worst case is reserved first: six faces of
    // 4 vertices, and one merged top.
    if (!meshRoom(b, water, 24) || !meshRoom(b, &c->meshWaterTop, 4)) return;

    if (visible[kTop]) {
        if (id == kWater) {
            const int i = cellIndex(lx, y, lz);
            // A set bit means an earlier run already covers this top; the cell's sides are still
            // drawn below.
            if (!(meshScratch[i] & kFaceBit[kTop])) {
                meshScratch[i] |= kFaceBit[kTop];
                int L = 1;
                if (y >= 1 && y <= 94) {
                    for (int nx = lx + 1; nx <= 15; nx++) {
                        if (c->blocks[nx][y][lz] != kWater) break;
                        if (!b.look[c->blocks[nx][y + 1][lz]].transparent) break;
                        // Compares drawn brightness, not raw light bytes, because the whole run
                        // gets a single grey.
                        if (b.level[c->light[nx][y + 1][lz]] != level[kTop]) break;
                        meshScratch[cellIndex(nx, y, lz)] |= kFaceBit[kTop];
                        L++;
                    }
                }
                // A run from lx 3 with L = 4 ends at x = 7, and its texture coordinate runs to 4,
                // one repeat per cell.
                const float xl = x + static_cast<float>(L), l = static_cast<float>(L);
                const float p[12] = {xl, fy + h[1], z, x, fy + h[0], z, x, fy + h[2], Z, xl, fy + h[3], Z};
                const float t[8] = {l, 1, 0, 1, 0, 0, l, 0};
                meshQuad(&c->meshWaterTop, p, t, faceGrey(level[kTop], kTop));
            }
        } else {
            const float p[12] = {X, fy + h[1], z, x, fy + h[0], z, x, fy + h[2], Z, X, fy + h[3], Z};
            meshQuad(water, p, texCoordWaterAnim[d], faceGrey(level[kTop], kTop));
        }
    }
    const float Y0 = fy;
    if (visible[kPlusZ]) {
        // The upper edge follows the corner heights of this side, so it meets the sloped top
        // without a gap.
        const float p[12] = {X, fy + h[3], Z, x, fy + h[2], Z, x, Y0, Z, X, Y0, Z};
        meshQuad(water, p, kSideTex, faceGrey(level[kPlusZ], kPlusZ));
    }
    if (visible[kMinusZ]) {
        const float p[12] = {x, fy + h[0], z, X, fy + h[1], z, X, Y0, z, x, Y0, z};
        meshQuad(water, p, kSideTex, faceGrey(level[kMinusZ], kMinusZ));
    }
    if (visible[kPlusX]) {
        const float p[12] = {X, fy + h[1], z, X, fy + h[3], Z, X, Y0, Z, X, Y0, z};
        meshQuad(water, p, kSideTex, faceGrey(level[kPlusX], kPlusX));
    }
    if (visible[kMinusX]) {
        const float p[12] = {x, fy + h[2], Z, x, fy + h[0], z, x, Y0, z, x, Y0, Z};
        meshQuad(water, p, kSideTex, faceGrey(level[kMinusX], kMinusX));
    }
    if (visible[kBottom]) {
        const float p[12] = {X, Y0, Z, x, Y0, Z, x, Y0, z, X, Y0, z};
        meshQuad(water, p, kSideTex, faceGrey(level[kBottom], kBottom));
    }
    if (meshCheck(b, water)) meshCheck(b, &c->meshWaterTop);
}
