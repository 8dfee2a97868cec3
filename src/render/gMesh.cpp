// Mesh buffers: allocation, growth and release.
#include "render/gMeshBuild.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "shell/gGlobals.h"

// Mesh memory is released with std::free, so a replacement allocator must return blocks that
// std::free accepts.
static void* (*meshAlloc)(size_t) = std::malloc;

void setMeshAllocator(void* (*alloc)(size_t)) { meshAlloc = alloc ? alloc : std::malloc; }

int allocateMesh(Mesh* mesh, int vertices) {
    mesh->vertLen = 0;
    mesh->texLen = 0;
    if (vertices < 0) {
        mesh->vert = nullptr;
        mesh->tex = nullptr;
        mesh->col = nullptr;
        mesh->capacity = 0;
        return 0;
    }
    mesh->capacity = vertices;
    size_t n = static_cast<size_t>(vertices);
    // One spare byte each, so that an empty template still gets real arrays.
    mesh->vert = static_cast<float*>(meshAlloc(n * 12 + 1));
    mesh->tex = static_cast<float*>(meshAlloc(n * 8 + 1));
    mesh->col = static_cast<uint8_t*>(meshAlloc(n * 3 + 1));
    // Arrays that were obtained stay in the mesh for freeMesh to release; std::free ignores the
    // null ones.
    if (!mesh->vert || !mesh->tex || !mesh->col) {
        mesh->capacity = 0;
        return 0;
    }
    return 1;
}

void freeMesh(Mesh* mesh) {
    std::free(mesh->vert);
    std::free(mesh->tex);
    std::free(mesh->col);
    mesh->vert = nullptr;
    mesh->tex = nullptr;
    mesh->col = nullptr;
    mesh->vertLen = 0;
    mesh->texLen = 0;
    mesh->capacity = 0;
}

int checkMeshSize(Mesh* mesh) {
    // Room is counted in floats, in 64 bits so that the product cannot overflow. Capacity 2000
    // gives 6000 floats: at vertLen 5496, 504 remain and nothing happens; at 5508, 492 remain and
    // capacity becomes 4000.
    if (int64_t(mesh->capacity) * 3 - mesh->vertLen > 500) return 1;
    size_t cap = static_cast<size_t>(mesh->capacity) + 2000;
    bool fits = cap <= static_cast<size_t>(INT32_MAX);
    float* v = fits ? static_cast<float*>(meshAlloc(cap * 12)) : nullptr;
    float* t = fits ? static_cast<float*>(meshAlloc(cap * 8)) : nullptr;
    uint8_t* c = fits ? static_cast<uint8_t*>(meshAlloc(cap * 3)) : nullptr;
    // All three new arrays must exist before the old ones are touched, so a failure leaves the
    // mesh contents as they were.
    if (!v || !t || !c) {
        std::free(v);
        std::free(t);
        std::free(c);
        var.quit = 1;
        logString("Could not allocate memory to expand mesh.\n");
        return 0;
    }
    if (mesh->vertLen > 0) {
        std::memcpy(v, mesh->vert, static_cast<size_t>(mesh->vertLen) * sizeof(float));
        // vertLen counts floats in vert and bytes in col alike, three per vertex, hence no sizeof
        // here.
        std::memcpy(c, mesh->col, static_cast<size_t>(mesh->vertLen));
    }
    if (mesh->texLen > 0) std::memcpy(t, mesh->tex, static_cast<size_t>(mesh->texLen) * sizeof(float));
    std::free(mesh->vert);
    std::free(mesh->tex);
    std::free(mesh->col);
    mesh->vert = v;
    mesh->tex = t;
    mesh->col = c;
    mesh->capacity = static_cast<int32_t>(cap);
    return 1;
}
