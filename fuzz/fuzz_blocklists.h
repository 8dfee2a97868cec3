// The chest and furnace lists: one of the two files comes from the input,
// the other holds an empty list. Whatever the file, the load keeps the
// records read whole (at most the count it names; a count past them, a
// negative one or a file too short for a count logs the error line), in the
// reverse of their order, each as the file has it but for the corrections it
// logs (item stacks no play makes, counters out of range). Saving writes
// them back (newest first, the link word 1 while a record follows), and a
// save and load twice gives the same list again, with nothing more logged.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "blocks/gBlocks.h"
#include "blocks/gChests.h"
#include "fuzz_game.h"

namespace fuzz {

inline uint32_t getU32(const uint8_t* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}
inline void putU32(uint8_t* p, uint32_t v) {
    for (int i = 0; i < 4; i++) p[i] = static_cast<uint8_t>(v >> (24 - 8 * i));
}

struct ListFile {
    const char* name;       // the file the input becomes
    const char* emptyName;  // the other one, an empty list
    size_t record;          // bytes of one record
    const char* errorLine;  // of a record or a count not read whole
    void (*encode)(std::vector<uint8_t>&);
    // The record as the load should keep it; what it corrected and the log
    // must name, else "".
    std::string (*expect)(uint8_t* record);
};

inline void fuzzListFile(const ListFile& lf, const uint8_t* data, size_t size) {
    enterGame();
    static const uint8_t kEmpty[4] = {0, 0, 0, 0};
    writeFile(lf.emptyName, kEmpty, 4);
    writeFile(lf.name, data, size);
    takeLog();
    FUZZ_CHECK(loadBlockLists() == 1);
    const std::string log = takeLog();

    // What the load should have made of the file, in file order.
    std::string wantLog;
    std::vector<std::vector<uint8_t>> want;
    const int32_t count = size >= 4 ? static_cast<int32_t>(getU32(data)) : -1;
    const size_t whole = size >= 4 ? (size - 4) / lf.record : 0;
    for (size_t k = 0; count > 0 && k < whole && k < static_cast<size_t>(count); k++) {
        std::vector<uint8_t> rec(data + 4 + k * lf.record, data + 4 + (k + 1) * lf.record);
        wantLog += lf.expect(rec.data());
        want.push_back(rec);
    }
    if (count < 0 || static_cast<size_t>(count) > whole) wantLog += lf.errorLine;
    FUZZ_CHECK(log == wantLog);

    std::vector<uint8_t> once;
    lf.encode(once);
    FUZZ_CHECK(once.size() == 4 + want.size() * lf.record && getU32(once.data()) == want.size());
    for (size_t k = 0; k < want.size(); k++) {
        std::vector<uint8_t>& rec = want[want.size() - 1 - k];
        putU32(&rec[lf.record - 4], k + 1 < want.size() ? 1 : 0);
        FUZZ_CHECK(std::memcmp(&once[4 + k * lf.record], rec.data(), lf.record) == 0);
    }

    for (int round = 0; round < 2; round++) {
        FUZZ_CHECK(saveBlockLists() == 1);
        FUZZ_CHECK(loadBlockLists() == 1);
    }
    FUZZ_CHECK(takeLog().empty());
    std::vector<uint8_t> again;
    lf.encode(again);
    FUZZ_CHECK(again == once);
}

}  // namespace fuzz
