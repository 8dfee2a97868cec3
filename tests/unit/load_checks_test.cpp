// Damaged save files: a gamedata, chest or furnace list holding values no
// game can reach loads as a playable game, with the impossible values
// replaced or clamped and the layout untouched.
#include <climits>
#include <cmath>
#include <cstring>
#include <limits>

#include "blocks/gBlocks.h"
#include "blocks/gChests.h"
#include "items/gItems.h"
#include "ui_fixture.h"
#include "world/gMap.h"

using namespace ui_test;

namespace {

// Length in bytes of a whole gamedata file; the offsets below count from its start.
constexpr size_t kSize = 18284;
// The position is three floats in a row, so x is at kPos, y at kPos + 4 and z at kPos + 8.
constexpr size_t kPos = 18016, kHealth = 18216, kFood = 18220, kSaturation = 18224, kDimension = 18264;

// Writes the word with its highest byte first, as the save files hold it: 1 becomes 00 00 00 01.
// The caller must leave room for four bytes from at.
void putU32(std::vector<uint8_t>& d, size_t at, uint32_t v) {
    for (int i = 0; i < 4; i++) d[at + i] = static_cast<uint8_t>(v >> (24 - 8 * i));
}
void putF32(std::vector<uint8_t>& d, size_t at, float f) {
    // Copying the bits, rather than converting the value, carries NaN and infinity into the file
    // unchanged.
    uint32_t u;
    std::memcpy(&u, &f, 4);
    putU32(d, at, u);
}

// SetUp has the game itself save a sound gamedata file and keeps its bytes. Each case then damages
// a copy of them and loads it, so whatever differs afterwards comes from that one change.
class LoadChecks : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        world.size = 32768;  // as start-up sets it: positions are checked against it on load
        var.gameSlot = 3;
        // Leftover dropped items would be saved into the good file, and a bad one among them would
        // add a log line to loads that expect none.
        for (DroppedItem& it : world.items) std::memset(&it, 0, sizeof it);
        std::vector<uint8_t> d(kSize, 0);
        putU32(d, 0, 1);
        writeWholeFile("game3/gamedata", d);
        initPlayerDefaults();
        // Differs from the spawn point in all three coordinates, so a position that was kept can
        // be told from one that was moved.
        xpos = 16390.5f, ypos = 70.5f, zpos = 16370.5f;
        player.spawnX = 16384.5f, player.spawnY = 66.5f, player.spawnZ = 16384.5f;
        // Health, food and saturation lie inside their ranges and differ from one another, so a
        // case can also show that the undamaged ones were left alone.
        player.health = 13;
        player.food = 11;
        player.saturation = 3.0f;
        ASSERT_EQ(savePlayerInfo(), 1);
        good_ = readWholeFile("game3/gamedata");
    }
    // Loads the good file with one change made to it.
    template <typename F>
    void loadDamaged(F damage) {
        // Works on a copy, so damage does not pile up from one case to the next.
        std::vector<uint8_t> d = good_;
        damage(d);
        writeWholeFile("game3/gamedata", d);
        // The tests compare the whole log text, so lines from an earlier load must be gone.
        std::remove("log.txt");
        // Damaged values still have to load with success. A failure here ends this function but
        // not the calling test, which goes on to its own checks.
        ASSERT_EQ(loadPlayerInfo(), 1);
    }
    std::vector<uint8_t> good_;
};

TEST_F(LoadChecks, APositionOutsideTheWorldOrNotANumberMovesThePlayerToTheSpawnPoint) {
    // Comparisons with NaN are false, so a check written as "too small or too large" would let it
    // through; that is why it has a case of its own.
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
        // One bad coordinate resets all three. The values end in .5, which a float holds exactly,
        // so they can be compared without a tolerance.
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
        // The raw word, so that one table serves integers and floats: 0x7FC00000 is a NaN and
        // 0x7F7FFFFF the largest finite float.
        uint32_t bits;
        int health, food;
        // Saturation may not exceed the food level after that has been clamped. Food -7 becomes 0
        // and pulls the undamaged saturation of 3 down to 0; food 99 becomes 20 and leaves the 3
        // alone.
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

// The two are corrected differently. The portal is clamped between 1 and two below the world size
// (32768 - 2 = 32766) without a log line. The time of day wraps by a day of 24001, so 24701
// becomes 700, and this is logged.
TEST_F(LoadChecks, ThePortalAndTheTimeOfDayAreKeptInTheirRanges) {
    struct Case {
        const char* what;
        size_t at;
        uint32_t value;
        int portalX;
        uint32_t dayTime;
        const char* log;
    } cases[] = {
        {"portal far past the edge", 18272, 40000, 32766, 0, ""},
        {"portal at a negative x", 18272, static_cast<uint32_t>(-5), 1, 0, ""},
        {"time of day past a day", 8, 24001 + 700, 1, 700,
         "The time of day in gamedata was out of range: corrected.\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        loadDamaged([&](std::vector<uint8_t>& d) { putU32(d, c.at, c.value); });
        EXPECT_EQ(player.netherPortalX, c.portalX);
        EXPECT_EQ(var.dayTime, c.dayTime);
        EXPECT_EQ(logText(), c.log);
    }
}

// Stack words no play makes (an unknown ID, a count past the item's limit,
// uses past its durability, stray high bits) would reach the panels,
// crafting and the world as items without a kind: each is corrected where
// it lies, and an item on the ground left holding nothing is gone.
TEST_F(LoadChecks, ItemStacksNoPlayMakesAreCorrected) {
    // Byte offsets of the first slot in each list, one word to a slot. A dropped item holds its
    // stack word first and its active word right after it.
    constexpr size_t kInventory = 18040, kQuick = 18160, kArmour = 18200, kItem0 = 16;
    struct Case {
        const char* what;
        size_t at;
        // The ID is in the low 16 bits. Above it, a stackable item holds its count less one, so 63
        // means 64 items, and bits from 24 up must be clear. A tool holds its uses there instead,
        // which can need more than eight bits, as 1561 does.
        uint32_t word, after;
    } cases[] = {
        {"an ID past the table", kInventory, 5000 | (3u << 16), 0},
        {"an ID between the blocks and the items", kQuick + 4, 600, 0},
        {"an item ID the catalogue lacks", kQuick + 4, 1500 | (2u << 16), 0},
        {"201 Sticks", kQuick, 1034 | (200u << 16), 1034 | (63u << 16)},
        {"17 Doors", kInventory + 8, 125 | (16u << 16), 125 | (15u << 16)},
        {"stray bits above a count", kInventory, 3 | (2u << 16) | (7u << 24), 3 | (2u << 16)},
        {"a pickaxe worn past its durability", kQuick, 1025 | (9999u << 16), 1025 | (251u << 16)},
        {"a count on a bed", kArmour, 135 | (5u << 16), 135},
        {"a dropped item of an unknown ID", kItem0, 4000, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        loadDamaged([&](std::vector<uint8_t>& d) {
            putU32(d, c.at, c.word);
            // Without this the item would be inactive before the load, and finding it inactive
            // afterwards would prove nothing.
            putU32(d, kItem0 + 4, 1);  // the item lies in the world
        });
        uint32_t got;
        if (c.at == kItem0) {
            got = world.items[0].stack;
            EXPECT_EQ(world.items[0].active, 0);
        } else {
            // The lists follow each other in the file as inventory, quick slots, armour, so
            // testing from the highest start downwards finds the right one. Offset 18164 is below
            // kArmour and not below kQuick, so it is quick slot (18164 - 18160) / 4 = 1.
            const uint32_t* slots = c.at >= kArmour ? player.armour : c.at >= kQuick ? player.quickSlots : player.inventory;
            got = slots[(c.at - (c.at >= kArmour ? kArmour : c.at >= kQuick ? kQuick : kInventory)) / 4];
        }
        EXPECT_EQ(got, c.after);
        EXPECT_EQ(logText(), "An item in gamedata was not a real item: corrected.\n");
    }
    // Real stacks of every kind load as they are, a block that is no item
    // (Portal) among them.
    loadDamaged([&](std::vector<uint8_t>& d) {
        // The largest count that is still allowed, which must come through unchanged.
        putU32(d, kInventory, 1034 | (63u << 16));
        putU32(d, kInventory + 4, 36);
        putU32(d, kQuick, 1040 | (1561u << 16));
        putU32(d, kArmour, 1066);
    });
    EXPECT_EQ(player.inventory[0], 1034 | (63u << 16));
    EXPECT_EQ(player.inventory[1], 36u);
    EXPECT_EQ(player.quickSlots[0], 1040 | (1561u << 16));
    EXPECT_EQ(player.armour[0], 1066u);
    EXPECT_EQ(logText(), "");
}

TEST_F(LoadChecks, ChestAndFurnaceStacksNoPlayMakesAreCorrected) {
    // A chest: slot 0 an unknown ID, slot 1 65 Coal, slot 2 a real stack.
    std::vector<uint8_t> chests(4 + 140, 0);
    // A list file starts with the number of records, and the records follow from byte 4. In a
    // chest record the slots begin 16 bytes in.
    putU32(chests, 0, 1);
    putU32(chests, 4 + 16, 3000);  // past the catalogue
    putU32(chests, 4 + 20, 1045 | (64u << 16));
    putU32(chests, 4 + 24, 1052 | (9u << 16));
    // A furnace: input 300 Raw Beef, output an unknown ID, fuel a real Coal.
    std::vector<uint8_t> furnaces(4 + 40, 0);
    putU32(furnaces, 0, 1);
    // The count byte and the stray bit above it are corrected together: the count drops to 63 and
    // the bit is cleared.
    putU32(furnaces, 4 + 16, 1047 | (255u << 16) | (1u << 24));
    putU32(furnaces, 4 + 20, 777);
    putU32(furnaces, 4 + 24, 1045);
    writeWholeFile("game3/chests", chests);
    writeWholeFile("game3/furnaces", furnaces);
    std::remove("log.txt");
    ASSERT_EQ(loadBlockLists(), 1);
    // Checked as fatal because the lines below dereference the pointer.
    ASSERT_NE(cstFirst, nullptr);
    EXPECT_EQ(cstFirst->slots[0], 0u);
    EXPECT_EQ(cstFirst->slots[1], 1045 | (63u << 16));
    EXPECT_EQ(cstFirst->slots[2], 1052 | (9u << 16));
    ASSERT_NE(furFirst, nullptr);
    EXPECT_EQ(furFirst->input, 1047 | (63u << 16));
    EXPECT_EQ(furFirst->output, 0u);
    EXPECT_EQ(furFirst->fuel, 1045u);
    // One line for each file, not for each stack: the chest held two bad stacks. Chests are
    // reported before furnaces.
    EXPECT_EQ(logText(),
              "An item in chests was not a real item: corrected.\n"
              "An item in furnaces was not a real item: corrected.\n");
    // The lists are global and outlast the test, so files with a record count of zero are loaded
    // to leave no chest or furnace behind for the next one.
    writeWholeFile("game3/chests", {0, 0, 0, 0});
    writeWholeFile("game3/furnaces", {0, 0, 0, 0});
    loadBlockLists();
}

TEST_F(LoadChecks, FurnaceCountersAreClampedOnLoad) {
    // The upper limit for the burn counter is the longest burn time in the item table, worked out
    // here so that the test follows the table when it changes.
    int longest = 0;
    for (int i = 0; i < 2048; i++) longest = std::max(longest, itemProp[i].burnTime);
    // With a longest time of 0, clamping to the top and clamping to the bottom would look the
    // same.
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
        // The record's words in file order: input, output and fuel are words 4 to 6, the burn
        // counter is word 7 and the cook counter word 8. The casts keep the bits, so INT_MIN is
        // stored as 0x80000000. The tenth word stays 0.
        const uint32_t words[] = {1, 2, 3, 0, 4 | (3u << 16), 0, 5, static_cast<uint32_t>(c.burn),
                                  static_cast<uint32_t>(c.cook)};
        for (int i = 0; i < 9; i++) putU32(f, 4 + 4 * i, words[i]);
        writeWholeFile("game3/furnaces", f);
        // loadBlockLists reads both lists, so an empty chest file goes with the furnaces.
        writeWholeFile("game3/chests", {0, 0, 0, 0});
        ASSERT_EQ(loadBlockLists(), 1);
        ASSERT_NE(furFirst, nullptr);
        EXPECT_EQ(furFirst->burnLeft, c.burnAfter);
        // The cook counter is held between 0 and 10, so INT_MAX becomes 10 while 7 is kept.
        EXPECT_EQ(furFirst->cookLeft, c.cookAfter);
        // Smelting steps from a clamped counter stay in range.
        for (int i = 0; i < 3; i++) doFurnaces();
        EXPECT_GE(furFirst->cookLeft, 0);
        EXPECT_GE(furFirst->burnLeft, 0);
    }
    // The chest file is already empty from the loop, so emptying the furnaces is enough before the
    // last reload.
    writeWholeFile("game3/furnaces", {0, 0, 0, 0});
    loadBlockLists();
}

}  // namespace
