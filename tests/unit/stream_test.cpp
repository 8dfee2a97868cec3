// Streaming of the loaded square: when it shifts, what it keeps, what it
// saves on the way out, and the order of re-meshing.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>

#include "square_image.h"
#include "world_fixture.h"
#include "ui/gUI.h"
#include "worldgen/gPerlin.h"

namespace {

constexpr int kView = 12;

class StreamTest : public ::testing::Test {
protected:
    void SetUp() override {
        prepareWorldOnce();
        var.viewDistance = kView;
        player.dimension = 0;
        setFakeTicks(1000000);
        ASSERT_EQ(createChunks(0, 0), 1);
    }
    void TearDown() override {
        freeChunks();
        clearFakeTicks();
    }

    // Puts the eye in the middle of chunk column (cx, cz) and streams.
    int standIn(int cx, int cz) {
        xpos = cx * 16 + 8.5f;
        zpos = cz * 16 + 8.5f;
        ypos = 80.0f;
        return updateMapPosition();
    }

    // Every cell holds the chunk its position names.
    void expectSquareConsistent() {
        for (int gx = 0; gx < kView; gx++) {
            for (int gz = 0; gz < kView; gz++) {
                const Chunk* c = world.chunks[gx][gz];
                ASSERT_NE(c, nullptr);
                EXPECT_EQ(c->cx, world.originX + gx);
                EXPECT_EQ(c->cz, world.originZ + gz);
                EXPECT_EQ(c->streamState, 3);
            }
        }
    }

    std::set<const Chunk*> allChunks() {
        std::set<const Chunk*> s;
        for (int gx = 0; gx < kView; gx++)
            for (int gz = 0; gz < kView; gz++) s.insert(world.chunks[gx][gz]);
        return s;
    }

    void clearRemesh() {
        for (int gx = 0; gx < kView; gx++)
            for (int gz = 0; gz < kView; gz++) world.chunks[gx][gz]->remesh = 0;
    }

    // Whether chunk (cx, cz) has an image in its region file.
    bool storedInFile(int cx, int cz) {
        char name[64];
        regionFileName(name, sizeof name, cx, cz);
        std::vector<uint8_t> file = readWholeFile(name);
        if (file.size() < 4096) return false;
        return beU32(file, 4 * regionEntry(cx, cz)) != 0;
    }

    ScratchSlot slot;
};

TEST_F(StreamTest, FirstCallFillsTheWholeSquareAroundThePlayer) {
    ASSERT_EQ(standIn(106, 106), 1);
    EXPECT_EQ(world.originX, 100);
    EXPECT_EQ(world.originZ, 100);
    expectSquareConsistent();
    for (int gx = 0; gx < kView; gx++)
        for (int gz = 0; gz < kView; gz++) EXPECT_EQ(world.chunks[gx][gz]->remesh, 1);
}

TEST_F(StreamTest, SquareSetUpAroundTheWellPlacedPlayerIsStillFilled) {
    freeChunks();
    ASSERT_EQ(createChunks(100, 100), 1);  // fresh chunks, cx -1, player well placed
    ASSERT_EQ(standIn(106, 106), 1);
    EXPECT_EQ(world.originX, 100);
    expectSquareConsistent();
}

TEST_F(StreamTest, CrossingIntoColumnSevenShiftsByOneAndBackToFiveDoesNot) {
    ASSERT_EQ(standIn(106, 106), 1);
    Chunk* staying = world.chunks[7][6];     // chunk (107, 106)
    Chunk* inner = world.chunks[5][5];       // away from the edges
    Chunk* oldRing = world.chunks[11][5];    // on the old outer ring
    clearRemesh();
    ASSERT_EQ(standIn(107, 106), 1);
    EXPECT_EQ(world.originX, 101);
    EXPECT_EQ(world.originZ, 100);
    expectSquareConsistent();
    EXPECT_EQ(world.chunks[6][6], staying);
    EXPECT_EQ(world.chunks[4][5], inner);
    EXPECT_EQ(inner->remesh, 0);
    EXPECT_EQ(world.chunks[10][5], oldRing);
    EXPECT_EQ(oldRing->remesh, 1);
    EXPECT_EQ(world.chunks[11][5]->remesh, 1);  // new column

    std::set<const Chunk*> before = allChunks();
    ASSERT_EQ(standIn(106, 106), 1);  // grid column 5 now
    EXPECT_EQ(world.originX, 101);
    EXPECT_EQ(allChunks(), before);
}

TEST_F(StreamTest, TeleportReplacesEveryChunk) {
    ASSERT_EQ(standIn(106, 106), 1);
    for (int gx = 0; gx < kView; gx++) {
        for (int gz = 0; gz < kView; gz++) {
            Chunk* c = world.chunks[gx][gz];
            c->blocks[7][94][7] = 89;  // a mark no generated chunk has
            c->light[7][0][7] = 0xEE;
            c->meshSolid.vertLen = 12;
        }
    }
    ASSERT_EQ(standIn(1500, 300), 1);
    EXPECT_EQ(world.originX, 1494);
    EXPECT_EQ(world.originZ, 294);
    expectSquareConsistent();
    // Records may be reused, but nothing of the old chunks may show.
    for (const Chunk* c : allChunks()) {
        EXPECT_NE(c->blocks[7][94][7], 89);
        EXPECT_NE(c->light[7][0][7], 0xEE);
        EXPECT_EQ(c->meshSolid.vertLen, 0);
    }
}

TEST_F(StreamTest, WorldEdgesClampTheOriginWithoutRepeatedShifts) {
    ASSERT_EQ(standIn(2, 2), 1);
    EXPECT_EQ(world.originX, 0);
    EXPECT_EQ(world.originZ, 0);
    expectSquareConsistent();
    std::set<const Chunk*> before = allChunks();
    for (int i = 0; i < 3; i++) {
        ASSERT_EQ(standIn(i, 3 - i), 1);
        EXPECT_EQ(world.originX, 0);
        EXPECT_EQ(allChunks(), before);
    }
    ASSERT_EQ(standIn(2046, 2047), 1);
    EXPECT_EQ(world.originX, 2036);
    EXPECT_EQ(world.originZ, 2036);
    expectSquareConsistent();
    before = allChunks();
    ASSERT_EQ(standIn(2047, 2045), 1);
    EXPECT_EQ(allChunks(), before);
}

TEST_F(StreamTest, ModifiedChunkIsWrittenBeforeItIsFreed) {
    ASSERT_EQ(standIn(106, 106), 1);
    Chunk* c = world.chunks[0][5];  // chunk (100, 105), leaves with the next shift
    c->blocks[3][40][9] = 58;
    c->modified = 1;
    ASSERT_EQ(standIn(107, 106), 1);
    ASSERT_TRUE(storedInFile(100, 105));
    ASSERT_EQ(standIn(100, 106), 1);  // walk back: it comes from the file
    Chunk* back = world.chunks[100 - world.originX][105 - world.originZ];
    EXPECT_EQ(back->blocks[3][40][9], 58);
    EXPECT_EQ(back->genTick, 0u);
    EXPECT_EQ(back->modified, 0);
}

TEST_F(StreamTest, ModifiedChunkThatCannotBeWrittenIsReportedInTheLog) {
    ASSERT_EQ(standIn(106, 106), 1);
    Chunk* c = world.chunks[0][5];  // chunk (100, 105), leaves with the next shift
    c->modified = 1;
    // A directory where its region file belongs: the save cannot open it.
    char name[64];
    regionFileName(name, sizeof name, 100, 105);
    ASSERT_EQ(mkdir(name, 0755), 0);
    std::remove("log.txt");
    ASSERT_EQ(standIn(107, 106), 1);
    std::vector<uint8_t> log = readWholeFile("log.txt");
    rmdir(name);
    EXPECT_EQ(std::string(log.begin(), log.end()), "Could not save chunk 100 105: its changes are lost.\n");
}

// Escape keeps the chunk loaded and changed, so its save is tried again:
// the log must not say its changes are lost.
TEST_F(StreamTest, ChunkThatCannotBeWrittenOnEscapeIsKeptForTheNextSave) {
    ASSERT_EQ(standIn(106, 106), 1);
    Chunk* c = world.chunks[0][5];  // chunk (100, 105)
    c->blocks[3][40][9] = 58;
    c->modified = 1;
    char name[64];
    regionFileName(name, sizeof name, 100, 105);
    ASSERT_EQ(mkdir(name, 0755), 0);
    std::remove("log.txt");
    var.gameActive = 1;
    var.gameState = 1;
    uiLeavePlay();
    std::vector<uint8_t> log = readWholeFile("log.txt");
    const std::string text(log.begin(), log.end());
    EXPECT_NE(text.find("Could not save chunk 100 105: the next save tries again.\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("its changes are lost"), std::string::npos) << text;
    EXPECT_EQ(world.chunks[0][5], c);
    EXPECT_NE(c->modified, 0);
    rmdir(name);
    ASSERT_EQ(saveModifiedChunk(0, 5, 1), 1);
    EXPECT_TRUE(storedInFile(100, 105));
    var.gameActive = 0;
}

TEST_F(StreamTest, UntouchedChunksAreSavedOnlyWhenGeneratedOverTwoMinutesAgo) {
    const uint32_t now = 5000000;
    struct Case {
        uint32_t age;  // ms since generation; 0 means it came from its file
        uint8_t modified;
        bool saved;
    } cases[] = {
        {60000, 0, false}, {120000, 0, false}, {120001, 0, true}, {180000, 0, true},
        {0, 0, false},     {0, 1, true},       {1000, 1, true},
    };
    constexpr int n = sizeof cases / sizeof cases[0];
    ASSERT_EQ(standIn(106, 106), 1);
    for (int gz = 0; gz < n; gz++) {  // the column that leaves next
        Chunk* c = world.chunks[0][gz];
        c->genTick = cases[gz].age == 0 ? 0 : now - cases[gz].age;
        c->modified = cases[gz].modified;
    }
    setFakeTicks(now);
    ASSERT_EQ(standIn(107, 106), 1);
    for (int gz = 0; gz < n; gz++)
        EXPECT_EQ(storedInFile(100, 100 + gz), cases[gz].saved) << "case " << gz;
}

TEST_F(StreamTest, ChunksOfAForgottenSquareAreNotWrittenAnywhere) {
    ASSERT_EQ(standIn(106, 106), 1);
    // As a change of dimension leaves the square: coordinates matching no
    // chunk, changes already saved, generated long ago.
    for (int gx = 0; gx < kView; gx++) {
        for (int gz = 0; gz < kView; gz++) {
            Chunk* c = world.chunks[gx][gz];
            c->cx = c->cz = -100;
            c->modified = 0;
            c->genTick = 1;
        }
    }
    world.originX = world.originZ = -100;
    player.dimension = 1;
    ASSERT_EQ(standIn(106, 106), 1);
    expectSquareConsistent();
    player.dimension = 0;
    EXPECT_TRUE(std::filesystem::is_empty("game3"));
}

// A walk through changed chunks, with steps along x, along z and both,
// over region borders and back, so that rows leave new, come back from
// their files and leave again into the places others freed: the region
// files, and the square at the end, are byte for byte those of saving each
// leaving chunk on its own.
TEST_F(StreamTest, ChangedRowsLeavingOnAWalkEndAsSavedOneByOne) {
    const int path[][2] = {{30, 30}, {31, 30}, {33, 30}, {33, 31}, {34, 33}, {36, 36},
                           {33, 36}, {30, 33}, {29, 29}, {31, 30}, {34, 31}};
    std::vector<uint8_t> square[2];
    std::map<std::string, std::vector<uint8_t>> files[2];
    for (int pass = 0; pass < 2; pass++) {
        SCOPED_TRACE(pass == 0 ? "one by one" : "together");
        streamSavesInTurn = pass == 0;
        std::filesystem::remove_all("game3");
        std::filesystem::create_directory("game3");
        std::srand(777);
        freeChunks();
        ASSERT_EQ(createChunks(0, 0), 1);
        int step = 0;
        for (const auto& at : path) {
            ASSERT_EQ(standIn(at[0], at[1]), 1);
            step++;
            for (int gx = 0; gx < kView; gx++)
                for (int gz = 0; gz < kView; gz++) {
                    Chunk* c = world.chunks[gx][gz];
                    c->blocks[gx][90][gz] = static_cast<uint8_t>(step);  // a change of every step
                    c->modified = 1;
                }
        }
        square[pass] = squareImage();
        for (const auto& e : std::filesystem::directory_iterator("game3"))
            files[pass][e.path().filename().string()] = readWholeFile(e.path().string());
    }
    streamSavesInTurn = false;
    EXPECT_GE(files[0].size(), 4u);  // the walk crossed region borders both ways
    ASSERT_EQ(files[1].size(), files[0].size());
    for (const auto& [name, data] : files[0]) {
        ASSERT_EQ(files[1].count(name), 1u) << name;
        EXPECT_TRUE(files[1][name] == data) << name;
    }
    EXPECT_TRUE(square[1] == square[0]);
    // Rows came back from their files and left again: places were reused.
    size_t images = 0;
    for (const auto& [name, data] : files[0]) images += (data.size() - 4096) / kChunkImageSize;
    EXPECT_GT(images, 200u);
}

TEST_F(StreamTest, RemeshOrderIsPlayerChunkThenVisibleThenAny) {
    ASSERT_EQ(standIn(106, 106), 1);
    clearRemesh();
    for (int gx = 0; gx < kView; gx++)
        for (int gz = 0; gz < kView; gz++) world.chunks[gx][gz]->visible = 0;
    Chunk* first = world.chunks[1][0];   // first in scan order, hidden
    Chunk* seen = world.chunks[9][9];    // visible, late in scan order
    Chunk* own = world.chunks[6][6];     // the player's chunk
    Chunk* later = world.chunks[2][0];   // hidden, after `first`
    first->remesh = seen->remesh = own->remesh = later->remesh = 1;
    seen->visible = 1;
    const Chunk* expected[] = {own, seen, first, later};
    int left = 4;
    for (const Chunk* c : expected) {
        checkMapVisUpdates();
        EXPECT_EQ(c->remesh, 0);
        int flagged = 0;  // one chunk per call, no more
        for (const Chunk* o : allChunks()) flagged += o->remesh;
        EXPECT_EQ(flagged, --left);
    }
    EXPECT_EQ(later->remesh, 0);
}

TEST_F(StreamTest, UpdateAllMapVisRebuildsEveryFlaggedChunk) {
    ASSERT_EQ(standIn(106, 106), 1);
    updateAllMapVis();
    for (int gx = 0; gx < kView; gx++)
        for (int gz = 0; gz < kView; gz++) EXPECT_EQ(world.chunks[gx][gz]->remesh, 0);
}

// A new or loaded world keeps the grid's records and mesh buffers (also
// when the last square was of the other dimension), and the square filled
// into them is the one a fresh grid gets, byte for byte.
TEST_F(StreamTest, RecycledGridHoldsTheSameSquareAsAFreshOne) {
    for (int dimension : {0, 1}) {
        SCOPED_TRACE(dimension);
        std::srand(4242);
        initPerlin();
        freeChunks();
        ASSERT_EQ(createChunks(0, 0), 1);
        player.dimension = dimension;
        ASSERT_EQ(standIn(206, 206), 1);
        updateAllMapVis();
        const std::vector<uint8_t> fresh = squareImage();

        player.dimension = 1 - dimension;
        ASSERT_EQ(standIn(506, 306), 1);
        updateAllMapVis();
        std::set<const Chunk*> records = allChunks();
        std::set<const float*> buffers;
        for (const Chunk* c : records) buffers.insert(c->meshSolid.vert);
        player.dimension = dimension;
        ASSERT_EQ(recycleChunks(0, 0), 1);
        EXPECT_EQ(allChunks(), records);
        for (int gx = 0; gx < kView; gx++)
            for (int gz = 0; gz < kView; gz++) {
                const Chunk* c = world.chunks[gx][gz];
                EXPECT_EQ(c->cx, -1);
                EXPECT_EQ(c->meshSolid.vertLen, 0);
                EXPECT_EQ(buffers.count(c->meshSolid.vert), 1u);
            }
        ASSERT_EQ(standIn(206, 206), 1);
        EXPECT_EQ(allChunks(), records);
        updateAllMapVis();
        EXPECT_TRUE(squareImage() == fresh);
    }
    player.dimension = 0;
}

}  // namespace
