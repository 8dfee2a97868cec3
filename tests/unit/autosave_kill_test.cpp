// Autosaves under SIGKILL: a child process plays (each frame it mines one of
// 12 cells, each in its own chunk, picking the stone up, or places a stone
// back from the inventory) with the autosave running, and is killed at a
// random moment. Each time the next load (recoverAutosave) must find blocks
// and inventory of one moment (air cells = stones held), a game no older
// than the last autosave committed, and whole files.
//
// 20 kills by default; QUARRION_LONG=1 (./test --long) makes it 200.
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <random>

#include "shell/gMain.h"
#include "world/gAutosave.h"
#include "world/gFiles.h"
#include "kill_fixture.h"
#include "world_fixture.h"

namespace {

constexpr int kCells = 12;  // one in each of 12 chunks
constexpr int kView = 12;
constexpr int kCx0 = 300, kCz0 = 400;

// What the child had reached when it died, in memory shared with the parent.
struct Progress {
    uint32_t version;    // the frame counter, saved as the time of day
    uint32_t inFlight;   // the moment of the autosave being written
    uint32_t committed;  // the moment of the last autosave renamed into place
};

Chunk* cellChunk(int i) { return world.chunks[(i * 5) % kView][(i * 7) % kView]; }
uint8_t& cell(int i) { return cellChunk(i)->blocks[1][20][1]; }

uint32_t stack(int n) { return n ? 1u | static_cast<uint32_t>(n - 1) << 16 : 0u; }
int stackCount(uint32_t s) { return s ? static_cast<int>((s >> 16) & 255) + 1 : 0; }

[[noreturn]] void play(Progress* p, uint32_t version) {
    std::mt19937 rng(version);
    int held = stackCount(player.inventory[0]);
    var.frameTime = 1000;  // an autosave every 25 frames
    for (;;) {
        int i = static_cast<int>(rng() % kCells);
        if (cell(i)) {
            cell(i) = 0;
            held++;
        } else {
            cell(i) = 1;
            held--;
        }
        cellChunk(i)->modified = 1;
        player.inventory[0] = stack(held);
        var.dayTime = ++version;
        int before = autosavePhase();
        doAutosave();
        int after = autosavePhase();
        if (before == kAutosaveGather && after > kAutosaveGather) p->inFlight = version;
        // Renamed into place: from now on a kill (not a power cut) must
        // leave this autosave's game.
        if (before < kAutosaveSyncCommit && after >= kAutosaveSyncCommit) p->committed = p->inFlight;
        p->version = version;
        usleep(200);
    }
}

// The saved block of cell i (chunk read into a scratch record); -1 when
// the chunk is not stored.
int savedCell(int i) {
    Chunk* c = world.chunks[kView - 1][kView - 1];
    Chunk keep = *c;
    c->cx = cellChunk(i)->cx;
    c->cz = cellChunk(i)->cz;
    int got = loadChunk(kView - 1, kView - 1) ? c->blocks[1][20][1] : -1;
    std::memcpy(c->blocks, keep.blocks, sizeof keep.blocks);
    std::memcpy(c->light, keep.light, sizeof keep.light);
    c->cx = keep.cx;
    c->cz = keep.cz;
    return got;
}

TEST(KilledAutosaves, EveryLoadFindsOneMomentNoOlderThanTheLastCommittedAutosave) {
    prepareWorldOnce();
    ScratchSlot slot;
    ASSERT_TRUE(makeEmptySquare(kCx0, kCz0, kView));
    world.originX = kCx0;
    world.originZ = kCz0;
    player.dimension = 0;
    var.gameActive = 1;
    for (uint32_t& s : player.inventory) s = 0;
    for (uint32_t& s : player.quickSlots) s = 0;
    for (int i = 0; i < kCells; i++) {
        cell(i) = 1;
        ASSERT_EQ(saveChunk((i * 5) % kView, (i * 7) % kView, 1), 1);
    }
    std::vector<uint8_t> data(18284, 0);
    data[3] = 1;
    writeWholeFile("game3/gamedata", data);
    resetAutosave();
    const int kills = killRounds();
    SharedWithChildren<Progress> shared;
    Progress* p = shared.get();
    ASSERT_NE(p, nullptr);

    std::mt19937 rng(20261220);
    int newer = 0;
    for (int k = 0; k < kills; k++) {
        SCOPED_TRACE(k);
        uint32_t start = p->version;
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) play(p, start);
        // Killed after a random number of the child's frames (an autosave
        // every 25), then a random part of a frame later: counting frames
        // rather than time keeps the kills spread over autosaves on a slow,
        // loaded machine as on a quick one.
        const uint32_t frames = std::uniform_int_distribution<uint32_t>(1, 150)(rng);
        const unsigned extraUs = std::uniform_int_distribution<unsigned>(0, 400)(rng);
        for (int waited = 0; p->version - start < frames && waited < 20000; waited++) usleep(500);
        usleep(extraUs);
        kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child ended by itself";

        recoverAutosave();
        std::vector<uint8_t> file = readWholeFile("game3/gamedata");
        ASSERT_EQ(file.size(), 18284u) << "gamedata cut";
        uint32_t moment = beU32(file, 8);
        int held = stackCount(beU32(file, 18040));
        int air = 0;
        for (int i = 0; i < kCells; i++) {
            int b = savedCell(i);
            ASSERT_GE(b, 0) << "cell " << i << " not stored";
            air += b == 0;
            cell(i) = static_cast<uint8_t>(b);  // the next child plays on from here
        }
        EXPECT_EQ(air, held) << "blocks and inventory of different moments, loaded moment " << moment;
        EXPECT_GE(moment, p->committed) << "older than the last committed autosave";
        EXPECT_LE(moment, p->version);
        newer += moment > start;
        for (int gx = 0; gx < kView; gx++)
            for (int gz = 0; gz < kView; gz++) world.chunks[gx][gz]->modified = 0;
        player.inventory[0] = stack(held);
        p->committed = moment;
        p->version = std::max(p->version, moment) + 1000;  // moments are never reused
        EXPECT_FALSE(std::filesystem::exists("game3/autosave")) << "the load leaves no journal";
    }
    std::printf("kills %d, %d of them after an autosave of their own\n", kills, newer);
    EXPECT_GT(newer, kills / 4) << "too few kills came after an autosave";
    resetAutosave();
    freeChunks();
    var.gameActive = 0;
}

}  // namespace
