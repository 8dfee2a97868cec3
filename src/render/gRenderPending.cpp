// Scene drawing; replaced by the rendering work. Until then a frame is a
// cleared screen, which keeps the window responsive.
#include <SDL.h>
#include <GL/gl.h>

#include "render/gRender.h"
#include "shell/gGlobals.h"

unsigned int texture = 0;

void initRender() {}
void renderScene() {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    SDL_GL_SwapBuffers();
    uint32_t now = getTicks();
    var.frameTime = now - var.frameStartTick;
    var.frameStartTick = now;
}
void buildSkyBox(int) {}
int loadTextures() { return 1; }
void freeTextures() {}
