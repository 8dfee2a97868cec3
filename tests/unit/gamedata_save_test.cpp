// The player's saved data "game%i/gamedata": every field at its offset,
// big-endian; the creation-only words kept; a missing or short file
// changing nothing; save, load, save giving the same bytes.
#include <cstring>

#include "items/gItems.h"
#include "ui_fixture.h"
#include "world/gMap.h"

using namespace ui_test;

namespace {

// Saves a known player state to slot 3, checks the raw bytes, and loads them back into a state
// that was reset in between. The file is 16 bytes of header, 100 item records of 180 bytes and
// then the player's own fields from 18016, with the last word at 18280. A save only updates a file
// that already exists at full size, so the tests first write one as world creation would. The
// first two words belong to that creation, and a save has to carry them over.
constexpr size_t kSize = 18284;

// Widens the bytes before shifting, as a byte of 128 or more moved up 24 bits as a plain int would
// run into the sign bit. It does not check the length: at + 3 must lie inside the data.
uint32_t be(const std::vector<uint8_t>& d, size_t at) {
    return (uint32_t{d[at]} << 24) | (uint32_t{d[at + 1]} << 16) | (uint32_t{d[at + 2]} << 8) | d[at + 3];
}
// Copies the bit pattern instead of converting the value, so floats can be compared as the words
// stored in the file.
uint32_t bitsOf(float f) {
    uint32_t u;
    std::memcpy(&u, &f, 4);
    return u;
}

class GameDataTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        world.size = 32768;  // as start-up sets it: positions are checked against it on load
        var.gameSlot = 3;
        // Clears whole records and not just the active flag, so nothing from an earlier test can
        // get into the saved bytes.
        for (DroppedItem& it : world.items) std::memset(&it, 0, sizeof it);
    }
    // A file as a world creation leaves it, the rest filled with noise that
    // a save must overwrite.
    static void writeCreatedFile(int32_t seed) {
        std::vector<uint8_t> d(kSize);
        // The noise makes skipped fields visible. The reserved word at 136 in item 3, for example,
        // starts at byte 692 with 239, so the 0 expected there must come from the save.
        for (size_t i = 0; i < kSize; i++) d[i] = static_cast<uint8_t>(i * 7 + 3);
        d[0] = d[1] = d[2] = 0, d[3] = 1;
        // High byte first, matching be(). Seed -123456 is stored as FF FE 1D C0.
        d[4] = static_cast<uint8_t>(seed >> 24), d[5] = static_cast<uint8_t>(seed >> 16);
        d[6] = static_cast<uint8_t>(seed >> 8), d[7] = static_cast<uint8_t>(seed);
        writeWholeFile("game3/gamedata", d);
    }
    // Mostly different values, so that two swapped fields show up. The tick has four different
    // bytes to reveal a wrong byte order, and the floats are exact in binary, so they can be
    // compared bit by bit.
    static void setDistinctState() {
        var.dayTime = 12345;
        var.tick = 0x01020304;
        xpos = 16000.25f, ypos = 70.5f, zpos = 16500.75f;
        player.spawnX = 1.5f, player.spawnY = 2.5f, player.spawnZ = 3.5f;
        for (int i = 0; i < 30; i++) player.inventory[i] = 1045 | (uint32_t(i) << 16);  // i + 1 Coal
        for (int i = 0; i < 10; i++) player.quickSlots[i] = 1034 | (uint32_t(i) << 16);  // i + 1 Sticks
        // Replaces the sticks the loop put here. For a tool the upper half holds wear, not a
        // count, and 200 must come through unchanged.
        player.quickSlots[4] = 1025 | (200u << 16);  // a worn Iron Pickaxe
        for (int i = 0; i < 4; i++) player.armour[i] = 1063 + i;  // leather
        player.health = 17;
        player.food = 9;
        player.saturation = 4.25f;
        player.bedX = -5, player.bedY = 60, player.bedZ = 77;
        player.bedSpawnSet = 1;
        player.onFire = 1;
        player.underLiquid = 1;
        player.underLiquidSince = 555;
        player.onFireSince = 666;
        player.dimension = 1;
        player.netherPortalBuilt = 1;
        player.netherPortalX = 11, player.netherPortalY = 22, player.netherPortalZ = 33;
        // Record 3 has free ones on both sides, which checks the record size as well as the start
        // of the table.
        DroppedItem& it = world.items[3];
        it.stack = 4 | (6u << 16);
        it.active = 1;
        it.dropTick = 999;
        it.x = 10.5f, it.y = 20.5f, it.z = 30.5f;
        it.dimension = 1;
        it.motion.x = 1.25f;
        it.motion.maxZ = 0.25f;
        it.motion.falling = 1;
        it.motion.kind = 3;
        it.motion.sneakKey = 7;
        it.motion.sneakSpeed = 0.125f;
        it.motion.maxFallSpeed = 9.5f;
        it.motion.fallStartY = 44.0f;
        it.motion.nextSwimJump = 77;
        it.motion.swimJump = -2;
        it.motion.waterForce = {1, 0.5f, 0.0f, -0.5f, 2.0f};
    }
};

TEST_F(GameDataTest, EveryFieldLiesAtItsOffsetBigEndian) {
    writeCreatedFile(-123456);
    setDistinctState();
    ASSERT_EQ(savePlayerInfo(), 1);
    std::vector<uint8_t> d = readWholeFile("game3/gamedata");
    // Must hold before be() reads at fixed offsets, the last of which ends exactly at kSize.
    ASSERT_EQ(d.size(), kSize);
    // 556, the start of record 3; the item offsets below count from here.
    const size_t item = 16 + 3 * 180;
    struct Field {
        size_t at;
        uint32_t want;
        const char* what;
    };
    // Small fields share a word, one byte each: falling 1 and kind 3 are the outer bytes of
    // 0x01000003, and the bed and fire flags lead 0x01010000. The seed is the one written at
    // creation, as the saved state holds none.
    const Field fields[] = {
        {0, 1, "exists"}, {4, static_cast<uint32_t>(-123456), "seed"}, {8, 12345, "time of day"},
        {12, 0x01020304, "tick"},
        {item + 0, 4 | (6u << 16), "item stack"}, {item + 4, 1, "item active"}, {item + 8, 999, "item dropTick"},
        {item + 12, bitsOf(10.5f), "item x"}, {item + 20, bitsOf(30.5f), "item z"}, {item + 24, 1, "item dimension"},
        {item + 28, bitsOf(1.25f), "motion x"}, {item + 84, bitsOf(0.25f), "motion maxZ"},
        {item + 88, 0x01000003, "motion falling..kind"}, {item + 92, 0x00000007, "motion hitWall..sneakKey"},
        {item + 96, bitsOf(0.125f), "motion sneakSpeed"}, {item + 132, bitsOf(9.5f), "motion maxFallSpeed"},
        {item + 136, 0, "motion reserved"}, {item + 140, bitsOf(44.0f), "motion fallStartY"},
        {item + 144, 77, "motion nextSwimJump"}, {item + 148, static_cast<uint32_t>(-2), "motion swimJump"},
        {item + 152, 1, "water force flag"}, {item + 156, 0, "motion reserved 2"},
        {item + 160, bitsOf(0.5f), "water push x"}, {item + 168, bitsOf(-0.5f), "water push z"},
        {item + 172, bitsOf(2.0f), "water push strength"}, {item + 176, 0, "item reserved"},
        {16 + 4 * 180 + 4, 0, "a free record stays free"},
        {18016, bitsOf(16000.25f), "xpos"}, {18020, bitsOf(70.5f), "ypos"}, {18024, bitsOf(16500.75f), "zpos"},
        {18028, bitsOf(1.5f), "spawnX"}, {18036, bitsOf(3.5f), "spawnZ"},
        {18040, 1045, "inventory 0"}, {18040 + 29 * 4, 1045 | (29u << 16), "inventory 29"},
        {18160, 1034, "quick slot 0"}, {18160 + 16, 1025 | (200u << 16), "worn tool keeps its uses"},
        {18160 + 36, 1034 | (9u << 16), "quick slot 9"}, {18200, 1063, "boots"}, {18212, 1066, "helmet"},
        {18216, 17, "health"}, {18220, 9, "food"}, {18224, bitsOf(4.25f), "saturation"},
        {18228, static_cast<uint32_t>(-5), "bedX"}, {18232, 60, "bedY"}, {18236, 77, "bedZ"},
        {18240, 0x01010000, "bed spawn, on fire, reserved"}, {18244, 1, "under water"}, {18248, 0, "reserved"},
        {18252, 555, "under water since"}, {18256, 0, "reserved"}, {18260, 666, "on fire since"},
        {18264, 1, "dimension"}, {18268, 1, "portal built"}, {18272, 11, "portal x"}, {18276, 22, "portal y"},
        {18280, 33, "portal z"},
    };
    for (const Field& f : fields) EXPECT_EQ(be(d, f.at), f.want) << f.what << " at " << f.at;
}

TEST_F(GameDataTest, SaveLoadSaveGivesTheSameBytesAndKeepsTheSeed) {
    writeCreatedFile(42);
    setDistinctState();
    // These three are not part of the saved data. They are set for the first save and zero for the
    // one after loading, yet both must give the same file.
    player.exhaustion = 3.0f;
    player.motion.nextSwimJump = 5;
    player.motion.swimJump = 1;
    ASSERT_EQ(savePlayerInfo(), 1);
    const std::vector<uint8_t> first = readWholeFile("game3/gamedata");
    ASSERT_EQ(savePlayerInfo(), 1);
    // Saving must not depend on what an earlier save left in the file or change the state it
    // writes.
    EXPECT_EQ(readWholeFile("game3/gamedata"), first) << "two saves in a row";

    // Everything goes back to start values, then comes back from the file.
    initPlayerDefaults();
    for (DroppedItem& it : world.items) std::memset(&it, 0, sizeof it);
    xpos = ypos = zpos = 0;
    var.dayTime = var.tick = 0;
    // Set again because the reset above may have cleared them; only from nonzero values do the
    // zeros checked below prove that loading resets them.
    player.exhaustion = 3.0f;
    player.motion.nextSwimJump = 5;
    player.motion.swimJump = 1;
    // Picks the slot with the worn pickaxe, so the check on heldItem shows that loading takes it
    // from the selected slot.
    ui.selectedQuickSlot = 4;
    ASSERT_EQ(loadPlayerInfo(), 1);
    EXPECT_EQ(player.health, 17);
    EXPECT_EQ(player.quickSlots[4], 1025 | (200u << 16));
    EXPECT_EQ(player.heldItem, player.quickSlots[4]);
    // The last used field of an item record, so the record was read to its end.
    EXPECT_EQ(world.items[3].motion.waterForce.strength, 2.0f);
    EXPECT_EQ(var.tick, 0x01020304u);
    EXPECT_EQ(player.exhaustion, 0.0f);
    EXPECT_EQ(player.motion.nextSwimJump, 0u);
    EXPECT_EQ(player.motion.swimJump, 0);
    EXPECT_EQ(panel[1].slots[7].item, player.inventory[7]) << "inventory panel refreshed";
    EXPECT_EQ(panel[4].slots[0].item, player.armour[0]) << "character panel refreshed";
    ASSERT_EQ(savePlayerInfo(), 1);
    EXPECT_EQ(readWholeFile("game3/gamedata"), first) << "save after load";
    // Compares with the seed given at creation; equal files alone would not show that the first
    // save had kept it.
    EXPECT_EQ(be(first, 4), 42u);
}

TEST_F(GameDataTest, AMissingOrShortFileChangesNothing) {
    setDistinctState();
    // A save needs the file's creation words, so without a file it returns 0 and writes nothing.
    EXPECT_EQ(savePlayerInfo(), 0);
    EXPECT_TRUE(readWholeFile("game3/gamedata").empty()) << "a slot without the file gets none";
    EXPECT_EQ(loadPlayerInfo(), 0);
    EXPECT_EQ(player.health, 17);

    // One byte short and all zeros: if loading copied fields before checking the length, health
    // and position would drop to 0.
    std::vector<uint8_t> shortFile(kSize - 1, 0);
    writeWholeFile("game3/gamedata", shortFile);
    EXPECT_EQ(savePlayerInfo(), 0);
    // The refused save must leave the short file as it was, neither filled up nor partly
    // overwritten.
    EXPECT_EQ(readWholeFile("game3/gamedata"), shortFile);
    EXPECT_EQ(loadPlayerInfo(), 0);
    EXPECT_EQ(player.health, 17);
    EXPECT_EQ(xpos, 16000.25f);
    // The item table comes before the player's fields in the file, so this catches a load that
    // gives up only after reading the items.
    EXPECT_EQ(world.items[3].dropTick, 999u);
}

}  // namespace
