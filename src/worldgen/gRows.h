// Sixteen cells of a chunk row ([lx][y][0..15]) as one vector of bytes, for
// the fill loops of terrain generation (GCC vector extensions; comparisons
// give 0 or -1 per lane).
#pragma once

#include <cstdint>
#include <cstring>

typedef int8_t Row16 __attribute__((vector_size(16)));

inline Row16 loadRow(const uint8_t* p) {
    Row16 r;
    std::memcpy(&r, p, 16);
    return r;
}

inline void storeRow(uint8_t* p, Row16 r) { std::memcpy(p, &r, 16); }

inline Row16 splat(int v) {
    Row16 r = {};
    return r + static_cast<int8_t>(v);
}

// Lanes of `a` where mask is -1, of `b` where it is 0.
inline Row16 selectRow(Row16 mask, Row16 a, Row16 b) { return (mask & a) | (~mask & b); }

inline bool anyLane(Row16 r) {
    uint64_t w[2];
    std::memcpy(w, &r, 16);
    return (w[0] | w[1]) != 0;
}

inline bool allLanes(Row16 r) {
    uint64_t w[2];
    std::memcpy(w, &r, 16);
    return (w[0] & w[1]) == ~0ULL;
}
