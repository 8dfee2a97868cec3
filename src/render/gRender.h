// Textures, the render passes, the sky and the held item, bitmaps and text.
#pragma once

#include <cstdint>

#include "render/gMeshBuild.h"

// --- Textures (GL texture object names; 0 until their file is loaded) ---

extern unsigned int texture;               // the solid block atlas
extern unsigned int textures[13];          // tiling textures of face tiles 128 + i
extern unsigned int textureWater;          // still water surface
extern unsigned int textureWaterAnim[8];   // flowing water frames
extern unsigned int textureFireAnim[16];   // fire frames
extern unsigned int textureLavaAnim[19];   // lava frames
extern unsigned int textureTransp;         // see-through block atlas
extern unsigned int textureItems;          // item pictures
extern unsigned int textureMobs;           // mob skins
// The texture last bound to GL_TEXTURE_2D by the renderer.
extern unsigned int curTexture;

// Loads every texture file in order; 1 when the last one (the mob skins)
// loaded. A failing tiled set does not stop the atlas and what follows.
int loadTextures();
// Loads the 13 tiling textures and still water; 0 at the first failure.
int loadGreedyTextures(int mipmapping);
// Deletes what loadGreedyTextures made and loads it again with var.mipmapping.
void reloadGreedyTextures();
// Deletes every texture object made by the loaders.
void freeTextures();
// Binds `name` unless curTexture already names it.
void bindTexture(unsigned int name);

// --- Bitmaps and text (drawn with glDrawPixels) ---

// A pixel rectangle, bottom row first; 3 bytes a pixel for GL_RGB, 4 for
// GL_RGBA. Owns `pixels`.
struct Bitmap {
    uint8_t* pixels;
    int32_t format;
    int32_t width;
    int32_t height;
};

extern int32_t fontsize;           // side of a glyph cell: 16
extern uint8_t** font;             // 128 glyph pointers (null: no glyph); 0 bytes are ink
extern uint8_t crosshairbm[16 * 16 * 4];

// Fills the record and allocates zeroed pixels for GL_RGB / GL_RGBA; 0 when
// the allocation failed. Other formats get no pixels and answer 1.
int createBitmap(Bitmap* bitmap, int width, int height, int format);
// Prints text with the lower-left corner of its first cell at (x, y); mode
// 0 ink only, 1 ink on grey, 2 ink on black (GL_RGB only).
void printString(Bitmap* bitmap, const char* text, int x, int y, int mode);
// Draws the crosshair at the window's centre (2D projection set by caller).
void drawCrosshair();

// --- Scene ---

extern int waterFrame, lavaFrame, fireFrame;
extern uint32_t waterFrameTick, lavaFrameTick, fireFrameTick;
extern Mesh playerFireMesh, playerLavaMesh;   // screen overlays in eye space
extern Bitmap infoBM, fpsBM, spawnBM;         // the information lines

// Prepares meshes, bitmaps and arrays once at start-up.
void initRender();
// Draws one frame, swaps buffers and measures the frame time.
void renderScene();
// Marks the chunks of the grid that can be seen from the eye this frame.
void updateChunkVisibility();

// Chunk passes over grid cell (gx, gz); each draws its meshes when not empty.
void renderChunkSolid(int gx, int gz);
void renderChunkGreedy(int gx, int gz, int k);
void renderChunkAlpha(int gx, int gz);
void renderChunkSolidAlpha(int gx, int gz);
void renderChunkFire(int gx, int gz);
// Depth only.
void renderChunkWater(int gx, int gz);
// Blended colour, after every chunk's depth pass.
void renderChunkWater2(int gx, int gz);

// Object passes, one mesh of `world` each.
void renderMobFire();
void renderEntities();
void renderItems();
void renderProjectiles();
void renderMobs();

// --- Sky, sun and moon, held item, break cracks ---

extern Mesh skyBox, sunMesh, moonMesh;
extern float holdingMesh[12], holdingTex[8];
extern uint8_t holdingCol[12];
extern float breakMesh[72], breakTex[48];
extern uint8_t breakCol[72];

// Rebuilds the sky box colours for the current sky light (argument unused).
void buildSkyBox(int level);
void renderSkyBox();
void drawSunAndMoon();
// Draws the held item in front of the eye and advances its swing.
void drawPlayerHolding();
// Copies the selected quick slot's stack into heldItem.
void updatePlayerHolding();
// Shows no crack on the crack cube (atlas tile 0).
void resetBreakAnimMesh();
