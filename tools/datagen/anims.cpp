// Animated textures: rippling water, churning lava, flickering fire. Every
// animation loops: frame `frames` would equal frame 0.
#include <cmath>

#include "paint.h"

static const float TAU = 6.2831853f;

void paintWaterFrame(Pic& p, int frame, int frames) {
    float t = float(frame) / frames;
    for (int y = 0; y < p.h; y++)
        for (int x = 0; x < p.w; x++) {
            float u = float(x) / p.w, v = float(y) / p.h;
            // Whole wave numbers keep the texture seamless; whole multiples
            // of t keep the loop seamless.
            float w = 0.5f + 0.22f * std::sin(TAU * (u + 2 * v + t)) + 0.18f * std::sin(TAU * (2 * u - v - 2 * t)) +
                      0.1f * (vnoise(float(x), float(y), 4, p.w, 601) - 0.5f);
            uint32_t c = mix(rgb(36, 72, 180), rgb(84, 140, 230), w);
            if (w > 0.9f) c = rgb(128, 176, 244);  // the crest of a ripple
            p.set(x, y, c);
        }
}

void paintLavaFrame(Pic& p, int frame, int frames) {
    float t = float(frame) / frames;
    for (int y = 0; y < p.h; y++)
        for (int x = 0; x < p.w; x++) {
            float a = vnoise(x + 3 * std::cos(TAU * t), y + 3 * std::sin(TAU * t), 4, p.w, 611);
            float b = vnoise(x - 2 * std::sin(2 * TAU * t), y + 2 * std::cos(TAU * t), 8, p.w, 612);
            float heat = 0.65f * a + 0.35f * b;
            uint32_t c = heat < 0.45f ? mix(rgb(140, 24, 4), rgb(214, 80, 8), heat / 0.45f)
                                      : mix(rgb(214, 80, 8), rgb(255, 214, 70), std::min(1.0f, (heat - 0.45f) / 0.3f));
            p.set(x, y, c);
        }
}

void paintFireFrame(Pic& p, int frame, int frames) {
    // Tongues of flame: each column burns to a height that wanders with
    // time, and heat rises one row per frame through a field that repeats
    // every `frames` rows, so the flames climb and the loop closes.
    int shift = frame * p.h / frames;
    for (int y = 0; y < p.h; y++)
        for (int x = 0; x < p.w; x++) {
            float tongue = 0.35f + 0.65f * vnoise(float(x), float(shift), 3, p.w, 623);
            float sy = float((y + shift) % p.h);
            float n = 0.6f * vnoise(float(x), sy, 4, p.w, 621) + 0.4f * vnoise(float(x), sy, 2, p.w, 622);
            float up = 1.0f - float(y) / (p.h - 1);                   // 0 bottom, 1 top
            float centre = 1.0f - std::fabs(x - (p.w - 1) / 2.0f) / (p.w / 2.0f);
            float heat = tongue * (0.75f + 0.5f * centre) - up + 0.45f * (n - 0.5f);
            uint32_t c = KEY;
            if (heat > 0.55f) c = rgb(255, 246, 176);
            else if (heat > 0.35f) c = rgb(255, 210, 64);
            else if (heat > 0.15f) c = rgb(244, 132, 26);
            else if (heat > 0.0f) c = rgb(196, 56, 16);
            if (c == KEY) p.clear(x, y);
            else p.set(x, y, c);
        }
}
