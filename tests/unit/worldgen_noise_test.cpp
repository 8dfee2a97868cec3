/*
 * Checks the noise tables and the sums built from them by replaying the C library's random
 * sequence. Each test calls srand before initPerlin, because the tables are globals filled from
 * whatever rand() yields next, and the noise calls that follow read those tables.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "worldgen/gPerlin.h"

namespace {

// Maps a raw draw to -1 up to 255/256 in steps of 1/256: 0 gives -1, 256 gives 0, 511 gives
// 0.99609375. These are exact in a double, so EXPECT_EQ can compare them.
double drawFrom(int r) { return static_cast<double>(r % 512 - 256) / 256.0; }

TEST(Noise, TablesFollowTheDrawOrderOfTheSeed) {
    // The first draws after srand are g1[0], then g2[0] (two), then g3[0]
    // (three), then the entries of i = 1; the shuffle comes after them all.
    std::srand(4711);
    // Each i takes 1 + 2 + 3 draws, so the tables use 6 * 256 = 1536 and the shuffle's 255 swaps
    // start at r[1536].
    std::vector<int> r(6 * 256 + 255);
    for (int& v : r) v = std::rand();
    std::srand(4711);
    initPerlin();

    EXPECT_EQ(g1[0], drawFrom(r[0]));
    double ax = drawFrom(r[1]), ay = drawFrom(r[2]);
    double len = std::sqrt(ax * ax + ay * ay);
    EXPECT_EQ(g2[0][0], ax / len);
    EXPECT_EQ(g2[0][1], ay / len);
    EXPECT_EQ(g1[1], drawFrom(r[6]));

    // The shuffle: swap p[i] with p[rand() % 256] for i = 255 down to 1.
    int perm[256];
    for (int i = 0; i < 256; i++) perm[i] = i;
    for (int i = 255, k = 6 * 256; i > 0; i--, k++) std::swap(perm[i], perm[r[k] % 256]);
    for (int i = 0; i < 256; i++) ASSERT_EQ(p[i], perm[i]) << i;
    // Running to 257 reaches index 513, so the two entries past the second copy must repeat as
    // well.
    for (int i = 0; i < 258; i++) {
        ASSERT_EQ(p[256 + i], p[i]);
        ASSERT_EQ(g1[256 + i], g1[i]);
        ASSERT_EQ(g2[256 + i][0], g2[i][0]);
        ASSERT_EQ(g3[256 + i][2], g3[i][2]);
    }
}

TEST(Noise, SameSeedSameTablesOtherSeedOtherNoise) {
    std::srand(99);
    initPerlin();
    double a = PerlinNoise2D(10.3, 7.7, 2, 2, 4);
    std::vector<int32_t> pa(p, p + kPerlinTable);
    std::srand(100);
    initPerlin();
    double b = PerlinNoise2D(10.3, 7.7, 2, 2, 4);
    std::srand(99);
    initPerlin();
    EXPECT_EQ(PerlinNoise2D(10.3, 7.7, 2, 2, 4), a);
    EXPECT_EQ(std::vector<int32_t>(p, p + kPerlinTable), pa);
    EXPECT_NE(a, b);
}

TEST(Noise, ZeroAtLatticePointsAndForNoOctaves) {
    std::srand(12345);
    initPerlin();
    // Coordinates past 255 and below 0 are included because the table index has to wrap there.
    const double lattice[][2] = {{0, 0}, {1, 0}, {0, 1}, {17, 250}, {255, 256}, {3000, 12}, {-5, 4}};
    for (const auto& q : lattice) EXPECT_EQ(PerlinNoise2D(q[0], q[1], 2, 1, 1), 0.0) << q[0] << "," << q[1];
    EXPECT_NE(PerlinNoise2D(0.5, 0.25, 2, 1, 1), 0.0);
    EXPECT_EQ(PerlinNoise2D(0.5, 0.25, 2, 2, 0), 0.0);
    EXPECT_EQ(PerlinNoise2D(0.5, 0.25, 2, 2, -3), 0.0);
}

TEST(Noise, OctavesDivideByAlphaAndScaleByBeta) {
    std::srand(5);
    initPerlin();
    double x = 1.37, y = 2.91;
    double expect = noise2(x, y) + noise2(x * 3, y * 3) / 2 + noise2(x * 9, y * 9) / 4;
    EXPECT_DOUBLE_EQ(PerlinNoise2D(x, y, 2, 3, 3), expect);
    // beta 1: the same point each octave.
    EXPECT_DOUBLE_EQ(PerlinNoise2D(x, y, 2, 1, 2), 1.5 * noise2(x, y));
}

TEST(Noise, ZeroGradientStaysZeroAndNoiseFinite) {
    // Some seeds draw (0, 0) for a two-dimensional gradient; find one.
    bool seen = false;
    // Both draws must be 256 modulo 512, which happens in about one seed in 1024 over 256 entries,
    // hence the wide search. Stopping at the first hit leaves that seed's tables in place for the
    // noise2 scan below.
    for (unsigned seed = 1; seed < 20000 && !seen; seed++) {
        std::srand(seed);
        initPerlin();
        for (int i = 0; i < 256; i++) {
            ASSERT_TRUE(std::isfinite(g2[i][0]) && std::isfinite(g2[i][1])) << seed;
            ASSERT_TRUE(std::isfinite(g3[i][0]) && std::isfinite(g3[i][1]) && std::isfinite(g3[i][2])) << seed;
            if (g2[i][0] == 0.0 && g2[i][1] == 0.0) seen = true;
        }
    }
    ASSERT_TRUE(seen);
    for (double x = 0.05; x < 256; x += 0.7)
        for (double y = 0.05; y < 8; y += 0.9) ASSERT_TRUE(std::isfinite(noise2(x, y)));
}

}  // namespace
