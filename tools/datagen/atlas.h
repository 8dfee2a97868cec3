// Block picture tables: the tiled textures and the two atlases.
#pragma once

#include "paint.h"

struct TiledTexture { const char* file; Painter paint; };
// Face tiles 128-140, in the order the game loads them.
extern const TiledTexture tiledTextures[13];

struct AtlasTile { int tile; const char* what; Painter paint; };
extern const AtlasTile solidTiles[];
extern const int solidTileCount;
extern const AtlasTile transpTiles[];
extern const int transpTileCount;

// Left texel and first stored row of atlas tile 1-100.
void atlasTileOrigin(int tile, int* x, int* storedRow);
// A 512 x 512 atlas in stored row order; texels outside the tiles are KEY.
Pic buildAtlas(const AtlasTile* tiles, int count);
