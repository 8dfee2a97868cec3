// Growable vertex buffers drawn as quads, and the block templates.
#pragma once

#include <cstddef>
#include <cstdint>

// Three parallel client-side arrays, drawn with glDrawArrays(GL_QUADS).
// Embedded in its owner, which owns the arrays.
struct Mesh {
    float* vert;      // 3 floats per vertex
    float* tex;       // 2 floats per vertex
    uint8_t* col;     // 3 bytes per vertex
    int32_t vertLen;  // floats in use in vert (= bytes in use in col)
    int32_t texLen;   // floats in use in tex
    int32_t capacity; // vertices of room; a template's vertex count
};

// Allocates room for `vertices`; 1 on success, else capacity 0 and 0.
int allocateMesh(Mesh* mesh, int vertices);
// Releases whichever arrays exist and zeroes the lengths and capacity.
void freeMesh(Mesh* mesh);
// Grows by 2000 vertices when 500 floats or fewer remain. 0 when growing
// failed: quit is set, the line is logged and the old arrays stay.
int checkMeshSize(Mesh* mesh);
// Writes block template `shape` (tile `tile` where the shape takes one)
// into the first vertices of `mesh`; unknown shapes leave it untouched.
Mesh* copyMeshTemplate(Mesh* mesh, int shape, int tile);
// Test seam: the allocator behind the mesh arrays (null: std::malloc).
void setMeshAllocator(void* (*alloc)(size_t));

// Rebuilds the 19 meshes of the chunk in grid cell [gx][gz].
void updateChunkMeshes(int gx, int gz);
// Flow direction 1-8 of a water cell from its four corner heights (the
// world position is not consulted); selects the rotation of the flowing
// water texture.
int getWaterFlowDirection(int x, int y, int z, const float heights[4]);
// The chunk mesher written out cell by cell in the plain scan order; builds
// the same quads as updateChunkMeshes (kept to check it against).
void updateChunkMeshesReference(int gx, int gz);
