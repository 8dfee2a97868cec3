// Item stack words.
#include "blocks/gInits.h"
#include "items/gItems.h"

static const ItemProp* propOf(uint32_t word) { return &itemProp[(word & 0xFFFF) % 2048]; }

uint32_t getItemID(uint32_t word) { return word & 0xFFFF; }

uint32_t getItemStackAmount(uint32_t word) {
    return propOf(word)->maxStack != 0 ? (word >> 16) & 0xFF : 0;
}

uint32_t setItemStackAmount(uint32_t word, uint32_t n) {
    return (word & 0xFF00FFFFu) | ((n & 0xFF) << 16);
}

uint32_t getItemDurability(uint32_t word) {
    return propOf(word)->maxDurability != 0 ? word >> 16 : 0;
}

uint32_t setItemDurability(uint32_t word, uint32_t uses) {
    return (word & 0xFFFF) | ((uses & 0xFFFF) << 16);
}
