// Whole-file saves shared by the settings, the structure map, the player
// data and the chest and furnace lists.
#pragma once

#include <cstddef>
#include <cstdint>

// Writes `size` bytes as the whole contents of `path`; 0 when it could not
// be written whole.
int saveWholeFile(const char* path, const uint8_t* data, size_t size);
