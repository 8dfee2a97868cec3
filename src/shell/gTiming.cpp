// Timing lines for the performance report (see gTiming.h).
#include "shell/gTiming.h"

#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "shell/gGlobals.h"

namespace {

struct Timing {
    bool on;
    double programStart;    // ms, at timingProgramStarted
    double beforeMain;      // ms the process ran before it, -1 when unknown
    double launcherClosed;  // ms, 0 until then
    bool menuShown;
    double playAsked;  // ms, 0 when no slot button waits for its first frame
    int newWorld;
    double windowStart;  // the frame-rate window: its start, frames, longest
    int windowFrames;
    double windowLongest;
    double lastFrame;
};
Timing timing;

// Not the game's clock (that one is recorded by replays): a monotonic one
// read only for these lines.
double nowMs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// How long the process has run, from its start time in /proc (in clock
// ticks since boot, so to a hundredth of a second); -1 when unknown.
double processAgeMs() {
    FILE* f = std::fopen("/proc/self/stat", "r");
    if (!f) return -1;
    char buf[1024];
    const size_t n = std::fread(buf, 1, sizeof buf - 1, f);
    std::fclose(f);
    buf[n] = 0;
    // The fields after the command name, which may hold spaces, in ")".
    const char* p = std::strrchr(buf, ')');
    if (!p) return -1;
    unsigned long long start = 0;
    if (std::sscanf(p + 2, "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %*u %*u %*d %*d %*d %*d %*d %*d %llu",
                    &start) != 1)
        return -1;
    timespec boot{};
    clock_gettime(CLOCK_BOOTTIME, &boot);
    const double hz = static_cast<double>(sysconf(_SC_CLK_TCK));
    return boot.tv_sec * 1e3 + boot.tv_nsec / 1e6 - start * 1e3 / hz;
}

}  // namespace

void timingProgramStarted() {
    const char* v = std::getenv("QUARRION_TIMING");
    timing = Timing{};
    timing.on = v && *v && std::strcmp(v, "0") != 0;
    if (!timing.on) return;
    timing.programStart = nowMs();
    timing.beforeMain = processAgeMs();
}

void timingLauncherClosed() {
    if (timing.on) timing.launcherClosed = nowMs();
}

void timingPlayAsked(int newWorld) {
    if (!timing.on) return;
    timing.playAsked = nowMs();
    timing.newWorld = newWorld;
}

void timingFrameShown() {
    if (!timing.on) return;
    const double now = nowMs();
    if (!timing.menuShown && var.gameState == 2) {
        timing.menuShown = true;
        const double launched = timing.launcherClosed > 0 ? timing.launcherClosed : timing.programStart;
        std::fprintf(stderr,
                     "timing: main menu drawn %.1f ms after the launcher closed "
                     "(%.1f ms after the program's start, launcher included; %.1f ms before main)\n",
                     now - launched, now - timing.programStart, timing.beforeMain);
    }
    const bool playing = (var.gameState == 1 || var.gameState == 6) && var.gameActive == 1;
    if (timing.playAsked > 0 && playing) {
        std::fprintf(stderr, "timing: %s: first frame of play %.1f ms after the slot button at view %d\n",
                     timing.newWorld ? "new game" : "load game", now - timing.playAsked, var.viewDistance);
        timing.playAsked = 0;
        timing.windowStart = now;
        timing.windowFrames = 0;
        timing.windowLongest = 0;
        timing.lastFrame = now;
        return;
    }
    if (!playing) {
        timing.windowStart = 0;
        return;
    }
    if (timing.windowStart <= 0) {
        timing.windowStart = timing.lastFrame = now;
        timing.windowFrames = 0;
        timing.windowLongest = 0;
        return;
    }
    timing.windowFrames++;
    if (now - timing.lastFrame > timing.windowLongest) timing.windowLongest = now - timing.lastFrame;
    timing.lastFrame = now;
    if (now - timing.windowStart >= 3000) {
        const double secs = (now - timing.windowStart) / 1e3;
        std::fprintf(stderr, "timing: play at view %d: %.1f fps over %.1f s, longest frame %.1f ms\n",
                     var.viewDistance, timing.windowFrames / secs, secs, timing.windowLongest);
        timing.windowStart = now;
        timing.windowFrames = 0;
        timing.windowLongest = 0;
    }
}
