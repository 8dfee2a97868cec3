// The mob skins.
#pragma once

#include "gen.h"

struct MobSkin { const char* what; void (*paint)(Pic& tex); };
extern const MobSkin mobSkins[];
extern const int mobSkinCount;

// The 512 x 512 mob texture, row 0 at the top as the models count rows;
// written with its rows flipped (row r is v = 1 - r / 512).
Pic buildMobTexture();
