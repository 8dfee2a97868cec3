// The sky box around the eye, whose colours follow the sky light, and the
// sun and moon turning with the time of day. Coloured quads, no texture.
#include <GL/gl.h>

#include "render/gRender.h"
#include "render/gRenderLocal.h"
#include "shell/gGlobals.h"

Mesh skyBox;
Mesh sunMesh;
Mesh moonMesh;

namespace {

// One corner of a sky, sun or moon quad.
struct SkyCorner {
    float x, y, z;
};

// The -z, +x, -x and +z sides, then the bottom.
constexpr SkyCorner kSkySides[16] = {
    {512, 128, -512}, {-512, 128, -512}, {-512, -128, -512}, {512, -128, -512},
    {512, 128, 512},  {512, 128, -512},  {512, -128, -512},  {512, -128, 512},
    {-512, 128, -512}, {-512, 128, 512}, {-512, -128, 512},  {-512, -128, -512},
    {-512, 128, 512}, {512, 128, 512},   {512, -128, 512},   {-512, -128, 512},
};
constexpr SkyCorner kSkyBottom[4] = {
    {512, -128, -512}, {-512, -128, -512}, {-512, -128, 512}, {512, -128, 512},
};

void putVertex(Mesh& m, int i, const SkyCorner& p, uint8_t r, uint8_t g, uint8_t b) {
    m.vert[3 * i] = p.x;
    m.vert[3 * i + 1] = p.y;
    m.vert[3 * i + 2] = p.z;
    m.col[3 * i] = r;
    m.col[3 * i + 1] = g;
    m.col[3 * i + 2] = b;
}

void drawColoured(const Mesh& m, int vertices) {
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisable(GL_TEXTURE_2D);
    glColorPointer(3, GL_UNSIGNED_BYTE, 0, m.col);
    glVertexPointer(3, GL_FLOAT, 0, m.vert);
    glDrawArrays(GL_QUADS, 0, vertices);
    glEnable(GL_TEXTURE_2D);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
}

}  // namespace

void buildSkyBox(int) {
    if (!skyBox.vert || skyBox.capacity < 20) return;
    int s = var.skyLight;
    uint8_t c = static_cast<uint8_t>(17 * s / 2);
    uint8_t e = static_cast<uint8_t>(17 * s);
    uint8_t f = static_cast<uint8_t>(c + 68);
    for (int i = 0; i < 16; i++) {
        bool upper = kSkySides[i].y > 0;
        putVertex(skyBox, i, kSkySides[i], upper ? c : f, upper ? c : f, e);
    }
    for (int i = 0; i < 4; i++) putVertex(skyBox, 16 + i, kSkyBottom[i], c, c, c);
    skyBox.vertLen = 60;
    skyBox.texLen = 0;
}

void renderSkyBox() {
    if (skyBox.vertLen == 0) return;
    drawColoured(skyBox, skyBox.vertLen / 3);
}

void drawSunAndMoon() {
    float b = static_cast<float>(var.dayTime) / 66.667f;
    glRotatef(b, 0, 0, 1);
    if (sunMesh.vert) drawColoured(sunMesh, 4);
    glRotatef(-b, 0, 0, 1);
    glRotatef(b + 180.0f, 0, 0, 1);
    if (moonMesh.vert) drawColoured(moonMesh, 4);
    glRotatef(-(b + 180.0f), 0, 0, 1);
}

// Fills the sun and moon quads: both at x = 400, the sun yellow, the moon white.
void fillSunAndMoon() {
    static constexpr SkyCorner kQuad[4] = {{400, 20, 20}, {400, 20, -20}, {400, -20, -20}, {400, -20, 20}};
    for (int i = 0; i < 4; i++) {
        if (sunMesh.vert) putVertex(sunMesh, i, kQuad[i], 255, 255, 0);
        if (moonMesh.vert) putVertex(moonMesh, i, kQuad[i], 255, 255, 255);
    }
    sunMesh.vertLen = moonMesh.vertLen = 12;
}
