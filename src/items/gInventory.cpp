// Giving, counting and taking items in the player's quick slots and
// inventory. Every walk goes through the quick slots 0-9 first, then the
// inventory 0-29; the armour slots are never touched.
#include "blocks/gInits.h"
#include "items/gItems.h"

namespace {

constexpr int kSlots = 40;

// Slot k of the search order.
uint32_t* searchSlot(int k) {
    return k < 10 ? &player.quickSlots[k] : &player.inventory[k - 10];
}

uint32_t stackWord(uint32_t id, int count) {
    return id | (static_cast<uint32_t>(count - 1) << 16);
}

}  // namespace

uint32_t giveItemToPlayer(uint32_t word) {
    uint32_t id = getItemID(word);
    if (id == 0) return 0;
    int m = itemPropOf(word)->maxStack;
    if (m > 256) m = 256;  // counts live in 8 bits
    if (m <= 0) {
        // One per slot; a worn item keeps its uses.
        for (int k = 0; k < kSlots; k++) {
            uint32_t* s = searchSlot(k);
            if (*s == 0) {
                *s = word;
                return 0;
            }
        }
        return word;
    }
    int c = getItemCount(word);
    for (int k = 0; k < kSlots && c > 0; k++) {
        uint32_t* s = searchSlot(k);
        if (*s == 0 || getItemID(*s) != id) continue;
        int have = getItemCount(*s);
        if (have >= m) continue;
        int room = m - have;
        int moved = room < c ? room : c;
        *s = stackWord(id, have + moved);
        c -= moved;
    }
    // What is left goes into empty slots, at most a full stack in each (a
    // word from a damaged file may hold more than one stack).
    for (int k = 0; k < kSlots && c > 0; k++) {
        uint32_t* s = searchSlot(k);
        if (*s != 0) continue;
        int put = c < m ? c : m;
        *s = stackWord(id, put);
        c -= put;
    }
    return c > 0 ? stackWord(id, c) : 0;
}

int16_t amountOfItemInInventory(int id) {
    int total = 0;
    if (id == 0) return 0;
    for (int k = 0; k < kSlots; k++) {
        uint32_t s = *searchSlot(k);
        if (s != 0 && static_cast<int>(getItemID(s)) == id) total += getItemCount(s);
    }
    return static_cast<int16_t>(total);
}

void removeItemFromInventory(int id, int n) {
    if (id == 0) return;
    for (int k = 0; k < kSlots && n > 0; k++) {
        uint32_t* s = searchSlot(k);
        if (*s == 0 || static_cast<int>(getItemID(*s)) != id) continue;
        int have = getItemCount(*s);
        if (have <= n) {
            *s = 0;
            n -= have;
        } else {
            *s = stackWord(static_cast<uint32_t>(id), have - n);
            n = 0;
        }
    }
}
