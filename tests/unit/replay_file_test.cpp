// The replay file: what is written reads back the same, a cut anywhere
// leaves what came before it, damage is named, packed zeros cannot ask for
// unbounded memory, and a checkpoint difference names the part of the
// state that differs.
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "shell/gReplay.h"

namespace {

using Bytes = std::vector<uint8_t>;

ReplayEvent ev(uint8_t type, uint16_t a = 0, uint16_t b = 0, uint16_t x = 0, uint16_t y = 0, int16_t dx = 0,
               int16_t dy = 0) {
    return ReplayEvent{type, a, b, x, y, dx, dy};
}

// A loaded start with files of zeros and other bytes, every kind of event,
// clock steps small, large and backwards, checkpoints with chunks, mobs and
// items, and the end.
Replay sample() {
    Replay r{};
    ReplayStart& s = r.start;
    s.loaded = 1;
    s.slot = 3;
    for (int i = 0; i < 40; i++) s.settings[i] = static_cast<uint8_t>(i * 7);
    s.viewDistance = 12;
    s.screenWidth = 1024;
    s.screenHeight = 768;
    s.fieldOfViewBits = 0x42340000u;
    Bytes mixed(70000, 0);
    mixed[0] = 9;
    mixed[5] = 1;
    mixed[6] = 0;
    mixed[7] = 2;
    mixed[69999] = 0;
    mixed[69998] = 4;
    s.files = {{"gamedata", mixed}, {"chests", Bytes{0, 0, 0, 0}}, {"region.-1.31", Bytes{}}, {"furnaces", Bytes{0}}};
    s.timers[0] = 10;
    s.timers[4] = 0xFFFFFFF0u;
    s.rotation = 2;
    s.tick = 77;
    s.frameTime = 16;
    s.panels[0] = 3;
    s.panels[14] = 1;
    s.mouse[0] = 1;
    s.garbage = 4;
    s.mouseX = 512;
    s.mouseY = 384;
    s.quickSlot = 9;
    s.xrotBits = 0xBF800000u;
    s.keysDown = {119, 511};
    ReplayFrame f0{{ev(SDL_MOUSEBUTTONUP, 1, 0, 512, 236)}, {1000, 1000, 1000, 1003}, 0x345678u};
    ReplayFrame f1{{ev(SDL_KEYDOWN, 'w'), ev(SDL_MOUSEMOTION, 0, 0, 600, 10, -300, 7), ev(SDL_KEYUP, 273),
                    ev(SDL_ACTIVEEVENT, 0, 2), ev(SDL_MOUSEBUTTONDOWN, 4, 0, 1, 2), ev(SDL_QUIT)},
                   std::vector<uint32_t>(40, 1020),
                   1};
    f1.ticks.push_back(5000);  // a stall
    f1.ticks.push_back(4990);  // a clock that steps back (the fake one may)
    ReplayFrame f2{{}, {}, 0xFFFFFFu};
    // Eight runs of readings: too many for the short form of a frame.
    for (uint32_t t = 5001; t <= 5008; t++) f2.ticks.push_back(t);
    r.frames = {f0, f1, f2};
    ReplayCheckpoint c0{};
    c0.frame = 0;
    for (int p = 0; p < kReplayParts; p++) c0.parts[p] = 0x1000u + p;
    c0.chunks = {{1024, -3, 5}, {0, 0, 6}};
    c0.mobs = {{0, 1}, {99, 2}};
    c0.items = {{7, 3}};
    ReplayCheckpoint c2 = c0;
    c2.frame = 2;
    c2.last = 1;
    c2.dimension = 1;
    c2.chunks.clear();
    r.checkpoints = {c0, c2};
    r.ended = 1;
    return r;
}

void expectSame(const Replay& a, const Replay& b) {
    EXPECT_EQ(encodeReplay(a), encodeReplay(b));
    ASSERT_EQ(a.start.files.size(), b.start.files.size());
    for (size_t i = 0; i < a.start.files.size(); i++) {
        EXPECT_EQ(a.start.files[i].name, b.start.files[i].name);
        EXPECT_EQ(a.start.files[i].data, b.start.files[i].data);
    }
    ASSERT_EQ(a.frames.size(), b.frames.size());
    for (size_t i = 0; i < a.frames.size(); i++) {
        EXPECT_EQ(a.frames[i].ticks, b.frames[i].ticks) << "frame " << i;
        EXPECT_EQ(a.frames[i].quick, b.frames[i].quick);
        ASSERT_EQ(a.frames[i].events.size(), b.frames[i].events.size());
        for (size_t k = 0; k < a.frames[i].events.size(); k++) {
            const ReplayEvent &x = a.frames[i].events[k], &y = b.frames[i].events[k];
            EXPECT_EQ(std::vector<int>({x.type, x.a, x.b, x.x, x.y, x.dx, x.dy}),
                      std::vector<int>({y.type, y.a, y.b, y.x, y.y, y.dx, y.dy}));
        }
    }
    EXPECT_EQ(a.start.keysDown, b.start.keysDown);
    EXPECT_EQ(a.start.timers[4], b.start.timers[4]);
    EXPECT_EQ(a.ended, b.ended);
}

TEST(ReplayFile, WhatIsWrittenReadsBackTheSame) {
    const Replay want = sample();
    const Bytes image = encodeReplay(want);
    Replay got;
    std::string error;
    ASSERT_EQ(decodeReplay(image.data(), image.size(), &got, &error), 1) << error;
    expectSame(want, got);
    // The zeros of the start files are packed: far below their 70 KB.
    EXPECT_LT(image.size(), 1000u);
}

// A kill may cut the file anywhere: before play began it is refused as cut
// short; after, every whole record before the cut reads and the end is
// known to be missing.
TEST(ReplayFile, ACutAnywhereKeepsTheWholeRecordsBeforeIt) {
    const Replay full = sample();
    const Bytes image = encodeReplay(full);
    Replay start = full;
    start.frames.clear();
    start.checkpoints.clear();
    start.ended = 0;
    const size_t startSize = encodeReplay(start).size();
    for (size_t n = 0; n < image.size(); n++) {
        Replay got;
        std::string error;
        const int ok = decodeReplay(image.data(), n, &got, &error);
        if (n < startSize) {
            EXPECT_EQ(ok, 0) << n;
            EXPECT_NE(error.find(n < 6 ? "" : "cut short"), std::string::npos) << n << ": " << error;
            continue;
        }
        ASSERT_EQ(ok, 1) << n << ": " << error;
        EXPECT_EQ(got.ended, 0);
        // What was read is the same as the start of the whole.
        Replay prefix = full;
        prefix.frames.resize(got.frames.size());
        prefix.checkpoints.resize(got.checkpoints.size());
        prefix.ended = 0;
        expectSame(prefix, got);
    }
}

TEST(ReplayFile, DamageIsNamed) {
    const Bytes good = encodeReplay(sample());
    Replay start = sample();
    start.frames.clear();
    start.checkpoints.clear();
    start.ended = 0;
    const size_t firstRecord = encodeReplay(start).size();
    struct Case {
        const char* what;
        size_t at;
        uint8_t value;
        const char* error;
    };
    const Case cases[] = {
        {"magic", 0, 'X', "is not a replay file"},
        {"version", 5, 2, "is a replay of another version (2)"},
        {"loaded flag", 6, 2, "has a corrupt start record"},
        {"recorded slot", 7, 5, "has a corrupt start record"},
        {"view distance", 51, 37, "has a corrupt start record"},
        {"file name", 70, '/', "has a corrupt start record"},
        {"record tag", firstRecord, 9, "has a corrupt record after frame 0"},
        {"event type", firstRecord + 1, 200, "has a corrupt record after frame 0"},
        {"reserved tag", firstRecord, 4, "has a corrupt record after frame 0"},
    };
    for (const Case& c : cases) {
        Bytes bad = good;
        ASSERT_LT(c.at, bad.size()) << c.what;
        bad[c.at] = c.value;
        Replay got;
        std::string error;
        EXPECT_EQ(decodeReplay(bad.data(), bad.size(), &got, &error), 0) << c.what;
        EXPECT_EQ(error, c.error) << c.what;
    }
    Bytes trailing = good;
    trailing.push_back(0);
    Replay got;
    std::string error;
    EXPECT_EQ(decodeReplay(trailing.data(), trailing.size(), &got, &error), 0);
    EXPECT_EQ(error, "has a corrupt record after frame 3");
}

void putVarint(Bytes& o, uint64_t v) {
    for (; v >= 0x80; v >>= 7) o.push_back(static_cast<uint8_t>((v & 0x7F) | 0x80));
    o.push_back(static_cast<uint8_t>(v));
}

// The start files' zeros are packed into runs: a few bytes may name
// megabytes. A file whose runs unpack to far more than any slot packs to in
// its size is refused before anything is allocated for them.
TEST(ReplayFile, StartFilesUnpackingFarPastTheFilesSizeAreRefused) {
    Replay start = sample();
    start.start.files.clear();
    start.frames.clear();
    start.checkpoints.clear();
    start.ended = 0;
    const Bytes plain = encodeReplay(start);
    constexpr size_t kFileCountAt = 64;  // after the header, the settings and the window
    ASSERT_EQ(plain[kFileCountAt], 0);
    struct Case {
        const char* what;
        int files;
        size_t zeros;  // of each file
        int accepted;
    } cases[] = {
        {"an empty structure map and player data", 2, 4u << 20, 1},
        {"16 MB of zeros", 1, 16u << 20, 1},
        {"four files of 64 MB zeros from a few bytes", 4, 64u << 20, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes image(plain.begin(), plain.begin() + kFileCountAt);
        putVarint(image, static_cast<uint64_t>(c.files));
        for (int i = 0; i < c.files; i++) {
            putVarint(image, 1);
            image.push_back(static_cast<uint8_t>('a' + i));
            putVarint(image, c.zeros);
            putVarint(image, 0);  // no literal bytes, then the zeros
            putVarint(image, c.zeros);
        }
        image.insert(image.end(), plain.begin() + kFileCountAt + 1, plain.end());
        Replay got;
        std::string error;
        ASSERT_EQ(decodeReplay(image.data(), image.size(), &got, &error), c.accepted) << error;
        if (c.accepted) {
            ASSERT_EQ(got.start.files.size(), static_cast<size_t>(c.files));
            EXPECT_EQ(got.start.files[0].data, Bytes(c.zeros, 0));
        } else {
            EXPECT_EQ(error, "has a corrupt start record");
        }
    }
}

TEST(ReplayFile, ACheckpointDifferenceNamesThePart) {
    const ReplayCheckpoint base = sample().checkpoints[0];
    struct Case {
        const char* what;
        void (*change)(ReplayCheckpoint&);
        const char* text;
    };
    const Case cases[] = {
        {"nothing", [](ReplayCheckpoint&) {}, ""},
        {"player", [](ReplayCheckpoint& c) { c.parts[kPartPlayer]++; }, "the player differs"},
        {"generator", [](ReplayCheckpoint& c) { c.parts[kPartGenerator]++; }, "the generator differs"},
        {"a chunk",
         [](ReplayCheckpoint& c) {
             c.parts[kPartChunks]++;
             c.chunks[0].hash++;
         },
         "chunk 1024,-3 (blocks 16384..16399, -48..-33) differs"},
        {"a chunk unchanged",
         [](ReplayCheckpoint& c) {
             c.parts[kPartChunks]++;
             c.chunks.pop_back();
         },
         "chunk 0,0 (blocks 0..15, 0..15) is not modified"},
        {"a mob",
         [](ReplayCheckpoint& c) {
             c.parts[kPartMobs]++;
             c.mobs[1].hash++;
         },
         "mob 99 differs"},
        {"a mob missing",
         [](ReplayCheckpoint& c) {
             c.parts[kPartMobs]++;
             c.mobs.erase(c.mobs.begin());
         },
         "mob 0 is missing"},
        {"an item extra",
         [](ReplayCheckpoint& c) {
             c.parts[kPartItems]++;
             c.items.insert(c.items.begin(), ReplayIndexHash{2, 0});
         },
         "dropped item 2 is extra"},
        {"block updates", [](ReplayCheckpoint& c) { c.parts[kPartUpdates]++; }, "the block-update list differs"},
        {"dimension", [](ReplayCheckpoint& c) { c.dimension = 1; }, "the player's dimension differs"},
    };
    for (const Case& c : cases) {
        ReplayCheckpoint got = base;
        c.change(got);
        EXPECT_EQ(describeCheckpointDifference(base, got), c.text) << c.what;
    }
}

}  // namespace
