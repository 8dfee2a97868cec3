// Chunk mesher; replaced by the mesher work.
#include "render/gMeshBuild.h"
#include "world/gMap.h"

void updateChunkMeshes(int gx, int gz) {
    Chunk* c = world.chunks[gx][gz];
    if (c) c->remesh = 0;
}
