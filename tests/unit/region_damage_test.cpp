// Saves into damaged region files: an entry that could not be loaded (its
// image past the end of a file cut short) never comes to load, neither as a
// zero-filled gap nor as another chunk's image, however many saves follow.
#include "world_fixture.h"

namespace {

constexpr long kImage = kChunkImageSize;

class RegionDamageTest : public ::testing::Test {
protected:
    void SetUp() override {
        prepareWorldOnce();
        var.viewDistance = 12;
        player.dimension = 0;
        ASSERT_EQ(createChunks(0, 0), 1);
    }
    void TearDown() override { freeChunks(); }

    void fill(int gx, int cx, int seed) {
        Chunk* c = world.chunks[gx][0];
        c->cx = cx;
        c->cz = 70;
        std::memset(c->blocks, seed, sizeof c->blocks);
        std::memset(c->light, seed ^ 0x5A, sizeof c->light);
        c->top = 90;
        c->bottom = 1;
    }
    // Whether chunk (cx, 70) loads, and with which block byte.
    int loaded(int cx) {
        Chunk* probe = world.chunks[9][9];
        probe->cx = cx;
        probe->cz = 70;
        std::memset(probe->blocks, 0xEE, sizeof probe->blocks);
        if (!loadChunk(9, 9)) return -1;
        return probe->blocks[3][40][3];
    }
    ScratchSlot slot;
};

// The file was cut right after chunk 33's image while entry 34 names the
// fourth place, far past the end, and entry 35 the place where the file
// now ends. Before, a save appended past entry 34's place and its gap of
// zeros loaded as an empty chunk.
TEST_F(RegionDamageTest, EntriesPastTheEndStayMissingThroughLaterSaves) {
    fill(0, 33, 1);
    ASSERT_EQ(saveChunk(0, 0, 1), 1);
    std::vector<uint8_t> file = readWholeFile("game3/region.1.2");
    ASSERT_EQ(file.size(), 4096u + kImage);
    putBeU32(file, 4 * regionEntry(34, 70), 4096 + 3 * kImage);
    putBeU32(file, 4 * regionEntry(35, 70), 4096 + 1 * kImage);
    writeWholeFile("game3/region.1.2", file);
    ASSERT_EQ(loaded(34), -1);
    ASSERT_EQ(loaded(35), -1);

    // Saves of other chunks fill the file up to and past both places.
    for (int round = 0; round < 4; round++) {
        fill(1, 36 + round, 10 + round);
        ASSERT_EQ(saveChunk(1, 0, 1), 1);
        fill(0, 33, 20 + round);
        ASSERT_EQ(saveChunk(0, 0, 1), 1);
        SCOPED_TRACE(round);
        EXPECT_EQ(loaded(34), -1);
        EXPECT_EQ(loaded(35), -1);
        EXPECT_EQ(loaded(33), 20 + round);
        for (int k = 0; k <= round; k++) EXPECT_EQ(loaded(36 + k), 10 + k);
    }
    // Five chunks in use: at most one place more.
    EXPECT_LE(readWholeFile("game3/region.1.2").size(), 4096u + 6 * kImage);
    // The damaged chunks themselves save and load again.
    fill(2, 34, 50);
    ASSERT_EQ(saveChunk(2, 0, 1), 1);
    EXPECT_EQ(loaded(34), 50);
}

// Two entries naming one image (a foreign writer's table): saving one of
// them moves it and leaves the other its image.
TEST_F(RegionDamageTest, SharedImageStaysWithTheEntryNotSaved) {
    fill(0, 33, 1);
    ASSERT_EQ(saveChunk(0, 0, 1), 1);
    std::vector<uint8_t> file = readWholeFile("game3/region.1.2");
    putBeU32(file, 4 * regionEntry(34, 70), 4096);
    writeWholeFile("game3/region.1.2", file);
    fill(1, 34, 2);
    ASSERT_EQ(saveChunk(1, 0, 1), 1);
    EXPECT_EQ(loaded(33), 1);
    EXPECT_EQ(loaded(34), 2);
}

}  // namespace
