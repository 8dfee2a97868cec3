// Game slots and region files.
//
// A region file holds up to 32 x 32 chunks of one dimension: a table of 1024
// big-endian offsets, then 49168-byte chunk images in the order the chunks
// were first saved. Images never move, so a save rewrites at most the table
// and one image. The table is read fresh on every call; nothing is cached.
//
// Damaged files are met with a defined outcome: a table entry that cannot
// name a whole image of this file (inside the table, off the image grid,
// past the end) makes the chunk count as missing, so it is generated again;
// and a save never writes where another image or the table lies.
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "player/gPlayer.h"
#include "shell/gGlobals.h"
#include "world/gMap.h"

namespace {

constexpr int kRegionEntries = 1024;
static_assert(kRegionEntries * 4 == kRegionTableSize, "one 32-bit offset per chunk of a region");
static_assert(16 + 2 * kChunkCells == kChunkImageSize, "header, block IDs, light bytes");
static_assert(sizeof(Chunk::blocks) == kChunkCells && sizeof(Chunk::light) == kChunkCells,
              "the arrays are laid out as the image indexes them");
constexpr long kMaxImages = kRegionEntries;  // one image per table entry at most

// Closes the file on every path out of a function unless close() was called.
struct File {
    FILE* f = nullptr;
    explicit File(FILE* file) : f(file) {}
    File(const File&) = delete;
    File& operator=(const File&) = delete;
    ~File() {
        if (f) std::fclose(f);
    }
    // Flushes and closes; 0 when buffered data could not be written.
    int close() {
        int ok = std::fflush(f) == 0 && !std::ferror(f);
        if (std::fclose(f) != 0) ok = 0;
        f = nullptr;
        return ok;
    }
};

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

long fileLength(FILE* f) {
    if (std::fseek(f, 0, SEEK_END) != 0) return -1;
    return std::ftell(f);
}

// Where a chunk saved for the first time goes: the end of the file, moved up
// past every image the table names and onto the image grid, so that a
// truncated or padded file never lets a new image overlap an old one.
long appendOffset(const uint8_t* table, long length) {
    long end = length;
    for (int i = 0; i < kRegionEntries; i++) {
        uint32_t off = readU32(table + 4 * i);
        if (isImageOffset(off) && static_cast<long>(off) + kChunkImageSize > end)
            end = static_cast<long>(off) + kChunkImageSize;
    }
    if (end < kRegionTableSize) end = kRegionTableSize;
    long images = (end - kRegionTableSize + kChunkImageSize - 1) / kChunkImageSize;
    return kRegionTableSize + images * kChunkImageSize;
}

// Another entry of the table already claims this offset (a damaged table):
// overwriting it would destroy that chunk.
bool offsetShared(const uint8_t* table, int entry, uint32_t off) {
    for (int i = 0; i < kRegionEntries; i++)
        if (i != entry && readU32(table + 4 * i) == off) return true;
    return false;
}

bool chunkInWorld(const Chunk* c) {
    return c->cx >= 0 && c->cz >= 0 && c->cx < world.sizeChunks && c->cz < world.sizeChunks;
}

uint8_t imageBuffer[kChunkImageSize];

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
    if (mkdir(name, 0755) != 0 && errno != EEXIST) return 0;
    struct stat st;
    return stat(name, &st) == 0 && S_ISDIR(st.st_mode) ? 1 : 0;
}

void regionFileName(char* out, int outSize, int cx, int cz) {
    std::snprintf(out, static_cast<size_t>(outSize),
                  player.dimension == 1 ? "game%i/nregion.%i.%i" : "game%i/region.%i.%i",
                  var.gameSlot, cx / 32, cz / 32);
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

int loadChunk(int gx, int gz) {
    if (gx < 0 || gz < 0 || gx >= kGridMax || gz >= kGridMax) return 0;
    Chunk* c = world.chunks[gx][gz];
    if (!c || !chunkInWorld(c)) return 0;
    char name[64];
    regionFileName(name, sizeof name, c->cx, c->cz);
    File file(std::fopen(name, "rb"));
    if (!file.f) return 0;
    uint8_t table[kRegionTableSize];
    if (std::fread(table, 1, sizeof table, file.f) != sizeof table) return 0;
    uint32_t off = readU32(table + 4 * regionEntry(c->cx, c->cz));
    if (off == 0 || !isImageOffset(off)) return 0;
    // Read the image whole before touching the chunk: a truncated file
    // leaves the chunk as it was and it is generated instead.
    if (std::fseek(file.f, static_cast<long>(off), SEEK_SET) != 0) return 0;
    if (std::fread(imageBuffer, 1, kChunkImageSize, file.f) != kChunkImageSize) return 0;
    decodeChunkImage(imageBuffer, c);
    c->genTick = 0;
    return 1;
}

int saveChunk(int gx, int gz, int grid) {
    if (gx < 0 || gz < 0 || gx >= kGridMax || gz >= kGridMax) return 0;
    if (grid != 1 && grid != 2) return 0;
    const Chunk* c = grid == 1 ? world.chunks[gx][gz] : world.chunksSpare[gx][gz];
    if (!c || !chunkInWorld(c)) return 0;
    char name[64];
    regionFileName(name, sizeof name, c->cx, c->cz);

    uint8_t table[kRegionTableSize];
    File file(std::fopen(name, "r+b"));
    long length = 0;
    if (file.f) {
        length = fileLength(file.f);
        if (length < 0) return 0;
        if (length < kRegionTableSize) {
            // Too short to hold even its table, so it holds no chunk either:
            // start it afresh rather than refuse every save of this region.
            std::memset(table, 0, sizeof table);
            length = 0;
        } else {
            std::rewind(file.f);
            if (std::fread(table, 1, sizeof table, file.f) != sizeof table) return 0;
        }
    } else {
        if (errno != ENOENT) return 0;  // exists but cannot be written
        // A slot whose directory went missing would otherwise lose every save.
        ensureSlotDirectory(var.gameSlot);
        file.f = std::fopen(name, "w+b");
        if (!file.f) return 0;
        std::memset(table, 0, sizeof table);
    }
    if (length < kRegionTableSize) {
        std::rewind(file.f);
        if (std::fwrite(table, 1, sizeof table, file.f) != sizeof table) return 0;
        length = kRegionTableSize;
    }

    int entry = regionEntry(c->cx, c->cz);
    uint32_t off = readU32(table + 4 * entry);
    bool stored = off != 0 && isImageOffset(off) && !offsetShared(table, entry, off);
    if (!stored) {
        long end = appendOffset(table, length);
        // Past the last image a table entry may name (padding left by failed
        // saves): an image written there could never be loaded again.
        if (end - kRegionTableSize >= kMaxImages * kChunkImageSize) return 0;
        off = static_cast<uint32_t>(end);
    }

    encodeChunkImage(c, imageBuffer);
    if (std::fseek(file.f, static_cast<long>(off), SEEK_SET) != 0) return 0;
    if (std::fwrite(imageBuffer, 1, kChunkImageSize, file.f) != kChunkImageSize) return 0;
    if (!stored) {
        // The entry is written only after its image, so a failure in between
        // leaves the table naming nothing that is not there.
        writeU32(table + 4 * entry, off);
        if (std::fseek(file.f, 0, SEEK_SET) != 0) return 0;
        if (std::fwrite(table, 1, sizeof table, file.f) != sizeof table) return 0;
    }
    return file.close();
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
