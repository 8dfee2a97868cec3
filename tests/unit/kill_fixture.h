// What the tests that kill a saving child share: how many kills to make,
// and a record the child writes as it goes and the parent reads after.
#pragma once

#include <sys/mman.h>

#include <cstdlib>
#include <cstring>

// 20 kills, or 200 under QUARRION_LONG=1 (./test --long).
inline int killRounds() {
    const char* longMode = std::getenv("QUARRION_LONG");
    return longMode && *longMode && std::strcmp(longMode, "0") != 0 ? 200 : 20;
}

// A zeroed T in memory shared with the children forked after it; get() is
// null when it could not be mapped.
template <class T>
class SharedWithChildren {
public:
    SharedWithChildren() {
        void* m = mmap(nullptr, sizeof(T), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
        if (m == MAP_FAILED) return;
        std::memset(m, 0, sizeof(T));
        p_ = static_cast<T*>(m);
    }
    ~SharedWithChildren() {
        if (p_) munmap(p_, sizeof(T));
    }
    SharedWithChildren(const SharedWithChildren&) = delete;
    SharedWithChildren& operator=(const SharedWithChildren&) = delete;
    T* get() const { return p_; }

private:
    T* p_ = nullptr;
};
