// The chunk mesher: visible cube faces shaded by the light in front of them,
// runs of tiling faces merged into long quads, and the template blocks.
#include <algorithm>
#include <cstring>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "blocks/gInits.h"
#include "light/gLight.h"
#include "render/gMesherLocal.h"
#include "shell/gGlobals.h"

namespace {

constexpr int kGlass = 8, kFire = 50;
constexpr uint8_t kOpen = 1, kPlain = 2, kSpecial = 4;

void prepareLook(MeshBuild& b) {
    for (int id = 0; id < 256; id++) {
        const BlockProp& p = blockProp[id];
        MeshLook& l = b.look[id];
        std::memcpy(l.face, p.faceTile, sizeof l.face);
        l.transparent = p.transparent;
        l.isWater = p.isWater;
        l.drawTemplate = p.drawMode == 2;
        l.alphaFaces = p.alphaFaces;
        const bool special = p.isWater || id == kGlass;
        b.kind[id] = static_cast<uint8_t>((p.transparent ? kOpen : 0) | (special ? kSpecial : 0) |
                                          (id != 0 && !special ? kPlain : 0));
    }
    for (int byte = 0; byte < 256; byte++) b.level[byte] = static_cast<uint8_t>(lightByteLevel(byte));
}

// Appends a block's template, shifted to its cell, in one grey.
void appendTemplate(MeshBuild& b, Mesh* m, const Mesh& shape, int lx, int y, int lz, uint8_t grey) {
    const int n = shape.capacity;
    if (n > 0 && shape.vert && shape.tex) {
        if (!meshRoom(b, m, n)) return;
        float* v = m->vert + m->vertLen;
        float* t = m->tex + m->texLen;
        for (int k = 0; k < n; k++) {
            v[3 * k] = shape.vert[3 * k] + static_cast<float>(lx);
            v[3 * k + 1] = shape.vert[3 * k + 1] + static_cast<float>(y);
            v[3 * k + 2] = shape.vert[3 * k + 2] + static_cast<float>(lz);
            t[2 * k] = shape.tex[2 * k];
            t[2 * k + 1] = shape.tex[2 * k + 1];
        }
        std::memset(m->col + m->vertLen, grey, static_cast<size_t>(3 * n));
        m->vertLen += 3 * n;
        m->texLen += 2 * n;
    }
    meshCheck(b, m);
}

// One atlas-tiled face (its own quad).
void atlasFace(MeshBuild& b, Mesh* m, int f, int tile, float x, float y, float z, uint8_t grey) {
    const float X = x + 1, Y = y + 1, Z = z + 1;
    float p[12];
    switch (f) {
        case kTop: { const float q[12] = {X, Y, z, x, Y, z, x, Y, Z, X, Y, Z}; std::memcpy(p, q, sizeof p); break; }
        case kBottom: { const float q[12] = {x, y, z, X, y, z, X, y, Z, x, y, Z}; std::memcpy(p, q, sizeof p); break; }
        case kPlusX: { const float q[12] = {X, Y, z, X, Y, Z, X, y, Z, X, y, z}; std::memcpy(p, q, sizeof p); break; }
        case kMinusX: { const float q[12] = {x, Y, Z, x, Y, z, x, y, z, x, y, Z}; std::memcpy(p, q, sizeof p); break; }
        case kPlusZ: { const float q[12] = {X, Y, Z, x, Y, Z, x, y, Z, X, y, Z}; std::memcpy(p, q, sizeof p); break; }
        default: { const float q[12] = {x, Y, z, X, Y, z, X, y, z, x, y, z}; std::memcpy(p, q, sizeof p); break; }
    }
    if (!meshRoom(b, m, 4)) return;
    meshQuad(m, p, texCoord[tile], grey);
    meshCheck(b, m);
}

// One merged quad of a tiling texture covering L cells along the run.
void tiledFace(MeshBuild& b, Mesh* m, int f, int L, float x, float y, float z, uint8_t grey) {
    const float X = x + 1, Y = y + 1, Z = z + 1, l = static_cast<float>(L);
    const float xl = x + l, zl = z + l;
    float p[12];
    switch (f) {
        case kTop: { const float q[12] = {xl, Y, z, x, Y, z, x, Y, Z, xl, Y, Z}; std::memcpy(p, q, sizeof p); break; }
        case kBottom: { const float q[12] = {xl, y, Z, x, y, Z, x, y, z, xl, y, z}; std::memcpy(p, q, sizeof p); break; }
        case kPlusX: { const float q[12] = {X, Y, z, X, Y, zl, X, y, zl, X, y, z}; std::memcpy(p, q, sizeof p); break; }
        case kMinusX: { const float q[12] = {x, Y, zl, x, Y, z, x, y, z, x, y, zl}; std::memcpy(p, q, sizeof p); break; }
        case kPlusZ: { const float q[12] = {xl, Y, Z, x, Y, Z, x, y, Z, xl, y, Z}; std::memcpy(p, q, sizeof p); break; }
        default: { const float q[12] = {x, Y, z, xl, Y, z, xl, y, z, x, y, z}; std::memcpy(p, q, sizeof p); break; }
    }
    const float t[8] = {l, 1, 0, 1, 0, 0, l, 0};
    if (!meshRoom(b, m, 4)) return;
    meshQuad(m, p, t, grey);
    meshCheck(b, m);
}

// Whether a run of face f may start at (lx, y, lz) at all.
bool runAllowed(int f, int lx, int y, int lz) {
    if (y < 1 || y > 94) return false;
    switch (f) {
        case kTop: return true;
        case kBottom: return y >= 2;
        case kPlusX: return lx != 15 && lz != 15;
        case kMinusX: return lx != 0 && lz != 15;
        case kPlusZ: return lz != 15;
        default: return lz != 0;
    }
}

// Length of the run of face f (tile t) starting at (lx, y, lz), whose front
// cell shows `frontLevel`; marks the cells it swallows in the scratch.
int runLength(MeshBuild& b, int f, int t, int lx, int y, int lz, int frontLevel) {
    if (!runAllowed(f, lx, y, lz)) return 1;
    const Chunk* c = b.c;
    const bool alongZ = f == kPlusX || f == kMinusX;
    static constexpr int kFront[6] = {16, -16, -1536, 1536, 1, -1};  // index step to the front cell
    const int step = alongZ ? 1 : 1536;
    const int bit = kFaceBit[f];
    int L = 1;
    int i = cellIndex(lx, y, lz);
    for (int k = (alongZ ? lz : lx) + 1; k <= 15; k++) {
        i += step;
        const int front = i + kFront[f];
        if (b.look[cellBlock(c, i)].face[f] != t) break;
        if (!b.look[cellBlock(c, front)].transparent) break;
        if (b.level[cellLight(c, front)] != frontLevel) break;
        meshScratch[i] |= bit;
        L++;
    }
    return L;
}

// Literal visibility of a solid block's faces: the cell in front must
// exist and be transparent; Glass hides its faces against Glass.
unsigned solidFaces(const MeshBuild& b, int lx, int y, int lz, int id) {
    unsigned visible = 0;
    for (int f = 0; f < 6; f++) {
        const Chunk* nc;
        int ni;
        if (!frontCell(b, lx, y, lz, f, &nc, &ni)) continue;
        const int n = cellBlock(nc, ni);
        if (!b.look[n].transparent || (id == kGlass && n == kGlass)) continue;
        visible |= 1u << f;
    }
    return visible;
}

// Emits a solid block whose visible faces are the bits of `visible`.
void emitSolidBlock(MeshBuild& b, int lx, int y, int lz, int id, unsigned visible) {
    if (!visible) return;
    Chunk* c = b.c;
    const MeshLook& look = b.look[id];
    if (look.drawTemplate) {
        const Mesh& shape = blockProp[id].shapeMesh;
        if (id == kFire)
            appendTemplate(b, &c->meshFire, shape, lx, y, lz, lightVal[15]);
        else
            appendTemplate(b, &c->meshAlpha, shape, lx, y, lz, lightVal[b.level[c->light[lx][y][lz]]]);
        return;
    }

    static constexpr int kOrder[6] = {kTop, kBottom, kPlusX, kMinusX, kPlusZ, kMinusZ};
    const int i = cellIndex(lx, y, lz);
    const float fx = static_cast<float>(lx), fy = static_cast<float>(y), fz = static_cast<float>(lz);
    for (int f : kOrder) {
        if (!(visible & (1u << f))) continue;
        const Chunk* nc = c;
        int ni = i;
        frontCell(b, lx, y, lz, f, &nc, &ni);
        const int front = b.level[cellLight(nc, ni)];
        const int t = look.face[f];
        const uint8_t grey = static_cast<uint8_t>(lightVal[front] + kFaceShade[f]);
        if (t >= 0 && t < 128) {
            atlasFace(b, look.alphaFaces ? &c->meshSolidAlpha : &c->meshSolid, f, t, fx, fy, fz, grey);
        } else if (t >= 128 && t < 128 + 13) {
            if (meshScratch[i] & kFaceBit[f]) continue;
            meshScratch[i] |= kFaceBit[f];
            const int L = runLength(b, f, t, lx, y, lz, front);
            tiledFace(b, &c->meshGreedy[t - 128], f, L, fx, fy, fz, grey);
        }
        if (b.failed) return;
    }
}

// Steps 1 to 3 of a build: the chunk, its neighbours, emptied meshes and
// the rows to scan. False when there is nothing to build.
bool beginBuild(MeshBuild& b, int gx, int gz, int* hi, int* lo) {
    if (gx < 0 || gz < 0 || gx >= var.viewDistance || gz >= var.viewDistance) return false;
    Chunk* c = world.chunks[gx][gz];
    if (!c) return false;
    b.c = c;
    b.gx = gx;
    b.gz = gz;
    b.worldX = c->cx * 16;
    b.worldZ = c->cz * 16;
    b.failed = false;
    auto at = [](int x, int z) -> Chunk* {
        if (x < 0 || z < 0 || x >= var.viewDistance || z >= var.viewDistance) return nullptr;
        return world.chunks[x][z];
    };
    b.side[kTop] = b.side[kBottom] = nullptr;
    b.side[kMinusX] = at(gx - 1, gz);
    b.side[kPlusX] = at(gx + 1, gz);
    b.side[kPlusZ] = at(gx, gz + 1);
    b.side[kMinusZ] = at(gx, gz - 1);
    prepareLook(b);

    Mesh* all[19];
    all[0] = &c->meshSolid;
    for (int k = 0; k < 13; k++) all[1 + k] = &c->meshGreedy[k];
    all[14] = &c->meshAlpha;
    all[15] = &c->meshWater;
    all[16] = &c->meshWaterTop;
    all[17] = &c->meshSolidAlpha;
    all[18] = &c->meshFire;
    for (Mesh* m : all) m->vertLen = m->texLen = 0;
    if (!meshCheck(b, &c->meshWater) || !meshCheck(b, &c->meshWaterTop)) return false;
    std::memset(meshScratch, 0, sizeof meshScratch);

    *hi = c->top;
    *lo = c->bottom;
    for (int dx = -1; dx <= 1; dx++)
        for (int dz = -1; dz <= 1; dz++)
            if (const Chunk* n = at(gx + dx, gz + dz)) {
                *hi = std::max<int>(*hi, n->top);
                *lo = std::min<int>(*lo, n->bottom);
            }
    *hi = std::min(*hi, kChunkHeight - 1);
    *lo = std::max(*lo, 0);
    return true;
}

// Each meshing thread has its own build state and scratch.
thread_local MeshBuild build;

}  // namespace

__thread uint8_t meshScratch[kChunkCells];

namespace {

}  // namespace

bool meshRoom(MeshBuild& b, Mesh* m, int vertices) {
    if (m->vert && m->tex && m->col && m->capacity * 3 - m->vertLen >= vertices * 3) return true;
    // Only a mesh that started small (or whose allocation failed) gets here.
    while (!(m->vert && m->tex && m->col && m->capacity * 3 - m->vertLen >= vertices * 3)) {
        if (!checkMeshSize(m)) {
            b.failed = true;
            return false;
        }
    }
    return true;
}

bool meshCheck(MeshBuild& b, Mesh* m) {
    if (checkMeshSize(m)) return true;
    b.failed = true;
    return false;
}

void meshQuad(Mesh* m, const float pos[12], const float tex[8], uint8_t grey) {
    std::memcpy(m->vert + m->vertLen, pos, 12 * sizeof(float));
    std::memcpy(m->tex + m->texLen, tex, 8 * sizeof(float));
    std::memset(m->col + m->vertLen, grey, 12);
    m->vertLen += 12;
    m->texLen += 8;
}

void updateChunkMeshesReference(int gx, int gz) {
    MeshBuild& b = build;
    int hi, lo;
    if (!beginBuild(b, gx, gz, &hi, &lo)) return;
    Chunk* c = b.c;
    for (int y = hi; y >= lo; y--) {
        for (int lz = 0; lz < 16; lz++) {
            for (int lx = 0; lx < 16; lx++) {
                const int id = c->blocks[lx][y][lz];
                if (id == 0) continue;
                if (b.look[id].isWater)
                    meshWaterBlock(b, lx, y, lz, id);
                else
                    emitSolidBlock(b, lx, y, lz, id, solidFaces(b, lx, y, lz, id));
                if (b.failed) return;
            }
        }
    }
    c->remesh = 0;
}

namespace {

// Visibility masks of one build, one bit per cell of a 16-cell line along z
// (bit lz). Columns 0 and 17 of `open` are the facing columns of the chunks
// to the west and east (0 where there is no chunk, so those faces hide).
struct FaceMasks {
    uint16_t open[18][kChunkHeight];    // transparent cells, column lx + 1
    uint16_t plain[16][kChunkHeight];   // blocks meshed by the plain cube test
    uint16_t special[16][kChunkHeight]; // water and Glass: tested cell by cell
    uint8_t openNorth[16][kChunkHeight];  // cell (lx, y, 15) of the chunk at -z
    uint8_t openSouth[16][kChunkHeight];  // cell (lx, y, 0) of the chunk at +z
};

thread_local FaceMasks masks;

// The kind bits of a line's 16 blocks, one mask per bit (bit lz each).
void lineKinds(const MeshBuild& b, const uint8_t* line, unsigned* open, unsigned* plain,
               unsigned* special) {
    alignas(16) uint8_t k[16];
    for (int lz = 0; lz < 16; lz++) k[lz] = b.kind[line[lz]];
#ifdef __SSE2__
    const __m128i v = _mm_load_si128(reinterpret_cast<const __m128i*>(k));
    *open = static_cast<unsigned>(_mm_movemask_epi8(_mm_slli_epi16(v, 7)));
    *plain = static_cast<unsigned>(_mm_movemask_epi8(_mm_slli_epi16(v, 6)));
    *special = static_cast<unsigned>(_mm_movemask_epi8(_mm_slli_epi16(v, 5)));
#else
    unsigned o = 0, p = 0, s = 0;
    for (int lz = 0; lz < 16; lz++) {
        o |= static_cast<unsigned>(k[lz] & kOpen) << lz;
        p |= static_cast<unsigned>((k[lz] & kPlain) >> 1) << lz;
        s |= static_cast<unsigned>((k[lz] & kSpecial) >> 2) << lz;
    }
    *open = o;
    *plain = p;
    *special = s;
#endif
}

uint16_t openLine(const MeshBuild& b, const Chunk* c, int lx, int y) {
    if (!c) return 0;
    unsigned open, plain, special;
    lineKinds(b, &c->blocks[lx][y][0], &open, &plain, &special);
    return static_cast<uint16_t>(open);
}

void buildMasks(const MeshBuild& b, int yFrom, int yTo) {
    const Chunk* c = b.c;
    for (int y = yFrom; y <= yTo; y++) {
        masks.open[0][y] = openLine(b, b.side[kMinusX], 15, y);
        masks.open[17][y] = openLine(b, b.side[kPlusX], 0, y);
        for (int lx = 0; lx < 16; lx++) {
            unsigned open, plain, special;
            lineKinds(b, &c->blocks[lx][y][0], &open, &plain, &special);
            masks.open[lx + 1][y] = static_cast<uint16_t>(open);
            masks.plain[lx][y] = static_cast<uint16_t>(plain);
            masks.special[lx][y] = static_cast<uint16_t>(special);
            const Chunk* n = b.side[kMinusZ];
            const Chunk* s = b.side[kPlusZ];
            masks.openNorth[lx][y] = n ? (b.kind[n->blocks[lx][y][15]] & kOpen) : 0;
            masks.openSouth[lx][y] = s ? (b.kind[s->blocks[lx][y][0]] & kOpen) : 0;
        }
    }
}

}  // namespace

// Same quads as the reference build. Faces are found from bit masks of the
// open cells, and the chunk is walked y, lx, lz: every run still starts at
// the lowest cell of its line, so only the order of quads in a mesh differs.
void updateChunkMeshes(int gx, int gz) {
    MeshBuild& b = build;
    int hi, lo;
    if (!beginBuild(b, gx, gz, &hi, &lo)) return;
    Chunk* c = b.c;
    if (hi >= lo) buildMasks(b, std::max(lo - 1, 0), std::min(hi + 1, kChunkHeight - 1));
    for (int y = hi; y >= lo; y--) {
        for (int lx = 0; lx < 16; lx++) {
            const unsigned self = masks.open[lx + 1][y];
            const unsigned up = y < kChunkHeight - 1 ? masks.open[lx + 1][y + 1] : 0;
            const unsigned down = y > 0 ? masks.open[lx + 1][y - 1] : 0;
            const unsigned minusX = masks.open[lx][y], plusX = masks.open[lx + 2][y];
            const unsigned plusZ = (self >> 1) | (static_cast<unsigned>(masks.openSouth[lx][y]) << 15);
            const unsigned minusZ = ((self << 1) & 0xFFFFu) | masks.openNorth[lx][y];
            const unsigned special = masks.special[lx][y];
            unsigned cells = (masks.plain[lx][y] & (up | down | minusX | plusX | plusZ | minusZ)) | special;
            while (cells) {
                const int lz = __builtin_ctz(cells);
                cells &= cells - 1;
                const int id = c->blocks[lx][y][lz];
                if (special >> lz & 1) {
                    if (b.look[id].isWater)
                        meshWaterBlock(b, lx, y, lz, id);
                    else
                        emitSolidBlock(b, lx, y, lz, id, solidFaces(b, lx, y, lz, id));
                } else {
                    const unsigned visible = (up >> lz & 1) << kTop | (down >> lz & 1) << kBottom |
                                             (minusX >> lz & 1) << kMinusX | (plusX >> lz & 1) << kPlusX |
                                             (plusZ >> lz & 1) << kPlusZ | (minusZ >> lz & 1) << kMinusZ;
                    emitSolidBlock(b, lx, y, lz, id, visible);
                }
                if (b.failed) return;
            }
        }
    }
    c->remesh = 0;
}
