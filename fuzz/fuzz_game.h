// The game as start-up leaves it, for the targets whose loaders refresh the
// panels: the catalogue, the recipes and the interface of a 1024 x 768
// window (no window is opened). The interface files are written blank, at
// their sizes, into the scratch Data/.
#pragma once

#include <cstdlib>
#include <string>
#include <vector>

#include "blocks/gInits.h"
#include "fuzz_scratch.h"
#include "items/gCrafting.h"
#include "items/gItems.h"
#include "player/gPlayer.h"
#include "shell/gGlobals.h"
#include "shell/gMain.h"
#include "ui/gUI.h"
#include "world/gMap.h"

namespace fuzz {

inline void writeBlank(const char* name, size_t size) {
    std::vector<uint8_t> zeros(size, 0);
    writeFile(name, zeros.data(), zeros.size());
}

inline void enterGame() {
    static bool ready = false;
    if (ready) return;
    ready = true;
    enterScratchDirectory();
    for (const char* f : {"Data/ui_heartsfull.raw", "Data/ui_heartsempty.raw", "Data/ui_foodfull.raw",
                          "Data/ui_foodempty.raw"})
        writeBlank(f, 243 * 27 * 3);
    writeBlank("Data/icons1_48x4000.raw", 80 * 48 * 48 * 3);
    writeBlank("Data/icons2_48x2000.raw", 25 * 48 * 48 * 3);
    writeBlank("Data/font1088x16.raw", 68 * 16 * 16);
    if (!initProperties()) std::abort();
    intiRecipes();
    setRuntimeDefaults();
    setDefaultSettings();
    initPlayerDefaults();
    var.screenWidth = 1024;
    var.screenHeight = 768;
    var.viewDistance = 12;
    if (!initWorld()) std::abort();
    var.gameSlot = 0;
    initItems();
    if (!initUserInterface()) std::abort();
}

// The log of the last load, then forgotten.
inline std::string takeLog() {
    std::string text = readFile("log.txt");
    std::remove("log.txt");
    return text;
}

// An item stack word as play makes it: empty, or a block or an item the
// catalogue knows, with a count within its stack limit and uses within its
// durability.
inline bool isRealStack(uint32_t word) {
    if (word == 0) return true;
    const uint32_t id = word & 0xFFFF;
    if (id == 0 || id >= 2048 || (id >= 256 && itemProp[id].icon < 0)) return false;
    const ItemProp& p = itemProp[id];
    if (p.maxStack > 0) return (word >> 24) == 0 && getItemCount(word) >= 1 && getItemCount(word) <= p.maxStack;
    if (p.maxDurability > 0) return (word >> 16) <= static_cast<uint32_t>(p.maxDurability);
    return (word >> 16) == 0;
}

}  // namespace fuzz
