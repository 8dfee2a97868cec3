// The chest and furnace lists in the game slot: "game%i/chests" (140-byte
// records) and "game%i/furnaces" (40-byte records), each after a count,
// big-endian, newest record first.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "blocks/gBlocks.h"
#include "blocks/gChests.h"
#include "blocks/gInits.h"
#include "items/gItems.h"
#include "shell/gGlobals.h"
#include "world/gFiles.h"

namespace {

constexpr size_t kChestRecord = 140;
constexpr size_t kFurnaceRecord = 40;
constexpr int32_t kCookSeconds = 10;

// The longest fire any fuel gives, in seconds; without a catalogue (no
// fuel known yet) no upper bound.
int32_t longestBurn() {
    int32_t most = 0;
    if (itemProp)
        for (int i = 0; i < 2048; i++)
            if (itemProp[i].burnTime > most) most = itemProp[i].burnTime;
    return most > 0 ? most : INT32_MAX;
}

void putU32(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v >> 24));
    out.push_back(static_cast<uint8_t>(v >> 16));
    out.push_back(static_cast<uint8_t>(v >> 8));
    out.push_back(static_cast<uint8_t>(v));
}
void putI32(std::vector<uint8_t>& out, int32_t v) { putU32(out, static_cast<uint32_t>(v)); }

uint32_t getU32(const uint8_t* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}
int32_t getI32(const uint8_t* p) { return static_cast<int32_t>(getU32(p)); }

void slotFile(char* out, size_t size, const char* what) {
    std::snprintf(out, size, "game%i/%s", var.gameSlot, what);
}

// The link word stands where the record's next pointer lay. Readers ignore
// it; we write 1 while a record follows and 0 at the end, so that no
// memory address ends up in a saved game.
uint32_t linkWord(const void* next) { return next ? 1u : 0u; }

void encodeChest(std::vector<uint8_t>& out, const Chest& c) {
    putI32(out, c.x);
    putI32(out, c.y);
    putI32(out, c.z);
    putI32(out, c.dimension);
    for (uint32_t s : c.slots) putU32(out, s);
    putU32(out, linkWord(c.next));
}

void encodeFurnace(std::vector<uint8_t>& out, const Furnace& f) {
    putI32(out, f.x);
    putI32(out, f.y);
    putI32(out, f.z);
    putI32(out, f.dimension);
    putU32(out, f.input);
    putU32(out, f.output);
    putU32(out, f.fuel);
    putI32(out, f.burnLeft);
    putI32(out, f.cookLeft);
    putU32(out, linkWord(f.next));
}

}  // namespace

void encodeChestsFile(std::vector<uint8_t>& out) {
    out.clear();
    int32_t n = 0;
    for (const Chest* c = cstFirst; c; c = c->next) n++;
    putI32(out, n);
    for (const Chest* c = cstFirst; c; c = c->next) encodeChest(out, *c);
}

void encodeFurnacesFile(std::vector<uint8_t>& out) {
    out.clear();
    int32_t n = 0;
    for (const Furnace* f = furFirst; f; f = f->next) n++;
    putI32(out, n);
    for (const Furnace* f = furFirst; f; f = f->next) encodeFurnace(out, *f);
}

namespace {

int saveChests() {
    std::vector<uint8_t> out;
    encodeChestsFile(out);
    char name[64];
    slotFile(name, sizeof name, "chests");
    return saveWholeFile(name, out.data(), out.size());
}

int saveFurnaces() {
    std::vector<uint8_t> out;
    encodeFurnacesFile(out);
    char name[64];
    slotFile(name, sizeof name, "furnaces");
    return saveWholeFile(name, out.data(), out.size());
}

// Reads the count and then one record at a time, so a count that promises
// more than the file holds costs nothing but the log line: the records read
// whole before it are kept. A negative count is as broken as a short file.
template <size_t kSize, typename OnRecord>
int readRecords(const char* what, const char* errorLine, OnRecord onRecord) {
    char name[64];
    slotFile(name, sizeof name, what);
    FILE* f = std::fopen(name, "rb");
    if (!f) return 0;
    uint8_t head[4];
    int ok = std::fread(head, 1, 4, f) == 4;
    int32_t n = ok ? getI32(head) : 0;
    if (!ok || n < 0) {
        logString(errorLine);
    } else {
        uint8_t rec[kSize];
        for (int32_t k = 0; k < n; k++) {
            if (std::fread(rec, 1, kSize, f) != kSize) {
                logString(errorLine);
                break;
            }
            onRecord(rec);
        }
    }
    std::fclose(f);
    return 1;
}

// Empties both lists. The owners' free functions come first; whatever they
// left is released here (records are allocated with calloc).
void clearLists() {
    freeChests();
    freeFurnaces();
    while (cstFirst) {
        Chest* next = cstFirst->next;
        std::free(cstFirst);
        cstFirst = next;
    }
    while (furFirst) {
        Furnace* next = furFirst->next;
        std::free(furFirst);
        furFirst = next;
    }
}

}  // namespace

int saveBlockLists() {
    // The furnaces wait for the chests: both files stay of one save, so an
    // item moved between a chest and a furnace is in exactly one of them.
    if (!saveChests()) return 0;
    return saveFurnaces();
}

int loadBlockLists() {
    clearLists();
    int ok = readRecords<kChestRecord>("chests", "Chest load error.\n", [](const uint8_t* r) {
        Chest* c = static_cast<Chest*>(std::calloc(1, sizeof(Chest)));
        if (!c) return;  // skipped, as a failed allocation is
        c->x = getI32(r);
        c->y = getI32(r + 4);
        c->z = getI32(r + 8);
        c->dimension = getI32(r + 12);
        bool changed = false;
        for (int i = 0; i < 30; i++) {
            const uint32_t word = getU32(r + 16 + 4 * i);
            c->slots[i] = checkedStackWord(word);
            changed = changed || c->slots[i] != word;
        }
        if (changed) logString("An item in chests was not a real item: corrected.\n");
        c->next = cstFirst;
        cstFirst = c;
    });
    if (!ok) return 0;
    const int32_t longest = longestBurn();
    return readRecords<kFurnaceRecord>("furnaces", "Furnace load error.\n", [longest](const uint8_t* r) {
        Furnace* f = static_cast<Furnace*>(std::calloc(1, sizeof(Furnace)));
        if (!f) return;
        f->x = getI32(r);
        f->y = getI32(r + 4);
        f->z = getI32(r + 8);
        f->dimension = getI32(r + 12);
        const uint32_t words[3] = {getU32(r + 16), getU32(r + 20), getU32(r + 24)};
        f->input = checkedStackWord(words[0]);
        f->output = checkedStackWord(words[1]);
        f->fuel = checkedStackWord(words[2]);
        if (f->input != words[0] || f->output != words[1] || f->fuel != words[2])
            logString("An item in furnaces was not a real item: corrected.\n");
        f->burnLeft = getI32(r + 28);
        f->cookLeft = getI32(r + 32);
        // A damaged file can hold any counter; a smelting step on one far out
        // of range would overflow or never end.
        if (f->burnLeft < 0 || f->burnLeft > longest || f->cookLeft < 0 || f->cookLeft > kCookSeconds) {
            f->burnLeft = f->burnLeft < 0 ? 0 : f->burnLeft > longest ? longest : f->burnLeft;
            f->cookLeft = f->cookLeft < 0 ? 0 : f->cookLeft > kCookSeconds ? kCookSeconds : f->cookLeft;
            logString("A furnace's fire or cooking time in furnaces was out of range: corrected.\n");
        }
        f->next = furFirst;
        furFirst = f;
    });
}
