// Damaged save files: a gamedata or furnace list holding values no game can
// reach loads as a playable game, with the impossible values replaced or
// clamped and the layout untouched.
#include <climits>
#include <cmath>
#include <cstring>
#include <limits>

#include "blocks/gBlocks.h"
#include "items/gItems.h"
#include "ui_fixture.h"
#include "world/gMap.h"

using namespace ui_test;

namespace {

constexpr size_t kSize = 18284;
constexpr size_t kPos = 18016, kHealth = 18216, kFood = 18220, kSaturation = 18224, kDimension = 18264;

void putU32(std::vector<uint8_t>& d, size_t at, uint32_t v) {
    for (int i = 0; i < 4; i++) d[at + i] = static_cast<uint8_t>(v >> (24 - 8 * i));
}
void putF32(std::vector<uint8_t>& d, size_t at, float f) {
    uint32_t u;
    std::memcpy(&u, &f, 4);
    putU32(d, at, u);
}

class LoadChecks : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        world.size = 32768;  // as start-up sets it: positions are checked against it on load
        var.gameSlot = 3;
        for (DroppedItem& it : world.items) std::memset(&it, 0, sizeof it);
        std::vector<uint8_t> d(kSize, 0);
        putU32(d, 0, 1);
        writeWholeFile("game3/gamedata", d);
        initPlayerDefaults();
        xpos = 16390.5f, ypos = 70.5f, zpos = 16370.5f;
        player.spawnX = 16384.5f, player.spawnY = 66.5f, player.spawnZ = 16384.5f;
        player.health = 13;
        player.food = 11;
        player.saturation = 3.0f;
        ASSERT_EQ(savePlayerInfo(), 1);
        good_ = readWholeFile("game3/gamedata");
    }
    // Loads the good file with one change made to it.
    template <typename F>
    void loadDamaged(F damage) {
        std::vector<uint8_t> d = good_;
        damage(d);
        writeWholeFile("game3/gamedata", d);
        std::remove("log.txt");
        ASSERT_EQ(loadPlayerInfo(), 1);
    }
    std::vector<uint8_t> good_;
};

TEST_F(LoadChecks, APositionOutsideTheWorldOrNotANumberMovesThePlayerToTheSpawnPoint) {
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* what;
        size_t at;
        float value;
    } cases[] = {
        {"eye far above the world", kPos + 4, 300000.0f}, {"eye at 1e9", kPos + 4, 1e9f},
        {"eye below the world", kPos + 4, -3.0f},         {"x not a number", kPos, nan},
        {"z infinite", kPos + 8, inf},                    {"x past the edge", kPos, 40000.0f},
        {"z negative", kPos + 8, -1.0f},
    };
    const std::string line = "The player's position in gamedata is not in the world: moved to the spawn point.\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        loadDamaged([&](std::vector<uint8_t>& d) { putF32(d, c.at, c.value); });
        EXPECT_EQ(xpos, 16384.5f);
        EXPECT_EQ(ypos, 66.5f);
        EXPECT_EQ(zpos, 16384.5f);
        EXPECT_EQ(logText(), line);
    }
    // A real position loads as it was, with nothing logged.
    loadDamaged([](std::vector<uint8_t>&) {});
    EXPECT_EQ(xpos, 16390.5f);
    EXPECT_EQ(ypos, 70.5f);
    EXPECT_EQ(logText(), "");
}

TEST_F(LoadChecks, HealthFoodAndSaturationAreClampedToTheirRanges) {
    struct Case {
        const char* what;
        size_t at;
        uint32_t bits;
        int health, food;
        float saturation;
    } cases[] = {
        {"health INT_MIN", kHealth, 0x80000000u, 0, 11, 3.0f},
        {"health huge", kHealth, 0x7FFFFFFFu, 20, 11, 3.0f},
        {"food negative", kFood, static_cast<uint32_t>(-7), 13, 0, 0.0f},
        {"food 99", kFood, 99, 13, 20, 3.0f},
        {"saturation not a number", kSaturation, 0x7FC00000u, 13, 11, 0.0f},
        {"saturation above the food", kSaturation, 0x7F7FFFFFu, 13, 11, 11.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        loadDamaged([&](std::vector<uint8_t>& d) { putU32(d, c.at, c.bits); });
        EXPECT_EQ(player.health, c.health);
        EXPECT_EQ(player.food, c.food);
        EXPECT_EQ(player.saturation, c.saturation);
        EXPECT_NE(logText(), "");
    }
}

TEST_F(LoadChecks, AnUnknownDimensionIsTheOverworld) {
    loadDamaged([](std::vector<uint8_t>& d) { putU32(d, kDimension, 7); });
    EXPECT_EQ(player.dimension, 0);
}

TEST_F(LoadChecks, FurnaceCountersAreClampedOnLoad) {
    int longest = 0;
    for (int i = 0; i < 2048; i++) longest = std::max(longest, itemProp[i].burnTime);
    ASSERT_GT(longest, 0);
    struct Case {
        const char* what;
        int32_t burn, cook;
        int burnAfter, cookAfter;
    } cases[] = {
        {"INT_MIN in both", INT_MIN, INT_MIN, 0, 0},
        {"INT_MAX in both", INT_MAX, INT_MAX, longest, 10},
        {"in range", 5, 7, 5, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> f(4 + 40, 0);
        putU32(f, 0, 1);
        const uint32_t words[] = {1, 2, 3, 0, 4 | (3u << 16), 0, 5, static_cast<uint32_t>(c.burn),
                                  static_cast<uint32_t>(c.cook)};
        for (int i = 0; i < 9; i++) putU32(f, 4 + 4 * i, words[i]);
        writeWholeFile("game3/furnaces", f);
        writeWholeFile("game3/chests", {0, 0, 0, 0});
        ASSERT_EQ(loadBlockLists(), 1);
        ASSERT_NE(furFirst, nullptr);
        EXPECT_EQ(furFirst->burnLeft, c.burnAfter);
        EXPECT_EQ(furFirst->cookLeft, c.cookAfter);
        // Smelting steps from a clamped counter stay in range.
        for (int i = 0; i < 3; i++) doFurnaces();
        EXPECT_GE(furFirst->cookLeft, 0);
        EXPECT_GE(furFirst->burnLeft, 0);
    }
    writeWholeFile("game3/furnaces", {0, 0, 0, 0});
    loadBlockLists();
}

}  // namespace
