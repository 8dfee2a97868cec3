#include "world/gFiles.h"

#include <cstdio>

int saveWholeFile(const char* path, const uint8_t* data, size_t size) {
    FILE* f = std::fopen(path, "wb");
    if (!f) return 0;
    size_t n = size ? std::fwrite(data, 1, size, f) : 0;
    int closed = std::fclose(f) == 0;
    return n == size && closed;
}
