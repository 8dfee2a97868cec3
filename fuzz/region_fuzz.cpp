// Region files: a file of any shape (cut short, padded, with entries naming
// the table, places off the image grid, places past the end, the same place
// twice) is loaded and saved into, and after every save:
//  - every other entry that loaded before loads the same image, and none
//    that did not load comes to load (no zero-filled gap, no stolen image);
//  - the saved chunk loads back as exactly what was saved (the save never
//    fails: a region always has a free place);
//  - the file has grown, if at all, to at most one image beyond those in use.
// Then the same saves, made together from the same file (saveChunks), must
// leave it byte for byte as the saves one by one did.
#include <cstdint>
#include <cstring>
#include <map>
#include <set>
#include <vector>

#include "fuzz_scratch.h"
#include "player/gPlayer.h"
#include "shell/gGlobals.h"
#include "world/gMap.h"

namespace {

constexpr long kImage = kChunkImageSize;
constexpr char kFile[] = "game0/region.1.2";

struct Reader {
    const uint8_t* p;
    size_t n;
    uint8_t byte() {
        if (!n) return 0;
        n--;
        return *p++;
    }
    uint32_t u16() { return (uint32_t{byte()} << 8) | byte(); }
    uint32_t u32() { return (u16() << 16) | u16(); }
};

// Chunk of region (1, 2) stored at table entry e.
int chunkX(int e) { return 32 + e / 32; }
int chunkZ(int e) { return 64 + e % 32; }

struct Snapshot {
    long length = 0;
    std::map<int, std::vector<uint8_t>> loadable;  // entry -> image it loads
};

Snapshot snapshot() {
    Snapshot s;
    std::string file = fuzz::readFile(kFile);
    s.length = static_cast<long>(file.size());
    if (file.size() < static_cast<size_t>(kRegionTableSize)) return s;
    Chunk* probe = world.chunks[1][0];
    std::vector<uint8_t> image(kImage);
    for (int e = 0; e < 1024; e++) {
        const uint8_t* t = reinterpret_cast<const uint8_t*>(file.data()) + 4 * e;
        if ((t[0] | t[1] | t[2] | t[3]) == 0) continue;  // an empty entry never loads
        probe->cx = chunkX(e);
        probe->cz = chunkZ(e);
        std::memset(probe->blocks, 0xA5, sizeof probe->blocks);
        if (loadChunk(1, 0) != 1) continue;
        encodeChunkImage(probe, image.data());
        s.loadable[e] = image;
    }
    return s;
}

long distinctPlaces(const Snapshot& s) {
    std::set<std::vector<uint8_t>> images;
    for (const auto& [e, img] : s.loadable) images.insert(img);
    return static_cast<long>(images.size());
}

void fillChunk(Chunk* c, int e, uint32_t version) {
    c->cx = chunkX(e);
    c->cz = chunkZ(e);
    uint8_t* b = &c->blocks[0][0][0];
    uint8_t* l = &c->light[0][0][0];
    for (int i = 0; i < kChunkCells; i++) {
        b[i] = static_cast<uint8_t>(i * 31 + version * 7 + e);
        l[i] = static_cast<uint8_t>(i ^ version);
    }
    std::memcpy(b, &version, 4);  // no two saves alike
    c->top = static_cast<int>(version % 96);
    c->bottom = 0;
    c->skyPassesLeft = static_cast<uint8_t>(version);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::enterScratchDirectory();
    static bool ready = false;
    if (!ready) {
        ready = true;
        if (!initWorld()) std::abort();
        var.gameSlot = 0;
        var.viewDistance = 4;
        if (!createChunks(0, 0)) std::abort();
    }
    player.dimension = 0;
    Reader in{data, size};

    // The file's length: shorter than its table, on the image grid, or cut
    // anywhere within an image of it.
    uint8_t shape = in.byte();
    long length;
    if ((shape & 0xC0) == 0x40) {
        length = static_cast<long>(in.u16() % kRegionTableSize);
    } else {
        length = kRegionTableSize + (shape % 8) * kImage;
        if (shape & 0x80) length += static_cast<long>(in.u16() % (2 * kImage)) - kImage;
    }
    if (length < 0) length = 0;

    // The table: a few entries, naming places in and past the file, odd
    // offsets, the last places a region may have, or nothing.
    std::vector<uint8_t> table(kRegionTableSize, 0);
    std::vector<int> named = {38, 39};
    int count = in.byte() % 20;
    for (int i = 0; i < count; i++) {
        int e = static_cast<int>(in.u16() % 1024);
        uint8_t kind = in.byte();
        uint32_t off;
        if (kind < 192)
            off = static_cast<uint32_t>(kRegionTableSize + (kind % 10) * kImage);
        else if (kind < 224)
            off = in.u32();
        else if (kind < 240)
            off = static_cast<uint32_t>(kRegionTableSize + (kind % 2 ? 1024 : 1025) * kImage);
        else
            off = 0;
        for (int k = 0; k < 4; k++) table[4 * e + k] = static_cast<uint8_t>(off >> (24 - 8 * k));
        named.push_back(e);
    }
    std::vector<uint8_t> file(static_cast<size_t>(length));
    for (long i = 0; i < length; i++)
        file[i] = i < kRegionTableSize ? table[i] : static_cast<uint8_t>((i * 2654435761u) >> 13);
    fuzz::writeFile(kFile, file.data(), file.size());

    // Saves of chunks the table names (or not), each checked; each op's
    // chunk in a cell of its own (rows 2 and 3: the probe is in row 0).
    std::vector<uint8_t> saved(kImage);
    int cells[6];
    int ops = 0;
    for (int op = 0; op < 6 && in.n > 0; op++, ops++) {
        uint8_t pick = in.byte();
        int e = named[pick % named.size()];
        Snapshot before = snapshot();
        const int gx = op % 4, gz = 2 + op / 4;
        cells[op] = gx * kGridMax + gz;
        Chunk* c = world.chunks[gx][gz];
        fillChunk(c, e, static_cast<uint32_t>(op * 256 + pick));
        encodeChunkImage(c, saved.data());
        FUZZ_CHECK(saveChunk(gx, gz, 1) == 1);
        Snapshot after = snapshot();

        for (const auto& [i, img] : before.loadable)
            if (i != e) FUZZ_CHECK(after.loadable.count(i) && after.loadable[i] == img);
        for (const auto& [i, img] : after.loadable)
            if (i != e) FUZZ_CHECK(before.loadable.count(i));
        FUZZ_CHECK(after.loadable.count(e) && after.loadable[e] == saved);
        if (after.length > before.length)
            FUZZ_CHECK(after.length <= kRegionTableSize + (distinctPlaces(after) + 1) * kImage);
    }

    const std::string inTurn = fuzz::readFile(kFile);
    fuzz::writeFile(kFile, file.data(), file.size());
    uint8_t together[6];
    saveChunks(cells, ops, 1, together);
    for (int op = 0; op < ops; op++) FUZZ_CHECK(together[op] == 1);
    FUZZ_CHECK(fuzz::readFile(kFile) == inTurn);
    return 0;
}
