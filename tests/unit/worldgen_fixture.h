// Shared set-up of the terrain tests: a world record, a small loaded square
// of fresh chunks and the catalogue flags terrain generation reads.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <string>

#include "blocks/gChests.h"
#include "blocks/gInits.h"
#include "player/gPlayer.h"
#include "shell/gGlobals.h"
#include "world/gMap.h"
#include "worldgen/gMapGen.h"
#include "worldgen/gPerlin.h"

namespace worldgen_test {

// The structure map and the log go into slot directories of the working
// directory: every program of these tests works in a scratch directory of its
// own, wherever it was started from, and removes it at the end.
class ScratchRunDirectory : public ::testing::Environment {
public:
    void SetUp() override {
        char tmpl[] = "/tmp/quarrion-worldgen-XXXXXX";
        if (char* made = mkdtemp(tmpl)) {
            dir_ = made;
            old_ = std::filesystem::current_path();
            std::filesystem::current_path(dir_);
        }
    }
    void TearDown() override {
        if (dir_.empty()) return;
        std::filesystem::current_path(old_);
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

private:
    std::string dir_;
    std::filesystem::path old_;
};
inline ::testing::Environment* const scratchRunDirectory =
    ::testing::AddGlobalTestEnvironment(new ScratchRunDirectory);

// The few flags terrain generation reads, for builds whose catalogue is not
// filled yet.
inline void ensureBlockFlags() {
    initProperties();
    if (blockProp && blockProp[0].transparent) return;
    static BlockProp* own = nullptr;
    if (!own) own = static_cast<BlockProp*>(std::calloc(256, sizeof(BlockProp)));
    blockProp = own;
    auto set = [](int id, bool falls, bool water, bool transparent, bool passable) {
        blockProp[id].falls = falls;
        blockProp[id].isWater = water;
        blockProp[id].transparent = transparent;
        blockProp[id].passable = passable;
    };
    set(0, false, false, true, true);
    set(12, true, false, false, false);
    set(13, true, false, false, false);
    for (int id : {9, 10, 23, 24, 25, 50, 99, 100, 101}) set(id, false, false, true, true);
    for (int id = 164; id <= 172; id++) set(id, false, true, true, true);
    for (int id : {30, 35, 36}) set(id, false, false, false, true);
}

// A world seeded with `seed`, with a loaded square of `side` x `side` fresh
// chunks whose cell [0][0] holds chunk (originX, originZ).
inline void setUpWorld(unsigned seed, int originX, int originZ, int side = 3) {
    static bool worldReady = false;
    ensureBlockFlags();
    if (!worldReady) {
        initWorld();
        worldReady = true;
    }
    setFakeTicks(1234);
    player.dimension = 0;
    var.gameSlot = 0;
    freeChunks();
    var.viewDistance = side;
    createChunks(originX, originZ);
    std::memset(world.structureMap, 0, 2048 * 2048);
    freeChests();
    std::srand(seed);
    initPerlin();
}

// Generates chunk (cx, cz) into its cell of the loaded square.
inline Chunk* generate(int cx, int cz) {
    int gx = cx - world.originX, gz = cz - world.originZ;
    fillChunk(cx, cz, gx, gz);
    return world.chunks[gx][gz];
}

// Fills every cell of a chunk with one block.
inline void fillWith(Chunk* c, uint8_t id) { std::memset(c->blocks, id, sizeof c->blocks); }

}  // namespace worldgen_test
