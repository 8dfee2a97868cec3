// What the tests that kill a saving child share: how many kills to make,
// and a record the child writes as it goes and the parent reads after.
#pragma once

#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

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

// Forks a child that runs loop (which never returns), lets it run for
// waitUs microseconds and kills it. 1 when the child died of that kill; 0
// when there was no child or it ended by itself.
template <class F>
int runAndKill(F loop, unsigned waitUs) {
    pid_t pid = fork();
    if (pid < 0) return 0;
    if (pid == 0) loop();
    usleep(waitUs);
    kill(pid, SIGKILL);
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return 0;
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL ? 1 : 0;
}
