// A minimal PNG writer: 8-bit RGB, no filtering, deflate with stored blocks
// (no compression), which every PNG reader accepts.
#pragma once

#include <cstdint>
#include <vector>

// Writes width x height pixels of packed RGB to `path`; 1 on success.
int writePng(const char* path, int width, int height, const std::vector<uint8_t>& rgb);
