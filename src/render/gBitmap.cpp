// Bitmaps drawn with glDrawPixels, the 16 x 16 text writer and the crosshair.
#include <GL/gl.h>

#include <cstdlib>
#include <cstring>

#include "render/gRender.h"
#include "shell/gGlobals.h"

int32_t fontsize = 16;
uint8_t** font = nullptr;
uint8_t crosshairbm[16 * 16 * 4];

int createBitmap(Bitmap* bitmap, int width, int height, int format) {
    bitmap->pixels = nullptr;
    bitmap->width = width;
    bitmap->height = height;
    bitmap->format = format;
    int bytesPerPixel = format == GL_RGB ? 3 : format == GL_RGBA ? 4 : 0;
    if (bytesPerPixel == 0) return 1;
    if (width < 0 || height < 0) return 0;
    size_t size = static_cast<size_t>(width) * bytesPerPixel * height;
    // calloc(0) may answer null; a bitmap with no pixels is still a success.
    bitmap->pixels = static_cast<uint8_t*>(std::calloc(size ? size : 1, 1));
    return bitmap->pixels ? 1 : 0;
}

// Colour of an RGB pixel: ink white, background by mode; keep = leave it.
static void setRGB(uint8_t* p, bool ink, int mode) {
    if (ink) {
        p[0] = p[1] = p[2] = 255;
    } else if (mode == 1) {
        p[0] = p[1] = p[2] = 160;
    } else if (mode == 2) {
        p[0] = p[1] = p[2] = 0;
    }
}

static void setRGBA(uint8_t* p, bool ink) {
    uint8_t v = ink ? 255 : 0;
    p[0] = p[1] = p[2] = p[3] = v;
}

void printString(Bitmap* bitmap, const char* text, int x, int y, int mode) {
    int bpp = bitmap->format == GL_RGB ? 3 : bitmap->format == GL_RGBA ? 4 : 0;
    if (bpp == 0 || !bitmap->pixels || !font || !text) return;
    for (int k = 0; text[k] != 0; k++) {
        unsigned code = static_cast<unsigned char>(text[k]);
        // Codes above 127 have no glyph: their cell is left as it was.
        const uint8_t* glyph = code < 128 ? font[code] : nullptr;
        if (!glyph) continue;
        int cellX = x + k * fontsize;
        for (int r = 0; r < fontsize; r++) {
            int py = y + r;
            // Cells reaching past the bitmap are cut off rather than written
            // into memory that is not the bitmap's.
            if (py < 0 || py >= bitmap->height) continue;
            for (int c = 0; c < fontsize; c++) {
                int px = cellX + c;
                if (px < 0 || px >= bitmap->width) continue;
                bool ink = glyph[r * fontsize + c] == 0;
                uint8_t* p = bitmap->pixels + (static_cast<size_t>(py) * bitmap->width + px) * bpp;
                if (bpp == 3)
                    setRGB(p, ink, mode);
                else
                    setRGBA(p, ink);
            }
        }
    }
}

void drawCrosshair() {
    int w = var.screenWidth / 2, h = var.screenHeight / 2;
    glRasterPos2f(static_cast<float>(w - 8), static_cast<float>(h + 8));
    glDrawPixels(16, 16, GL_RGBA, GL_UNSIGNED_BYTE, crosshairbm);
}
