// Explosions: the box at the height and world limits, the shell's chance,
// what survives and what drops, chained TNT, and the damage by distance.
#include <algorithm>
#include <cstdlib>
#include <tuple>

#include "blocks_fixture.h"

using namespace sim;

namespace {

// Sets off explosions in small patches of known blocks, then reads back the cells, the dropped
// items and the queued block updates. Away from the world's limits the box is 5 x 5 x 5: its 3 x 3
// x 3 core gives certain results, while soft blocks in the shell around it survive by chance. The
// table of surviving blocks therefore keeps to the core, and the tests of chance compare shares
// over many cells after seeding std::rand. The fuse test moves var.tick by hand and runs the block
// updates after each step.
constexpr int kTnt = 38, kLitTnt = 39, kIronOre = 6, kBedrock = 7;

using ExplosionTest = SimWorld;

struct Range {
    int lo, hi;  // inclusive
    bool has(int v) const { return v >= lo && v <= hi; }
    // Tells a shell cell from a core cell, but says nothing about the other axes, so it needs
    // has() on all three beside it. With {38, 42}, rows 38 and 42 are edges and 39 to 41 are not.
    bool edge(int v) const { return v == lo || v == hi; }
};

// The low limits move the box, the top one cuts it: at y 1 the rows are 0..4, still five, but at y
// 94 only 92..94 remain and row 95 must stay dirt.
TEST_F(ExplosionTest, BoxIsFiveCellsEachWayCutAtTheWorldsLimits) {
    struct Case {
        const char* what;
        int ox, oz;  // chunk origin of the square
        int x, y, z;
        Range bx, by, bz;
    } cases[] = {
        {"middle", 10, 20, X, 40, Z, {X - 2, X + 2}, {38, 42}, {Z - 2, Z + 2}},
        {"y 1", 10, 20, X, 1, Z, {X - 2, X + 2}, {0, 4}, {Z - 2, Z + 2}},
        {"y 94", 10, 20, X, 94, Z, {X - 2, X + 2}, {92, 94}, {Z - 2, Z + 2}},
        {"world corner", 0, 0, 1, 40, 0, {0, 4}, {38, 42}, {0, 4}},
    };
    for (const Case& k : cases) {
        makeSquare(4, k.ox, k.oz);
        int x0 = k.ox * 16, z0 = k.oz * 16;
        // Seeded again for each case, so the random numbers of one case do not depend on how many
        // the cases before it used.
        std::srand(7);
        // The dirt reaches past the box so that a box grown too large shows up. In the middle case
        // rows 36..44 are filled and only 38..42 may change.
        fill(std::max(x0, k.x - 4), std::max(0, k.y - 4), std::max(z0, k.z - 4), k.x + 4,
             std::min(95, k.y + 4), k.z + 4, kDirt);
        explosion(k.x, k.y, k.z);
        int shellGone = 0;
        for (int x = std::max(x0, k.x - 4); x <= k.x + 4; x++)
            for (int y = std::max(0, k.y - 4); y <= std::min(95, k.y + 4); y++)
                for (int z = std::max(z0, k.z - 4); z <= k.z + 4; z++) {
                    bool inBox = k.bx.has(x) && k.by.has(y) && k.bz.has(z);
                    // One coordinate on an edge is enough, even for a cell outside the box, which
                    // is why inBox is tested first below.
                    bool shell = k.bx.edge(x) || k.by.edge(y) || k.bz.edge(z);
                    int id = at(x, y, z);
                    if (!inBox)
                        ASSERT_EQ(id, kDirt) << k.what << " outside " << x << "," << y << "," << z;
                    else if (!shell)
                        ASSERT_EQ(id, 0) << k.what << " inside " << x << "," << y << "," << z;
                    else
                        shellGone += id == 0;
                }
        // Which shell cells go is chance, so the test only asks that some did; that proves the box
        // reaches its outer layer.
        EXPECT_GT(shellGone, 0) << k.what;
    }
}

TEST_F(ExplosionTest, SoftShellCellsSurviveWithChance51In100) {
    std::srand(99);
    int survived = 0, shell = 0;
    for (int i = 0; i < 20; i++) {
        // Filled afresh each round, or holes from the last explosion would count as cells
        // destroyed by this one.
        fill(X - 2, 38, Z - 2, X + 2, 42, Z + 2, kDirt);
        explosion(X, 40, Z);
        for (int x = X - 2; x <= X + 2; x++)
            for (int y = 38; y <= 42; y++)
                for (int z = Z - 2; z <= Z + 2; z++) {
                    bool onShell = x == X - 2 || x == X + 2 || y == 38 || y == 42 || z == Z - 2 || z == Z + 2;
                    if (!onShell) continue;
                    shell++;
                    survived += at(x, y, z) == kDirt;
                }
    }
    // The shell has 125 - 27 = 98 cells, so 20 rounds give 1960 samples. At a chance of 0.51 the
    // share then strays by about 0.011, which leaves the limits of 0.46 and 0.56 more than four
    // such steps away.
    ASSERT_EQ(shell, 20 * 98);
    double share = static_cast<double>(survived) / shell;
    EXPECT_GT(share, 0.46);
    EXPECT_LT(share, 0.56);
}

TEST_F(ExplosionTest, StoneNeverDropsAndDirtDropsAboutHalfTheTime) {
    std::srand(4);
    int stoneItems = 0, dirtItems = 0, dirtGone = 0;
    for (int i = 0; i < 10; i++) {
        for (int block : {kStone, kDirt}) {
            for (DroppedItem& it : world.items) it.active = 0;
            fill(X - 2, 38, Z - 2, X + 2, 42, Z + 2, block);
            explosion(X, 40, Z);
            int gone = 0;
            for (int x = X - 2; x <= X + 2; x++)
                for (int y = 38; y <= 42; y++)
                    for (int z = Z - 2; z <= Z + 2; z++) gone += at(x, y, z) == 0;
            // The 27 core cells go for certain; the shell adds a varying number.
            EXPECT_GE(gone, 27);
            if (block == kStone) {
                stoneItems += itemsOnGround(kStone) + itemsOnGround(kCobblestone);
            } else {
                dirtItems += itemsOnGround(kDirt);
                dirtGone += gone;
            }
        }
    }
    EXPECT_EQ(stoneItems, 0);
    // Measured against the cells really destroyed, not the 125 filled, because surviving shell
    // cells have nothing to drop.
    double share = static_cast<double>(dirtItems) / dirtGone;
    EXPECT_GT(share, 0.40);
    EXPECT_LT(share, 0.60);
}

// All offsets are -1, 0 or 1, which keeps the blocks in the core, where a survivor owes nothing to
// the shell's chance.
TEST_F(ExplosionTest, HardBlocksAndLavaSurviveTntIsLitWaterGoes) {
    struct Case {
        int dx, dy, dz, id, after;
    } cases[] = {
        {0, 0, 0, kStone, 0},          {1, 0, 0, kObsidian, kObsidian}, {-1, 0, 0, kIronOre, kIronOre},
        {0, 1, 0, kBedrock, kBedrock}, {0, -1, 0, kLava, kLava},        {0, 0, 1, kWater, 0},
        {0, 0, -1, kTnt, kLitTnt},     {1, 1, 1, kLitTnt, kLitTnt},     {-1, -1, -1, 0, 0},
        {1, -1, 0, 61, 61},            // a furnace
    };
    for (const Case& k : cases) put(X + k.dx, 40 + k.dy, Z + k.dz, k.id);
    explosion(X, 40, Z);
    for (const Case& k : cases)
        EXPECT_EQ(at(X + k.dx, 40 + k.dy, Z + k.dz), k.after) << k.id;
    // The lit TNT's fuse starts now; the one already lit keeps its own.
    BlockUpdate* fuse = findBlockUpdate(X, 40, Z - 1);
    ASSERT_NE(fuse, nullptr);
    EXPECT_EQ(fuse->queuedTick, var.tick);
    // The table leaves the six cells around this block empty, so no destroyed neighbour queues an
    // update here, and one found would mean the explosion had restarted its fuse.
    EXPECT_EQ(findBlockUpdate(X + 1, 41, Z + 1), nullptr);
    // A destroyed cell wakes its six neighbours.
    for (auto [dx, dy, dz] : {std::tuple{-1, 0, 0}, {1, 0, 0}, {0, -1, 0}, {0, 1, 0}, {0, 0, -1}, {0, 0, 1}})
        EXPECT_NE(findBlockUpdate(X + dx, 40 + dy, Z + dz), nullptr);
}

TEST_F(ExplosionTest, LitTntExplodesAfterItsFuseAndLightsTntInItsBox) {
    // The second TNT stands two cells off; dirt just beyond the first box
    // is inside the second's.
    std::srand(1);
    put(X, 40, Z, kLitTnt);
    put(X + 2, 40, Z, kTnt);
    // The first box ends at X + 2. The second, centred there, spans X..X + 4, which puts this dirt
    // in its core.
    put(X + 3, 40, Z, kDirt);
    addBlockUpdate(X, 40, Z);
    const uint32_t lit = var.tick;
    // Steps one tick at a time so that no due update is passed over. A tick already reached does
    // nothing, so the calls must go forward in time.
    auto runTo = [&](uint32_t tick) {
        while (var.tick < tick) {
            var.tick++;
            doBlockUpdates();
        }
    };
    runTo(lit + 40);
    EXPECT_EQ(at(X, 40, Z), kLitTnt);
    EXPECT_EQ(at(X + 2, 40, Z), kTnt);
    runTo(lit + 41);
    EXPECT_EQ(at(X, 40, Z), 0);
    EXPECT_EQ(at(X + 2, 40, Z), kLitTnt);
    EXPECT_EQ(at(X + 3, 40, Z), kDirt);
    // Its fuse started at the first explosion's tick.
    runTo(lit + 81);
    EXPECT_EQ(at(X + 2, 40, Z), kLitTnt);
    // A fuse lasts 41 ticks: the second was lit at lit + 41 and goes off at lit + 82.
    runTo(lit + 82);
    EXPECT_EQ(at(X + 2, 40, Z), 0);
    EXPECT_EQ(at(X + 3, 40, Z), 0);
    EXPECT_GE(settle(), 0);
}

TEST_F(ExplosionTest, DamageFallsWithDistance) {
    struct Case {
        float dx, dy, dz;
        // The values fit 30 * (1 - distance / 7) cut to a whole number: offset (3, 4, 0) is 5
        // away, 8.57 becomes 8. From 7 on the result is -1, which differs from the 0 just inside
        // that reach.
        int damage;
    } cases[] = {
        {0, 0, 0, 30},    {3.5f, 0, 0, 15}, {0, -3.5f, 0, 15}, {1, 0, 0, 25},
        {6.9f, 0, 0, 0},  {7, 0, 0, -1},    {0, 0, 7.5f, -1},  {3, 4, 0, 8},
    };
    for (const Case& k : cases)
        EXPECT_EQ(explosionDamage(X, 40, Z, X + 0.5f + k.dx, 40.5f + k.dy, Z + 0.5f + k.dz), k.damage)
            << k.dx << "," << k.dy << "," << k.dz;
}

}  // namespace
