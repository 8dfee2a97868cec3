// Break time and the tool classes behind it. Single-precision arithmetic in
// a fixed order, so the milliseconds come out the same everywhere.
#include "blocks/gBreakTime.h"

#include "blocks/gInits.h"
#include "player/gPlayer.h"
#include "world/gMap.h"

namespace {

// Which held items are tools: one row per class, its items by kind
// (1 pickaxe, 2 axe, 3 shovel) and its tier.
struct ToolClass {
    const char* name;
    int pickaxe, axe, shovel;
    int tier;
};

constexpr ToolClass kToolClasses[] = {
    {"wooden", 1030, 1031, 1029, 1},
    {"stone", 1033, 1043, 1044, 2},
    {"iron", 1025, 1026, 1024, 3},
    {"diamond", 1040, 1041, 1039, 4},
    {"golden", 1036, 1037, 1035, 5},
};

// Kind and tier of a held item ID; 0 and 0 for anything that is no tool.
void toolOf(int item, int* kind, int* tier) {
    *kind = 0;
    *tier = 0;
    for (const ToolClass& t : kToolClasses) {
        int k = item == t.pickaxe ? 1 : item == t.axe ? 2 : item == t.shovel ? 3 : 0;
        if (k) {
            *kind = k;
            *tier = t.tier;
            return;
        }
    }
}

// The right kind of tool shortens the time by its tier; golden is fastest.
float applyTier(float time, int tier) {
    switch (tier) {
        case 1: return time * 0.5f;
        case 2: return time * 0.25f;
        case 3: return time / 6.0f;
        case 4: return time * 0.125f;
        case 5: return time / 12.0f;
        default: return time;
    }
}

}  // namespace

int determineBlockBreakTime() {
    int id = getBlockW(player.selX, player.selY, player.selZ);
    int kind = 0, tier = 0;
    player.toolKind = 0;
    player.toolTier = 0;
    toolOf(static_cast<int>(player.heldItem & 0xFFFF), &kind, &tier);  // the stack's item ID
    player.toolKind = static_cast<uint8_t>(kind);
    player.toolTier = static_cast<uint8_t>(tier);
    const BlockProp& b = blockProp[id];
    float time = b.hardness * 1.5f;
    if (b.needsTool && b.toolKind != kind) time = time * 3.33f;
    else if (b.toolKind != 0 && b.toolKind == kind) time = applyTier(time, tier);
    if (time < 0.0f) return 0;
    return static_cast<int>(time * 1000.0f);
}
