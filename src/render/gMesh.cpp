#include "render/gMeshBuild.h"

#include <cstdlib>
#include <cstring>

#include "shell/gGlobals.h"

int allocateMesh(Mesh* mesh, int vertices) {
    mesh->capacity = vertices;
    mesh->vertLen = 0;
    mesh->texLen = 0;
    size_t n = vertices > 0 ? static_cast<size_t>(vertices) : 0;
    mesh->vert = static_cast<float*>(std::malloc(n * 12 + 1));
    mesh->tex = static_cast<float*>(std::malloc(n * 8 + 1));
    mesh->col = static_cast<uint8_t*>(std::malloc(n * 3 + 1));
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
    if (mesh->capacity * 3 - mesh->vertLen > 500) return 1;
    size_t cap = static_cast<size_t>(mesh->capacity) + 2000;
    float* v = static_cast<float*>(std::malloc(cap * 12));
    float* t = static_cast<float*>(std::malloc(cap * 8));
    uint8_t* c = static_cast<uint8_t*>(std::malloc(cap * 3));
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
