// Everything the loaded square holds, as one byte string: each chunk's
// region image (header, blocks, light), its bookkeeping and the bytes of its
// 19 meshes, in grid order. Two squares are the same square when their
// images are equal.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "shell/gGlobals.h"
#include "world/gMap.h"

inline void appendBytes(std::vector<uint8_t>& out, const void* p, size_t n) {
    const uint8_t* b = static_cast<const uint8_t*>(p);
    out.insert(out.end(), b, b + n);
}

inline void appendMesh(std::vector<uint8_t>& out, const Mesh& m) {
    appendBytes(out, &m.vertLen, sizeof m.vertLen);
    appendBytes(out, &m.texLen, sizeof m.texLen);
    appendBytes(out, m.vert, sizeof(float) * static_cast<size_t>(m.vertLen));
    appendBytes(out, m.tex, sizeof(float) * static_cast<size_t>(m.texLen));
    appendBytes(out, m.col, static_cast<size_t>(m.vertLen));
}

inline std::vector<uint8_t> squareImage() {
    std::vector<uint8_t> out;
    uint8_t image[kChunkImageSize];
    for (int gx = 0; gx < var.viewDistance; gx++) {
        for (int gz = 0; gz < var.viewDistance; gz++) {
            const Chunk* c = world.chunks[gx][gz];
            out.push_back(c ? 1 : 0);
            if (!c) continue;
            encodeChunkImage(c, image);
            appendBytes(out, image, sizeof image);
            const int32_t book[] = {c->cx, c->cz, static_cast<int32_t>(c->genTick), c->streamState,
                                    c->modified, c->remesh};
            appendBytes(out, book, sizeof book);
            appendMesh(out, c->meshSolid);
            for (const Mesh& m : c->meshGreedy) appendMesh(out, m);
            for (const Mesh* m : {&c->meshAlpha, &c->meshWater, &c->meshWaterTop, &c->meshSolidAlpha, &c->meshFire})
                appendMesh(out, *m);
        }
    }
    return out;
}
