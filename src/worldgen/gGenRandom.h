// The random sequence chunk generation draws from. On the main thread it is
// the C library's own rand(). A chunk filled by a helper thread draws from a
// private generator of the same kind (glibc's random_r over a 128-byte
// state, which is what rand() runs on), seeded the same way, so it gets the
// same numbers without touching the shared state. Every fill starts with
// its own seed and counts its draws, so the shared state can afterwards be
// put where a one-thread fill would have left it: seed and draws replayed.
#pragma once

#include <cstdint>
#include <cstdlib>

struct GenRandom {
    random_data data;
    char state[128];
    unsigned seed;   // of the last genSeed
    uint32_t draws;  // since then
};

// (__thread rather than thread_local: plain data with no initialiser to
// run, reached from other files without the wrapper calls thread_local
// would get.)
// The calling thread's private generator, or null for the C library's.
extern __thread GenRandom* genRandom;
// Seed and draws of the calling thread's last fill on the C library's
// generator.
extern __thread unsigned genSharedSeed;
extern __thread uint32_t genSharedDraws;

// Prepares a private generator (once per object).
void initGenRandom(GenRandom* g);

inline void genSeed(unsigned seed) {
    if (GenRandom* g = genRandom) {
        srandom_r(seed, &g->data);
        g->seed = seed;
        g->draws = 0;
        return;
    }
    std::srand(seed);
    genSharedSeed = seed;
    genSharedDraws = 0;
}

inline int genRand() {
    if (GenRandom* g = genRandom) {
        int32_t r;
        random_r(&g->data, &r);
        g->draws++;
        return r;
    }
    genSharedDraws++;
    return std::rand();
}
