// Saves under SIGKILL: a child process saves modified chunks, the settings,
// the player data and the structure map in a loop and is killed at random
// moments; after every kill each chunk must load as exactly one of the
// versions saved (never torn, never older than the last completed save) and
// each whole file must load as the old or the new version.
//
// 20 kills by default; QUARRION_LONG=1 (./test --long) makes it 200.
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <random>

#include "shell/gMain.h"
#include "world/gFiles.h"
#include "kill_fixture.h"
#include "world_fixture.h"
#include "worldgen/gMapGen.h"

namespace {

constexpr int kChunks = 16;  // eight in each of two region files
constexpr size_t kMap = 2048 * 2048;
constexpr size_t kGameData = 18284;
constexpr uint32_t kChunkRounds = 8;  // chunk saves per round of whole-file saves

// What the child had done when it died, kept in memory shared with the
// parent: per file, the version last saved completely and the version
// being saved.
struct Progress {
    uint32_t chunkDone[kChunks];
    uint32_t chunkWriting[kChunks];
    uint32_t settingsDone, settingsWriting;
    uint32_t dataDone, dataWriting;
    uint32_t mapDone, mapWriting;
    uint32_t failed;  // a save that reported failure, which must not happen here
};

int chunkX(int i) { return i < 8 ? 33 + i : 64 + i; }
int chunkZ(int) { return 70; }

uint8_t chunkByte(int i, uint32_t v, int j) { return static_cast<uint8_t>(j * 31 + v * 7 + i); }

void fillChunk(Chunk* c, int i, uint32_t v) {
    c->cx = chunkX(i);
    c->cz = chunkZ(i);
    uint8_t* b = &c->blocks[0][0][0];
    uint8_t* l = &c->light[0][0][0];
    for (int j = 0; j < kChunkCells; j++) {
        b[j] = chunkByte(i, v, j);
        l[j] = static_cast<uint8_t>(j ^ (v * 3));
    }
    std::memcpy(b, &v, 4);
    c->top = static_cast<int>(v % 96);
    c->bottom = 0;
}

// The version a loaded chunk holds, or 0 when any byte is not that
// version's (a torn image).
uint32_t chunkVersion(const Chunk* c, int i) {
    const uint8_t* b = &c->blocks[0][0][0];
    const uint8_t* l = &c->light[0][0][0];
    uint32_t v;
    std::memcpy(&v, b, 4);
    for (int j = 4; j < kChunkCells; j++)
        if (b[j] != chunkByte(i, v, j) || l[j] != static_cast<uint8_t>(j ^ (v * 3))) return 0;
    if (l[0] != static_cast<uint8_t>(0 ^ (v * 3)) || c->top != static_cast<int>(v % 96)) return 0;
    return v;
}

void fillBytes(uint8_t* p, size_t n, uint32_t v) {
    for (size_t j = 0; j < n; j++) p[j] = static_cast<uint8_t>(j * 13 + v);
    std::memcpy(p, &v, 4);
}

uint32_t bytesVersion(const std::vector<uint8_t>& d, size_t n) {
    if (d.size() != n) return 0;
    uint32_t v;
    std::memcpy(&v, d.data(), 4);
    for (size_t j = 4; j < n; j++)
        if (d[j] != static_cast<uint8_t>(j * 13 + v)) return 0;
    return v;
}

[[noreturn]] void saveLoop(Progress* p, uint32_t first) {
    for (uint32_t v = first, round = 0;; v += kChunkRounds, round++) {
        // Chunks are saved most, as in play, so that many kills land in them.
        for (uint32_t r = 0; r < kChunkRounds; r++)
            for (int i = 0; i < kChunks; i++) {
                fillChunk(world.chunks[i % 8][i / 8], i, v + r);
                p->chunkWriting[i] = v + r;
                if (!saveChunk(i % 8, i / 8, 1)) p->failed++;
                p->chunkDone[i] = v + r;
            }
        setDefaultSettings();
        var.difficulty = static_cast<int32_t>(v);
        var.randomTicks = static_cast<int32_t>(~v);
        p->settingsWriting = v;
        if (!saveSettings()) p->failed++;
        p->settingsDone = v;
        static uint8_t data[kGameData];
        fillBytes(data, kGameData, v);
        p->dataWriting = v;
        if (!saveWholeFile("game3/gamedata", data, kGameData)) p->failed++;
        p->dataDone = v;
        if (round % 4 == 0) {  // 4 MiB: not every round, or every kill would land in it
            fillBytes(world.structureMap, kMap, v);
            p->mapWriting = v;
            if (!saveStructuresMap()) p->failed++;
            p->mapDone = v;
            syncSavedFiles();  // as a save of the whole game ends
        }
    }
}

// A loaded version is right when it is the last one saved completely or
// the one being saved when the kill came.
bool oldOrNew(uint32_t got, uint32_t done, uint32_t writing) { return got != 0 && (got == done || got == writing); }

// A whole file before its first complete save may also still be missing.
bool absentBeforeFirstSave(const char* path, uint32_t done) { return done == 0 && !std::filesystem::exists(path); }

TEST(KilledSaves, EveryFileLoadsAsTheOldOrTheNewVersion) {
    prepareWorldOnce();
    ScratchSlot slot;
    std::filesystem::create_directory("Data");
    var.viewDistance = 12;
    player.dimension = 0;
    ASSERT_EQ(createChunks(0, 0), 1);
    const int kills = killRounds();
    SharedWithChildren<Progress> shared;
    Progress* p = shared.get();
    ASSERT_NE(p, nullptr);

    std::mt19937 rng(20261220);
    uint32_t next = 1;
    int chunksChecked = 0, torn = 0, lost = 0, unreadable = 0, midSave = 0;
    Chunk* probe = world.chunks[8][8];
    for (int k = 0; k < kills; k++) {
        // Early kills land in the first saves of a file, late ones deep in
        // the loop.
        const unsigned wait = std::uniform_int_distribution<unsigned>(0, 40000)(rng);
        ASSERT_EQ(runAndKill([&] { saveLoop(p, next); }, wait), 1) << "no child, or it ended by itself";
        ASSERT_EQ(p->failed, 0u) << "a save failed without a fault";

        bool inSave = false;
        for (int i = 0; i < kChunks; i++) {
            if (p->chunkWriting[i] == 0) continue;  // never reached yet
            chunksChecked++;
            inSave |= p->chunkWriting[i] != p->chunkDone[i];
            probe->cx = chunkX(i);
            probe->cz = chunkZ(i);
            if (!loadChunk(8, 8)) {
                (p->chunkDone[i] ? lost : unreadable)++;
                continue;
            }
            uint32_t got = chunkVersion(probe, i);
            if (got == 0)
                torn++;
            else if (!oldOrNew(got, p->chunkDone[i], p->chunkWriting[i]))
                lost++;
            else
                p->chunkDone[i] = got;  // the old version the next child starts from
        }
        if (p->settingsWriting && !absentBeforeFirstSave("Data/settings", p->settingsDone)) {
            std::vector<uint8_t> file = readWholeFile("Data/settings");
            loadSettings();
            uint32_t got = static_cast<uint32_t>(var.difficulty);
            if (file.size() != kSettingsSize || var.randomTicks != static_cast<int32_t>(~got) ||
                !oldOrNew(got, p->settingsDone, p->settingsWriting)) {
                unreadable++;
                ADD_FAILURE() << "settings: " << file.size() << " bytes, version " << got << ", saved "
                              << p->settingsDone << ", saving " << p->settingsWriting;
            } else {
                p->settingsDone = got;
            }
        }
        if (p->dataWriting && !absentBeforeFirstSave("game3/gamedata", p->dataDone)) {
            uint32_t got = bytesVersion(readWholeFile("game3/gamedata"), kGameData);
            if (oldOrNew(got, p->dataDone, p->dataWriting)) {
                p->dataDone = got;
            } else {
                unreadable++;
                ADD_FAILURE() << "player data: version " << got << ", saved " << p->dataDone << ", saving "
                              << p->dataWriting;
            }
        }
        if (p->mapWriting && !absentBeforeFirstSave("game3/structures1", p->mapDone)) {
            std::memset(world.structureMap, 0, kMap);
            std::vector<uint8_t> map(world.structureMap, world.structureMap + kMap);
            if (loadStructuresMap()) map.assign(world.structureMap, world.structureMap + kMap);
            uint32_t got = bytesVersion(map, kMap);
            if (oldOrNew(got, p->mapDone, p->mapWriting)) {
                p->mapDone = got;
            } else {
                unreadable++;
                ADD_FAILURE() << "structure map: version " << got << ", saved " << p->mapDone
                              << ", saving " << p->mapWriting;
            }
        }
        midSave += inSave;
        uint32_t highest = 0;
        for (uint32_t v : {p->chunkWriting[0], p->chunkWriting[kChunks - 1], p->settingsWriting, p->dataWriting})
            highest = std::max(highest, v);
        next = highest + kChunkRounds + 1;  // versions are never reused across kills
    }
    std::printf("kills %d (%d inside a chunk save), chunks checked %d, torn %d, lost %d, files unreadable %d\n",
                kills, midSave, chunksChecked, torn, lost, unreadable);
    RecordProperty("kills", kills);
    RecordProperty("chunks_checked", chunksChecked);
    EXPECT_EQ(torn, 0);
    EXPECT_EQ(lost, 0);
    EXPECT_EQ(unreadable, 0);
    EXPECT_GT(chunksChecked, kills);  // the kills came while saving, not before
    freeChunks();
}

}  // namespace

namespace {

// Rows saved together, as the chunks leaving the square are: every chunk
// again each round, so that each takes the place the one before it freed.
[[noreturn]] void saveTogetherLoop(Progress* p, uint32_t first) {
    int cells[kChunks];
    uint8_t saved[kChunks];
    for (int i = 0; i < kChunks; i++) cells[i] = (i % 8) * kGridMax + i / 8;
    for (uint32_t v = first;; v++) {
        for (int i = 0; i < kChunks; i++) {
            fillChunk(world.chunks[i % 8][i / 8], i, v);
            p->chunkWriting[i] = v;
        }
        saveChunks(cells, kChunks, 1, saved);
        for (int i = 0; i < kChunks; i++) {
            if (!saved[i]) p->failed++;
            p->chunkDone[i] = v;
        }
    }
}

}  // namespace

TEST(KilledSaves, ChunksSavedTogetherLoadAsTheOldOrTheNewVersion) {
    prepareWorldOnce();
    ScratchSlot slot;
    var.viewDistance = 12;
    player.dimension = 0;
    ASSERT_EQ(createChunks(0, 0), 1);
    const int kills = killRounds();
    SharedWithChildren<Progress> shared;
    Progress* p = shared.get();
    ASSERT_NE(p, nullptr);

    std::mt19937 rng(20261221);
    uint32_t next = 1;
    int checked = 0, torn = 0, lost = 0;
    Chunk* probe = world.chunks[8][8];
    for (int k = 0; k < kills; k++) {
        const unsigned wait = std::uniform_int_distribution<unsigned>(0, 20000)(rng);
        ASSERT_EQ(runAndKill([&] { saveTogetherLoop(p, next); }, wait), 1) << "no child, or it ended by itself";
        ASSERT_EQ(p->failed, 0u) << "a save failed without a fault";
        for (int i = 0; i < kChunks; i++) {
            if (p->chunkWriting[i] == 0) continue;  // never reached yet
            checked++;
            probe->cx = chunkX(i);
            probe->cz = chunkZ(i);
            if (!loadChunk(8, 8)) {
                if (p->chunkDone[i]) lost++;  // missing only before its first save
                continue;
            }
            uint32_t got = chunkVersion(probe, i);
            if (got == 0)
                torn++;
            else if (!oldOrNew(got, p->chunkDone[i], p->chunkWriting[i]))
                lost++;
            else
                p->chunkDone[i] = got;
        }
        next = p->chunkWriting[0] + 2;  // versions are never reused across kills
    }
    std::printf("kills %d, chunks checked %d, torn %d, lost %d\n", kills, checked, torn, lost);
    EXPECT_EQ(torn, 0);
    EXPECT_EQ(lost, 0);
    EXPECT_GT(checked, kills);
    freeChunks();
}
