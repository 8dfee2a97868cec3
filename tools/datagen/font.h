// The game's font file.
#pragma once

#include <cstdint>
#include <vector>

// The 68 characters in file order.
const char* fontOrder();
// 1088 x 16 bytes, 0 = ink, bottom row first.
std::vector<uint8_t> buildFont();
