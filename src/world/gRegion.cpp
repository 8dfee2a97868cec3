// Game slots and region files.
//
// A region file holds up to 32 x 32 chunks of one dimension: a table of 1024
// big-endian offsets, then 49168-byte chunk images on a grid of image places.
// The table is read fresh on every call; nothing is cached.
//
// A save never overwrites the image a table entry names: it writes the new
// image into a free place (one no entry names, or the end of the file) and
// then switches the chunk's entry to it with one 4-byte write. A kill at any
// moment therefore leaves the entry naming the old or the new whole image,
// and the place it left is free for a later save. Taking the lowest free
// place keeps the file within one image of the images in use.
//
// Damaged files are met with a defined outcome: a table entry that cannot
// name a whole image of this file (inside the table, off the image grid,
// past the end) makes the chunk count as missing, so it is generated again;
// and a save never writes where the table or a named image lies, nor makes
// an entry loadable that was not.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

void encodeChunkImage(const Chunk* c, uint8_t out[kChunkImageSize]) {
    std::memset(out, 0, 16);  // the unused and padding bytes stay 0
    out[0] = c->skyPassesLeft;
    out[2] = c->skySpreadPending;
    out[4] = c->skyLightDone;
    out[5] = c->lavaLightPending;
    out[6] = c->netherLightPending;
    writeU32(out + 8, static_cast<uint32_t>(c->top));
    writeU32(out + 12, static_cast<uint32_t>(c->bottom));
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
long choosePlace(int fd, uint8_t* table, long length) {
    static bool used[kMaxImages];
    std::memset(used, 0, sizeof used);
    for (int i = 0; i < kRegionEntries; i++) {
        uint32_t off = readU32(table + 4 * i);
        if (isImageOffset(off)) used[(off - kRegionTableSize) / kChunkImageSize] = true;
    }
    long whole = (length - kRegionTableSize) / kChunkImageSize;  // places wholly in the file
    for (long p = 0; p < whole && p < kMaxImages; p++)
        if (!used[p]) return p;
    long last = whole;  // cut short, or starting at the end of the file
    if (last >= kMaxImages) return -1;
    if (used[last]) {
        uint8_t zero[4] = {0, 0, 0, 0};
        for (int i = 0; i < kRegionEntries; i++) {
            uint32_t off = readU32(table + 4 * i);
            if (isImageOffset(off) && static_cast<long>(off) == placeOffset(last)) {
                if (!writeAt(fd, zero, 4, 4 * i)) return -1;
                writeU32(table + 4 * i, 0);
            }
        }
    }
    return last;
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
    Fd file(open(name, O_RDWR | O_CLOEXEC));
    if (file.fd < 0) {
        if (errno != ENOENT) return 0;  // exists but cannot be written
        // A slot whose directory went missing would otherwise lose every save.
        ensureSlotDirectory(slot);
        file.fd = open(name, O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (file.fd < 0) return 0;
        noteSavedDirectoryOf(name);
    }
    struct stat st;
    if (fstat(file.fd, &st) != 0) return 0;
    long length = static_cast<long>(st.st_size);

    static uint8_t table[kRegionTableSize];
    if (length < kRegionTableSize) {
        // Too short to hold even its table, so it holds no chunk either: an
        // empty table first, so no stray bytes become entries once the file
        // has grown past the table.
        std::memset(table, 0, sizeof table);
        if (!writeAt(file.fd, table, sizeof table, 0)) return 0;
        length = kRegionTableSize;
    } else if (!readAt(file.fd, table, sizeof table, 0)) {
        return 0;
    }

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

int saveModifiedChunk(int gx, int gz, int grid) {
    if (saveChunk(gx, gz, grid)) return 1;
    Chunk* c = (grid == 2 ? world.chunksSpare : world.chunks)[gx][gz];
    if (c) {
        char line[96];
        std::snprintf(line, sizeof line, "Could not save chunk %i %i: its changes are lost.\n", c->cx, c->cz);
        logString(line);
    }
    return 0;
}
