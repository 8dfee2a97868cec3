// A minimal PNG encoder shared by our tools: 8-bit RGB, no filtering,
// deflate with stored blocks (no compression), which every PNG reader accepts.
#pragma once

#include <cstdint>
#include <vector>

// The PNG file image of width x height pixels of packed RGB.
std::vector<uint8_t> encodePng(int width, int height, const std::vector<uint8_t>& rgb);
// Writes that image to `path`; 1 on success.
int writePng(const char* path, int width, int height, const std::vector<uint8_t>& rgb);
