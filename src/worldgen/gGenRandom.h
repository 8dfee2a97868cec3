// The random sequence chunk generation draws from. On the main thread it is
// the C library's own sequence (during a fill its state is lent out and
// stepped here, see LentGenerator). A chunk filled by a helper thread draws from a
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

// The C library generator's own state, lent out for the length of a fill on
// the main thread: rand() takes a lock on every call, and a chunk makes
// hundreds of draws. glibc's rand() is random() over an additive feedback
// generator of 31 words, r[i] = r[i - 31] + r[i - 3], giving r[i] >> 1;
// genRand steps those words here exactly as glibc would, and giving the
// state back leaves the sequence where as many rand() calls would have.
struct LentGenerator {
    char* lent;   // the state as setstate takes it back: position word, words
    int32_t* r;   // the 31 words
    int front, rear;
};
// The calling thread's lent state, or null.
extern __thread LentGenerator* genLent;
// Lends the C library's state to `g` and makes genRand draw from it; 0 (and
// nothing lent) when the state is not of glibc's default kind.
int lendSharedGenerator(LentGenerator* g);
// Puts the state back where rand() takes it from.
void returnSharedGenerator(LentGenerator* g);

// One draw from a lent state, as glibc's random_r makes it.
inline int lentDraw(LentGenerator& l) {
    uint32_t v = static_cast<uint32_t>(l.r[l.front]) + static_cast<uint32_t>(l.r[l.rear]);
    l.r[l.front] = static_cast<int32_t>(v);
    if (++l.front == 31) l.front = 0;
    if (++l.rear == 31) l.rear = 0;
    return static_cast<int>(v >> 1);
}

// srand on a lent state, as glibc's srandom_r does it.
void seedLent(LentGenerator& l, unsigned seed);

inline void genSeed(unsigned seed) {
    if (LentGenerator* l = genLent) {
        seedLent(*l, seed);
        genSharedSeed = seed;
        genSharedDraws = 0;
        return;
    }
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
    if (LentGenerator* l = genLent) return lentDraw(*l);
    return std::rand();
}

// Runs body(draw) with draw() giving what genRand would. On a lent state
// the position is kept in a local copy for the run: loops that store bytes
// would otherwise make the compiler load it again after every store.
template <typename Body>
inline void withGenDraws(Body body) {
    LentGenerator* lent = genLent;
    if (!lent) {
        body([] { return genRand(); });
        return;
    }
    LentGenerator g = *lent;
    uint32_t draws = 0;
    body([&] {
        draws++;
        return lentDraw(g);
    });
    *lent = g;
    genSharedDraws += draws;
}
