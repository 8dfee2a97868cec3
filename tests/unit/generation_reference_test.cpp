// The fast forms of generation, light seeding and meshing against their
// literal references over whole squares: six seeds, 400 chunks each, in both
// dimensions, the fast forms on the noise path the processor gets and on
// every other one it runs. Blocks, light, the C library generator state
// after the fill and the meshes must all come out the same.
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "light_grid_fixture.h"
#include "render/gMeshBuild.h"
#include "square_image.h"
#include "worldgen/gGenRandom.h"
#include "worldgen/gMapGen.h"
#include "worldgen/gPerlin.h"

namespace {

constexpr int kView = 20;

class GenerationReference : public LightGrid {
protected:
    // Fills the square at chunk (ox, oz) for the seed the way streaming does
    // (gz outer, gx inner) and meshes it; returns the square's image with
    // the next draw of rand() appended.
    static std::vector<uint8_t> fillAndMesh(unsigned seed, int ox, int oz, bool literal, bool mesh = true) {
        terrainLiteralPath = literal;
        std::srand(seed);
        initPerlin();
        clearTerrainCache();
        // The records hold the same leftovers on both paths (what a record
        // reused for another chunk would hold), never the other path's
        // result: a byte a fill fails to write shows.
        for (int gx = 0; gx < kView; gx++)
            for (int gz = 0; gz < kView; gz++) {
                Chunk* c = at(gx, gz);
                uint8_t* b = &c->blocks[0][0][0];
                uint8_t* l = &c->light[0][0][0];
                for (int i = 0; i < kChunkCells; i++) {
                    b[i] = static_cast<uint8_t>((i * 7 + gx) % 91);
                    l[i] = static_cast<uint8_t>(i * 13 + gz);
                }
                c->top = 95;
                c->bottom = 0;
            }
        for (int gz = 0; gz < kView; gz++)
            for (int gx = 0; gx < kView; gx++) fillChunk(ox + gx, oz + gz, gx, gz);
        const int next = std::rand();
        for (int gx = 0; gx < kView && mesh; gx++)
            for (int gz = 0; gz < kView; gz++) updateChunkMeshes(gx, gz);
        terrainLiteralPath = false;
        std::vector<uint8_t> image = squareImage();
        appendBytes(image, &next, sizeof next);
        return image;
    }
};

TEST_F(GenerationReference, SixSeedsOf400ChunksMatchInBothDimensions) {
    setFakeTicks(5);
    makeGrid(kView);
    const unsigned seeds[] = {1, 75564, 12345, 987654321, 31337, 2026};
    for (int dimension : {0, 1}) {
        player.dimension = dimension;
        for (int s = 0; s < 6; s++) {
            SCOPED_TRACE(testing::Message() << "dimension " << dimension << " seed " << seeds[s]);
            // Squares spread over the world, the last one at its far corner.
            const int ox = s == 5 ? 2048 - kView : 150 + 311 * s, oz = s == 5 ? 2048 - kView : 900 - 97 * s;
            world.originX = ox;
            world.originZ = oz;
            const std::vector<uint8_t> literal = fillAndMesh(seeds[s], ox, oz, true);
            const std::vector<uint8_t> fast = fillAndMesh(seeds[s], ox, oz, false);
            ASSERT_EQ(literal.size(), fast.size());
            EXPECT_TRUE(literal == fast);
            // Each other instruction set the noise has a path for. The
            // meshes follow from the blocks alone: these fills keep the
            // ones just made and compared, and the blocks must match.
            const int dispatched = noisePathInUse();
            for (int path = 0; path < noisePathCount; path++) {
                if (path == dispatched || !setNoisePath(path)) continue;
                const bool same = literal == fillAndMesh(seeds[s], ox, oz, false, false);
                setNoisePath(dispatched);
                EXPECT_TRUE(same) << "noise path " << path;
            }
            // The fast mesher against its reference on this terrain.
            for (int gx = 0; gx < kView; gx += 3)
                for (int gz = 0; gz < kView; gz += 3) {
                    const auto quick = allMeshes(at(gx, gz));
                    updateChunkMeshesReference(gx, gz);
                    EXPECT_TRUE(quick == allMeshes(at(gx, gz))) << gx << "," << gz;
                }
        }
    }
    clearFakeTicks();
}

// The many-point noise on every path the processor runs against noise2,
// bit for bit: points spread over the world's range and both signs, on and
// next to lattice lines, and runs within one lattice cell (where the table
// walk is skipped), in batches of every length up to past two steps of the
// widest path, so each tail is met.
TEST(NoiseBatch, EveryPathGivesNoise2ToTheBit) {
    std::srand(4242);
    initPerlin();
    std::vector<double> x, y;
    auto add = [&](double a, double b) {
        x.push_back(a);
        y.push_back(b);
    };
    for (int k = 0; k < 400; k++)
        add((std::rand() % 2000000 - 1000000) / 97.0, (std::rand() % 2000000 - 1000000) / 89.0);
    for (int k = -3; k <= 3; k++) {
        add(k, -k);
        add(std::nextafter(k + 0.0, 10.0), std::nextafter(k + 0.0, -10.0));
        add(-4096.0 + k, 255.0 + k);
    }
    for (int k = 0; k < 64; k++) add(3.2 + 0.0001 * (k / 8), 7.9 + 0.0009 * (k % 8));
    const int n = static_cast<int>(x.size());
    std::vector<double> want(n);
    for (int k = 0; k < n; k++) want[k] = noise2(x[k], y[k]);
    const int dispatched = noisePathInUse();
    EXPECT_TRUE(noisePathAvailable(noisePathScalar));
#if defined(__x86_64__)
    EXPECT_TRUE(noisePathAvailable(noisePathSse2));
#endif
    for (int path = 0; path < noisePathCount; path++) {
        if (!setNoisePath(path)) continue;
        SCOPED_TRACE(testing::Message() << "noise path " << path);
        std::vector<double> got(n, 99.0);
        noise2Batch(x.data(), y.data(), got.data(), n);
        EXPECT_EQ(0, std::memcmp(got.data(), want.data(), sizeof(double) * n));
        for (int len = 0; len <= 9; len++) {
            std::vector<double> part(len + 1, 99.0);
            noise2Batch(x.data() + 397, y.data() + 397, part.data(), len);
            EXPECT_EQ(0, std::memcmp(part.data(), want.data() + 397, sizeof(double) * len)) << "length " << len;
            EXPECT_EQ(99.0, part[len]) << "length " << len << " wrote past its end";
        }
    }
    EXPECT_EQ(0, setNoisePath(noisePathCount));
    setNoisePath(-1);
    EXPECT_EQ(dispatched, noisePathInUse());
}

// The C library's state lent out for a fill: seeding and drawing it in
// place gives the numbers srand and rand() give, and once back rand() goes
// on from where as many calls would have left it; seeds as chunks make
// them, 0 (which glibc takes as 1) and beyond the positive ints.
TEST(LentGenerator, SeedsAndDrawsAsTheCLibrary) {
    for (unsigned seed : {0u, 1u, 2u, 10000u, 19999u, 2147483647u, 2147483648u, 4294967295u}) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        std::srand(seed);
        int want[700];
        for (int& w : want) w = std::rand();
        std::srand(12345);  // something else before the lend
        LentGenerator lent;
        ASSERT_EQ(1, lendSharedGenerator(&lent));
        genSeed(seed);
        int got[699];
        for (int& g : got) g = genRand();
        returnSharedGenerator(&lent);
        EXPECT_EQ(nullptr, genLent);
        EXPECT_EQ(0, std::memcmp(got, want, sizeof got));
        EXPECT_EQ(699u, genSharedDraws);
        EXPECT_EQ(want[699], std::rand());
    }
}

// Blocks set and taken away at random cells of generated squares, each
// followed by the sky passes to the end: the fast seeds, passes and block
// light leave the same square (blocks, light, meshes) as their references,
// after every step. The cells: surface cells anywhere and on chunk corners
// (where three meshes and the border imports change), and cells deep in
// the ground next to the lava patches (block light from emitters).
TEST_F(GenerationReference, PlacementsRelightAsTheReferences) {
    constexpr int kSmall = 8, kSteps = 30;
    setFakeTicks(5);
    for (unsigned seed : {99u, 4711u, 2026u}) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        std::vector<uint8_t> after[2][kSteps];
        for (int literal = 0; literal < 2; literal++) {
            makeGrid(kSmall);
            std::srand(seed);
            initPerlin();
            clearTerrainCache();
            for (int gz = 0; gz < kSmall; gz++)
                for (int gx = 0; gx < kSmall; gx++) {
                    fillChunk(kOriginX + gx, kOriginZ + gz, gx, gz);
                    at(gx, gz)->skySpreadPending = 1;
                }
            lightLiteralPath = literal == 1;
            settle();
            std::srand(7);
            for (int k = 0; k < kSteps; k++) {
                int x = wx(0, 0) + std::rand() % (kSmall * 16), z = wz(0, 0) + std::rand() % (kSmall * 16);
                // Stone, a torch, glass, the ground under it dug, stone on a
                // chunk corner, a torch and a dug cell down by the lava.
                static constexpr int kIds[] = {1, 120, 20, 0, 1, 120, 0};
                const int kind = k % 7, id = kIds[kind];
                if (kind == 4) {
                    x &= ~15;
                    z &= ~15;
                }
                int y = 95;
                while (y > 1 && getBlockW(x, y - 1, z) == 0) y--;
                if (kind >= 5) y = 10 + k % 3;
                if (id == 0) fastDestroyBlockW(x, kind == 3 ? y - 1 : y, z, 0);
                else setBlockW(x, y, z, id);
                settle();
                after[literal][k] = squareImage();
            }
            lightLiteralPath = false;
        }
        for (int k = 0; k < kSteps; k++) EXPECT_TRUE(after[0][k] == after[1][k]) << "step " << k;
    }
    clearFakeTicks();
}

}  // namespace
