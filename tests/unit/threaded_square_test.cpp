// A square filled and meshed on helper threads against the same square
// filled on the main thread alone: the same bytes, light and meshes in
// every cell, the same chests, and the C library's generator left in the
// same state, for a new square, one read back from region files (partly),
// the nether, and shifts of the square by three rows at a time (a quick
// trip: more than the one or two rows a walking step fills on the main
// thread).
#include <cstdlib>

#include "blocks/gChests.h"
#include "shell/gReplay.h"
#include "shell/gWorkers.h"
#include "square_image.h"
#include "world_fixture.h"
#include "worldgen/gMapGen.h"
#include "worldgen/gPerlin.h"

namespace {

constexpr int kView = 12;
int kCx = 700, kCz = 900;  // where the player stands (chunks); moved to a chest biome

class ThreadedSquare : public ::testing::Test {
protected:
    void SetUp() override {
        prepareWorldOnce();
        var.viewDistance = kView;
        player.dimension = 0;
        setFakeTicks(1000000);
        std::srand(31337);
        initPerlin();
        // Structures of every kind inside the square, so that their chunks
        // (and the chests of towers and pyramids) take the main thread's
        // path between the others. The square moves east until its middle
        // chunks stand in hills or desert, where surface structures keep
        // a chest.
        for (int tries = 0; tries < 40; tries++, kCx += 24) {
            int chestBiomes = 0;
            for (int k = -3; k <= 3; k++) {
                const uint8_t b = getBiome(16 * (kCx + k), 16 * kCz);
                if (b == hills || b == desert) {
                    world.structureMap[kCz * 2048 + kCx + k] = surfaceStructure;
                    chestBiomes++;
                }
            }
            if (chestBiomes) break;
        }
        const int kinds[] = {surfaceStructure, mineCrossing, mineCorridorZ, mineCorridorX};
        for (int k = 0; k < 8; k++)
            world.structureMap[(kCz - 4 + k) * 2048 + kCx - 3 + k] = static_cast<uint8_t>(kinds[k % 4]);
    }
    void TearDown() override {
        stopWorkers();
        freeChunks();
        freeChests();
        std::memset(world.structureMap, 0, 2048 * 2048);
        player.dimension = 0;
        clearFakeTicks();
    }

    static void standIn(int cx, int cz) {
        xpos = cx * 16 + 8.5f;
        zpos = cz * 16 + 8.5f;
        ypos = 80.0f;
        ASSERT_EQ(updateMapPosition(), 1);
    }

    // What a New Game or Load Game does with the square, on `threads`
    // threads; then `shift` jumps of three chunks east. Returns the square's image with
    // the chests found and the next draws of rand() appended.
    static std::vector<uint8_t> play(int threads, int shift, bool keepFiles = false) {
        // Chunks with structures are saved when they leave the square; the
        // next run must generate them again rather than read them back.
        if (!keepFiles) {
            std::filesystem::remove_all("game3");
            std::filesystem::create_directory("game3");
        }
        stopWorkers();
        if (threads > 1) {
            EXPECT_EQ(startWorkers(threads), threads);
        }
        freeChests();
        std::srand(4242);  // the state the fill starts from
        EXPECT_EQ(recycleChunks(0, 0), 1);
        standIn(kCx, kCz);
        for (int k = 1; k <= shift; k++) standIn(kCx + 3 * k, kCz);
        for (int gx = 0; gx < kView; gx++)
            for (int gz = 0; gz < kView; gz++) world.chunks[gx][gz]->remesh = 1;
        updateAllMapVis();
        std::vector<uint8_t> image = squareImage();
        for (int k = 0; k < 3; k++) {
            const int r = std::rand();
            appendBytes(image, &r, sizeof r);
        }
        int chests = 0;
        for (int x = (kCx - 8) * 16; x < (kCx + 8) * 16; x++)
            for (int z = (kCz - 8) * 16; z < (kCz + 8) * 16; z++)
                for (int y = 1; y < 96; y++)
                    if (getChestNode(x, y, z)) chests++;
        appendBytes(image, &chests, sizeof chests);
        lastChests = chests;
        return image;
    }
    static inline int lastChests = 0;

    ScratchSlot slot;
};

TEST_F(ThreadedSquare, GeneratedSquaresMatchTheOneThreadFill) {
    struct Case {
        int dimension, shift;
    } cases[] = {{0, 0}, {1, 0}, {0, 3}, {1, 2}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "dimension " << k.dimension << " shift " << k.shift);
        player.dimension = k.dimension;
        const std::vector<uint8_t> one = play(1, k.shift);
        if (k.dimension == 0) {
            EXPECT_GT(lastChests, 0) << "the structures made no chests";
        }
        for (int threads : {2, 5}) EXPECT_TRUE(play(threads, k.shift) == one) << threads << " threads";
    }
}

// Half the square in its region files, the rest generated around it.
TEST_F(ThreadedSquare, PartlyLoadedSquareMatchesTheOneThreadFill) {
    play(1, 0);
    for (int gx = 0; gx < kView; gx++)
        for (int gz = 0; gz < kView; gz++)
            if ((gx + 2 * gz) % 3 != 0) {
                world.chunks[gx][gz]->blocks[3][70][4] = 1;  // shows it came from the file
                ASSERT_EQ(saveChunk(gx, gz, 1), 1);
            }
    const std::vector<uint8_t> one = play(1, 0, true);
    EXPECT_EQ(world.chunks[1][0]->blocks[3][70][4], 1);
    EXPECT_TRUE(play(4, 0, true) == one);
}

// A walk, step by step: one chunk at a time east, north, diagonally back
// and west, then a jump of seven chunks and back (whole squares, on the
// helpers when there are any). Two chunks that leave with lit TNT in them
// (at the first and the last byte of their blocks, and between) are saved
// and come back from their region files. Each step's digest holds every
// chunk of the square and the game state the replay checks (the
// generator among it).
std::vector<uint64_t> walkDigests(int threads, bool literal) {
    std::filesystem::remove_all("game3");
    std::filesystem::create_directory("game3");
    stopWorkers();
    if (threads > 1) {
        EXPECT_EQ(startWorkers(threads), threads);
    }
    streamLiteralPath = literal;
    freeChests();
    std::srand(4242);
    EXPECT_EQ(recycleChunks(0, 0), 1);
    int cx = kCx, cz = kCz;
    auto standIn = [&] {
        xpos = cx * 16 + 8.5f;
        zpos = cz * 16 + 8.5f;
        ypos = 80.0f;
        EXPECT_EQ(updateMapPosition(), 1);
    };
    standIn();
    for (int gz : {4, 7}) {
        const int x = world.originX * 16, z = (world.originZ + gz) * 16;
        for (int k : {0, 1, 2}) {
            const int lx = k == 0 ? 0 : k == 1 ? 7 : 15, y = k == 0 ? 1 : k == 1 ? 60 : 95;
            EXPECT_EQ(fastSetBlockW(x + lx, y, z + lx, 39), 1);
        }
        world.chunks[0][gz]->modified = 1;
    }
    const int steps[][2] = {{1, 0}, {1, 0}, {1, 0}, {0, 1}, {0, 1}, {-1, -1}, {-1, -1}, {-1, 0}, {7, 0}, {-7, 0}};
    std::vector<uint64_t> digests;
    for (const auto& step : steps) {
        cx += step[0];
        cz += step[1];
        standIn();
        uint64_t h = 0xcbf29ce484222325ull;
        for (uint8_t b : squareImage()) h = (h ^ b) * 0x100000001b3ull;
        ReplayCheckpoint state;
        hashGameState(&state);
        for (uint64_t part : state.parts) h = (h ^ part) * 0x100000001b3ull;
        digests.push_back(h);
    }
    EXPECT_EQ(world.chunks[0][4]->cx, world.originX) << "the walk does not end where it began";
    streamLiteralPath = false;
    return digests;
}

TEST_F(ThreadedSquare, AWalkIsTheSameStepByStepWithHelpersAndWithTheLiteralSteps) {
    const std::vector<uint64_t> reference = walkDigests(1, true);
    EXPECT_EQ(getBlockW(world.originX * 16 + 15, 95, (world.originZ + 7) * 16 + 15), 38)
        << "the lit TNT did not come back as TNT";
    EXPECT_TRUE(walkDigests(1, false) == reference) << "fast steps on the main thread";
    EXPECT_TRUE(walkDigests(4, false) == reference) << "fast steps with helpers";
}

}  // namespace
