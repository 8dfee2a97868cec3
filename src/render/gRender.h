// Textures, the render passes, the sky and the 2D layer.
#pragma once

void initRender();
// Draws one frame, swaps buffers and measures the frame time.
void renderScene();
// Rebuilds the sky box colours for a sky light level.
void buildSkyBox(int level);
// Loads every texture file; 0 on the first file that fails.
int loadTextures();
// Deletes every texture object loadTextures made.
void freeTextures();

// GL texture name of the block atlas; 0 until loadTextures made it.
extern unsigned int texture;
