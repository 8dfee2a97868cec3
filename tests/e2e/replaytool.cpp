// Replay files for the tests.
//   replaytool shift IN OUT  moves the first key press at or after frame 30
//                            to the start of the next frame and prints the
//                            frame it left, where playback must report it
//   replaytool size IN       prints the seconds of play, the bytes of the
//                            recording after its start state, and the most
//                            mobs and dropped items any checkpoint saw
//   replaytool files IN DIR  writes the slot files a loaded start holds
//                            into DIR (which must exist)
#include <SDL.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "shell/gReplay.h"

static int writeReplay(const char* name, const Replay& r) {
    const std::vector<uint8_t> out = encodeReplay(r);
    FILE* o = std::fopen(name, "wb");
    if (!o) return 0;
    const bool ok = std::fwrite(out.data(), 1, out.size(), o) == out.size();
    return std::fclose(o) == 0 && ok;
}

int main(int argc, char** argv) {
    if (argc < 3) return 2;
    std::vector<uint8_t> data;
    if (FILE* f = std::fopen(argv[2], "rb")) {
        int c;
        while ((c = std::fgetc(f)) != EOF) data.push_back(static_cast<uint8_t>(c));
        std::fclose(f);
    }
    Replay r;
    std::string error;
    if (!decodeReplay(data.data(), data.size(), &r, &error)) {
        std::fprintf(stderr, "%s %s\n", argv[2], error.c_str());
        return 2;
    }
    if (std::strcmp(argv[1], "size") == 0) {
        Replay start = r;
        start.frames.clear();
        start.checkpoints.clear();
        start.ended = 0;
        const uint32_t first = r.frames.empty() || r.frames.front().ticks.empty() ? 0 : r.frames.front().ticks.front();
        const uint32_t last = r.frames.empty() || r.frames.back().ticks.empty() ? 0 : r.frames.back().ticks.back();
        size_t mobs = 0, items = 0;
        for (const ReplayCheckpoint& c : r.checkpoints) {
            mobs = c.mobs.size() > mobs ? c.mobs.size() : mobs;
            items = c.items.size() > items ? c.items.size() : items;
        }
        std::printf("%.1f %zu %zu %zu %zu\n", (last - first) / 1000.0, encodeReplay(r).size() - encodeReplay(start).size(),
                    mobs, items, r.frames.size());
        return 0;
    }
    if (std::strcmp(argv[1], "files") == 0 && argc == 4) {
        for (const ReplayFile& f : r.start.files) {
            FILE* o = std::fopen((std::string(argv[3]) + "/" + f.name).c_str(), "wb");
            if (!o) return 2;
            const bool ok = f.data.empty() || std::fwrite(f.data.data(), 1, f.data.size(), o) == f.data.size();
            if (std::fclose(o) != 0 || !ok) return 2;
        }
        return 0;
    }
    if (std::strcmp(argv[1], "shift") != 0 || argc != 4) return 2;
    for (size_t f = 30; f + 1 < r.frames.size(); f++) {
        std::vector<ReplayEvent>& events = r.frames[f].events;
        for (size_t i = 0; i < events.size(); i++) {
            if (events[i].type != SDL_KEYDOWN) continue;
            std::vector<ReplayEvent>& next = r.frames[f + 1].events;
            next.insert(next.begin(), events[i]);
            events.erase(events.begin() + static_cast<long>(i));
            if (!writeReplay(argv[3], r)) return 2;
            std::printf("%zu\n", f);
            return 0;
        }
    }
    std::fprintf(stderr, "no key press to move\n");
    return 1;
}
