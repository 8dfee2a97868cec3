// The chest list "game0/chests" (140-byte records): see fuzz_blocklists.h.
// Every slot of a loaded chest holds a real item stack.
#include "fuzz_blocklists.h"

namespace {

std::string expectChest(uint8_t* r) {
    bool changed = false;
    for (int i = 0; i < 30; i++) {
        uint8_t* p = r + 16 + 4 * i;
        const uint32_t word = fuzz::getU32(p), checked = checkedStackWord(word);
        FUZZ_CHECK(fuzz::isRealStack(checked));
        FUZZ_CHECK(checked == word || !fuzz::isRealStack(word));  // a real stack is never changed
        changed = changed || checked != word;
        fuzz::putU32(p, checked);
    }
    return changed ? "An item in chests was not a real item: corrected.\n" : "";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 1 << 16) return 0;
    static const fuzz::ListFile file{"game0/chests", "game0/furnaces", 140, "Chest load error.\n",
                                     encodeChestsFile, expectChest};
    fuzz::fuzzListFile(file, data, size);
    for (const Chest* c = cstFirst; c; c = c->next)
        for (uint32_t s : c->slots) FUZZ_CHECK(fuzz::isRealStack(s));
    return 0;
}
