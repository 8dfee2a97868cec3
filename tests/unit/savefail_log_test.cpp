// A save that fails says so: on a full disk, a read-only slot and with a
// directory standing where a file goes, every failed part of a save of the
// game leaves one line with the system's reason (on standard error when
// "log.txt" cannot be written either), the last good files stay as they
// were, and the next save, once the fault is gone, writes them.
#include <signal.h>
#include <grp.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cerrno>
#include <csignal>
#include <fstream>

#include "blocks/gBlocks.h"
#include "shell/gMain.h"
#include "ui_fixture.h"
#include "world/gFiles.h"
#include "world_fixture.h"

int writeNewGameData(int32_t seed);

namespace {

std::string fileText(const std::string& name) {
    std::vector<uint8_t> d = readWholeFile(name);
    return std::string(d.begin(), d.end());
}

float savedEyeX(const std::vector<uint8_t>& gamedata) {
    uint32_t u = beU32(gamedata, 18016);
    float x;
    std::memcpy(&x, &u, 4);
    return x;
}

// A run directory of its own for one case, with slot 3 holding a saved game
// (the player at x 100). With `tmpfsKb` it is a small file system of its own
// when we may mount one (0 otherwise: `mounted` tells).
class FaultyRun {
public:
    explicit FaultyRun(int tmpfsKb) {
        char tmpl[] = "/tmp/quarrion-savefail-XXXXXX";
        char* made = mkdtemp(tmpl);
        EXPECT_NE(made, nullptr);
        dir_ = made ? made : "";
        if (tmpfsKb > 0 && geteuid() == 0) {
            std::string opts = "size=" + std::to_string(tmpfsKb) + "k";
            mounted = mount("tmpfs", dir_.c_str(), "tmpfs", 0, opts.c_str()) == 0;
        }
        oldDir_ = std::filesystem::current_path();
        std::filesystem::current_path(dir_);
        std::filesystem::create_directory("game3");
        var.gameSlot = 3;
        xpos = 100.0f;
        EXPECT_EQ(writeNewGameData(7), 1);
        EXPECT_EQ(savePlayerAndBlockLists(), 1);
        EXPECT_EQ(flushSavedFiles(), 1);
        lastGood = readWholeFile("game3/gamedata");
        xpos = 200.0f;  // moved since: the next save must carry it
    }
    ~FaultyRun() {
        std::filesystem::current_path(oldDir_);
        if (mounted) umount2(dir_.c_str(), MNT_DETACH);
        std::error_code ec;
        std::filesystem::permissions(dir_ + "/game3", std::filesystem::perms::owner_all, ec);
        std::filesystem::remove_all(dir_, ec);
    }
    FaultyRun(const FaultyRun&) = delete;
    FaultyRun& operator=(const FaultyRun&) = delete;

    // Makes the file system read-only, or back.
    bool remount(bool readOnly) {
        unsigned long flags = MS_REMOUNT | (readOnly ? MS_RDONLY : 0);
        return mount("tmpfs", dir_.c_str(), "tmpfs", flags, nullptr) == 0;
    }

    bool mounted = false;
    std::vector<uint8_t> lastGood;

private:
    std::string dir_;
    std::filesystem::path oldDir_;
};

// What a save of the game printed on standard error and left in the log.
struct Said {
    std::string err, log;
};

Said saveTheGame() {
    testing::internal::CaptureStderr();
    saveGame();
    Said s;
    s.err = testing::internal::GetCapturedStderr();
    s.log = fileText("log.txt");
    return s;
}

// The same save in a child process set up by `prepare` (0: it could not
// be); its standard error comes back through a pipe, which neither a size
// limit nor file modes stop.
template <typename Prepare>
Said saveTheGameInAChild(Prepare prepare) {
    int fds[2];
    EXPECT_EQ(pipe(fds), 0);
    pid_t pid = fork();
    if (pid == 0) {
        dup2(fds[1], 2);
        if (!prepare()) _exit(2);
        saveGame();
        _exit(0);
    }
    close(fds[1]);
    Said s;
    char buf[4096];
    ssize_t n;
    while ((n = read(fds[0], buf, sizeof buf)) > 0) s.err.append(buf, static_cast<size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child could not be set up";
    s.log = fileText("log.txt");
    return s;
}

// Files may not grow past `limit` bytes, SIGXFSZ ignored so that a write
// past it fails with EFBIG, as a full disk refuses them: for hosts where no
// file system can be mounted.
Said saveTheGameWithSizeLimit(rlim_t limit) {
    return saveTheGameInAChild([limit] {
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit lim{limit, limit};
        return setrlimit(RLIMIT_FSIZE, &lim) == 0;
    });
}

// As the user nobody, whom file modes bind as they do not bind root.
Said saveTheGameAsNobody() {
    return saveTheGameInAChild([] { return setgroups(0, nullptr) == 0 && setgid(65534) == 0 && setuid(65534) == 0; });
}

// The catalogue and the world record, once for every fixture of this file.
void prepareOnce() {
    ui_test::prepareCatalogueOnce();
    static bool worldReady = false;
    if (!worldReady) {
        ASSERT_EQ(initWorld(), 1);
        worldReady = true;
    }
}

ino_t inodeOf(const char* path) {
    struct stat st {};
    return stat(path, &st) == 0 ? st.st_ino : 0;
}

class SaveFailTest : public ::testing::Test {
protected:
    void SetUp() override {
        prepareOnce();
        for (DroppedItem& it : world.items) it.active = 0;
        ASSERT_EQ(savedFilesPending(), 0);
    }
    // After the fault is gone the next save writes everything, silently.
    static void expectTheNextSaveWrites(const Said& before) {
        Said after = saveTheGame();
        EXPECT_EQ(after.err, "") << "the save after the fault still failed";
        EXPECT_EQ(after.log, before.log) << "the save after the fault still failed";
        std::vector<uint8_t> now = readWholeFile("game3/gamedata");
        ASSERT_EQ(now.size(), 18284u);
        EXPECT_EQ(savedEyeX(now), 200.0f);
        EXPECT_EQ(beU32(now, 4), 7u) << "the seed of the world";
        EXPECT_EQ(readWholeFile("game3/chests").size(), 4u);
        EXPECT_EQ(readWholeFile("game3/furnaces").size(), 4u);
    }
};

TEST_F(SaveFailTest, AFullDiskIsReportedAndTheNextSaveWrites) {
    FaultyRun run(256);
    Said said;
    if (run.mounted) {
        // Fill the disk to the last block; the log cannot grow either.
        {
            std::ofstream fill("filler", std::ios::binary);
            std::vector<char> block(4096, 'x');
            while (fill.write(block.data(), block.size())) {
            }
        }
        said = saveTheGame();
        EXPECT_NE(said.err.find("Could not save the player data: No space left on device\n"), std::string::npos)
            << said.err;
        EXPECT_NE(said.err.find("Could not save the chests and furnaces: No space left on device\n"), std::string::npos)
            << said.err;
        std::remove("filler");
    } else {
        // The log is as full as the disk: the lines go to standard error.
        // Two bytes: even the four-byte chest list cannot be written.
        writeWholeFile("log.txt", std::vector<uint8_t>(16, '.'));
        said = saveTheGameWithSizeLimit(2);
        EXPECT_NE(said.err.find("Could not save the player data: File too large\n"), std::string::npos) << said.err;
        EXPECT_NE(said.err.find("Could not save the chests and furnaces: File too large\n"), std::string::npos)
            << said.err;
    }
    EXPECT_EQ(readWholeFile("game3/gamedata"), run.lastGood) << "the last good save was damaged";
    EXPECT_EQ(var.quit, 0);
    expectTheNextSaveWrites(said);
}

TEST_F(SaveFailTest, AReadOnlySlotIsReportedAndTheNextSaveWrites) {
    FaultyRun run(256);
    const char* reason = "Permission denied";
    Said said;
    if (run.mounted) {
        ASSERT_TRUE(run.remount(true));
        reason = "Read-only file system";
        said = saveTheGame();
    } else if (geteuid() != 0) {
        chmod("game3", 0555);
        said = saveTheGame();
    } else {
        // Root's own, out of nobody's reach: the slot and the log.
        chmod(".", 0755);
        writeWholeFile("log.txt", {});
        said = saveTheGameAsNobody();
    }
    // A read-only disk takes the log with it: standard error has the lines.
    const std::string where = said.err + said.log;
    EXPECT_NE(where.find(std::string("Could not save the player data: ") + reason + "\n"), std::string::npos)
        << where;
    EXPECT_NE(where.find(std::string("Could not save the chests and furnaces: ") + reason + "\n"), std::string::npos)
        << where;
    EXPECT_EQ(readWholeFile("game3/gamedata"), run.lastGood);
    if (run.mounted)
        ASSERT_TRUE(run.remount(false));
    else
        chmod("game3", 0755);
    expectTheNextSaveWrites(said);
}

TEST_F(SaveFailTest, ADirectoryInTheWayIsReportedAndTheNextSaveWrites) {
    struct Case {
        const char* dir;    // made where a file goes
        const char* other;  // a part of the same save, written all the same
        const char* line;
    };
    const Case cases[] = {
        {"game3/gamedata.new", "game3/chests", "Could not save the player data: Is a directory\n"},
        {"game3/chests", "game3/gamedata", "Could not save the chests and furnaces: Is a directory\n"},
        {"game3/furnaces", "game3/gamedata", "Could not save the chests and furnaces: Is a directory\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dir);
        FaultyRun run(0);
        const ino_t other = inodeOf(c.other);
        std::filesystem::remove(c.dir);
        std::filesystem::create_directory(c.dir);
        Said said = saveTheGame();
        EXPECT_EQ(said.log, c.line);
        EXPECT_EQ(said.err, "");
        EXPECT_NE(inodeOf(c.other), other) << c.other << " was not written";
        std::filesystem::remove(c.dir);
        expectTheNextSaveWrites(said);
    }
}

TEST_F(SaveFailTest, AFileThatCannotBeFlushedIsReported) {
    FaultyRun run(0);
    // A region file written in place, then a directory where it stood.
    writeWholeFile("game3/region.1.1", std::vector<uint8_t>(16, 0));
    noteSavedFile("game3/region.1.1");
    std::filesystem::remove("game3/region.1.1");
    std::filesystem::create_directory("game3/region.1.1");
    Said said = saveTheGame();
    EXPECT_EQ(said.log, "Could not flush the saved files to disk: Is a directory\n");
    EXPECT_EQ(savedFilesPending(), 0);
    expectTheNextSaveWrites(said);
}

TEST_F(SaveFailTest, ALogThatCannotBeWrittenSendsTheLineToStandardError) {
    FaultyRun run(0);
    std::filesystem::create_directory("log.txt");
    std::filesystem::create_directory("game3/chests.new");
    testing::internal::CaptureStderr();
    saveGame();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Could not save the chests and furnaces: Is a directory\n");
}

// A new world whose gamedata and structure map cannot be written is
// reported, and the first Escape that can write writes both whole: the slot
// then holds the game and loads.
class NewWorldSaveFailTest : public ui_test::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        prepareOnce();
        var.viewDistance = 4;
        setFakeTicks(4321);
    }
    void TearDown() override {
        clearFakeTicks();
        freeChunks();
        UITest::TearDown();
    }
};

TEST_F(NewWorldSaveFailTest, AnUnwrittenNewWorldIsWrittenWholeAtTheNextSave) {
    std::filesystem::create_directory("game1/gamedata.new");
    std::filesystem::create_directory("game1/structures1.new");
    clickButton(0, 1);
    clickButton(7, 52);
    ASSERT_EQ(var.gameState, 1);
    const std::string said =
        "Could not save the structure map: Is a directory\nCould not save the player data: Is a directory\n";
    EXPECT_EQ(ui_test::logText(), said);
    EXPECT_TRUE(readWholeFile("game1/gamedata").empty());
    const float x = xpos + 3.0f;
    xpos = x;
    std::filesystem::remove("game1/gamedata.new");
    std::filesystem::remove("game1/structures1.new");
    uiLeavePlay();
    std::vector<uint8_t> data = readWholeFile("game1/gamedata");
    ASSERT_EQ(data.size(), 18284u);
    EXPECT_EQ(beU32(data, 0), 1u);
    EXPECT_EQ(beU32(data, 4), 4321u);
    EXPECT_EQ(savedEyeX(data), x);
    EXPECT_EQ(readWholeFile("game1/structures1").size(), 4194304u);
    EXPECT_EQ(ui_test::logText(), said);
    updateStartGamePanel();
    EXPECT_EQ(var.slotUsed[1], 1);
    EXPECT_EQ(uiLoadWorld(1), 1);
    EXPECT_EQ(xpos, x);
}

}  // namespace
