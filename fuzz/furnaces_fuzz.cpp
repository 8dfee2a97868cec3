// The furnace list "game0/furnaces" (40-byte records): see fuzz_blocklists.h.
// A loaded furnace holds real item stacks, a fire of 0 to the longest any
// fuel gives and a cooking time of 0 to 10 seconds, and a smelting step
// keeps them so.
#include <algorithm>

#include "fuzz_blocklists.h"

namespace {

// The scan runs on the first call only, because the start value of -1 marks the cache as unfilled.
// That call has to come after enterGame() has set up the catalogue, since the maximum found then
// is kept for the rest of the process.
int32_t longestBurn() {
    static int32_t most = -1;
    if (most < 0)
        for (int i = 0; i < 2048; i++) most = std::max(most, itemProp[i].burnTime);
    return most;
}

std::string expectFurnace(uint8_t* r) {
    std::string log;
    bool changed = false;
    for (int i = 0; i < 3; i++) {
        uint8_t* p = r + 16 + 4 * i;
        const uint32_t word = fuzz::getU32(p), checked = checkedStackWord(word);
        FUZZ_CHECK(checked == word || !fuzz::isRealStack(word));
        changed = changed || checked != word;
        fuzz::putU32(p, checked);
    }
    // One line per record, however many of its three stacks changed, and ahead of the counter
    // line: fuzzListFile compares the whole log text, so order and number matter.
    if (changed) log += "An item in furnaces was not a real item: corrected.\n";
    // Read as signed, so a stored 0x80000000 is negative and clamps to 0, while a cooking time of
    // 11 clamps to 10.
    const int32_t burn = static_cast<int32_t>(fuzz::getU32(r + 28)), cook = static_cast<int32_t>(fuzz::getU32(r + 32));
    const int32_t longest = longestBurn();
    const int32_t burnAfter = std::clamp(burn, 0, longest), cookAfter = std::clamp(cook, 0, 10);
    if (burnAfter != burn || cookAfter != cook)
        log += "A furnace's fire or cooking time in furnaces was out of range: corrected.\n";
    fuzz::putU32(r + 28, static_cast<uint32_t>(burnAfter));
    fuzz::putU32(r + 32, static_cast<uint32_t>(cookAfter));
    return log;
}

void checkFurnaces() {
    const int32_t longest = longestBurn();
    for (const Furnace* f = furFirst; f; f = f->next) {
        FUZZ_CHECK(fuzz::isRealStack(f->input) && fuzz::isRealStack(f->output) && fuzz::isRealStack(f->fuel));
        FUZZ_CHECK(f->burnLeft >= 0 && f->burnLeft <= longest && f->cookLeft >= 0 && f->cookLeft <= 10);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 1 << 16) return 0;
    static const fuzz::ListFile file{"game0/furnaces", "game0/chests", 40, "Furnace load error.\n",
                                     encodeFurnacesFile, expectFurnace};
    fuzz::fuzzListFile(file, data, size);
    checkFurnaces();
    // The list left by the last reload gets one smelting step, with the same limits checked on
    // both sides of it.
    doFurnaces();
    checkFurnaces();
    return 0;
}
