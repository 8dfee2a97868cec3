// Furnace records and the smelting step that runs once a second.
#include <cstdlib>

#include "blocks/gBlocks.h"
#include "blocks/gInits.h"
#include "items/gItems.h"
#include "player/gPlayer.h"
#include "shell/gGlobals.h"
#include "ui/gUI.h"
#include "world/gMap.h"

Furnace* furFirst = nullptr;

namespace {

constexpr int kCookSeconds = 10;
constexpr int kOutputCap = 63;  // the output stops one short of a full stack

// The word holding one item fewer; empty when it held one.
uint32_t takeOne(uint32_t word) {
    int n = getItemCount(word);
    if (n <= 1) return 0;
    return setItemStackAmount(word, static_cast<uint32_t>(n - 2));
}

void smelt(Furnace* f) {
    if (f->input == 0) return;
    uint32_t s = static_cast<uint32_t>(itemPropOf(f->input)->smeltsTo) & 0xFFFF;
    if (f->output != 0 && getItemID(f->output) != s) {
        // Blocked by another item: the fire burns on without progress.
        f->cookLeft = 0;
        f->burnLeft--;
    } else {
        f->cookLeft--;
        f->burnLeft--;
        if (f->cookLeft == 0 && getItemCount(f->output) < kOutputCap) {
            // An input that smelts to nothing is used up all the same.
            if (f->output == 0)
                f->output = s;
            else
                f->output = setItemStackAmount(f->output, static_cast<uint32_t>(getItemCount(f->output)));
            f->input = takeOne(f->input);
        }
        if (f->cookLeft < 0) f->cookLeft = 0;
    }
    if (f->cookLeft == 0 && f->burnLeft >= 1) f->cookLeft = kCookSeconds;
}

void refuel(Furnace* f) {
    if (f->burnLeft < 1 && f->input != 0 && f->fuel != 0) {
        int burn = itemPropOf(f->fuel)->burnTime;
        f->fuel = takeOne(f->fuel);
        f->burnLeft = burn;
    }
    if (f->burnLeft < 0) f->burnLeft = 0;
}

// Lit while something is cooking; the facing is kept (61-64 unlit,
// 65-68 lit).
void showLitState(const Furnace* f) {
    int id = getBlockW(f->x, f->y, f->z);
    bool lit = f->input != 0 && f->cookLeft > 0;
    if (lit && id >= 61 && id <= 64)
        fastSetBlockW(f->x, f->y, f->z, id + 4);
    else if (!lit && id >= 65 && id <= 68)
        fastSetBlockW(f->x, f->y, f->z, id - 4);
}

}  // namespace

Furnace* addFurnace(int x, int y, int z) {
    Furnace* f = static_cast<Furnace*>(std::calloc(1, sizeof(Furnace)));
    if (!f) return nullptr;
    f->x = x;
    f->y = y;
    f->z = z;
    f->dimension = player.dimension;
    f->next = furFirst;
    furFirst = f;
    return f;
}

Furnace* getFurnaceNode(int x, int y, int z) {
    for (Furnace* f = furFirst; f; f = f->next)
        if (f->x == x && f->y == y && f->z == z && f->dimension == player.dimension) return f;
    return nullptr;
}

void freeFurnaces() {
    while (furFirst) {
        Furnace* next = furFirst->next;
        std::free(furFirst);
        furFirst = next;
    }
}

void doFurnaces() {
    for (Furnace* f = furFirst; f; f = f->next) {
        smelt(f);
        refuel(f);
        // The panel and the block belong to the loaded world: a furnace of
        // the other dimension smelts on but touches neither.
        if (f->dimension != player.dimension) continue;
        if (var.gameState == 6 && player.selX == f->x && player.selY == f->y && player.selZ == f->z)
            updateFurnacePanel(f->x, f->y, f->z);
        showLitState(f);
    }
}

void removeFurnace(int x, int y, int z) {
    // The block broken lies in the loaded world: only its own dimension's
    // record is meant.
    Furnace** link = &furFirst;
    while (*link && !((*link)->x == x && (*link)->y == y && (*link)->z == z &&
                      (*link)->dimension == player.dimension))
        link = &(*link)->next;
    Furnace* f = *link;
    if (!f) return;
    *link = f->next;
    const uint32_t contents[3] = {f->input, f->output, f->fuel};
    for (uint32_t word : contents)
        if (word != 0) dropItemToGroundW(x, y, z, word);
    std::free(f);
}
