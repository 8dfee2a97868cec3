// Region files: names, layout, round trips, damaged files and failed writes.
#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <map>
#include <memory>
#include <string>

#include "world_fixture.h"
#include "worldgen/gMapGen.h"
#include "worldgen/gPerlin.h"

namespace {

constexpr size_t kImage = kChunkImageSize;

class RegionTest : public ::testing::Test {
protected:
    void SetUp() override {
        prepareWorldOnce();
        var.viewDistance = 12;
        player.dimension = 0;
        ASSERT_EQ(createChunks(0, 0), 1);
    }
    void TearDown() override {
        freeChunks();
        player.dimension = 0;
    }

    // The chunk in cell [gx][gz], given chunk coordinates and a pattern of
    // blocks, light and header values that differs per seed.
    Chunk* placeChunk(int gx, int gz, int cx, int cz, int seed) {
        Chunk* c = world.chunks[gx][gz];
        c->cx = cx;
        c->cz = cz;
        uint8_t* b = &c->blocks[0][0][0];
        uint8_t* l = &c->light[0][0][0];
        for (int i = 0; i < kChunkCells; i++) {
            b[i] = static_cast<uint8_t>((i * 7 + seed * 13) % 251);
            l[i] = static_cast<uint8_t>((i * 11 + seed) % 256);
        }
        c->skyPassesLeft = static_cast<uint8_t>(seed + 1);
        c->skySpreadPending = 1;
        c->skyLightDone = 0;
        c->lavaLightPending = 1;
        c->netherLightPending = static_cast<uint8_t>(seed & 1);
        c->top = 90 - seed;
        c->bottom = 3 + seed;
        c->genTick = 12345;
        return c;
    }

    ScratchSlot slot;
};

void expectSameImage(const Chunk* a, const Chunk* b) {
    static uint8_t ia[kChunkImageSize], ib[kChunkImageSize];
    encodeChunkImage(a, ia);
    encodeChunkImage(b, ib);
    EXPECT_EQ(std::memcmp(ia, ib, kImage), 0);
}

TEST_F(RegionTest, FileNameAndEntryFollowChunkCoordinatesAndDimension) {
    struct Case {
        int cx, cz, dimension;
        const char* name;
        int entry;
    } cases[] = {
        {33, 70, 0, "game3/region.1.2", 38},
        {33, 70, 1, "game3/nregion.1.2", 38},
        {0, 0, 0, "game3/region.0.0", 0},
        {31, 0, 0, "game3/region.0.0", 992},
        {2047, 2047, 0, "game3/region.63.63", 1023},
    };
    for (const Case& k : cases) {
        player.dimension = k.dimension;
        char name[64];
        regionFileName(name, sizeof name, k.cx, k.cz);
        EXPECT_STREQ(name, k.name);
        EXPECT_EQ(regionEntry(k.cx, k.cz), k.entry) << k.cx << "," << k.cz;
    }
}

TEST_F(RegionTest, ImageLayoutIsBigEndianAtFixedOffsets) {
    Chunk* c = placeChunk(0, 0, 33, 70, 2);
    c->top = 0x01020304;  // out of range on purpose: only the bytes matter here
    c->bottom = -2;
    c->blocks[1][2][3] = 0xAB;
    c->light[15][95][15] = 0xCD;
    std::vector<uint8_t> img(kImage);
    encodeChunkImage(c, img.data());
    EXPECT_EQ(img[0], 3);
    EXPECT_EQ(img[1], 0);
    EXPECT_EQ(img[2], 1);
    EXPECT_EQ(img[3], 0);
    EXPECT_EQ(img[4], 0);
    EXPECT_EQ(img[5], 1);
    EXPECT_EQ(img[6], 0);
    EXPECT_EQ(img[7], 0);
    EXPECT_EQ(beU32(img, 8), 0x01020304u);
    EXPECT_EQ(beU32(img, 12), 0xFFFFFFFEu);
    EXPECT_EQ(img[16 + 1 * 1536 + 2 * 16 + 3], 0xAB);
    EXPECT_EQ(img[24592 + 15 * 1536 + 95 * 16 + 15], 0xCD);
}

TEST_F(RegionTest, FirstSaveCreatesTableAndImageAtOffset4096) {
    Chunk* c = placeChunk(0, 0, 33, 70, 1);
    ASSERT_EQ(saveChunk(0, 0, 1), 1);
    std::vector<uint8_t> file = readWholeFile("game3/region.1.2");
    ASSERT_EQ(file.size(), 4096 + kImage);
    for (int e = 0; e < 1024; e++) EXPECT_EQ(beU32(file, 4 * e), e == 38 ? 4096u : 0u) << e;
    std::vector<uint8_t> img(kImage);
    encodeChunkImage(c, img.data());
    EXPECT_TRUE(std::equal(img.begin(), img.end(), file.begin() + 4096));
}

// A chunk saved again goes to a free place and its entry switches there;
// the place it left is taken by the next image, so the file stays within
// one image of those in use.
TEST_F(RegionTest, SecondSaveGoesToAFreePlaceAndTheOldPlaceIsReused) {
    Chunk* c = placeChunk(0, 0, 33, 70, 1);
    ASSERT_EQ(saveChunk(0, 0, 1), 1);
    c->blocks[4][50][4] = 77;
    ASSERT_EQ(saveChunk(0, 0, 1), 1);
    std::vector<uint8_t> file = readWholeFile("game3/region.1.2");
    EXPECT_EQ(file.size(), 4096 + 2 * kImage);
    EXPECT_EQ(beU32(file, 4 * 38), 4096u + kImage);

    placeChunk(1, 0, 40, 95, 2);  // same region, entry 8 * 32 + 31
    ASSERT_EQ(saveChunk(1, 0, 1), 1);
    file = readWholeFile("game3/region.1.2");
    ASSERT_EQ(file.size(), 4096 + 2 * kImage);
    EXPECT_EQ(beU32(file, 4 * 38), 4096u + kImage);
    EXPECT_EQ(beU32(file, 4 * (8 * 32 + 31)), 4096u);
    c->blocks[4][50][4] = 78;
    ASSERT_EQ(saveChunk(0, 0, 1), 1);  // two in use: a third place at the end
    EXPECT_EQ(beU32(readWholeFile("game3/region.1.2"), 4 * 38), 4096u + 2 * kImage);

    Chunk* back = world.chunks[2][0];
    back->cx = 33;
    back->cz = 70;
    ASSERT_EQ(loadChunk(2, 0), 1);
    EXPECT_EQ(back->blocks[4][50][4], 78);
    expectSameImage(back, c);
}

TEST_F(RegionTest, SaveFromTheSpareGrid) {
    Chunk* c = placeChunk(0, 0, 5, 6, 4);
    world.chunksSpare[3][4] = c;
    world.chunks[0][0] = nullptr;
    ASSERT_EQ(saveChunk(3, 4, 2), 1);
    EXPECT_EQ(saveChunk(3, 4, 1), 0);  // a fresh chunk (cx -1) has no place in any file
    world.chunks[0][0] = c;
    world.chunksSpare[3][4] = nullptr;
    EXPECT_EQ(readWholeFile("game3/region.0.0").size(), 4096 + kImage);
}

TEST_F(RegionTest, RoundTripIsExactAndMarksChunkAsLoaded) {
    Chunk* c = placeChunk(0, 0, 1000, 1001, 5);
    ASSERT_EQ(saveChunk(0, 0, 1), 1);
    Chunk* back = world.chunks[5][5];
    back->cx = 1000;
    back->cz = 1001;
    back->genTick = 999;
    ASSERT_EQ(loadChunk(5, 5), 1);
    expectSameImage(back, c);
    EXPECT_EQ(std::memcmp(back->blocks, c->blocks, kChunkCells), 0);
    EXPECT_EQ(std::memcmp(back->light, c->light, kChunkCells), 0);
    EXPECT_EQ(back->top, c->top);
    EXPECT_EQ(back->bottom, c->bottom);
    EXPECT_EQ(back->genTick, 0u);
}

TEST_F(RegionTest, GeneratedChunkRoundTripsByteForByte) {
    std::srand(4242);
    initPerlin();
    Chunk* c = world.chunks[4][4];
    fillChunk(500, 600, 4, 4);
    c->cx = 500;
    c->cz = 600;
    ASSERT_EQ(saveChunk(4, 4, 1), 1);
    Chunk* back = world.chunks[7][7];
    back->cx = 500;
    back->cz = 600;
    ASSERT_EQ(loadChunk(7, 7), 1);
    expectSameImage(back, c);
}

TEST_F(RegionTest, NetherChunksLiveInTheirOwnFiles) {
    placeChunk(0, 0, 33, 70, 1);
    player.dimension = 1;
    ASSERT_EQ(saveChunk(0, 0, 1), 1);
    EXPECT_EQ(readWholeFile("game3/nregion.1.2").size(), 4096 + kImage);
    EXPECT_FALSE(std::filesystem::exists("game3/region.1.2"));
    Chunk* other = world.chunks[1][1];
    other->cx = 33;
    other->cz = 70;
    player.dimension = 0;
    EXPECT_EQ(loadChunk(1, 1), 0);
    player.dimension = 1;
    EXPECT_EQ(loadChunk(1, 1), 1);
}

TEST_F(RegionTest, AbsentChunkOrFileLeavesTheChunkUntouched) {
    placeChunk(0, 0, 33, 70, 1);
    Chunk* probe = placeChunk(1, 0, 34, 70, 3);  // same region, never saved
    std::vector<uint8_t> before(kImage);
    encodeChunkImage(probe, before.data());
    EXPECT_EQ(loadChunk(1, 0), 0);  // no file yet
    ASSERT_EQ(saveChunk(0, 0, 1), 1);
    EXPECT_EQ(loadChunk(1, 0), 0);  // file, entry 0
    std::vector<uint8_t> after(kImage);
    encodeChunkImage(probe, after.data());
    EXPECT_EQ(before, after);
    EXPECT_EQ(probe->genTick, 12345u);
}

// A region file holding one good image of chunk (33, 70), then bent into
// each kind of damage a crash, a full disk or a foreign writer leaves.
TEST_F(RegionTest, DamagedFilesCountAsMissingAndSavingRepairsThem) {
    struct Case {
        const char* what;
        void (*damage)(std::vector<uint8_t>&);
    } cases[] = {
        {"shorter than its table", [](std::vector<uint8_t>& f) { f.resize(1000); }},
        {"entry past the end", [](std::vector<uint8_t>& f) { f.resize(4096); }},
        {"image cut short", [](std::vector<uint8_t>& f) { f.resize(4096 + 20000); }},
        {"entry inside the table", [](std::vector<uint8_t>& f) { putBeU32(f, 4 * 38, 100); }},
        {"entry off the image grid", [](std::vector<uint8_t>& f) { putBeU32(f, 4 * 38, 4097); }},
        {"entry beyond any region", [](std::vector<uint8_t>& f) { putBeU32(f, 4 * 38, 0xFFFFFFF0u); }},
    };
    Chunk* c = placeChunk(0, 0, 33, 70, 1);
    ASSERT_EQ(saveChunk(0, 0, 1), 1);
    const std::vector<uint8_t> good = readWholeFile("game3/region.1.2");
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        std::vector<uint8_t> bad = good;
        k.damage(bad);
        writeWholeFile("game3/region.1.2", bad);
        Chunk* probe = placeChunk(1, 1, 33, 70, 6);
        std::vector<uint8_t> before(kImage), after(kImage);
        encodeChunkImage(probe, before.data());
        EXPECT_EQ(loadChunk(1, 1), 0);
        encodeChunkImage(probe, after.data());
        EXPECT_EQ(before, after);
        // The next save makes the chunk whole again, table included.
        ASSERT_EQ(saveChunk(0, 0, 1), 1);
        ASSERT_EQ(loadChunk(1, 1), 1);
        expectSameImage(probe, c);
        std::vector<uint8_t> file = readWholeFile("game3/region.1.2");
        uint32_t off = beU32(file, 4 * 38);
        EXPECT_GE(off, 4096u);
        EXPECT_EQ((off - 4096) % kImage, 0u);
        EXPECT_GE(file.size(), off + kImage);
    }
}

TEST_F(RegionTest, NewImageNeverLandsOnAnImageTheTableNames) {
    // Chunk A whole, chunk B cut short by a crash: the file ends inside B.
    Chunk* a = placeChunk(0, 0, 33, 70, 1);
    placeChunk(1, 0, 34, 70, 2);
    ASSERT_EQ(saveChunk(0, 0, 1), 1);
    ASSERT_EQ(saveChunk(1, 0, 1), 1);
    std::vector<uint8_t> file = readWholeFile("game3/region.1.2");
    file.resize(4096 + kImage + 100);
    writeWholeFile("game3/region.1.2", file);

    // C may not go past the cut (B would load half zeros): it takes B's
    // place, and B, which could not load, is missing instead.
    Chunk* c = placeChunk(2, 0, 35, 70, 3);
    ASSERT_EQ(saveChunk(2, 0, 1), 1);
    file = readWholeFile("game3/region.1.2");
    EXPECT_EQ(file.size(), 4096 + 2 * kImage);
    EXPECT_EQ(beU32(file, 4 * regionEntry(35, 70)), 4096u + kImage);
    EXPECT_EQ(beU32(file, 4 * regionEntry(34, 70)), 0u);
    Chunk* b = placeChunk(1, 0, 34, 70, 4);
    ASSERT_EQ(saveChunk(1, 0, 1), 1);  // B saved again, A and C unharmed

    Chunk* probe = world.chunks[5][5];
    for (const Chunk* want : {static_cast<const Chunk*>(a), static_cast<const Chunk*>(b),
                              static_cast<const Chunk*>(c)}) {
        probe->cx = want->cx;
        probe->cz = want->cz;
        ASSERT_EQ(loadChunk(5, 5), 1);
        expectSameImage(probe, want);
    }
}

TEST_F(RegionTest, PaddingIsTakenAsFreePlacesAndAFullRegionStillSaves) {
    // Padding left by failed saves: its places are free, so a save reuses
    // them instead of growing the file.
    std::vector<uint8_t> table(4096, 0);
    writeWholeFile("game3/region.1.2", table);
    std::filesystem::resize_file("game3/region.1.2", 4096 + 1024 * kImage);
    placeChunk(0, 0, 33, 70, 1);
    ASSERT_EQ(saveChunk(0, 0, 1), 1);
    std::vector<uint8_t> file = readWholeFile("game3/region.1.2");
    EXPECT_EQ(file.size(), 4096 + 1024 * kImage);
    EXPECT_EQ(beU32(file, 4 * 38), 4096u);

    // All 1024 entries in use: a chunk saved again takes the one place
    // beyond them, then frees its old one.
    for (int e = 0; e < 1024; e++) putBeU32(file, 4 * e, static_cast<uint32_t>(4096 + e * kImage));
    writeWholeFile("game3/region.1.2", file);
    ASSERT_EQ(saveChunk(0, 0, 1), 1);
    file = readWholeFile("game3/region.1.2");
    EXPECT_EQ(file.size(), 4096 + 1025 * kImage);
    EXPECT_EQ(beU32(file, 4 * 38), 4096u + 1024 * kImage);
    ASSERT_EQ(saveChunk(0, 0, 1), 1);
    EXPECT_EQ(beU32(readWholeFile("game3/region.1.2"), 4 * 38), 4096u + 38 * kImage);
    EXPECT_EQ(loadChunk(0, 0), 1);
}

TEST_F(RegionTest, OutOfRangeHeaderIsWidenedToTheWholeHeight) {
    Chunk* c = placeChunk(0, 0, 33, 70, 1);
    c->top = 500;
    c->bottom = -1;
    ASSERT_EQ(saveChunk(0, 0, 1), 1);
    Chunk* back = world.chunks[1][1];
    back->cx = 33;
    back->cz = 70;
    ASSERT_EQ(loadChunk(1, 1), 1);
    EXPECT_EQ(back->top, 95);
    EXPECT_EQ(back->bottom, 0);
    EXPECT_EQ(std::memcmp(back->blocks, c->blocks, kChunkCells), 0);
}

TEST_F(RegionTest, MissingSlotDirectoryIsCreatedBySaving) {
    std::filesystem::remove_all("game3");
    placeChunk(0, 0, 33, 70, 1);
    ASSERT_EQ(saveChunk(0, 0, 1), 1);
    EXPECT_EQ(readWholeFile("game3/region.1.2").size(), 4096 + kImage);
    EXPECT_EQ(ensureSlotDirectory(4), 1);
    EXPECT_TRUE(std::filesystem::is_directory("game4"));
}

TEST_F(RegionTest, SlotThatCannotBeADirectoryFailsCleanly) {
    std::filesystem::remove_all("game3");
    writeWholeFile("game3", {1, 2, 3});
    placeChunk(0, 0, 33, 70, 1);
    EXPECT_EQ(ensureSlotDirectory(3), 0);
    EXPECT_EQ(saveChunk(0, 0, 1), 0);
    EXPECT_EQ(loadChunk(0, 0), 0);
}

TEST_F(RegionTest, FullDiskMakesSaveFail) {
    placeChunk(0, 0, 33, 70, 1);
    std::filesystem::create_symlink("/dev/full", "game3/region.1.2");
    EXPECT_EQ(saveChunk(0, 0, 1), 0);
}

// A file-size limit cuts writes short the way a nearly full disk does.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &old_);
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit lim = old_;
        lim.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &lim);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldHandler_);
    }

private:
    rlimit old_{};
    void (*oldHandler_)(int);
};

TEST_F(RegionTest, ShortWriteMakesSaveFail) {
    placeChunk(0, 0, 33, 70, 1);
    placeChunk(1, 0, 34, 70, 2);
    {
        FileSizeLimit limit(4096 + 1000);
        EXPECT_EQ(saveChunk(0, 0, 1), 0);  // image cut short
    }
    // The cut file holds no chunk, and the next save still works.
    Chunk* probe = world.chunks[5][5];
    probe->cx = 33;
    probe->cz = 70;
    EXPECT_EQ(loadChunk(5, 5), 0);
    ASSERT_EQ(saveChunk(0, 0, 1), 1);
    {
        FileSizeLimit limit(4096 + kImage + 10);
        EXPECT_EQ(saveChunk(1, 0, 1), 0);  // a second image does not fit
    }
    ASSERT_EQ(loadChunk(5, 5), 1);
    expectSameImage(probe, world.chunks[0][0]);
}

// Every file of the slot, by name.
std::map<std::string, std::vector<uint8_t>> slotFiles() {
    std::map<std::string, std::vector<uint8_t>> files;
    for (const auto& e : std::filesystem::directory_iterator("game3"))
        files[e.path().string()] = readWholeFile(e.path().string());
    return files;
}

void putSlotFiles(const std::map<std::string, std::vector<uint8_t>>& files) {
    std::filesystem::remove_all("game3");
    std::filesystem::create_directory("game3");
    for (const auto& [name, data] : files) writeWholeFile(name, data);
}

// Saving a list of chunks together must leave the files byte for byte as
// saving them one after the other does, whatever the files held before:
// places freed by one chunk of the list and taken by the next, a file the
// list leaves and comes back to, a file cut inside a named image, the same
// chunk twice, a write cut short.
TEST_F(RegionTest, SavedTogetherTheFilesEndAsSavedOneByOne) {
    struct Spot {
        int cx, cz;
    };
    struct Case {
        const char* what;
        std::vector<Spot> spots;  // the list, in cells (i % 12, i / 12)
        int before;               // saves of the same chunks first, in turn
        long cutTo;               // then the first file cut to this length (0: not)
        rlim_t limit;             // a file-size limit while the list is saved (0: none)
    };
    const std::vector<Spot> rowZ = {{33, 70}, {33, 71}, {33, 72}, {33, 73}, {33, 74}, {33, 75}, {33, 76}, {33, 77}};
    const std::vector<Spot> rowX = {{30, 70}, {31, 70}, {32, 70}, {33, 70}, {34, 70}, {35, 70}};
    const Case cases[] = {
        {"new chunks of a row along z", rowZ, 0, 0, 0},
        {"a row along x, over a region border", rowX, 0, 0, 0},
        {"saved again: each takes the place the one before freed", rowZ, 1, 0, 0},
        {"saved a third time", rowZ, 2, 0, 0},
        {"two files in turn", {{33, 70}, {64, 70}, {33, 71}, {64, 71}, {33, 72}}, 1, 0, 0},
        {"the file ends inside a named image", rowZ, 1, 4096 + 5 * kImage + 300, 0},
        {"the same chunk twice", {{33, 70}, {33, 71}, {33, 70}, {33, 72}, {33, 70}}, 1, 0, 0},
        {"a write cut short", rowZ, 0, 0, 4096 + 5 * kImage / 2},
        {"a write cut short after saves", rowZ, 1, 0, 4096 + 8 * kImage + kImage / 2},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        putSlotFiles({});
        const int n = static_cast<int>(k.spots.size());
        std::vector<int> cells;
        for (int i = 0; i < n; i++) cells.push_back((i % 12) * kGridMax + i / 12);
        for (int round = 0; round <= k.before; round++)
            for (int i = 0; i < n; i++) {
                placeChunk(i % 12, i / 12, k.spots[i].cx, k.spots[i].cz, 10 * round + i);
                if (round < k.before) {
                    ASSERT_EQ(saveChunk(i % 12, i / 12, 1), 1);
                }
            }
        if (k.cutTo) std::filesystem::resize_file("game3/region.1.2", static_cast<uintmax_t>(k.cutTo));
        const auto start = slotFiles();

        std::vector<uint8_t> inTurn(static_cast<size_t>(n)), together(static_cast<size_t>(n), 7);
        {
            std::unique_ptr<FileSizeLimit> limit(k.limit ? new FileSizeLimit(k.limit) : nullptr);
            for (int i = 0; i < n; i++) inTurn[static_cast<size_t>(i)] = static_cast<uint8_t>(saveChunk(i % 12, i / 12, 1));
        }
        const auto wanted = slotFiles();
        putSlotFiles(start);
        {
            std::unique_ptr<FileSizeLimit> limit(k.limit ? new FileSizeLimit(k.limit) : nullptr);
            saveChunks(cells.data(), n, 1, together.data());
        }
        EXPECT_EQ(together, inTurn);
        if (k.limit) {
            EXPECT_EQ(inTurn.back(), 0) << "the limit must cut the list";
        }
        const auto got = slotFiles();
        ASSERT_EQ(got.size(), wanted.size());
        for (const auto& [name, data] : wanted) {
            ASSERT_EQ(got.count(name), 1u) << name;
            EXPECT_TRUE(got.at(name) == data) << name << ": " << got.at(name).size() << " bytes, wanted "
                                               << data.size();
        }
        // What the list saved reads back (the last of a chunk listed twice).
        Chunk* probe = world.chunks[11][11];
        for (int i = n - 1; i >= 0; i--) {
            if (!together[static_cast<size_t>(i)]) continue;
            bool later = false;
            for (int j = i + 1; j < n; j++)
                later |= together[static_cast<size_t>(j)] && k.spots[j].cx == k.spots[i].cx && k.spots[j].cz == k.spots[i].cz;
            if (later) continue;
            probe->cx = k.spots[i].cx;
            probe->cz = k.spots[i].cz;
            ASSERT_EQ(loadChunk(11, 11), 1);
            expectSameImage(probe, world.chunks[i % 12][i / 12]);
        }
    }
}

TEST(GameSlots, SlotCountsAsUsedWhenItsGameDataExists) {
    prepareWorldOnce();
    ScratchSlot slot;
    for (int i = 0; i < 5; i++) std::filesystem::create_directory("game" + std::to_string(i));
    writeWholeFile("game0/gamedata", {0, 0, 0, 1});
    writeWholeFile("game2/gamedata", {});
    writeWholeFile("game4/chests", {});
    populateGameSlots();
    EXPECT_EQ(var.slotUsed[0], 1);
    EXPECT_EQ(var.slotUsed[1], 0);
    EXPECT_EQ(var.slotUsed[2], 1);
    EXPECT_EQ(var.slotUsed[3], 0);
    EXPECT_EQ(var.slotUsed[4], 0);
}

TEST(GameSlots, NewWorldCreatesItsSlotDirectoryAndSavesTheStructureMap) {
    prepareWorldOnce();
    ScratchSlot slot;
    var.gameSlot = 2;  // no directory "game2" in the scratch run directory
    std::srand(5);
    generateWorld();
    EXPECT_TRUE(std::filesystem::is_directory("game2"));
    EXPECT_EQ(readWholeFile("game2/structures1").size(), 2048u * 2048u);
    var.gameSlot = 3;
}

}  // namespace
