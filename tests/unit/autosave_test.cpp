// The autosave: when it runs, what it writes, that one autosave describes
// one moment (also for a kill at any step of it), the marker of an unclean
// end, and what a failed part does.
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "blocks/gBlocks.h"
#include "blocks/gChests.h"
#include "shell/gMain.h"
#include "world/gAutosave.h"
#include "world/gFiles.h"
#include "world_fixture.h"

namespace fs = std::filesystem;

namespace {

constexpr int kView = 12;
constexpr int kCx0 = 100, kCz0 = 200;
constexpr uint32_t kStone = 1;  // block and item 1, stone

class AutosaveTest : public ::testing::Test {
protected:
    void SetUp() override {
        prepareWorldOnce();
        ASSERT_TRUE(makeEmptySquare(kCx0, kCz0, kView));
        world.originX = kCx0;
        world.originZ = kCz0;
        player.dimension = 0;
        var.gameActive = 1;
        var.frameTime = 16;
        for (uint32_t& s : player.inventory) s = 0;
        for (uint32_t& s : player.quickSlots) s = 0;
        freeChests();
        std::vector<uint8_t> data(18284, 0);
        data[3] = 1;  // exists
        writeWholeFile("game3/gamedata", data);
        resetAutosave();
    }
    void TearDown() override {
        resetAutosave();
        freeChests();
        freeChunks();
        var.gameActive = 0;
    }

    Chunk* chunk(int gx, int gz) { return world.chunks[gx][gz]; }
    // The player mines cell (x, y, z) of chunk [gx][gz] and picks the stone
    // up: one change to the blocks, one to the inventory.
    void mineAndPickUp(int gx, int gz, int lx, int y, int lz) {
        chunk(gx, gz)->blocks[lx][y][lz] = 0;
        chunk(gx, gz)->modified = 1;
        player.inventory[0] = player.inventory[0] ? player.inventory[0] + (1u << 16) : kStone;
    }
    // Frames until the autosave under way has ended; the frame count. The
    // frames are paced as play paces them, so the flushes of the worker
    // end within a few.
    int runToIdle() {
        int frames = 0;
        while (autosavePhase() != kAutosaveIdle && frames < 20000) {
            frame();
            frames++;
        }
        return frames;
    }
    void frame() {
        doAutosave();
        usleep(1000);
    }

    ScratchSlot slot;
};

// The block at local cell (lx, y, lz) of chunk (cx, cz) as the region file
// holds it; -1 when the chunk is not stored.
int savedBlock(int cx, int cz, int lx, int y, int lz) {
    Chunk* c = world.chunks[0][0];
    int oldX = c->cx, oldZ = c->cz;
    std::vector<uint8_t> keep(kChunkCells);
    std::memcpy(keep.data(), c->blocks, kChunkCells);
    c->cx = cx;
    c->cz = cz;
    int got = loadChunk(0, 0) ? c->blocks[lx][y][lz] : -1;
    std::memcpy(c->blocks, keep.data(), kChunkCells);
    c->cx = oldX;
    c->cz = oldZ;
    return got;
}

uint32_t savedInventory0(const std::string& dir = "game3") { return beU32(readWholeFile(dir + "/gamedata"), 18040); }

std::string logText() {
    auto d = readWholeFile("log.txt");
    return std::string(d.begin(), d.end());
}

TEST_F(AutosaveTest, StartsAfterTheIntervalOfPlayAndCountsALongFrameAsOneSecond) {
    var.frameTime = 1000;
    for (uint32_t ms = 1000; ms < kAutosaveIntervalMs; ms += 1000) {
        doAutosave();
        ASSERT_EQ(autosavePhase(), kAutosaveIdle) << ms;
    }
    var.frameTime = 60000;  // the first frame after a stay in the menus
    chunk(1, 1)->modified = 1;
    doAutosave();
    EXPECT_NE(autosavePhase(), kAutosaveIdle);
    EXPECT_EQ(autosavePlayMs(), 0u);
    var.frameTime = 16;
    runToIdle();
    uint32_t counted = autosavePlayMs();
    var.gameActive = 0;  // no game, no autosave
    for (int i = 0; i < 40; i++) doAutosave();
    EXPECT_EQ(autosavePlayMs(), counted);
}

TEST_F(AutosaveTest, WritesTheChangedChunksAndSmallFilesKeepsThemLoadedAndMarksThemSaved) {
    for (int i = 0; i < 3; i++) {
        chunk(i, 2 * i)->blocks[3][40][5] = 7;
        chunk(i, 2 * i)->modified = 1;
    }
    player.inventory[4] = 0x00030050;
    addChest(1610, 40, 3205)->slots[2] = 0x0001000f;
    startAutosave();
    int frames = runToIdle();
    EXPECT_GE(frames, 4);  // spread over frames: copies, journal, flushes, write-through
    for (int i = 0; i < 3; i++) {
        EXPECT_EQ(savedBlock(kCx0 + i, kCz0 + 2 * i, 3, 40, 5), 7) << i;
        EXPECT_EQ(chunk(i, 2 * i)->modified, 0) << i;
        EXPECT_EQ(chunk(i, 2 * i)->blocks[3][40][5], 7) << "still loaded";
    }
    EXPECT_EQ(savedBlock(kCx0 + 5, kCz0 + 5, 0, 0, 0), -1) << "an unchanged chunk is not written";
    EXPECT_EQ(beU32(readWholeFile("game3/gamedata"), 18040 + 16), 0x00030050u);
    std::vector<uint8_t> chests;
    encodeChestsFile(chests);
    EXPECT_EQ(readWholeFile("game3/chests"), chests);
    EXPECT_FALSE(fs::exists("game3/autosave"));
    EXPECT_FALSE(fs::exists("game3/autosave.new"));

    // Nothing changed since but the clock: nothing is written, not even
    // the small files (a rename would give them new inodes).
    struct stat data {}, chests2 {}, after {};
    ASSERT_EQ(stat("game3/gamedata", &data), 0);
    ASSERT_EQ(stat("game3/chests", &chests2), 0);
    var.tick += 500;
    startAutosave();
    runToIdle();
    ASSERT_EQ(stat("game3/gamedata", &after), 0);
    EXPECT_EQ(after.st_ino, data.st_ino);
    ASSERT_EQ(stat("game3/chests", &after), 0);
    EXPECT_EQ(after.st_ino, chests2.st_ino);
    EXPECT_FALSE(fs::exists("game3/autosave.new"));
    // The chest changes: the small files are written, and no chunk.
    cstFirst->slots[3] = 0x00020004;
    startAutosave();
    runToIdle();
    ASSERT_EQ(stat("game3/chests", &after), 0);
    EXPECT_NE(after.st_ino, chests2.st_ino);
    encodeChestsFile(chests);
    EXPECT_EQ(readWholeFile("game3/chests"), chests);
}

// A change before the moment of the autosave is in both the blocks and the
// inventory it saves; one after it is in neither.
TEST_F(AutosaveTest, BlocksAndInventoryOfOneAutosaveBelongToOneMoment) {
    struct Case {
        const char* when;
        int phase;        // the change comes in the first frame that finds this step
        bool inTheSave;
    } cases[] = {
        {"while copying, in a chunk copied already", kAutosaveGather, true},
        {"while the journal is written", kAutosaveJournal, false},
        {"while the copies are written through", kAutosaveApply, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.when);
        freeChunks();
        ASSERT_TRUE(makeEmptySquare(kCx0, kCz0, kView));
        player.inventory[0] = 0;
        for (int gx = 0; gx < kView; gx++)
            for (int gz = 0; gz < kView; gz++) {
                chunk(gx, gz)->blocks[1][30][1] = kStone;
                chunk(gx, gz)->modified = 1;  // 144 chunks: several frames of copies
            }
        startAutosave();
        runToIdle();  // every cell holds stone on disk; the inventory is empty
        for (int gx = 0; gx < kView; gx++)
            for (int gz = 0; gz < kView; gz++) chunk(gx, gz)->modified = 1;
        startAutosave();
        doAutosave();
        ASSERT_EQ(autosavePhase(), kAutosaveGather) << "144 copies need more than one frame";
        ASSERT_EQ(chunk(0, 0)->modified, 2) << "the first chunk is copied in the first frame";
        while (autosavePhase() != k.phase) frame();
        mineAndPickUp(0, 0, 1, 30, 1);
        runToIdle();
        int block = savedBlock(kCx0, kCz0, 1, 30, 1);
        uint32_t inv = savedInventory0();
        if (k.inTheSave) {
            EXPECT_EQ(block, 0);
            EXPECT_EQ(inv, kStone);
        } else {
            EXPECT_EQ(block, static_cast<int>(kStone));
            EXPECT_EQ(inv, 0u);
            EXPECT_EQ(chunk(0, 0)->modified, 1) << "left for the next autosave";
        }
    }
}

// The disk as a kill would leave it after every frame of an autosave (the
// slot directory copied), each then loaded: the old game or the new one,
// whole, never a mixture.
TEST_F(AutosaveTest, AKillAtAnyStepLeavesTheOldOrTheNewGameWhole) {
    for (int gx = 0; gx < 4; gx++) {
        chunk(gx, 0)->blocks[2][50][2] = kStone;
        chunk(gx, 0)->modified = 1;
    }
    startAutosave();
    runToIdle();  // the old game: four stones, an empty inventory
    for (int gx = 0; gx < 4; gx++) mineAndPickUp(gx, 0, 2, 50, 2);
    std::vector<std::string> kills;
    startAutosave();
    for (int n = 0; autosavePhase() != kAutosaveIdle; n++) {
        frame();
        std::string dir = "kill" + std::to_string(n);
        fs::create_directories(dir + "/game3");
        // The worker may remove the journal meanwhile: a file gone before
        // it was copied is what a kill just after its removal leaves.
        for (const auto& e : fs::directory_iterator("game3")) {
            std::error_code ec;
            fs::copy_file(e.path(), dir + "/game3/" + e.path().filename().string(), ec);
            ASSERT_TRUE(!ec || !fs::exists(e.path())) << e.path() << ": " << ec.message();
        }
        kills.push_back(dir);
    }
    ASSERT_GE(kills.size(), 5u);
    int sawOld = 0, sawNew = 0;
    fs::path home = fs::current_path();
    for (const std::string& dir : kills) {
        SCOPED_TRACE(dir);
        fs::current_path(home / dir);
        const bool committed = fs::exists("game3/autosave");
        recoverAutosave();
        EXPECT_FALSE(fs::exists("game3/autosave"));
        EXPECT_FALSE(fs::exists("game3/autosave.new"));
        uint32_t inv = savedInventory0();
        int stones = 0;
        for (int gx = 0; gx < 4; gx++) stones += savedBlock(kCx0 + gx, kCz0, 2, 50, 2) == static_cast<int>(kStone);
        if (inv == 0) {
            EXPECT_FALSE(committed) << "a committed autosave was not written through";
            EXPECT_EQ(stones, 4) << "the old game";
            sawOld++;
        } else {
            EXPECT_EQ(inv, kStone + (3u << 16)) << "four stones picked up";
            EXPECT_EQ(stones, 0) << "the new game";
            sawNew++;
        }
        fs::current_path(home);
    }
    EXPECT_GT(sawOld, 0);
    EXPECT_GT(sawNew, 0);
}

TEST_F(AutosaveTest, AChunkSavedByOtherMeansMeanwhileIsNotOverwrittenByTheOlderCopy) {
    chunk(2, 3)->blocks[0][10][0] = 5;
    chunk(2, 3)->modified = 1;
    startAutosave();
    while (autosavePhase() != kAutosaveJournal) frame();
    chunk(2, 3)->blocks[0][10][0] = 6;  // changed again and saved as it leaves the square
    chunk(2, 3)->modified = 1;
    ASSERT_EQ(saveChunk(2, 3, 1), 1);
    runToIdle();
    EXPECT_EQ(savedBlock(kCx0 + 2, kCz0 + 3, 0, 10, 0), 6);
}

// Before Escape, death, a bed or the close request save the game: an
// autosave not committed yet is dropped (those saves write everything
// themselves), a committed one is written through.
TEST_F(AutosaveTest, AnotherSaveDropsAnUncommittedAutosaveAndCompletesACommittedOne) {
    struct Case {
        int phase;
        bool committed;
    } cases[] = {{kAutosaveGather, false}, {kAutosaveJournal, false}, {kAutosaveSyncCommit, true}, {kAutosaveApply, true}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.phase);
        fs::remove_all("game3");
        fs::create_directory("game3");
        writeWholeFile("game3/gamedata", std::vector<uint8_t>(18284, 1));
        for (int gx = 0; gx < kView; gx++)
            for (int gz = 0; gz < 6; gz++) {
                chunk(gx, gz)->blocks[0][5][0] = 8;
                chunk(gx, gz)->modified = 1;  // 72 chunks: two frames of copies
            }
        startAutosave();
        while (autosavePhase() != k.phase) frame();
        finishAutosave();
        EXPECT_EQ(autosavePhase(), kAutosaveIdle);
        EXPECT_FALSE(fs::exists("game3/autosave.new"));
        EXPECT_FALSE(fs::exists("game3/autosave"));
        EXPECT_EQ(savedBlock(kCx0, kCz0, 0, 5, 0), k.committed ? 8 : -1);
        EXPECT_EQ(chunk(0, 0)->modified, k.committed ? 0 : 1);
        if (!k.committed) {
            EXPECT_EQ(autosavePlayMs(), kAutosaveIntervalMs) << "dropped: the next frame tries again";
        }
        resetAutosave();
    }
}

TEST_F(AutosaveTest, AnUncleanEndIsLoggedWithTheTimeOfTheAutosave) {
    recoverAutosave();
    EXPECT_EQ(logText().find("not closed properly"), std::string::npos) << "no marker: a clean end";
    writePlayMarker();
    ASSERT_TRUE(fs::exists("game3/playing"));
    struct stat st {};
    ASSERT_EQ(stat("game3/gamedata", &st), 0);
    char stamp[32];
    struct tm t;
    localtime_r(&st.st_mtime, &t);
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &t);
    recoverAutosave();
    EXPECT_NE(logText().find(std::string("The game was not closed properly: loaded the autosave of ") + stamp + ".\n"),
              std::string::npos)
        << logText();
    removePlayMarker();
    EXPECT_FALSE(fs::exists("game3/playing"));

    // A new world in the slot: a journal and a marker left by the game that
    // was there are dropped, never written into the new world.
    writePlayMarker();
    writeWholeFile("game3/autosave", {'Q', 'A', 'J', '1'});
    clearAutosaveFiles();
    EXPECT_FALSE(fs::exists("game3/playing"));
    EXPECT_FALSE(fs::exists("game3/autosave"));
}

TEST_F(AutosaveTest, AFailedPartIsLoggedOnceAndTriedAgainNextTime) {
    chunk(4, 4)->blocks[1][1][1] = 9;
    chunk(4, 4)->modified = 1;
    fs::create_directory("game3/autosave.new");  // the journal cannot be opened
    startAutosave();
    runToIdle();
    EXPECT_NE(logText().find("Could not autosave the journal: "), std::string::npos) << logText();
    EXPECT_EQ(chunk(4, 4)->modified, 1);
    EXPECT_EQ(savedBlock(kCx0 + 4, kCz0 + 4, 1, 1, 1), -1) << "nothing of it written";
    fs::remove("game3/autosave.new");
    startAutosave();
    runToIdle();
    EXPECT_EQ(savedBlock(kCx0 + 4, kCz0 + 4, 1, 1, 1), 9);
    EXPECT_EQ(chunk(4, 4)->modified, 0);

    fs::remove("game3/gamedata");
    chunk(4, 4)->modified = 1;
    startAutosave();
    runToIdle();
    EXPECT_NE(logText().find("Could not autosave gamedata: the file is missing or short.\n"), std::string::npos);
    EXPECT_EQ(chunk(4, 4)->modified, 1);
}

TEST_F(AutosaveTest, ADamagedJournalChangesNothingAtLoad) {
    chunk(0, 1)->blocks[0][0][0] = 3;
    chunk(0, 1)->modified = 1;
    startAutosave();
    while (autosavePhase() != kAutosaveSyncCommit) frame();
    finishAutosave();
    // A journal as the rename left it, then damaged: cut short.
    chunk(0, 1)->blocks[0][0][0] = 4;
    chunk(0, 1)->modified = 1;
    startAutosave();
    while (autosavePhase() != kAutosaveApply) frame();
    fs::copy_file("game3/autosave", "saved-journal");
    finishAutosave();
    auto j = readWholeFile("saved-journal");
    j.resize(j.size() - 100);
    writeWholeFile("game3/autosave", j);
    chunk(0, 1)->blocks[0][0][0] = 5;
    chunk(0, 1)->modified = 1;
    ASSERT_EQ(saveChunk(0, 1, 1), 1);
    recoverAutosave();
    EXPECT_NE(logText().find("Could not recover the autosave: "), std::string::npos) << logText();
    EXPECT_FALSE(fs::exists("game3/autosave"));
    EXPECT_EQ(savedBlock(kCx0, kCz0 + 1, 0, 0, 0), 5);
    EXPECT_FALSE(fs::exists("game3/autosave.new"));
}

}  // namespace
