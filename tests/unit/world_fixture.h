// Shared set-up for the world-store tests: the catalogue and world record
// prepared once, and a scratch directory standing in for the run directory
// so that every test writes real slot files of its own.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "blocks/gInits.h"
#include "player/gPlayer.h"
#include "shell/gGlobals.h"
#include "world/gMap.h"

// Prepares the catalogue and the world record once per program.
inline void prepareWorldOnce() {
    static bool done = false;
    if (done) return;
    done = true;
    ASSERT_EQ(initProperties(), 1);
    ASSERT_EQ(initWorld(), 1);
}

// Loads a square of view x view chunks from chunk (cx0, cz0), every cell
// air and dark, with no dropped items lying about; false when the chunks
// could not be made.
inline bool makeEmptySquare(int cx0, int cz0, int view) {
    var.viewDistance = view;
    if (createChunks(cx0, cz0) != 1) return false;
    for (int gx = 0; gx < view; gx++)
        for (int gz = 0; gz < view; gz++) {
            Chunk* c = world.chunks[gx][gz];
            c->cx = cx0 + gx;
            c->cz = cz0 + gz;
            std::memset(c->blocks, 0, sizeof c->blocks);
            std::memset(c->light, 0, sizeof c->light);
        }
    for (DroppedItem& it : world.items) it.active = 0;
    return true;
}

// A fresh scratch directory made the working directory, holding the empty
// slot directory "game3", which becomes the current slot.
class ScratchSlot {
public:
    ScratchSlot() {
        char tmpl[] = "/tmp/quarrion-slot-XXXXXX";
        char* made = mkdtemp(tmpl);
        EXPECT_NE(made, nullptr);
        dir_ = made ? made : "";
        oldDir_ = std::filesystem::current_path();
        std::filesystem::current_path(dir_);
        std::filesystem::create_directory("game3");
        var.gameSlot = 3;
    }
    ~ScratchSlot() {
        std::filesystem::current_path(oldDir_);
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    ScratchSlot(const ScratchSlot&) = delete;
    ScratchSlot& operator=(const ScratchSlot&) = delete;

private:
    std::string dir_;
    std::filesystem::path oldDir_;
};

inline std::vector<uint8_t> readWholeFile(const std::string& name) {
    std::vector<uint8_t> data;
    if (FILE* f = std::fopen(name.c_str(), "rb")) {
        uint8_t buf[65536];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) data.insert(data.end(), buf, buf + n);
        std::fclose(f);
    }
    return data;
}

inline void writeWholeFile(const std::string& name, const std::vector<uint8_t>& data) {
    FILE* f = std::fopen(name.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    if (!data.empty()) {
        ASSERT_EQ(std::fwrite(data.data(), 1, data.size(), f), data.size());
    }
    std::fclose(f);
}

inline uint32_t beU32(const std::vector<uint8_t>& d, size_t at) {
    return (uint32_t{d[at]} << 24) | (uint32_t{d[at + 1]} << 16) | (uint32_t{d[at + 2]} << 8) |
           d[at + 3];
}

inline void putBeU32(std::vector<uint8_t>& d, size_t at, uint32_t v) {
    d[at] = static_cast<uint8_t>(v >> 24);
    d[at + 1] = static_cast<uint8_t>(v >> 16);
    d[at + 2] = static_cast<uint8_t>(v >> 8);
    d[at + 3] = static_cast<uint8_t>(v);
}
