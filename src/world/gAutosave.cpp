// Autosave: copies, the journal "game%i/autosave", the flush worker and the
// recovery at load. See gAutosave.h for the order of the steps.
//
// Journal layout, big-endian:
//   "QAJ1", u32 chunk count C, u32 file count F (3)
//   C x { u8 dimension, 3 zero bytes, i32 cx, i32 cz, 49168-byte image }
//   F x { u32 kind (0 gamedata, 1 chests, 2 furnaces), u32 length, bytes }
//   "DONE"
// It is written as "autosave.new", flushed, then renamed: a file named
// "autosave" is always whole.
#include "world/gAutosave.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <initializer_list>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "blocks/gBlocks.h"
#include "player/gPlayer.h"
#include "shell/gGlobals.h"
#include "shell/gReplay.h"
#include "world/gFiles.h"
#include "world/gMap.h"

namespace {

// Work of one frame: chunk copies (a memcpy each, about 10 us) and journal
// or region writes (a write to the page cache each, 20 to 70 us on a busy
// machine), so that a frame's share stays under 1 ms. 400 changed chunks
// take 10 frames of copies and 34 of journal writes before the autosave is
// safe on disk (under a second of play), and 34 more to write it through.
constexpr int kCopiesPerFrame = 40;
constexpr int kWritesPerFrame = 12;
// A square where chunks change faster than they are copied closes the
// snapshot anyway after this many frames, copying the rest at once.
constexpr int kMaxGatherFrames = 120;

constexpr int kRecordHead = 12;
constexpr int kRecordSize = kRecordHead + kChunkImageSize;
constexpr int kFiles = 3;
const char* const kFileNames[kFiles] = {"gamedata", "chests", "furnaces"};

void putU32(uint8_t* p, uint32_t v) {
    p[0] = static_cast<uint8_t>(v >> 24);
    p[1] = static_cast<uint8_t>(v >> 16);
    p[2] = static_cast<uint8_t>(v >> 8);
    p[3] = static_cast<uint8_t>(v);
}
uint32_t getU32(const uint8_t* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

int readWhole(const char* path, std::vector<uint8_t>& out) {
    FILE* f = std::fopen(path, "rb");
    if (!f) return 0;
    out.clear();
    uint8_t buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.insert(out.end(), buf, buf + n);
    int ok = !std::ferror(f);
    std::fclose(f);
    return ok;
}

// --- The flush worker: fdatasync on files that are written and closed ---
// (and the removal of the journal once what it describes is on disk:
// freeing a large file's blocks costs milliseconds, too much for a frame).

struct SyncItem {
    std::string path;
    bool directory;
};

// Owned by the main thread while idle, by the worker while busy; `state`
// hands it over (0 idle, 1 busy, 2 done).
struct SyncJob {
    std::thread thread;
    std::atomic<int> state{0};
    std::vector<SyncItem> items;
    std::string removeAfter;  // removed when every item reached the disk
    int ok = 1;
    int error = 0;
    // Each flush's number, and the last whose end was announced to the
    // loop and seen by the game (see autosaveSyncEndSeen).
    uint16_t seq = 0, announced = 0, seen = 0;
};
SyncJob job;

// A program that ends with a flush under way (a test, a failed start) waits
// for it rather than die on a running thread.
struct JoinAtExit {
    ~JoinAtExit() {
        if (job.thread.joinable()) job.thread.join();
    }
} joinAtExit;

void runSyncItems(SyncJob* j) {
    int ok = 1, error = 0;
    for (const SyncItem& it : j->items) {
        int fd = open(it.path.c_str(), (it.directory ? O_RDONLY | O_DIRECTORY : O_RDONLY) | O_CLOEXEC);
        if (fd < 0) {
            if (ok) error = errno;
            ok = 0;
            continue;
        }
        int r = it.directory ? fsync(fd) : fdatasync(fd);
        // Some file systems refuse to sync a directory; its entries still
        // reach the disk with the journal of the file system.
        if (r != 0 && !(it.directory && (errno == EINVAL || errno == EBADF))) {
            if (ok) error = errno;
            ok = 0;
        }
        close(fd);
    }
    if (ok && !j->removeAfter.empty()) unlink(j->removeAfter.c_str());
    j->ok = ok;
    j->error = error;
    j->state.store(2, std::memory_order_release);
}

// Hands `items` to the worker. A job left running by an abandoned autosave
// has long ended by the time the next one gets here; it is joined first.
void startSync(std::vector<SyncItem> items, const char* removeAfter = "") {
    if (job.thread.joinable()) job.thread.join();
    job.items = std::move(items);
    job.removeAfter = removeAfter;
    job.seq++;
    job.state.store(1, std::memory_order_relaxed);
    job.thread = std::thread(runSyncItems, &job);
}

// 1 when the job has ended (its result is in job.ok / job.error); never
// waits unless `wait` is set.
int syncEnded(bool wait) {
    if (job.state.load(std::memory_order_acquire) == 0) return 1;
    if (!wait) {
        // While a replay records or plays, the result is taken in the frame
        // whose events carry the flush's end, never at the disk's pace, so
        // that playback takes it in the same frame.
        if (replayRecording() || replayPlaying()) {
            if (job.seen != job.seq) return 0;
        } else if (job.state.load(std::memory_order_acquire) != 2) {
            return 0;
        }
    }
    job.thread.join();
    job.state.store(0, std::memory_order_relaxed);
    return 1;
}

// --- The autosave under way ---

struct Copy {
    int dimension, cx, cz;
    bool superseded;  // saved since by other means: not written through
    std::vector<uint8_t> record;  // journal record: head and image
};

struct Autosave {
    int phase = kAutosaveIdle;
    uint32_t playMs = 0;
    int slot = 0;
    int gatherFrames = 0;
    std::vector<Copy> copies;  // buffers kept between autosaves
    int copyCount = 0;
    std::vector<uint8_t> files[kFiles];
    int fd = -1;
    int next = 0;  // next copy to write (journal and apply steps)
    std::vector<std::string> touched;
};
Autosave as;

void slotPath(char* out, size_t size, int slot, const char* name) { std::snprintf(out, size, "game%i/%s", slot, name); }

Chunk* loadedChunk(int dimension, int cx, int cz) {
    if (dimension != player.dimension) return nullptr;
    int gx = cx - world.originX, gz = cz - world.originZ;
    if (gx < 0 || gz < 0 || gx >= var.viewDistance || gz >= var.viewDistance || gx >= kGridMax || gz >= kGridMax)
        return nullptr;
    Chunk* c = world.chunks[gx][gz];
    return c && c->cx == cx && c->cz == cz ? c : nullptr;
}

// Gives the chunks whose copies are not on disk their changed mark back, so
// the next autosave (or any other save) takes them again.
void remarkCopies() {
    for (int i = 0; i < as.copyCount; i++) {
        Copy& k = as.copies[i];
        Chunk* c = k.superseded ? nullptr : loadedChunk(k.dimension, k.cx, k.cz);
        if (c && c->modified == 2) c->modified = 1;
    }
}

void logFailure(const char* part, const char* reason) {
    char line[160];
    std::snprintf(line, sizeof line, "Could not autosave %s: %s.\n", part, reason);
    logString(line);
}

// Abandons an autosave that was not committed: the game on disk stays the
// last one, and the next autosave tries again with everything.
void abandon(const char* part, int error) {
    logFailure(part, std::strerror(error));
    if (as.fd >= 0) close(as.fd);
    as.fd = -1;
    char path[64];
    slotPath(path, sizeof path, as.slot, "autosave.new");
    unlink(path);
    remarkCopies();
    as.copyCount = 0;
    as.phase = kAutosaveIdle;
}

Copy& copyFor(int dimension, int cx, int cz) {
    for (int i = 0; i < as.copyCount; i++) {
        Copy& k = as.copies[i];
        if (k.cx == cx && k.cz == cz && k.dimension == dimension) return k;
    }
    if (as.copyCount == static_cast<int>(as.copies.size())) as.copies.emplace_back();
    Copy& k = as.copies[as.copyCount++];
    k.dimension = dimension;
    k.cx = cx;
    k.cz = cz;
    k.record.resize(kRecordSize);
    return k;
}

void takeCopy(Chunk* c) {
    Copy& k = copyFor(player.dimension, c->cx, c->cz);
    k.superseded = false;
    uint8_t* r = k.record.data();
    r[0] = static_cast<uint8_t>(player.dimension);
    r[1] = r[2] = r[3] = 0;
    putU32(r + 4, static_cast<uint32_t>(c->cx));
    putU32(r + 8, static_cast<uint32_t>(c->cz));
    encodeChunkImage(c, r + kRecordHead);
    c->modified = 2;  // copied and unchanged since
}

// Equal but for the clock (offsets 8 to 15), which moves in every frame of
// play: a game where nothing else changed has nothing to save.
bool sameGameData(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    if (a.size() != b.size() || a.size() < 16) return false;
    return std::memcmp(a.data(), b.data(), 8) == 0 && std::memcmp(a.data() + 16, b.data() + 16, a.size() - 16) == 0;
}

// Whether the slot's small files already hold what would be written.
bool filesOnDiskMatch() {
    std::vector<uint8_t> disk;
    for (int f = 0; f < kFiles; f++) {
        char path[64];
        slotPath(path, sizeof path, as.slot, kFileNames[f]);
        if (!readWhole(path, disk)) return false;
        if (f == 0 ? !sameGameData(disk, as.files[0]) : disk != as.files[f]) return false;
    }
    return true;
}

// The moment of the autosave: every chunk of the square is as its copy or
// its region file holds it; the small files are encoded now.
void closeSnapshot() {
    int live = 0;
    for (int i = 0; i < as.copyCount; i++)
        if (!as.copies[i].superseded) live++;
    if (!encodePlayerInfo(as.files[0])) {
        logFailure("gamedata", "the file is missing or short");
        remarkCopies();
        as.copyCount = 0;
        as.phase = kAutosaveIdle;
        return;
    }
    encodeChestsFile(as.files[1]);
    encodeFurnacesFile(as.files[2]);
    if (live == 0 && filesOnDiskMatch()) {
        as.copyCount = 0;
        as.phase = kAutosaveIdle;  // nothing to save: nothing written
        return;
    }
    // Copies that other saves overtook are left out: their region files
    // hold a state at least as new, which did not change until now.
    int n = 0;
    for (int i = 0; i < as.copyCount; i++) {
        if (!as.copies[i].superseded) {
            std::swap(as.copies[n++], as.copies[i]);
            continue;
        }
        Chunk* c = loadedChunk(as.copies[i].dimension, as.copies[i].cx, as.copies[i].cz);
        if (c && c->modified == 2) c->modified = 0;  // that save wrote this state
    }
    as.copyCount = n;
    char path[64];
    slotPath(path, sizeof path, as.slot, "autosave.new");
    as.fd = open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (as.fd < 0) {
        abandon("the journal", errno);
        return;
    }
    uint8_t head[12] = {'Q', 'A', 'J', '1'};
    putU32(head + 4, static_cast<uint32_t>(as.copyCount));
    putU32(head + 8, kFiles);
    if (!writeAll(as.fd, head, sizeof head)) {
        abandon("the journal", errno);
        return;
    }
    as.next = 0;
    as.phase = kAutosaveJournal;
}

void gatherStep(bool all) {
    int budget = all || as.gatherFrames >= kMaxGatherFrames ? 1 << 30 : kCopiesPerFrame;
    int left = 0;
    int n = var.viewDistance < kGridMax ? var.viewDistance : kGridMax;
    for (int gx = 0; gx < n; gx++) {
        for (int gz = 0; gz < n; gz++) {
            Chunk* c = world.chunks[gx][gz];
            if (!c || c->modified != 1 || c->cx < 0 || c->cz < 0) continue;
            if (budget > 0) {
                takeCopy(c);
                budget--;
            } else {
                left++;
            }
        }
    }
    as.gatherFrames++;
    if (left == 0) closeSnapshot();
}

void journalStep(bool all) {
    int budget = all ? 1 << 30 : kWritesPerFrame;
    for (; as.next < as.copyCount && budget > 0; as.next++, budget--) {
        const std::vector<uint8_t>& r = as.copies[as.next].record;
        if (!writeAll(as.fd, r.data(), r.size())) {
            abandon("the journal", errno);
            return;
        }
    }
    if (as.next < as.copyCount) return;
    // The small files, into the journal and beside their targets, so that
    // writing them through is a rename.
    for (int f = 0; f < kFiles; f++) {
        uint8_t head[8];
        putU32(head, static_cast<uint32_t>(f));
        putU32(head + 4, static_cast<uint32_t>(as.files[f].size()));
        if (!writeAll(as.fd, head, 8) || !writeAll(as.fd, as.files[f].data(), as.files[f].size())) {
            abandon("the journal", errno);
            return;
        }
    }
    const uint8_t tail[4] = {'D', 'O', 'N', 'E'};
    if (!writeAll(as.fd, tail, 4)) {
        abandon("the journal", errno);
        return;
    }
    int fd = as.fd;
    as.fd = -1;
    if (close(fd) != 0) {
        abandon("the journal", errno);
        return;
    }
    std::vector<SyncItem> items;
    char path[64];
    for (int f = 0; f < kFiles; f++) {
        char name[32];
        std::snprintf(name, sizeof name, "%s.auto", kFileNames[f]);
        slotPath(path, sizeof path, as.slot, name);
        int tfd = open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        int ok = tfd >= 0 && writeAll(tfd, as.files[f].data(), as.files[f].size());
        int error = errno;
        if (tfd >= 0 && close(tfd) != 0 && ok) {
            ok = 0;
            error = errno;
        }
        if (!ok) {
            abandon(kFileNames[f], error);
            return;
        }
        items.push_back({path, false});
    }
    slotPath(path, sizeof path, as.slot, "autosave.new");
    items.push_back({path, false});
    startSync(std::move(items));
    as.phase = kAutosaveSyncJournal;
}

void syncJournalStep(bool wait) {
    if (!syncEnded(wait)) return;
    if (!job.ok) {
        abandon("the journal", job.error);
        return;
    }
    char from[64], to[64];
    slotPath(from, sizeof from, as.slot, "autosave.new");
    slotPath(to, sizeof to, as.slot, "autosave");
    if (rename(from, to) != 0) {
        abandon("the journal", errno);
        return;
    }
    // The rename must be on disk before any file it describes changes.
    slotPath(from, sizeof from, as.slot, "");
    startSync({{from, true}});
    as.phase = kAutosaveSyncCommit;
}

void syncCommitStep(bool wait) {
    if (!syncEnded(wait)) return;
    // A directory that could not be flushed costs only the guarantee for a
    // power cut in the next moments; the journal is whole either way.
    as.next = 0;
    as.touched.clear();
    as.phase = kAutosaveApply;
}

void noteTouched(const char* path) {
    for (const std::string& s : as.touched)
        if (s == path) return;
    as.touched.push_back(path);
}

void applyStep(bool all) {
    int budget = all ? 1 << 30 : kWritesPerFrame;
    for (; as.next < as.copyCount && budget > 0; as.next++) {
        Copy& k = as.copies[as.next];
        Chunk* c = loadedChunk(k.dimension, k.cx, k.cz);
        if (k.superseded) {
            // Saved since by other means; unchanged since the copy means
            // that save wrote this very state.
            if (c && c->modified == 2) c->modified = 0;
            continue;
        }
        budget--;
        char name[64];
        regionFileNameOf(name, sizeof name, as.slot, k.dimension, k.cx, k.cz);
        if (!writeChunkImage(name, as.slot, k.cx, k.cz, k.record.data() + kRecordHead)) {
            char part[48];
            std::snprintf(part, sizeof part, "chunk %i %i", k.cx, k.cz);
            logFailure(part, std::strerror(errno));
            if (c && c->modified == 2) c->modified = 1;  // again next time
            continue;
        }
        noteTouched(name);
        if (c && c->modified == 2) c->modified = 0;  // saved, and stays loaded
    }
    if (as.next < as.copyCount) return;
    char path[64];
    for (int f = 0; f < kFiles; f++) {
        char temp[64], name[32];
        std::snprintf(name, sizeof name, "%s.auto", kFileNames[f]);
        slotPath(temp, sizeof temp, as.slot, name);
        slotPath(path, sizeof path, as.slot, kFileNames[f]);
        if (rename(temp, path) != 0) logFailure(kFileNames[f], std::strerror(errno));  // the journal still holds it
    }
    std::vector<SyncItem> items;
    for (const std::string& s : as.touched) items.push_back({s, false});
    slotPath(path, sizeof path, as.slot, "");
    items.push_back({path, true});
    // The journal goes once the files it describes are on disk.
    char journal[64];
    slotPath(journal, sizeof journal, as.slot, "autosave");
    startSync(std::move(items), journal);
    as.phase = kAutosaveSyncApply;
}

void syncApplyStep(bool wait) {
    if (!syncEnded(wait)) return;
    // On failure the journal stays: the next load writes it through again.
    if (!job.ok) logFailure("the flush", std::strerror(job.error));
    as.copyCount = 0;
    as.phase = kAutosaveIdle;
}

void step(bool all) {
    switch (as.phase) {
        case kAutosaveGather: gatherStep(all); break;
        case kAutosaveJournal: journalStep(all); break;
        case kAutosaveSyncJournal: syncJournalStep(all); break;
        case kAutosaveSyncCommit: syncCommitStep(all); break;
        case kAutosaveApply: applyStep(all); break;
        case kAutosaveSyncApply: syncApplyStep(all); break;
        default: break;
    }
}

}  // namespace

void startAutosave() {
    if (as.phase != kAutosaveIdle || !var.gameActive) return;
    as.playMs = 0;
    as.slot = var.gameSlot;
    as.gatherFrames = 0;
    as.copyCount = 0;
    as.phase = kAutosaveGather;
}

void doAutosave() {
    if (!var.gameActive) return;
    // A frame after a long stay in the menus counts as one second at most.
    as.playMs += var.frameTime < 1000 ? var.frameTime : 1000;
    if (as.phase == kAutosaveIdle && as.playMs >= kAutosaveIntervalMs) startAutosave();
    if (as.phase == kAutosaveIdle) return;
    step(false);
}

void finishAutosave() {
    // Not committed yet: dropped, for the caller saves the game itself and
    // the chunks it copied are marked changed again; no flush is waited for.
    if (as.phase >= kAutosaveGather && as.phase <= kAutosaveSyncJournal) {
        if (as.fd >= 0) close(as.fd);
        as.fd = -1;
        char path[64];
        slotPath(path, sizeof path, as.slot, "autosave.new");
        unlink(path);
        remarkCopies();
        as.copyCount = 0;
        as.phase = kAutosaveIdle;
        // The caller may save only the small files: the chunks go with the
        // next frame's autosave. (A flush still running is joined when the
        // next one starts.)
        as.playMs = kAutosaveIntervalMs;
    }
    while (as.phase != kAutosaveIdle) step(true);
}

int autosavePhase() { return as.phase; }

int autosaveSyncEndToAnnounce() {
    if (job.state.load(std::memory_order_acquire) != 2 || job.announced == job.seq) return -1;
    return job.seq;
}

void autosaveSyncEndAnnounced(int seq) { job.announced = static_cast<uint16_t>(seq); }

void autosaveSyncEndSeen(int seq) { job.seen = static_cast<uint16_t>(seq); }
uint32_t autosavePlayMs() { return as.playMs; }

namespace {

// Copy buffers for a whole square, touched now (a game is being loaded),
// so that the first autosave's frames do not pay for fresh memory.
void prepareCopies() {
    size_t want = static_cast<size_t>(var.viewDistance) * static_cast<size_t>(var.viewDistance);
    while (as.copies.size() < want) {
        as.copies.emplace_back();
        as.copies.back().record.assign(kRecordSize, 0);
    }
}

}  // namespace

void resetAutosave() {
    finishAutosave();
    as.playMs = 0;
    prepareCopies();
}

void autosaveChunkSavedElsewhere(int dimension, int cx, int cz) {
    if (as.phase == kAutosaveIdle || as.slot != var.gameSlot) return;
    for (int i = 0; i < as.copyCount; i++) {
        Copy& k = as.copies[i];
        if (k.cx == cx && k.cz == cz && k.dimension == dimension) k.superseded = true;
    }
}

// --- Recovery and the marker ---

namespace {

// Checks a whole journal before anything of it is written: a damaged one
// changes no file. Returns 0 with a reason.
const char* checkJournal(const std::vector<uint8_t>& j) {
    if (j.size() < 16 || std::memcmp(j.data(), "QAJ1", 4) != 0) return "it is not a journal";
    uint32_t chunks = getU32(j.data() + 4), files = getU32(j.data() + 8);
    if (files != kFiles || chunks > 2u * kGridMax * kGridMax) return "its counts are out of range";
    size_t at = 12;
    for (uint32_t i = 0; i < chunks; i++, at += kRecordSize) {
        if (j.size() - at < static_cast<size_t>(kRecordSize)) return "it is cut short";
        int32_t cx = static_cast<int32_t>(getU32(j.data() + at + 4));
        int32_t cz = static_cast<int32_t>(getU32(j.data() + at + 8));
        if (j[at] > 1 || cx < 0 || cz < 0 || cx >= world.sizeChunks || cz >= world.sizeChunks)
            return "a chunk is out of range";
    }
    for (uint32_t f = 0; f < files; f++) {
        if (j.size() - at < 8) return "it is cut short";
        uint32_t kind = getU32(j.data() + at), len = getU32(j.data() + at + 4);
        if (kind != f || len > j.size() - at - 8) return "a file record is damaged";
        at += 8 + len;
    }
    if (j.size() - at != 4 || std::memcmp(j.data() + at, "DONE", 4) != 0) return "it does not end as written";
    return nullptr;
}

void writeThrough(const std::vector<uint8_t>& j, int slot) {
    uint32_t chunks = getU32(j.data() + 4);
    size_t at = 12;
    for (uint32_t i = 0; i < chunks; i++, at += kRecordSize) {
        int dim = j[at];
        int cx = static_cast<int32_t>(getU32(j.data() + at + 4));
        int cz = static_cast<int32_t>(getU32(j.data() + at + 8));
        char name[64];
        regionFileNameOf(name, sizeof name, slot, dim, cx, cz);
        if (writeChunkImage(name, slot, cx, cz, j.data() + at + kRecordHead))
            noteSavedFile(name);
        else
            logFailure("the recovered chunks", std::strerror(errno));
    }
    for (int f = 0; f < kFiles; f++) {
        uint32_t len = getU32(j.data() + at + 4);
        char path[64];
        slotPath(path, sizeof path, slot, kFileNames[f]);
        if (!saveWholeFile(path, j.data() + at + 8, len)) logFailure(kFileNames[f], std::strerror(errno));
        at += 8 + len;
    }
}

}  // namespace

void recoverAutosave() {
    finishAutosave();
    int slot = var.gameSlot;
    char journal[64], marker[64], data[64], unfinished[64];
    slotPath(journal, sizeof journal, slot, "autosave");
    slotPath(marker, sizeof marker, slot, "playing");
    slotPath(data, sizeof data, slot, "gamedata");
    slotPath(unfinished, sizeof unfinished, slot, "autosave.new");
    struct stat st;
    bool unclean = stat(marker, &st) == 0;
    time_t when = 0;
    // An autosave that never became the game's truth: the files are as
    // the one before it left them.
    unlink(unfinished);
    std::vector<uint8_t> j;
    if (stat(journal, &st) == 0) {
        when = st.st_mtime;
        const char* damaged = readWhole(journal, j) ? checkJournal(j) : "it cannot be read";
        if (damaged) {
            char line[128];
            std::snprintf(line, sizeof line, "Could not recover the autosave: %s.\n", damaged);
            logString(line);
        } else {
            writeThrough(j, slot);
        }
        syncSavedFiles();
        // A damaged journal (only a damaged disk makes one) is dropped: the
        // files stay as they are.
        unlink(journal);
    } else if (stat(data, &st) == 0) {
        when = st.st_mtime;
    }
    resetAutosave();
    if (!unclean) return;
    char stamp[32] = "an unknown time";
    struct tm t;
    if (when && localtime_r(&when, &t)) std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &t);
    char line[128];
    std::snprintf(line, sizeof line, "The game was not closed properly: loaded the autosave of %s.\n", stamp);
    logString(line);
}

void clearAutosaveFiles() {
    for (const char* name : {"autosave", "autosave.new", "playing"}) {
        char path[64];
        slotPath(path, sizeof path, var.gameSlot, name);
        unlink(path);
    }
}

void writePlayMarker() {
    char marker[64];
    slotPath(marker, sizeof marker, var.gameSlot, "playing");
    int fd = open(marker, O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (fd >= 0) close(fd);
}

void removePlayMarker() {
    char marker[64];
    slotPath(marker, sizeof marker, var.gameSlot, "playing");
    unlink(marker);
}
