// Light storage and the queries the rest of the game asks of it.
#include <algorithm>

#include "light/gLight.h"
#include "light/gLightLocal.h"

// Packs two levels into one byte per cell, sky light in the low nibble and block light in the high
// one, so each setter masks its write to keep the other. Cells that are not loaded read as 0 and
// ignore writes.
int getSkyLightW(int x, int y, int z) {
    if (inNether()) return 0;
    int i;
    Chunk* c = lightCell(x, y, z, &i);
    return c ? (lightBytes(c)[i] & 15) : 0;
}

void setSkyLightW(int x, int y, int z, int level) {
    if (inNether()) return;
    int i;
    Chunk* c = lightCell(x, y, z, &i);
    if (!c) return;
    uint8_t& b = lightBytes(c)[i];
    b = static_cast<uint8_t>((b & 0xF0) | (level & 15));
}

int getBlockLightW(int x, int y, int z) {
    int i;
    Chunk* c = lightCell(x, y, z, &i);
    return c ? (lightBytes(c)[i] >> 4) : 0;
}

void setBlockLightW(int x, int y, int z, int level) {
    int i;
    Chunk* c = lightCell(x, y, z, &i);
    // A cell whose block stops light keeps its old nibble, even when level is 0.
    if (!c || !passesLight(blockBytes(c)[i])) return;
    uint8_t& b = lightBytes(c)[i];
    b = static_cast<uint8_t>((b & 0x0F) | ((level & 15) << 4));
}

int lightByteLevel(int lightByte) {
    int s = inNether() ? 0 : (lightByte & 15);
    int b = (lightByte >> 4) & 15;
    // Sky light loses 15 - skyLight, floored at 0, before block light is added: s 12, skyLight 10
    // and b 3 give 3 + 7 = 10.
    return std::min(15, b + std::max(0, s + var.skyLight - 15));
}

int getLightLevelW(int x, int y, int z) {
    int i;
    Chunk* c = lightCell(x, y, z, &i);
    return c ? lightByteLevel(lightBytes(c)[i]) : 0;
}

int getLightLevelL(int gx, int gz, int lx, int y, int lz) {
    Chunk* c = gridChunk(gx, gz);
    if (!c) return 0;
    return lightByteLevel(c->light[lx][y][lz]);
}
