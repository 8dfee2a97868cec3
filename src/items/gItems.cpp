// The dropped-item pictures: the quad templates and the drawing arrays
// rebuilt every frame while items exist.
#include <cmath>

#include "blocks/gInits.h"
#include "items/gItems.h"
#include "light/gLight.h"
#include "shell/gGlobals.h"
#include "shell/gMain.h"
#include "world/gMap.h"

// Turns one shared square into a spinning, bobbing copy, then stamps that copy at each visible
// dropped item's position with its texture tile and light shade. Initialisation must run first,
// since a rebuild gives up when the arrays are not allocated. All items share one spin and hover,
// so they move in step.
Mesh itemMesh, itemMesh2;
int doItemsMeshUpdate = 0;

namespace {

constexpr int kDrawVertices = 800;

// Spin and hover shared by every item, advanced once per rebuild.
float yr = 0;    // turn, degrees
float yh = 0;    // hover height
int ydir = 0;    // 1 while going down

void animateItems() {
    float t = getSecBetweenFrames();
    yr += 50 * t;
    if (yr > 360) yr -= 360;
    // The hover reverses only after passing a bound, so it swings between about 0.025 and 0.25,
    // roughly 1.1 seconds each way.
    if (ydir == 1) {
        yh -= 0.2f * t;
        if (yh < 0.025f) ydir = 0;
    } else {
        yh += 0.2f * t;
        if (yh > 0.25f) ydir = 1;
    }
    float a = yr * piover180;
    float c = std::cos(a), s = std::sin(a);
    for (int v = 0; v < 4; v++) {
        const float* p = itemMesh.vert + 3 * v;
        float* q = itemMesh2.vert + 3 * v;
        // Rotation about the vertical axis: at 90 degrees the corner (0.25, 0.25, 0) lands at (0,
        // 0.25 + yh, 0.25).
        q[0] = p[0] * c - p[2] * s;
        q[1] = p[1] + yh;
        q[2] = p[0] * s + p[2] * c;
    }
}

}  // namespace

void initItems() {
    initItemTexCoords();
    // The capacity tests let a repeated call keep arrays that already exist.
    if (itemMesh.capacity == 0) allocateMesh(&itemMesh, 4);
    if (itemMesh2.capacity == 0) allocateMesh(&itemMesh2, 4);
    if (world.itemsMesh.capacity == 0) allocateMesh(&world.itemsMesh, kDrawVertices);
    if (itemMesh.capacity < 4) return;
    const float square[12] = {0.25f, 0.25f, 0, -0.25f, 0.25f, 0, -0.25f, -0.25f, 0, 0.25f, -0.25f, 0};
    for (int i = 0; i < 12; i++) itemMesh.vert[i] = square[i];
    itemMesh.vertLen = 12;
}

void updateItemsMesh() {
    if (!doItemsMeshUpdate) return;
    // Without its arrays (start-up failed, or a test without initItems) there
    // is nothing to draw into.
    Mesh& out = world.itemsMesh;
    // 400 vertices cover 100 items of 4 corners each, so the loop below needs no bounds check.
    if (itemMesh.capacity < 4 || itemMesh2.capacity < 4 || out.capacity < 400) return;
    animateItems();
    int vf = 0, tf = 0;
    for (const DroppedItem& it : world.items) {
        // The position test must precede the casts to int below, which are undefined for NaN or
        // huge values.
        if (!it.active || it.dimension != player.dimension || !isDroppedItemInWorld(it)) continue;
        int tile = itemPropOf(it.stack)->itemTile;
        // Tile 0 stands in for an index outside the texture table.
        if (tile < 0 || tile >= 128) tile = 0;
        int level = getLightLevelW(static_cast<int>(it.x), static_cast<int>(it.y),
                                   static_cast<int>(it.z));
        if (level < 0) level = 0;
        if (level > 15) level = 15;
        uint8_t grey = lightVal[level];
        for (int v = 0; v < 4; v++) {
            const float* q = itemMesh2.vert + 3 * v;
            out.vert[vf + 0] = it.x + q[0];
            out.vert[vf + 1] = it.y + q[1];
            out.vert[vf + 2] = it.z + q[2];
            out.col[vf + 0] = out.col[vf + 1] = out.col[vf + 2] = grey;
            vf += 3;
            out.tex[tf + 0] = texCoordItems[tile][2 * v];
            out.tex[tf + 1] = texCoordItems[tile][2 * v + 1];
            tf += 2;
        }
    }
    out.vertLen = vf;
    out.texLen = tf;
    // These count floats, not vertices: one item gives 12 and 8.
    world.itemsMeshCount = vf;
    world.itemsMeshCount2 = tf;
}
