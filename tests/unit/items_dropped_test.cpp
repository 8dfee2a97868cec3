// Dropped items: creation and reuse of records, pick-up, despawning, the
// drawing arrays, and records no place can hold.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "blocks/gInits.h"
#include "items/gItems.h"
#include "ui/gUI.h"
#include "world_fixture.h"

namespace {

// Drives the dropped-item code through the shared world, player, ui and var globals, with no
// window and no real clock. Set-up builds an empty square, empties the quick slots and the
// inventory and puts the player out of reach. A case then makes items with dropItemToGroundW or
// throwItemToGroundW, sets var.tick or moves the player by hand, and runs doItems for pick-up and
// despawning or updateItemsMesh for the drawing arrays. Results are read straight from
// world.items, the slots and world.itemsMesh. Records are addressed by index, so the cases rely on
// new items filling free records from index 0 upwards.
constexpr int kView = 6;
constexpr uint32_t kStone = 1, kCobble = 4, kBed = 135, kStick = 1034;

// The upper half of the word holds the count less one, so a bare ID is already a stack of one: 3
// cobblestone are 4 | 2 << 16 = 0x20004. The count must be at least 1, as 0 would wrap round and
// set all the upper bits.
uint32_t stack(uint32_t id, int count) { return id | (uint32_t(count - 1) << 16); }

// Blocks 160..255 by 320..415; items move only inside 176..239 by 336..399.
constexpr int X0 = 200, Y0 = 40, Z0 = 360;

class DroppedTest : public ::testing::Test {
protected:
    void SetUp() override {
        prepareWorldOnce();
        initItems();
        var.tick = 1000;
        var.frameTime = 0;  // no spin or hover unless a test asks for it
        var.skyLight = 15;
        player.dimension = 0;
        player.eyeHeight = 1.5f;
        // A fatal failure here ends only SetUp, and the test body is then skipped, so no case runs
        // without its chunks.
        ASSERT_TRUE(makeEmptySquare(10, 20, kView));
        std::memset(player.quickSlots, 0, sizeof player.quickSlots);
        std::memset(player.inventory, 0, sizeof player.inventory);
        ui.selectedQuickSlot = 0;
        player.heldItem = 0;
        // 50 blocks along x from the place most cases use, so an item goes into a slot only after
        // a case has moved the player to it.
        standAt(X0 + 50.5f, Y0, Z0 + 0.5f);  // far from everything
    }
    // Runs after a failed ASSERT too, so the chunks of one case do not stay behind for the next.
    void TearDown() override { freeChunks(); }

    // Puts the player's feet at (x, y, z).
    void standAt(float x, float y, float z) {
        xpos = x;
        // ypos is the height of the eyes, while pick-up measures from the feet. With an eye height
        // of 1.5, feet at 40 give ypos 41.5.
        ypos = y + player.eyeHeight;
        zpos = z;
    }
    int activeCount() {
        int n = 0;
        for (const DroppedItem& it : world.items) n += it.active ? 1 : 0;
        return n;
    }
};

// A drop takes a cell and starts at its centre, with no direction. A throw takes an exact point
// and keeps it, along with the direction. The dimension changes between the two to show that a
// record takes the player's dimension at that moment.
TEST_F(DroppedTest, DropAndThrowStartTheirRecords) {
    dropItemToGroundW(X0, Y0, Z0, stack(kCobble, 3));
    const DroppedItem& d = world.items[0];
    ASSERT_EQ(d.active, 1);
    EXPECT_EQ(d.stack, stack(kCobble, 3));
    EXPECT_EQ(d.dropTick, 1000u) << "a dropped item may be picked up at once";
    EXPECT_FLOAT_EQ(d.x, X0 + 0.5f);
    EXPECT_FLOAT_EQ(d.y, Y0 + 0.5f);
    EXPECT_FLOAT_EQ(d.z, Z0 + 0.5f);
    EXPECT_EQ(d.motion.kind, 3);
    EXPECT_FLOAT_EQ(d.motion.minY, -0.25f);
    EXPECT_FLOAT_EQ(d.motion.maxX, 0.25f);
    EXPECT_FLOAT_EQ(d.motion.throwSpeed, 9.0f);
    EXPECT_FLOAT_EQ(d.motion.dirX, 0.0f);
    EXPECT_EQ(doItemsMeshUpdate, 1);

    player.dimension = 1;
    const float dir[3] = {0.6f, 0, -0.8f};
    throwItemToGroundW(X0 + 0.3f, Y0 + 1.3f, Z0 + 0.7f, dir, kBed);
    const DroppedItem& t = world.items[1];
    ASSERT_EQ(t.active, 1);
    EXPECT_EQ(t.dropTick, 1020u) << "a thrown item waits one second";
    EXPECT_EQ(t.dimension, 1);
    EXPECT_FLOAT_EQ(t.x, X0 + 0.3f);
    EXPECT_FLOAT_EQ(t.motion.dirX, 0.6f);
    EXPECT_FLOAT_EQ(t.motion.dirZ, -0.8f);
}

// The world is 32768 blocks wide and 96 high, so each row has one coordinate just outside and the
// other two inside. Both ways of making an item must leave every record free.
TEST_F(DroppedTest, PlacesOutsideTheWorldAreIgnored) {
    struct Case {
        const char* what;
        float x, y, z;
    } cases[] = {
        {"y -1", X0, -1, Z0},     {"y 96", X0, 96, Z0},          {"x -1", -1, Y0, Z0},
        {"z -1", X0, Y0, -1},     {"x past the world", 32769, Y0, Z0},
        {"z past the world", X0, Y0, 32769},
    };
    const float dir[3] = {1, 0, 0};
    for (const Case& k : cases) {
        dropItemToGroundW(int(k.x), int(k.y), int(k.z), kStone);
        throwItemToGroundW(k.x, k.y, k.z, dir, kStone);
        EXPECT_EQ(activeCount(), 0) << k.what;
    }
    // Only the throw is tried with NaN, because the drop takes ints and converting NaN to int is
    // undefined.
    throwItemToGroundW(NAN, Y0, Z0, dir, kStone);
    EXPECT_EQ(activeCount(), 0) << "NaN";
}

TEST_F(DroppedTest, The101stItemReplacesTheOldest) {
    for (int i = 0; i < 100; i++) {
        // 37 shares no factor with 100, so i * 37 % 100 takes each value from 0 to 99 once, out of
        // index order. The oldest record must therefore be found by its tick, not by its place.
        // Index 60 starts at 2020, since 60 * 37 = 2220.
        var.tick = 2000 + (i * 37) % 100;  // every tick once
        dropItemToGroundW(X0, Y0, Z0, stack(kStone, 1 + i % 50));
    }
    ASSERT_EQ(activeCount(), 100);
    // Index 0 holds tick 2000, the oldest; make index 60 tie with it.
    world.items[60].dropTick = 2000;
    var.tick = 5000;
    dropItemToGroundW(X0 + 1, Y0, Z0, kStick);
    EXPECT_EQ(world.items[0].stack, kStick) << "the oldest, the lower index on a tie";
    EXPECT_EQ(world.items[0].dropTick, 5020u) << "a replacing drop waits one second";
    EXPECT_EQ(world.items[60].dropTick, 2000u);
    const float dir[3] = {0, 0, 1};
    // Index 0 now holds tick 5020, which leaves index 60 with 2000 as the single oldest record, so
    // the throw must land there.
    throwItemToGroundW(X0, Y0, Z0, dir, kBed);
    EXPECT_EQ(world.items[60].stack, kBed);
    EXPECT_EQ(activeCount(), 100);
}

TEST_F(DroppedTest, PickUpNearTheFeetOnceItsTickHasCome) {
    dropItemToGroundW(X0, Y0, Z0, stack(kStone, 5));  // centre (200.5, 40.5, 360.5)
    // The two positions bracket the reach. This one is 1.76 from the centre along x alone; the
    // next is sqrt(1 + 1 + 0.49) = 1.58 away with all three axes taking part, so a test on one
    // axis or on the ground plane would not do.
    standAt(X0 + 0.5f + 1.76f, Y0 + 0.5f, Z0 + 0.5f);
    doItems();
    EXPECT_EQ(world.items[0].active, 1) << "1.76 away is too far";
    standAt(X0 + 0.5f + 1.0f, Y0 + 0.5f + 1.0f, Z0 + 0.5f + 0.7f);  // 1.58 away
    doItems();
    EXPECT_EQ(world.items[0].active, 0);
    EXPECT_EQ(player.quickSlots[0], stack(kStone, 5));
    EXPECT_EQ(player.heldItem, stack(kStone, 5)) << "heldItem follows the selected slot";

    const float dir[3] = {0, 0, 0};
    // Thrown at tick 1000 from one block below the feet, well within reach, so only its dropTick
    // of 1020 holds the pick-up back. The zero direction gives it no sideways way to go.
    throwItemToGroundW(X0 + 1.5f, Y0 + 0.5f, Z0 + 1.2f, dir, kStick);
    var.tick = 1019;
    doItems();
    EXPECT_EQ(activeCount(), 1) << "not during its first 20 ticks";
    var.tick = 1020;
    doItems();
    EXPECT_EQ(activeCount(), 0);
    EXPECT_EQ(player.quickSlots[1], kStick);
}

TEST_F(DroppedTest, AStackThatDoesNotFitStaysOnTheGroundInPart) {
    // Beds do not stack, so they block every slot but the one with 60 stone. That slot has room
    // for 4 of the 10, and the record must keep the other 6 rather than vanish or stay at 10.
    for (uint32_t& s : player.quickSlots) s = kBed;
    for (uint32_t& s : player.inventory) s = kBed;
    player.inventory[7] = stack(kStone, 60);
    dropItemToGroundW(X0, Y0, Z0, stack(kStone, 10));
    standAt(X0 + 0.5f, Y0 + 0.5f, Z0 + 0.5f);
    doItems();
    EXPECT_EQ(player.inventory[7], stack(kStone, 64));
    ASSERT_EQ(world.items[0].active, 1);
    EXPECT_EQ(world.items[0].stack, stack(kStone, 6));
}

TEST_F(DroppedTest, ItemsOfTheOtherDimensionAreLeftAlone) {
    player.dimension = 1;
    dropItemToGroundW(X0, Y0, Z0, kStone);
    player.dimension = 0;
    standAt(X0 + 0.5f, Y0 + 0.5f, Z0 + 0.5f);
    // 5000 ticks after the drop is past the despawn age of 3600, and the player stands on the
    // item, so both ways of losing it are open and only the dimension check keeps it.
    var.tick = 1000 + 5000;
    doItems();
    EXPECT_EQ(world.items[0].active, 1) << "neither picked up nor despawned";
    player.dimension = 1;
    doItems();
    EXPECT_EQ(world.items[0].active, 0);
    EXPECT_EQ(player.quickSlots[0], kStone) << "pick-up comes before despawning";

    dropItemToGroundW(X0 + 20, Y0, Z0, kStick);  // out of reach, in the nether
    player.dimension = 0;
    // The stick was dropped at tick 6000, so at 9601 it is 3601 ticks old and due to go as soon as
    // its dimension is entered.
    var.tick += 3601;
    doItems();
    EXPECT_EQ(world.items[0].active, 1) << "its clock is only checked in its own dimension";
    player.dimension = 1;
    doItems();
    EXPECT_EQ(world.items[0].active, 0);
}

// The age must exceed 3600 ticks, which is 180 seconds at 20 ticks a second: dropped at 1000, the
// item is still there at 4600 and gone at 4601.
TEST_F(DroppedTest, DespawnAfterThreeMinutesOfGameTicks) {
    dropItemToGroundW(X0, Y0, Z0, kStone);
    var.tick = 1000 + 3600;
    doItems();
    EXPECT_EQ(world.items[0].active, 1) << "tick 3600 after the drop is not yet past";
    var.tick = 1000 + 3601;
    doItems();
    EXPECT_EQ(world.items[0].active, 0);
}

TEST_F(DroppedTest, MeshHoldsOneLitQuadPerItemOfThisDimension) {
    // Block light 12 in the first item's cell, 3 in the third's.
    auto setLight = [](int x, int y, int z, int block) {
        Chunk* c = getChunkW(x, z);
        // Block light sits in the upper four bits. The lower four become 0, so the grey expected
        // below comes from block light alone: 46 + 12 * 12 = 190 for the first item and 46 + 12 *
        // 3 = 82 for the third.
        c->light[x & 15][y][z & 15] = uint8_t(block << 4);
    };
    setLight(X0, Y0, Z0, 12);
    setLight(X0 + 3, Y0, Z0, 3);
    dropItemToGroundW(X0, Y0, Z0, kStone);
    player.dimension = 1;
    dropItemToGroundW(X0 + 1, Y0, Z0, kBed);
    player.dimension = 0;
    dropItemToGroundW(X0 + 3, Y0, Z0, kStick);
    updateItemsMesh();
    // The counts are array entries, not vertices: 2 items of 4 corners give 24 position floats and
    // 16 texture values. The bed of the other dimension lies between the two in the records and
    // must leave no gap in the arrays.
    ASSERT_EQ(world.itemsMeshCount, 24);
    ASSERT_EQ(world.itemsMeshCount2, 16);
    const Mesh& m = world.itemsMesh;
    const float square[4][2] = {{0.25f, 0.25f}, {-0.25f, 0.25f}, {-0.25f, -0.25f}, {0.25f, -0.25f}};
    struct Expect {
        float x, y, z;
        uint32_t id;
        uint8_t grey;
    } drawn[2] = {{X0 + 0.5f, Y0 + 0.5f, Z0 + 0.5f, kStone, uint8_t(46 + 12 * 12)},
                  {X0 + 3.5f, Y0 + 0.5f, Z0 + 0.5f, kStick, uint8_t(46 + 12 * 3)}};
    for (int q = 0; q < 2; q++) {
        int tile = itemProp[drawn[q].id].itemTile;
        for (int v = 0; v < 4; v++) {
            int i = q * 4 + v;
            EXPECT_FLOAT_EQ(m.vert[3 * i], drawn[q].x + square[v][0]) << q << v;
            EXPECT_FLOAT_EQ(m.vert[3 * i + 1], drawn[q].y + square[v][1]) << q << v;
            // With the spin at rest the quad lies flat across z, so its four corners share the
            // centre's z.
            EXPECT_FLOAT_EQ(m.vert[3 * i + 2], drawn[q].z) << q << v;
            EXPECT_EQ(m.tex[2 * i], texCoordItems[tile][2 * v]) << q << v;
            EXPECT_EQ(m.tex[2 * i + 1], texCoordItems[tile][2 * v + 1]) << q << v;
            for (int ch = 0; ch < 3; ch++) EXPECT_EQ(m.col[3 * i + ch], drawn[q].grey) << q << v;
        }
    }
    // Taken items leave the arrays on the next rebuild.
    for (DroppedItem& it : world.items) it.active = 0;
    updateItemsMesh();
    EXPECT_EQ(world.itemsMeshCount, 0);
}

TEST_F(DroppedTest, RecordsFromADamagedSaveThatAreNowhereAreDropped) {
    dropItemToGroundW(X0, 95, Z0, kStone);  // the top cell: centre 95.5
    dropItemToGroundW(X0, Y0, Z0, kStick);
    dropItemToGroundW(X0, Y0, Z0, kBed);
    world.items[1].x = NAN;
    world.items[2].y = 1e30f;
    // Runs before doItems has had a chance to clear the bad records, so the mesh builder has to
    // skip them by itself. 12 floats are one quad.
    updateItemsMesh();
    EXPECT_EQ(world.itemsMeshCount, 12) << "only the sound record is drawn";
    doItems();
    EXPECT_EQ(world.items[0].active, 1);
    EXPECT_EQ(world.items[1].active, 0);
    EXPECT_EQ(world.items[2].active, 0);
}

// Declared last: the spin and hover state lives for the whole program and
// every other case leaves it at rest (frame time 0).
TEST_F(DroppedTest, ItemsSpinAndHoverWithTheFrameTime) {
    dropItemToGroundW(X0, Y0, Z0, kStone);
    var.frameTime = 1000;  // one second a frame
    // The hover climbs 0.2 a second to 0.4, turns, falls to 0 and turns again. The step is taken
    // before drawing, so the first frame already shows 0.2 and a turn of 50 degrees.
    const float hover[] = {0.2f, 0.4f, 0.2f, 0.0f, 0.2f};
    for (int frame = 0; frame < 5; frame++) {
        updateItemsMesh();
        float a = 50.0f * (frame + 1) * piover180;
        const float* v0 = world.itemsMesh.vert;
        // Corner 0 starts at +0.25 in x and y. Turning about the vertical axis shares its x offset
        // between x and z, while its y changes by the hover alone.
        EXPECT_NEAR(v0[0], X0 + 0.5f + 0.25f * std::cos(a), 1e-4) << frame;
        EXPECT_NEAR(v0[2], Z0 + 0.5f + 0.25f * std::sin(a), 1e-4) << frame;
        EXPECT_NEAR(v0[1], Y0 + 0.5f + 0.25f + hover[frame], 1e-4) << frame;
    }
}

}  // namespace
