// Whole-file saves (settings, structure map, and the files that use
// saveWholeFile): a failed write leaves the old file, a reader never sees a
// half-written one, and the flush list of a whole-game save.
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <string>

#include "shell/gMain.h"
#include "world/gFiles.h"
#include "world_fixture.h"
#include "worldgen/gMapGen.h"

namespace {

constexpr size_t kMap = 2048 * 2048;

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
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit old_{};
    void (*oldHandler_)(int);
};

std::vector<uint8_t> bytes(size_t n, uint8_t seed) {
    std::vector<uint8_t> v(n);
    for (size_t i = 0; i < n; i++) v[i] = static_cast<uint8_t>(i * 13 + seed);
    return v;
}

// Nothing but the saved files themselves is left in the directory: no
// temporary file outlives a save, failed or not.
std::vector<std::string> entries(const char* dir) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

class WholeFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        prepareWorldOnce();
        syncSavedFiles();
    }
    ScratchSlot slot;
};

TEST_F(WholeFileTest, ReplacesTheFileWholeAndLeavesNoTemporaryFile) {
    auto first = bytes(18284, 1), second = bytes(100, 2);
    ASSERT_EQ(saveWholeFile("game3/gamedata", first.data(), first.size()), 1);
    EXPECT_EQ(readWholeFile("game3/gamedata"), first);
    ASSERT_EQ(saveWholeFile("game3/gamedata", second.data(), second.size()), 1);
    EXPECT_EQ(readWholeFile("game3/gamedata"), second);  // shorter: nothing of the old one left
    ASSERT_EQ(saveWholeFile("game3/chests", nullptr, 0), 1);
    EXPECT_TRUE(std::filesystem::exists("game3/chests"));
    EXPECT_EQ(std::filesystem::file_size("game3/chests"), 0u);
    EXPECT_EQ(entries("game3"), (std::vector<std::string>{"chests", "gamedata"}));
}

// Each saver in turn, cut short by the file-size limit: it reports the
// failure and the old file is still there, whole, for the next load.
TEST_F(WholeFileTest, FailedWriteKeepsTheOldFileAndReportsIt) {
    std::filesystem::create_directory("Data");
    struct Case {
        const char* what;
        const char* path;
        int (*save)();
        size_t size;
    } cases[] = {
        {"settings", "Data/settings", saveSettings, kSettingsSize},
        {"structure map", "game3/structures1", saveStructuresMap, kMap},
        {"player data", "game3/gamedata",
         [] {
             auto big = bytes(18284, 9);
             return saveWholeFile("game3/gamedata", big.data(), big.size());
         },
         18284},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        auto old = bytes(k.size, 5);
        writeWholeFile(k.path, old);
        std::memset(world.structureMap, 7, kMap);
        setDefaultSettings();
        var.difficulty = 3;
        {
            FileSizeLimit limit(k.size / 2);
            EXPECT_EQ(k.save(), 0);
        }
        EXPECT_EQ(readWholeFile(k.path), old);
        std::string dir = std::filesystem::path(k.path).parent_path();
        for (const std::string& name : entries(dir.c_str()))
            EXPECT_EQ(name.find(".new"), std::string::npos) << name;
        ASSERT_EQ(k.save(), 1);  // and with room again it is written
        EXPECT_EQ(readWholeFile(k.path).size(), k.size);
    }
    setDefaultSettings();
}

TEST_F(WholeFileTest, SettingsInPlaceOfADirectoryAreNotReplaced) {
    std::filesystem::create_directories("Data/settings/inside");
    setDefaultSettings();
    EXPECT_EQ(saveSettings(), 0);
    EXPECT_TRUE(std::filesystem::is_directory("Data/settings/inside"));
    EXPECT_EQ(entries("Data"), std::vector<std::string>{"settings"});
    std::filesystem::remove_all("Data/settings");
}

// A new world on a full disk: the failure is logged, the world can still be
// played from the map in memory, and the next save of the game writes the
// map so that the slot loads.
TEST_F(WholeFileTest, StructureMapThatCannotBeWrittenIsLoggedAndWrittenByTheNextSave) {
    std::remove("log.txt");
    std::srand(77);
    {
        FileSizeLimit limit(1000);
        generateStructMap();
    }
    std::string log;
    for (uint8_t ch : readWholeFile("log.txt")) log += static_cast<char>(ch);
    EXPECT_NE(log.find("Could not save the structure map"), std::string::npos) << log;
    EXPECT_FALSE(std::filesystem::exists("game3/structures1"));
    std::vector<uint8_t> planned(world.structureMap, world.structureMap + kMap);
    EXPECT_GT(std::count(planned.begin(), planned.end(), 30), 500);  // the plan is in memory

    saveGame();
    EXPECT_EQ(readWholeFile("game3/structures1"), planned);
    std::memset(world.structureMap, 0, kMap);
    ASSERT_EQ(loadStructuresMap(), 1);
    EXPECT_EQ(std::memcmp(world.structureMap, planned.data(), kMap), 0);
    // Written once: a later save does not write it again.
    std::filesystem::remove("game3/structures1");
    saveGame();
    EXPECT_FALSE(std::filesystem::exists("game3/structures1"));
}

// Loading another slot drops a map still waiting to be written: it must
// never land in the slot loaded instead.
TEST_F(WholeFileTest, PendingStructureMapIsNotWrittenIntoAnotherSlot) {
    {
        FileSizeLimit limit(1000);
        generateStructMap();
    }
    std::filesystem::create_directory("game4");
    var.gameSlot = 4;
    EXPECT_EQ(loadStructuresMap(), 0);
    saveGame();
    EXPECT_FALSE(std::filesystem::exists("game4/structures1"));
    var.gameSlot = 3;
}

// The flush list: every file a save touched, once, flushed by the end of a
// whole-game save or shut-down, then empty again.
TEST_F(WholeFileTest, TouchedFilesAreFlushedOnceEachAtTheEndOfASave) {
    EXPECT_EQ(savedFilesPending(), 0);
    var.viewDistance = 12;
    player.dimension = 0;
    ASSERT_EQ(createChunks(0, 0), 1);
    for (int i = 0; i < 6; i++) {
        Chunk* c = world.chunks[i][0];
        c->cx = 33 + (i % 3);  // three chunks of region 1.2 twice over,
        c->cz = i < 3 ? 70 : 71;
        ASSERT_EQ(saveChunk(i, 0, 1), 1);
    }
    world.chunks[6][0]->cx = 100;  // and one of region 3.0
    world.chunks[6][0]->cz = 5;
    ASSERT_EQ(saveChunk(6, 0, 1), 1);
    // Two region files and the slot directory they were created in.
    EXPECT_EQ(savedFilesPending(), 3);
    auto data = bytes(50, 3);
    ASSERT_EQ(saveWholeFile("game3/gamedata", data.data(), data.size()), 1);
    EXPECT_EQ(savedFilesPending(), 3);  // flushed by itself; its directory is listed already
    saveGame();
    EXPECT_EQ(savedFilesPending(), 0);
    ASSERT_EQ(saveChunk(0, 0, 1), 1);  // an existing file: only the file itself
    EXPECT_EQ(savedFilesPending(), 1);
    EXPECT_EQ(syncSavedFiles(), 1);
    EXPECT_EQ(savedFilesPending(), 0);
    // A file gone by the time of the flush is reported, and the list still
    // empties.
    noteSavedFile("game3/nothing-here");
    EXPECT_EQ(syncSavedFiles(), 0);
    EXPECT_EQ(savedFilesPending(), 0);
    freeChunks();
}

}  // namespace
