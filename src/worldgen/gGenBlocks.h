// Block IDs the terrain generator places or looks for.
#pragma once

#include <cstdint>

namespace gen {
// Must stay 0: the sea fill, the settling of loose blocks and the height scan find air by
// comparing whole rows of bytes with zero.
constexpr uint8_t air = 0;
constexpr uint8_t stone = 1;
constexpr uint8_t grassyDirt = 2;
constexpr uint8_t dirt = 3;
constexpr uint8_t cobblestone = 4;
constexpr uint8_t planks = 5;
constexpr uint8_t ironOre = 6;
constexpr uint8_t bedrock = 7;
constexpr uint8_t mushroom = 10;
constexpr uint8_t sandstone = 11;
constexpr uint8_t sand = 12;
constexpr uint8_t gravel = 13;
constexpr uint8_t coalOre = 16;
constexpr uint8_t wood = 17;
// Of the three leaf kinds, the one whose crown corners are trimmed.
constexpr uint8_t leaves = 18;
constexpr uint8_t leaves2 = 21;
constexpr uint8_t appleLeaves = 22;
constexpr uint8_t goldOre = 28;
constexpr uint8_t diamondOre = 29;
// The lava patches put this in row 11 and fill air below it with flowingLava.
constexpr uint8_t lava = 30;
constexpr uint8_t flowingLava = 35;
constexpr uint8_t netherrack = 37;
constexpr uint8_t quartzOre = 51;
constexpr uint8_t chest = 69;
constexpr uint8_t cactus = 81;
constexpr uint8_t pumpkin = 86;
constexpr uint8_t glowstone = 89;
constexpr uint8_t grass = 99;
constexpr uint8_t rose = 100;
constexpr uint8_t dandelion = 101;
constexpr uint8_t darkGrassyDirt = 102;
constexpr uint8_t lightGrassyDirt = 103;
constexpr uint8_t water = 164;
// The sea fill uses this for a cell with water above it: row 48 gets water, row 47 and down this.
constexpr uint8_t deepWater = 165;

// Item IDs put into structure chests.
constexpr int ironPickaxe = 1025;
// Item IDs exceed 255, so they are int and cannot be stored as block bytes.
constexpr int ironSword = 1027;
constexpr int stoneSword = 1032;
constexpr int stonePickaxe = 1033;
constexpr int bucket = 1050;
constexpr int ironIngot = 1052;
}  // namespace gen
