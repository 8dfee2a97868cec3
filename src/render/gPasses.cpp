// The draw passes: one or two meshes each, with the blend, alpha, depth and
// culling state the pass needs, restored afterwards.
#include <GL/gl.h>

#include "render/gRender.h"
#include "render/gRenderLocal.h"
#include "world/gMap.h"

// Draws chunk and object meshes as quads from client-side arrays, which must already be enabled.
// The chunk passes look up their grid cell and draw nothing when it is out of range or empty; the
// object passes read their meshes from world. Only the tiling and water passes bind a texture, so
// the others use whichever is bound. Culling is switched back on after passes that disable it,
// whatever its earlier state, while the alpha and blend functions stay as last set.
void drawMeshArrays(const Mesh& mesh, int vertFloats) {
    if (vertFloats <= 0 || !mesh.vert) return;
    glTexCoordPointer(2, GL_FLOAT, 0, mesh.tex);
    glColorPointer(3, GL_UNSIGNED_BYTE, 0, mesh.col);
    glVertexPointer(3, GL_FLOAT, 0, mesh.vert);
    // The count is in floats, three per vertex: a single quad has 12, which gives 4 vertices.
    glDrawArrays(GL_QUADS, 0, vertFloats / 3);
}

static void drawMesh(const Mesh& mesh) { drawMeshArrays(mesh, mesh.vertLen); }

static const Chunk* chunkAt(int gx, int gz) {
    if (gx < 0 || gz < 0 || gx >= kGridMax || gz >= kGridMax) return nullptr;
    return world.chunks[gx][gz];
}

// Alpha-tested with culling off: plants, flames and the object passes.
static void drawAlphaTested(const Mesh& mesh, int vertFloats) {
    if (vertFloats <= 0) return;
    // Fragments with zero alpha are dropped before the depth write, so the holes in a picture do
    // not hide what is behind them.
    glAlphaFunc(GL_GREATER, 0);
    glEnable(GL_ALPHA_TEST);
    glDisable(GL_CULL_FACE);
    drawMeshArrays(mesh, vertFloats);
    glEnable(GL_CULL_FACE);
    glDisable(GL_ALPHA_TEST);
}

void renderChunkSolid(int gx, int gz) {
    if (const Chunk* c = chunkAt(gx, gz)) drawMesh(c->meshSolid);
}

void renderChunkGreedy(int gx, int gz, int k) {
    const Chunk* c = chunkAt(gx, gz);
    // Index k stands for face tile 128 + k, so tile 130 is drawn by k = 2. Empty meshes leave
    // before the texture is bound.
    if (!c || k < 0 || k > 12 || c->meshGreedy[k].vertLen == 0) return;
    bindTexture(textures[k]);
    drawMesh(c->meshGreedy[k]);
}

void renderChunkAlpha(int gx, int gz) {
    if (const Chunk* c = chunkAt(gx, gz)) drawAlphaTested(c->meshAlpha, c->meshAlpha.vertLen);
}

void renderChunkSolidAlpha(int gx, int gz) {
    const Chunk* c = chunkAt(gx, gz);
    if (!c || c->meshSolidAlpha.vertLen == 0) return;
    // Culling stays on here, unlike in drawAlphaTested, so back faces are not drawn.
    glAlphaFunc(GL_GREATER, 0);
    glEnable(GL_ALPHA_TEST);
    drawMesh(c->meshSolidAlpha);
    glDisable(GL_ALPHA_TEST);
}

void renderChunkFire(int gx, int gz) {
    if (const Chunk* c = chunkAt(gx, gz)) drawAlphaTested(c->meshFire, c->meshFire.vertLen);
}

void renderChunkWater(int gx, int gz) {
    const Chunk* c = chunkAt(gx, gz);
    if (!c || (c->meshWater.vertLen == 0 && c->meshWaterTop.vertLen == 0)) return;
    // With colour writes off only depth can change, leaving the nearest water surface for
    // renderChunkWater2 to match. That pass draws the same vertices, so the depth function must
    // accept equal values.
    glColorMask(0, 0, 0, 0);
    glDisable(GL_CULL_FACE);
    drawMesh(c->meshWater);
    drawMesh(c->meshWaterTop);
    glEnable(GL_CULL_FACE);
    glColorMask(1, 1, 1, 1);
}

void renderChunkWater2(int gx, int gz) {
    const Chunk* c = chunkAt(gx, gz);
    if (!c || (c->meshWater.vertLen == 0 && c->meshWaterTop.vertLen == 0)) return;
    glBlendFunc(GL_SRC_COLOR, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    if (c->meshWater.vertLen) {
        // waterFrame must stay within 0 to 7, the size of the frame array.
        bindTexture(textureWaterAnim[waterFrame]);
        drawMesh(c->meshWater);
    }
    if (c->meshWaterTop.vertLen) {
        bindTexture(textureWater);
        drawMesh(c->meshWaterTop);
    }
    glEnable(GL_CULL_FACE);
    glDisable(GL_BLEND);
}

void renderMobFire() { drawAlphaTested(world.mobFireMesh, world.mobFireMesh.vertLen); }

void renderEntities() { drawMesh(world.fallingMesh); }

// The dropped items count their position floats in world.itemsMeshCount.
void renderItems() { drawAlphaTested(world.itemsMesh, world.itemsMeshCount); }

void renderProjectiles() { drawAlphaTested(world.projectileMesh, world.projectileMesh.vertLen); }

void renderMobs() { drawAlphaTested(world.mobMesh, world.mobMesh.vertLen); }
