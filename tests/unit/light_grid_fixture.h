// A small loaded square of hand-made chunks for the light and mesher tests:
// viewDistance chunks across, every cell air, the catalogue loaded.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "blocks/gInits.h"
#include "light/gLight.h"
#include "player/gPlayer.h"
#include "shell/gGlobals.h"
#include "world/gMap.h"

class LightGrid : public ::testing::Test {
protected:
    // Chunk coordinates of grid cell [0][0].
    static constexpr int kOriginX = 100, kOriginZ = 200;

    static void SetUpTestSuite() {
        static bool loaded = false;
        if (!loaded) {
            ASSERT_EQ(initProperties(), 1);
            initBlockFaceTiles();
            loaded = true;
        }
    }

    void SetUp() override { makeGrid(3); }
    void TearDown() override {
        freeChunks();
        player.dimension = 0;
    }

    // Rebuilds the grid with n x n empty chunks (air, light 0, rows 0-95).
    void makeGrid(int n) {
        freeChunks();
        for (int i = 0; i < 16; i++) lightVal[i] = static_cast<uint8_t>(46 + 12 * i);
        world.size = 32768;
        world.sizeChunks = 2048;
        var.viewDistance = n;
        var.skyLight = 15;
        var.quit = 0;
        player.dimension = 0;
        ASSERT_EQ(createChunks(kOriginX, kOriginZ), 1);
        for (int gx = 0; gx < n; gx++)
            for (int gz = 0; gz < n; gz++) {
                Chunk* c = world.chunks[gx][gz];
                c->cx = kOriginX + gx;
                c->cz = kOriginZ + gz;
                c->top = 95;
                c->bottom = 0;
            }
    }

    // World coordinates of local cell lx, lz of grid cell gx, gz.
    static int wx(int gx, int lx) { return (kOriginX + gx) * 16 + lx; }
    static int wz(int gz, int lz) { return (kOriginZ + gz) * 16 + lz; }

    static Chunk* at(int gx, int gz) { return world.chunks[gx][gz]; }

    // Writes a block straight into its chunk (no relighting).
    static void put(int x, int y, int z, int id) {
        int gx = x / 16 - kOriginX, gz = z / 16 - kOriginZ;
        world.chunks[gx][gz]->blocks[x & 15][y][z & 15] = static_cast<uint8_t>(id);
    }
    static void fillBox(int x0, int x1, int y0, int y1, int z0, int z1, int id) {
        for (int x = x0; x <= x1; x++)
            for (int y = y0; y <= y1; y++)
                for (int z = z0; z <= z1; z++) put(x, y, z, id);
    }
    // Every light byte of every chunk set to `byte`.
    static void fillLight(uint8_t byte) {
        for (int gx = 0; gx < var.viewDistance; gx++)
            for (int gz = 0; gz < var.viewDistance; gz++)
                std::memset(world.chunks[gx][gz]->light, byte, sizeof(Chunk::light));
    }
    static void seedAll() {
        for (int gx = 0; gx < var.viewDistance; gx++)
            for (int gz = 0; gz < var.viewDistance; gz++) initialSkyLighingMapGen(gx, gz);
    }
    // Runs the sky passes until none is pending; returns how many calls ran one.
    static int settle() {
        int calls = 0;
        while (doSomeSkyLighting()) calls++;
        return calls;
    }
    // Copy of every chunk's light, grid order.
    static std::vector<uint8_t> lightImage() {
        std::vector<uint8_t> out;
        for (int gx = 0; gx < var.viewDistance; gx++)
            for (int gz = 0; gz < var.viewDistance; gz++) {
                const uint8_t* p = &world.chunks[gx][gz]->light[0][0][0];
                out.insert(out.end(), p, p + kChunkCells);
            }
        return out;
    }
    static void restoreLight(const std::vector<uint8_t>& img) {
        size_t k = 0;
        for (int gx = 0; gx < var.viewDistance; gx++)
            for (int gz = 0; gz < var.viewDistance; gz++, k += kChunkCells)
                std::memcpy(&world.chunks[gx][gz]->light[0][0][0], img.data() + k, kChunkCells);
    }
};

// One quad of a mesh as the renderer would draw it.
struct Quad {
    float v[12];  // four (x, y, z)
    float t[8];   // four (u, v)
    int grey;     // colour of the first vertex
    bool oneGrey; // all twelve colour bytes equal
    float minY() const { return std::min(std::min(v[1], v[4]), std::min(v[7], v[10])); }
    float maxY() const { return std::max(std::max(v[1], v[4]), std::max(v[7], v[10])); }
};

inline std::vector<Quad> quadsOf(const Mesh& m) {
    std::vector<Quad> out;
    for (int q = 0; q * 12 < m.vertLen; q++) {
        Quad d;
        std::memcpy(d.v, m.vert + q * 12, sizeof d.v);
        std::memcpy(d.t, m.tex + q * 8, sizeof d.t);
        d.grey = m.col[q * 12];
        d.oneGrey = true;
        for (int k = 0; k < 12; k++) d.oneGrey = d.oneGrey && m.col[q * 12 + k] == d.grey;
        out.push_back(d);
    }
    return out;
}

inline int quadCount(const Mesh& m) { return m.vertLen / 12; }

using QuadKey = std::array<float, 32>;  // 12 position floats, 8 texture, 12 colours

inline std::vector<QuadKey> sortedQuads(const Mesh& m) {
    std::vector<QuadKey> out;
    for (int q = 0; q * 12 < m.vertLen; q++) {
        QuadKey k;
        for (int i = 0; i < 12; i++) k[i] = m.vert[q * 12 + i];
        for (int i = 0; i < 8; i++) k[12 + i] = m.tex[q * 8 + i];
        for (int i = 0; i < 12; i++) k[20 + i] = m.col[q * 12 + i];
        out.push_back(k);
    }
    std::sort(out.begin(), out.end());
    return out;
}

inline std::vector<std::vector<QuadKey>> allMeshes(const Chunk* c) {
    std::vector<std::vector<QuadKey>> out;
    out.push_back(sortedQuads(c->meshSolid));
    for (const Mesh& m : c->meshGreedy) out.push_back(sortedQuads(m));
    out.push_back(sortedQuads(c->meshAlpha));
    out.push_back(sortedQuads(c->meshWater));
    out.push_back(sortedQuads(c->meshWaterTop));
    out.push_back(sortedQuads(c->meshSolidAlpha));
    out.push_back(sortedQuads(c->meshFire));
    return out;
}

