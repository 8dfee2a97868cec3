// Frames per second of renderScene at 1024 x 768 over a generated world at
// view 12 and view 20, and the main thread's CPU time per frame spent
// outside GL calls. Run under Xvfb:
//   xvfb-run -a -s "-screen 0 1024x768x24" build/tests/render/render_fps
//
// The GL entry points the renderer calls per chunk and per frame are
// wrapped at link time (--wrap) to add up the time spent inside them; what
// remains of renderScene's time is our own work on the main thread, which
// never waits outside GL. The clock is the monotonic one (read without a
// system call, so a thousand wrapped calls a frame cost little to time).
// GL calls not wrapped here are few per frame and count as our own, so the
// figure errs on the high side.
#include <SDL.h>
#include <GL/gl.h>
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <cstdio>

#include "player/gPlayer.h"
#include "render/gRender.h"
#include "scene_world.h"
#include "shell/gGlobals.h"
#include "world/gMap.h"

namespace {

double glSeconds = 0.0;

long glCalls = 0;

double nowSeconds() {
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec + t.tv_nsec * 1e-9;
}

struct InGL {
    double start = nowSeconds();
    ~InGL() {
        glSeconds += nowSeconds() - start;
        glCalls++;
    }
};

}  // namespace

extern "C" {
void __real_glDrawArrays(GLenum, GLint, GLsizei);
void __real_glDrawPixels(GLsizei, GLsizei, GLenum, GLenum, const void*);
void __real_glClear(GLbitfield);
void __real_glBindTexture(GLenum, GLuint);
void __real_glLoadMatrixf(const GLfloat*);
void __real_glTranslatef(GLfloat, GLfloat, GLfloat);
void __real_glTexCoordPointer(GLint, GLenum, GLsizei, const void*);
void __real_glColorPointer(GLint, GLenum, GLsizei, const void*);
void __real_glVertexPointer(GLint, GLenum, GLsizei, const void*);
void __real_glEnable(GLenum);
void __real_glDisable(GLenum);
void __real_SDL_GL_SwapBuffers(void);

void __wrap_glDrawArrays(GLenum m, GLint f, GLsizei n) { InGL t; __real_glDrawArrays(m, f, n); }
void __wrap_glDrawPixels(GLsizei w, GLsizei h, GLenum f, GLenum t, const void* p) {
    InGL g;
    __real_glDrawPixels(w, h, f, t, p);
}
void __wrap_glClear(GLbitfield b) { InGL t; __real_glClear(b); }
void __wrap_glBindTexture(GLenum a, GLuint n) { InGL t; __real_glBindTexture(a, n); }
void __wrap_glLoadMatrixf(const GLfloat* m) { InGL t; __real_glLoadMatrixf(m); }
void __wrap_glTranslatef(GLfloat x, GLfloat y, GLfloat z) { InGL t; __real_glTranslatef(x, y, z); }
void __wrap_glTexCoordPointer(GLint s, GLenum ty, GLsizei st, const void* p) {
    InGL t;
    __real_glTexCoordPointer(s, ty, st, p);
}
void __wrap_glColorPointer(GLint s, GLenum ty, GLsizei st, const void* p) {
    InGL t;
    __real_glColorPointer(s, ty, st, p);
}
void __wrap_glVertexPointer(GLint s, GLenum ty, GLsizei st, const void* p) {
    InGL t;
    __real_glVertexPointer(s, ty, st, p);
}
void __wrap_glEnable(GLenum c) { InGL t; __real_glEnable(c); }
void __wrap_glDisable(GLenum c) { InGL t; __real_glDisable(c); }
void __wrap_SDL_GL_SwapBuffers(void) { InGL t; __real_SDL_GL_SwapBuffers(); }
}

namespace {

constexpr float kCentre = 16384.0f + 8.0f;
int builtView = 0;
bool windowOpen = false;

// A fixed place above the centre of the square, looking out over it
// (`high`: 40 blocks up, looking down at 50 degrees, which adds the square around the feet).
void placeEye(bool high) {
    int top = 0;
    for (int y = 95; y >= 0; y--)
        if (getBlockW(static_cast<int>(kCentre), y, static_cast<int>(kCentre))) {
            top = y;
            break;
        }
    xpos = zpos = kCentre;
    ypos = high ? std::min(94.0f, top + 40.0f) : top + 12.0f;
    xrot = high ? 50.0f : 15.0f;
    yrot = 30.0f;
}

void BM_RenderScene(benchmark::State& state) {
    const int view = static_cast<int>(state.range(0));
    if (!windowOpen) {
        windowOpen = openSceneWindow(QUARRION_RUN_DIR, 1024, 768);
        if (!windowOpen) {
            state.SkipWithError("no display");
            return;
        }
    }
    if (builtView != view) {
        player.dimension = 0;
        var.gameState = 1;
        var.gameActive = 1;
        var.skyLight = 15;
        buildSceneWorld(12345, view, kCentre, kCentre);
        builtView = view;
    }
    placeEye(state.range(1) != 0);
    player.heldItem = 1027;
    for (int i = 0; i < 5; i++) renderScene();

    double cpuOutside = 0.0;
    long quads = 0;
    glCalls = 0;
    for (auto _ : state) {
        glSeconds = 0.0;
        double start = nowSeconds();
        renderScene();
        cpuOutside += nowSeconds() - start - glSeconds;
    }
    int visible = 0;
    for (int gx = 0; gx < view; gx++)
        for (int gz = 0; gz < view; gz++) {
            const Chunk* c = world.chunks[gx][gz];
            if (!c || !c->visible) continue;
            visible++;
            quads += c->meshSolid.vertLen / 12 + c->meshAlpha.vertLen / 12 + c->meshSolidAlpha.vertLen / 12 +
                     c->meshWater.vertLen / 12 + c->meshWaterTop.vertLen / 12 + c->meshFire.vertLen / 12;
            for (const Mesh& m : c->meshGreedy) quads += m.vertLen / 12;
        }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["cpu_ms_outside_gl"] = cpuOutside * 1000.0 / static_cast<double>(state.iterations());
    state.counters["visible_chunks"] = visible;
    state.counters["gl_calls_timed"] = static_cast<double>(glCalls) / static_cast<double>(state.iterations());
    state.counters["quads"] = static_cast<double>(quads);
}
BENCHMARK(BM_RenderScene)
    ->Args({12, 0})
    ->Args({20, 0})
    ->Args({12, 1})
    ->Args({20, 1})
    ->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
