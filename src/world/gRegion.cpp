// Game slots and region files.
//
// A region file holds up to 32 x 32 chunks of one dimension: a table of 1024
// big-endian offsets, then 49168-byte chunk images on a grid of image places.
// The table is read fresh on every call; nothing is cached between calls.
//
// A save never overwrites the image a table entry names: it writes the new
// image into a free place (one no entry names, or the end of the file) and
// then switches the chunk's entry to it with one 4-byte write. A kill at any
// moment therefore leaves the entry naming the old or the new whole image,
// and the place it left is free for a later save. Taking the lowest free
// place keeps the file within one image of the images in use. Several
// chunks saved together (saveChunks) keep this order for each of them; their
// entries, each 4 bytes at a 4-byte boundary, may switch in one write.
//
// Damaged files are met with a defined outcome: a table entry that cannot
// name a whole image of this file (inside the table, off the image grid,
// past the end) makes the chunk count as missing, so it is generated again;
// and a save never writes where the table or a named image lies, nor makes
// an entry loadable that was not.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "player/gPlayer.h"
#include "shell/gGlobals.h"
#include "world/gAutosave.h"
#include "world/gFiles.h"
#include "world/gMap.h"

namespace {

constexpr int kRegionEntries = 1024;
static_assert(kRegionEntries * 4 == kRegionTableSize, "one 32-bit offset per chunk of a region");
static_assert(16 + 2 * kChunkCells == kChunkImageSize, "header, block IDs, light bytes");
static_assert(sizeof(Chunk::blocks) == kChunkCells && sizeof(Chunk::light) == kChunkCells,
              "the arrays are laid out as the image indexes them");
// One image per table entry, and one place more so that a full region can
// still write a chunk's new image before it frees the old one.
constexpr long kMaxImages = kRegionEntries + 1;

uint32_t readU32(const uint8_t* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

void writeU32(uint8_t* p, uint32_t v) {
    p[0] = static_cast<uint8_t>(v >> 24);
    p[1] = static_cast<uint8_t>(v >> 16);
    p[2] = static_cast<uint8_t>(v >> 8);
    p[3] = static_cast<uint8_t>(v);
}

// An offset our saves can have written: after the table, on the image grid,
// within the 1024 images a region can hold.
bool isImageOffset(uint32_t off) {
    if (off < static_cast<uint32_t>(kRegionTableSize)) return false;
    uint32_t rel = off - kRegionTableSize;
    return rel % kChunkImageSize == 0 && rel / kChunkImageSize < kMaxImages;
}

bool chunkInWorld(const Chunk* c) {
    return c->cx >= 0 && c->cz >= 0 && c->cx < world.sizeChunks && c->cz < world.sizeChunks;
}

thread_local uint8_t imageBuffer[kChunkImageSize];  // loads run on helper threads too

}  // namespace

void populateGameSlots() {
    for (int i = 0; i < 5; i++) {
        char name[32];
        std::snprintf(name, sizeof name, "game%i/gamedata", i);
        FILE* f = std::fopen(name, "rb");
        var.slotUsed[i] = f ? 1 : 0;
        if (f) std::fclose(f);
    }
}

int ensureSlotDirectory(int slot) {
    char name[32];
    std::snprintf(name, sizeof name, "game%i", slot);
    if (mkdir(name, 0755) == 0)
        noteSavedDirectoryOf(name);  // the new slot's entry reaches the disk with the next save
    else if (errno != EEXIST)
        return 0;
    struct stat st;
    return stat(name, &st) == 0 && S_ISDIR(st.st_mode) ? 1 : 0;
}

void regionFileName(char* out, int outSize, int cx, int cz) {
    regionFileNameOf(out, outSize, var.gameSlot, player.dimension, cx, cz);
}

void regionFileNameOf(char* out, int outSize, int slot, int dimension, int cx, int cz) {
    std::snprintf(out, static_cast<size_t>(outSize), dimension == 1 ? "game%i/nregion.%i.%i" : "game%i/region.%i.%i",
                  slot, cx / 32, cz / 32);
}

int regionEntry(int cx, int cz) { return (cx % 32) * 32 + cz % 32; }

namespace {

// The 16 header bytes of a chunk's image.
void encodeChunkHead(const Chunk* c, uint8_t out[16]) {
    std::memset(out, 0, 16);  // the unused and padding bytes stay 0
    out[0] = c->skyPassesLeft;
    out[2] = c->skySpreadPending;
    out[4] = c->skyLightDone;
    out[5] = c->lavaLightPending;
    out[6] = c->netherLightPending;
    writeU32(out + 8, static_cast<uint32_t>(c->top));
    writeU32(out + 12, static_cast<uint32_t>(c->bottom));
}

}  // namespace

void encodeChunkImage(const Chunk* c, uint8_t out[kChunkImageSize]) {
    encodeChunkHead(c, out);
    // Bytes have no order; the arrays are laid out [lx][y][lz] exactly as
    // the image indexes them (lx * 1536 + y * 16 + lz).
    std::memcpy(out + 16, c->blocks, kChunkCells);
    std::memcpy(out + 16 + kChunkCells, c->light, kChunkCells);
}

void decodeChunkImage(const uint8_t in[kChunkImageSize], Chunk* c) {
    c->skyPassesLeft = in[0];
    c->skySpreadPending = in[2];
    c->skyLightDone = in[4];
    c->lavaLightPending = in[5];
    c->netherLightPending = in[6];
    int32_t top = static_cast<int32_t>(readU32(in + 8));
    int32_t bottom = static_cast<int32_t>(readU32(in + 12));
    // Meshing and light scan from top down to bottom: a value out of range
    // widens the scan to the whole height instead of leaving the chunk.
    c->top = top >= 0 && top < kChunkHeight ? top : kChunkHeight - 1;
    c->bottom = bottom >= 0 && bottom < kChunkHeight ? bottom : 0;
    std::memcpy(c->blocks, in + 16, kChunkCells);
    std::memcpy(c->light, in + 16 + kChunkCells, kChunkCells);
}

namespace {

// Closes a descriptor on every path out of a function.
struct Fd {
    int fd;
    explicit Fd(int d) : fd(d) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd() {
        if (fd >= 0) close(fd);
    }
};

int writeAt(int fd, const uint8_t* data, size_t size, off_t at) {
    while (size > 0) {
        ssize_t n = pwrite(fd, data, size, at);
        if (n < 0) {
            if (errno == EINTR) continue;
            return 0;
        }
        data += n;
        size -= static_cast<size_t>(n);
        at += n;
    }
    return 1;
}

int readAt(int fd, uint8_t* data, size_t size, off_t at) {
    while (size > 0) {
        ssize_t n = pread(fd, data, size, at);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return 0;
        data += n;
        size -= static_cast<size_t>(n);
        at += n;
    }
    return 1;
}

long placeOffset(long place) { return kRegionTableSize + place * kChunkImageSize; }

// Where the new image of a chunk goes, as an image place; -1 when the
// region has no room. Only places that start within the file qualify: one
// past the end would leave a zero-filled gap, and an entry naming a place
// in that gap would suddenly load as an empty chunk. A place the file ends
// inside, or at, qualifies once no entry names it; entries that name it
// cannot load (their image is not whole), so they are cleared first: they
// stay missing, and can never come to name the new image.
// Found here from `named`, the number of entries naming each place, without
// writing anything: `clearFirst` tells that entries name the place taken,
// which choosePlace then clears.
long freePlace(const uint16_t named[kMaxImages], long length, bool* clearFirst) {
    *clearFirst = false;
    long whole = (length - kRegionTableSize) / kChunkImageSize;  // places wholly in the file
    for (long p = 0; p < whole && p < kMaxImages; p++)
        if (!named[p]) return p;
    long last = whole;  // cut short, or starting at the end of the file
    if (last >= kMaxImages) return -1;
    *clearFirst = named[last] != 0;
    return last;
}

long placeOf(uint32_t off) { return (off - kRegionTableSize) / kChunkImageSize; }

void countNamed(const uint8_t* table, uint16_t named[kMaxImages]) {
    std::memset(named, 0, kMaxImages * sizeof named[0]);
    for (int i = 0; i < kRegionEntries; i++) {
        uint32_t off = readU32(table + 4 * i);
        if (isImageOffset(off)) named[placeOf(off)]++;
    }
}

// Clears the entries that name `place`, in the file and in `table`.
int clearEntriesOf(int fd, uint8_t* table, long place) {
    uint8_t zero[4] = {0, 0, 0, 0};
    for (int i = 0; i < kRegionEntries; i++) {
        uint32_t off = readU32(table + 4 * i);
        if (isImageOffset(off) && static_cast<long>(off) == placeOffset(place)) {
            if (!writeAt(fd, zero, 4, 4 * i)) return 0;
            writeU32(table + 4 * i, 0);
        }
    }
    return 1;
}

long choosePlace(int fd, uint8_t* table, long length) {
    static uint16_t named[kMaxImages];
    countNamed(table, named);
    bool clearFirst;
    long place = freePlace(named, length, &clearFirst);
    if (place >= 0 && clearFirst && !clearEntriesOf(fd, table, place)) return -1;
    return place;
}

// Opens (creating it when missing) the region file `name` of `slot` for
// writing and reads its table; the descriptor, or -1.
int openRegion(const char* name, int slot, uint8_t table[kRegionTableSize], long* length) {
    Fd file(open(name, O_RDWR | O_CLOEXEC));
    if (file.fd < 0) {
        if (errno != ENOENT) return -1;  // exists but cannot be written
        // A slot whose directory went missing would otherwise lose every save.
        ensureSlotDirectory(slot);
        file.fd = open(name, O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (file.fd < 0) return -1;
        noteSavedDirectoryOf(name);
    }
    struct stat st;
    if (fstat(file.fd, &st) != 0) return -1;
    *length = static_cast<long>(st.st_size);
    if (*length < kRegionTableSize) {
        // Too short to hold even its table, so it holds no chunk either: an
        // empty table first, so no stray bytes become entries once the file
        // has grown past the table.
        std::memset(table, 0, kRegionTableSize);
        if (!writeAt(file.fd, table, kRegionTableSize, 0)) return -1;
        *length = kRegionTableSize;
    } else if (!readAt(file.fd, table, kRegionTableSize, 0)) {
        return -1;
    }
    int fd = file.fd;
    file.fd = -1;
    return fd;
}

}  // namespace

int loadChunk(int gx, int gz) {
    if (gx < 0 || gz < 0 || gx >= kGridMax || gz >= kGridMax) return 0;
    Chunk* c = world.chunks[gx][gz];
    if (!c || !chunkInWorld(c)) return 0;
    char name[64];
    regionFileName(name, sizeof name, c->cx, c->cz);
    // Two reads at known places, the chunk's entry and its image: no stream
    // buffer to fill, and no copy of the whole table.
    Fd file(open(name, O_RDONLY | O_CLOEXEC));
    if (file.fd < 0) return 0;
    uint8_t entry[4];
    if (!readAt(file.fd, entry, sizeof entry, 4 * regionEntry(c->cx, c->cz))) return 0;
    uint32_t off = readU32(entry);
    if (off == 0 || !isImageOffset(off)) return 0;
    // Read the image whole before touching the chunk: a truncated file
    // leaves the chunk as it was and it is generated instead.
    if (!readAt(file.fd, imageBuffer, kChunkImageSize, static_cast<off_t>(off))) return 0;
    decodeChunkImage(imageBuffer, c);
    c->genTick = 0;
    return 1;
}


int writeChunkImage(const char* name, int slot, int cx, int cz, const uint8_t image[kChunkImageSize]) {
    if (cx < 0 || cz < 0 || cx >= world.sizeChunks || cz >= world.sizeChunks) return 0;
    static uint8_t table[kRegionTableSize];
    long length = 0;
    Fd file(openRegion(name, slot, table, &length));
    if (file.fd < 0) return 0;

    long place = choosePlace(file.fd, table, length);
    if (place < 0) return 0;
    uint32_t off = static_cast<uint32_t>(placeOffset(place));
    if (!writeAt(file.fd, image, kChunkImageSize, off)) return 0;
    // The switch: only now does the entry name the new image.
    uint8_t entry[4];
    writeU32(entry, off);
    if (!writeAt(file.fd, entry, 4, 4 * regionEntry(cx, cz))) return 0;
    int fd = file.fd;
    file.fd = -1;
    return close(fd) == 0 ? 1 : 0;
}

int saveChunk(int gx, int gz, int grid) {
    if (gx < 0 || gz < 0 || gx >= kGridMax || gz >= kGridMax) return 0;
    if (grid != 1 && grid != 2) return 0;
    const Chunk* c = grid == 1 ? world.chunks[gx][gz] : world.chunksSpare[gx][gz];
    if (!c || !chunkInWorld(c)) return 0;
    char name[64];
    regionFileName(name, sizeof name, c->cx, c->cz);
    encodeChunkImage(c, imageBuffer);
    if (!writeChunkImage(name, var.gameSlot, c->cx, c->cz, imageBuffer)) return 0;
    noteSavedFile(name);
    // This image is newer than any copy an autosave still holds of it.
    autosaveChunkSavedElsewhere(player.dimension, c->cx, c->cz);
    return 1;
}

void logLostChunk(const Chunk* c) {
    char line[96];
    std::snprintf(line, sizeof line, "Could not save chunk %i %i: its changes are lost.\n", c->cx, c->cz);
    logString(line);
}

int saveModifiedChunk(int gx, int gz, int grid) {
    if (saveChunk(gx, gz, grid)) return 1;
    Chunk* c = (grid == 2 ? world.chunksSpare : world.chunks)[gx][gz];
    if (c) logLostChunk(c);
    return 0;
}

// --- Several chunks in one call ---
//
// The places and entries are chosen exactly as saveChunk on each chunk in
// turn would choose them, on a copy of the table that the planned saves
// keep up to date; what changes is only when the bytes go out. Images are
// gathered and written before their entries, and an image is never written
// over a place an entry on disk still names: a chunk whose place is the old
// image of a gathered chunk (freed by a switch not written yet) first sends
// the gathered ones out. So a kill at any moment leaves each entry naming
// its old or its new whole image, as with single saves. After a failed
// write the chunks from the first one not written whole on are saved one
// by one, which is what the files would have seen from single saves.

namespace {

constexpr int kGatherMax = 32;  // images gathered before they are written

struct Gathered {
    int index;  // in the caller's list
    Chunk* c;
    int entry;
    uint32_t off, oldOff;  // the new place and the one the entry names on disk
    uint8_t head[16];
};

struct Batch {
    char name[64] = "";
    int fd = -1;
    uint8_t table[kRegionTableSize];  // as the planned saves leave it
    uint16_t named[kMaxImages];       // likewise, entries naming each place
    long length = 0;                  // likewise
    Gathered g[kGatherMax];
    int count = 0;
    int first = 0;       // list index of the first chunk saved into this file
    bool wrote = false;  // a chunk was saved into this file
};

// Writes the iovecs from offset `at`; the bytes written before a failure.
size_t writevAt(int fd, iovec* iov, int count, off_t at) {
    size_t done = 0;
    while (count > 0) {
        ssize_t n = pwritev(fd, iov, count, at);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<size_t>(n);
        at += n;
        size_t left = static_cast<size_t>(n);
        while (count > 0 && left >= iov->iov_len) {
            left -= iov->iov_len;
            iov++;
            count--;
        }
        if (count > 0) {
            iov->iov_base = static_cast<uint8_t*>(iov->iov_base) + left;
            iov->iov_len -= left;
        }
    }
    return done;
}

// Writes the gathered images, runs of adjacent places in one write each,
// then switches the entries of those written whole, runs of adjacent
// entries in one write each. Returns the list index of the first gathered
// chunk that was not saved (its image or its entry failed), or -1.
int writeGathered(Batch& b, uint8_t* saved) {
    int whole = 0;  // gathered images written whole, in order
    for (int k = 0; k < b.count && whole == k;) {
        int end = k + 1;
        while (end < b.count && b.g[end].off == b.g[end - 1].off + kChunkImageSize) end++;
        iovec iov[3 * kGatherMax];
        for (int i = k; i < end; i++) {
            Chunk* c = b.g[i].c;
            iov[3 * (i - k)] = {b.g[i].head, 16};
            iov[3 * (i - k) + 1] = {c->blocks, kChunkCells};
            iov[3 * (i - k) + 2] = {c->light, kChunkCells};
        }
        size_t done = writevAt(b.fd, iov, 3 * (end - k), static_cast<off_t>(b.g[k].off));
        whole = k + static_cast<int>(done / kChunkImageSize);
        if (whole > end) whole = end;
        k = end;
    }
    int failed = whole < b.count ? b.g[whole].index : -1;
    for (int k = 0; k < whole;) {
        int end = k + 1;
        while (end < whole && b.g[end].entry == b.g[end - 1].entry + 1) end++;
        uint8_t entries[4 * kGatherMax];
        for (int i = k; i < end; i++) writeU32(entries + 4 * (i - k), b.g[i].off);
        if (!writeAt(b.fd, entries, static_cast<size_t>(4 * (end - k)), 4 * b.g[k].entry)) {
            failed = b.g[k].index;
            break;
        }
        for (int i = k; i < end; i++) saved[b.g[i].index] = 1;
        b.wrote = true;
        k = end;
    }
    b.count = 0;
    return failed;
}

// Ends the saves into the open file. A failed close takes back the chunks
// saved into it: they count as not saved, as with single saves.
void closeBatchFile(Batch& b, uint8_t* saved, int end) {
    if (b.fd < 0) return;
    int ok = close(b.fd) == 0;
    b.fd = -1;
    if (!ok) std::memset(saved + b.first, 0, static_cast<size_t>(end - b.first));
    else if (b.wrote) noteSavedFile(b.name);
}

Chunk* listedChunk(int cell, int grid) {
    int gx = cell / kGridMax, gz = cell % kGridMax;
    if (cell < 0 || gx >= kGridMax) return nullptr;
    return grid == 1 ? world.chunks[gx][gz] : world.chunksSpare[gx][gz];
}

// The saves of the list, planned and written; the list index of the chunk
// whose write failed (those after it are then to be saved one by one), or
// -1 when all went out.
int saveListed(Batch& b, const int* cells, int count, int grid, uint8_t* saved) {
    for (int i = 0; i < count; i++) {
        Chunk* c = listedChunk(cells[i], grid);
        if (!c || !chunkInWorld(c)) continue;
        char name[64];
        regionFileName(name, sizeof name, c->cx, c->cz);
        if (b.fd >= 0 && std::strcmp(name, b.name) != 0) {
            int failed = writeGathered(b, saved);
            closeBatchFile(b, saved, i);
            if (failed >= 0) return failed;
        }
        if (b.fd < 0) {
            std::snprintf(b.name, sizeof b.name, "%s", name);
            b.fd = openRegion(name, var.gameSlot, b.table, &b.length);
            if (b.fd < 0) continue;
            countNamed(b.table, b.named);
            b.first = i;
            b.wrote = false;
        }
        bool clearFirst;
        long place = freePlace(b.named, b.length, &clearFirst);
        if (place < 0) continue;
        const uint32_t off = static_cast<uint32_t>(placeOffset(place));
        // Written only where no entry on disk names an image, nor a
        // gathered one is bound.
        bool flush = clearFirst || b.count == kGatherMax;
        for (int k = 0; k < b.count && !flush; k++) flush = b.g[k].oldOff == off || b.g[k].off == off;
        if (flush) {
            int failed = writeGathered(b, saved);
            if (failed >= 0) {
                closeBatchFile(b, saved, i);
                return failed;
            }
        }
        if (clearFirst) {
            if (!clearEntriesOf(b.fd, b.table, place)) {
                closeBatchFile(b, saved, i);
                return i;  // this one failed as it would alone
            }
            b.named[place] = 0;
        }
        Gathered& g = b.g[b.count++];
        g.index = i;
        g.c = c;
        g.entry = regionEntry(c->cx, c->cz);
        g.off = off;
        g.oldOff = readU32(b.table + 4 * g.entry);
        encodeChunkHead(c, g.head);
        writeU32(b.table + 4 * g.entry, off);
        if (isImageOffset(g.oldOff)) b.named[placeOf(g.oldOff)]--;
        b.named[place]++;
        b.length = std::max(b.length, placeOffset(place) + kChunkImageSize);
    }
    int failed = b.fd >= 0 ? writeGathered(b, saved) : -1;
    closeBatchFile(b, saved, count);
    return failed;
}

}  // namespace

void saveChunks(const int* cells, int count, int grid, uint8_t* saved) {
    if (count <= 0) return;
    std::memset(saved, 0, static_cast<size_t>(count));
    if (grid != 1 && grid != 2) return;
    static Batch b;
    b.count = 0;
    b.fd = -1;
    int failed = saveListed(b, cells, count, grid, saved);
    if (failed >= 0) {
        // The one that failed has had its single try; the rest go one by one.
        for (int i = failed + 1; i < count; i++)
            if (listedChunk(cells[i], grid))
                saved[i] = static_cast<uint8_t>(saveChunk(cells[i] / kGridMax, cells[i] % kGridMax, grid));
    }
    for (int i = 0; i < count; i++) {
        if (!saved[i]) continue;
        const Chunk* c = listedChunk(cells[i], grid);
        // This image is newer than any copy an autosave still holds of it.
        autosaveChunkSavedElsewhere(player.dimension, c->cx, c->cz);
    }
}
