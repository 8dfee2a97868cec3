// The view ray and placing against the faces of the selected block.
#include "player_fixture.h"
#include "ui/gUI.h"

namespace {

// The tests build a small scene in the shared world, player and ui globals, call doSelector or
// placeBlockAtSelected, and read the outcome back from the player record and the block grid. The
// ray tests move and turn the player and let doSelector fill that record. The placing tests write
// the record by hand, so they do not depend on the ray, and then check the target cell together
// with the quick slot. Cases in a table share one world, so each case first rewrites the cells and
// fields the one before it changed.
constexpr int X = kX0 + 20, Z = kZ0 + 20;  // the player's cell column

// Puts the player in the middle of cell (X, Z) with a level look and no active mobs; a test that
// needs a target other than the floor builds it itself.
class Select : public PlayerWorld {
protected:
    void SetUp() override {
        PlayerWorld::SetUp();
        // The base SetUp has to come first, as this edits the world it readies. A mob left active
        // near the player could stop the ray before the block a test expects.
        for (Mob& m : world.mobs) m.active = 0;
        ui = UI{};
        standAt(X + 0.5f, Z + 0.5f);
        xrot = yrot = 0.0f;
    }
    // Looks along +x from the middle of the player's cell at eye height.
    void lookEast(float x = X + 0.5f, float z = Z + 0.5f, float eye = kStandEye) {
        standAt(x, z, eye);
        // A level look keeps the ray at the eye's height all the way, so an eye between 65 and 66
        // meets cells of row 65 only.
        xrot = 0.0f;
        yrot = 90.0f;
    }
};

TEST_F(Select, LookingDownSelectsTheFloorsTopFace) {
    xrot = 90.0f;
    EXPECT_EQ(doSelector(), 1);
    EXPECT_EQ(player.blockSelected, 1);
    EXPECT_EQ(player.selX, X);
    EXPECT_EQ(player.selY, kFloorY);
    EXPECT_EQ(player.selZ, Z);
    // The floor's top face is at y 64, and the hit point is recorded about 0.1 inside the block.
    // Placing needs a point inside the cell, as it picks the face from it.
    EXPECT_NEAR(player.hitY, 63.9f, 0.01f);
    // Looking up at an empty sky selects nothing within 6 blocks.
    xrot = -90.0f;
    // The second call must also clear the selection that the first one left in the record.
    EXPECT_EQ(doSelector(), 0);
    EXPECT_EQ(player.blockSelected, 0);
}

TEST_F(Select, TheRayReachesSixBlocks) {
    struct Case {
        int distance;  // from the eye's cell to the wall's cell
        uint8_t selected;
    } cases[] = {{1, 1}, {5, 1}, {6, 1}, {7, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        // Removes the wall of the case before; otherwise the one at distance 1 would stop the ray
        // in every later case.
        fillBlocks(X + 1, 64, Z - 2, X + 8, 67, Z + 2, 0);
        fillBlocks(X + c.distance, 64, Z - 2, X + c.distance, 67, Z + 2, 1);
        lookEast(X + 0.05f);
        doSelector();
        EXPECT_EQ(player.blockSelected, c.selected);
        if (c.selected) {
            EXPECT_EQ(player.selX, X + c.distance);
            EXPECT_EQ(player.selY, 65);
        }
    }
}

// The ray ends at the first select box it meets. Liquids and fire do not end it: they are noted on
// the way, and the wall behind them is still selected.
TEST_F(Select, SelectBoxesLiquidsAndFireOnTheRay) {
    fillBlocks(X + 4, 64, Z - 2, X + 4, 67, Z + 2, 1);  // a wall 3.5 blocks ahead
    struct Case {
        const char* what;
        uint8_t between;  // put in cell (X + 2, 65, Z)
        // The eye height alone separates the two torch cases: at 65.9 the ray passes over the
        // torch's box and reaches the wall, at 65.5 it meets the box in cell X + 2.
        float eye;
        int selX;
        // Still water sets both liquid and source, flowing water only liquid. The fire case
        // follows the water cases, so it passes only if doSelector clears the flags of the call
        // before.
        uint8_t liquid, source, fire;
    } cases[] = {
        {"nothing between", 0, kStandEye, X + 4, 0, 0, 0},
        {"through a torch's empty corner", 120, 65.9f, X + 4, 0, 0, 0},
        {"into the torch's box", 120, 65.5f, X + 2, 0, 0, 0},
        {"through flowing water", 169, kStandEye, X + 4, 1, 0, 0},
        {"through still water", 164, kStandEye, X + 4, 1, 1, 0},
        {"through fire", 50, kStandEye, X + 4, 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        putBlock(X + 2, 65, Z, c.between);
        lookEast(X + 0.5f, Z + 0.5f, c.eye);
        doSelector();
        EXPECT_EQ(player.blockSelected, 1);
        EXPECT_EQ(player.selX, c.selX);
        EXPECT_EQ(player.liquidOnRay, c.liquid);
        EXPECT_EQ(player.waterSourceOnRay, c.source);
        EXPECT_EQ(player.fireOnRay, c.fire);
        if (c.liquid) {
            EXPECT_EQ(player.liquidX, X + 2);
        }
        if (c.fire) {
            EXPECT_EQ(player.fireX, X + 2);
        }
    }
}

// The eye is at X + 0.5. A mob at X + 2.5 has its near side 1.6 blocks away and takes the
// selection, leaving no block selected. At X + 5 its near side is 4.1 away, past the limit, so the
// ray goes on through it to the wall 5.5 away.
TEST_F(Select, AMobStopsTheRayWithinThreeAndAHalfBlocks) {
    fillBlocks(X + 6, 64, Z - 2, X + 6, 67, Z + 2, 1);
    struct Case {
        float mobX;
        uint8_t mobSelected, blockSelected;
    } cases[] = {{X + 2.5f, 1, 0}, {X + 5.0f, 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mobX);
        // An index other than 0 shows that selectedMob was really written.
        Mob& mob = world.mobs[7];
        mob.active = 1;
        mob.x = c.mobX;
        mob.y = 65.0f;
        mob.z = Z + 0.5f;
        // The bounds are offsets from the mob's position: with y 65 the box spans 64 to 66, so the
        // level ray crosses it.
        mob.motion.minX = mob.motion.minZ = -0.4f;
        mob.motion.maxX = mob.motion.maxZ = 0.4f;
        mob.motion.minY = -1.0f;
        mob.motion.maxY = 1.0f;
        lookEast();
        doSelector();
        EXPECT_EQ(player.mobSelected, c.mobSelected);
        EXPECT_EQ(player.blockSelected, c.blockSelected);
        if (c.mobSelected) {
            EXPECT_EQ(player.selectedMob, 7);
        }
    }
}

// --- Placing ---

// A stone block hanging in the air at (BX, 70, BZ), selected with the hit
// point just inside one of its faces.
constexpr int BX = X + 3, BY = 70, BZ = Z + 3;

class Placing : public Select {
protected:
    void SetUp() override {
        Select::SetUp();
        // Nothing touches this block, so the cell against each of its six faces is free.
        putBlock(BX, BY, BZ, 1);
        hold(4, 3);
    }
    void hold(uint32_t id, int count) {
        ui.selectedQuickSlot = 2;
        // The stack amount counts the items beyond the first: three items are stored as 2, and a
        // single item is the bare id. The held item is a copy of the slot, so both are set
        // together.
        player.quickSlots[2] = count > 1 ? setItemStackAmount(id, count - 1) : id;
        player.heldItem = player.quickSlots[2];
    }
    // Selects the block with the hit point at (hx, hy, hz) inside its cell;
    // the player stands at eye (px, py, pz), away from the target cells.
    void selectAt(float hx, float hy, float hz, float px = X + 0.5f, float pz = Z + 0.5f) {
        xpos = px;
        ypos = kStandEye;
        zpos = pz;
        // Looking straight up: the selection made after a placement finds
        // nothing, so the record keeps what the test set.
        xrot = -90.0f;
        player.blockSelected = 1;
        player.selX = BX;
        player.selY = BY;
        player.selZ = BZ;
        player.hitX = BX + hx;
        player.hitY = BY + hy;
        player.hitZ = BZ + hz;
    }
};

TEST_F(Placing, AgainstEachFace) {
    struct Case {
        const char* what;
        float hx, hy, hz;
        int dx, dy, dz;
    } cases[] = {
        {"top", 0.5f, 0.99f, 0.5f, 0, 1, 0},   {"bottom", 0.5f, 0.01f, 0.5f, 0, -1, 0},
        {"+z", 0.5f, 0.5f, 0.99f, 0, 0, 1},    {"-z", 0.5f, 0.5f, 0.01f, 0, 0, -1},
        {"+x", 0.99f, 0.5f, 0.5f, 1, 0, 0},    {"-x", 0.01f, 0.5f, 0.5f, -1, 0, 0},
        {"an edge: top wins the tie", 0.75f, 0.75f, 0.5f, 0, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fillBlocks(BX - 1, BY - 1, BZ - 1, BX + 1, BY + 1, BZ + 1, 0);
        putBlock(BX, BY, BZ, 1);
        hold(4, 3);
        selectAt(c.hx, c.hy, c.hz);
        EXPECT_EQ(placeBlockAtSelected(), 1);
        EXPECT_EQ(getBlockW(BX + c.dx, BY + c.dy, BZ + c.dz), 4);
        EXPECT_EQ(getItemStackAmount(player.quickSlots[2]), 1u);  // two left
        EXPECT_EQ(player.heldItem, player.quickSlots[2]);
    }
}

// The look is the same in every case, straight up with yrot 0, so the different results can come
// only from the face hit and from where the player stands.
TEST_F(Placing, OrientationByFaceAndFacing) {
    // Player positions around the top-face hit point (BX + 0.5, BZ + 0.5):
    // w 1 the player is to -z, 3 to +x, 5 to +z, 7 to -x.
    const float px[8] = {0, BX + 0.5f, 0, BX + 4.5f, 0, BX + 0.5f, 0, BX - 3.5f};
    // Only odd w are used; the zeros fill the gaps. Each position lies 4 blocks from the block's
    // centre along one axis and level with it on the other, so the side the player is on is never
    // a tie.
    const float pz[8] = {0, BZ - 3.5f, 0, BZ + 0.5f, 0, BZ + 4.5f, 0, BZ + 0.5f};
    struct Case {
        const char* what;
        uint32_t held;
        float hx, hy, hz;
        int w;
        // A refused placement returns 0, leaves the target cell empty and keeps the held item.
        int result;
        int dx, dy, dz;
        uint8_t placed;
    } cases[] = {
        {"furnace w1", 61, 0.5f, 0.99f, 0.5f, 1, 1, 0, 1, 0, 62},
        {"furnace w3", 61, 0.5f, 0.99f, 0.5f, 3, 1, 0, 1, 0, 63},
        {"furnace w5", 61, 0.5f, 0.99f, 0.5f, 5, 1, 0, 1, 0, 61},
        {"furnace w7", 61, 0.5f, 0.99f, 0.5f, 7, 1, 0, 1, 0, 64},
        {"chest w1", 69, 0.5f, 0.99f, 0.5f, 1, 1, 0, 1, 0, 71},
        {"chest w3", 69, 0.5f, 0.99f, 0.5f, 3, 1, 0, 1, 0, 70},
        {"chest w7", 69, 0.5f, 0.99f, 0.5f, 7, 1, 0, 1, 0, 72},
        {"lattice w1 turns", 26, 0.5f, 0.99f, 0.5f, 1, 1, 0, 1, 0, 27},
        {"lattice w3 stays", 26, 0.5f, 0.99f, 0.5f, 3, 1, 0, 1, 0, 26},
        {"jack o lantern w5", 160, 0.5f, 0.99f, 0.5f, 5, 1, 0, 1, 0, 162},
        {"torch on top", 120, 0.5f, 0.99f, 0.5f, 1, 1, 0, 1, 0, 120},
        {"torch on +z", 120, 0.5f, 0.5f, 0.99f, 5, 1, 0, 0, 1, 121},
        {"torch on -x", 120, 0.01f, 0.5f, 0.5f, 7, 1, -1, 0, 0, 122},
        {"torch on -z", 120, 0.5f, 0.5f, 0.01f, 1, 1, 0, 0, -1, 123},
        {"torch on +x", 120, 0.99f, 0.5f, 0.5f, 3, 1, 1, 0, 0, 124},
        {"no torch under a block", 120, 0.5f, 0.01f, 0.5f, 1, 0, 0, -1, 0, 0},
        {"no ladder on top", 110, 0.5f, 0.99f, 0.5f, 1, 0, 0, 1, 0, 0},
        {"ladder on -x", 110, 0.01f, 0.5f, 0.5f, 7, 1, -1, 0, 0, 111},
        {"ladder on -z", 110, 0.5f, 0.5f, 0.01f, 1, 1, 0, 0, -1, 112},
        {"ladder on +x", 110, 0.99f, 0.5f, 0.5f, 3, 1, 1, 0, 0, 113},
        {"door w3", 125, 0.5f, 0.99f, 0.5f, 3, 1, 0, 1, 0, 127},
        {"door w5", 125, 0.5f, 0.99f, 0.5f, 5, 1, 0, 1, 0, 126},
        {"no door on a side", 125, 0.99f, 0.5f, 0.5f, 3, 0, 1, 0, 0, 0},
        {"no bed on a side", 135, 0.5f, 0.5f, 0.99f, 5, 0, 0, 0, 1, 0},
        {"an item that is no block", 1034, 0.5f, 0.99f, 0.5f, 1, 0, 0, 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cleared space reaches up to BY + 2 because a door fills two cells, and its upper
        // half would otherwise stay for the next case.
        fillBlocks(BX - 1, BY - 1, BZ - 2, BX + 1, BY + 2, BZ + 1, 0);
        putBlock(BX, BY, BZ, 1);
        hold(c.held, 1);
        selectAt(c.hx, c.hy, c.hz, px[c.w], pz[c.w]);
        EXPECT_EQ(placeBlockAtSelected(), c.result);
        EXPECT_EQ(getBlockW(BX + c.dx, BY + c.dy, BZ + c.dz), c.placed);
        EXPECT_EQ(player.quickSlots[2], c.result ? 0u : c.held);  // one of one used
        if (c.held == 125 && c.result) {
            // The upper half has the same id whichever way the door faces.
            EXPECT_EQ(getBlockW(BX, BY + 2, BZ), 134);
        }
    }
}

// The foot goes above the selected block and the head one cell further to -z. Both cells must be
// free before either is written: with the head's cell taken, the foot's cell stays empty and the
// bed stays in the slot.
TEST_F(Placing, ABedTakesTwoCellsOrNone) {
    hold(135, 1);
    selectAt(0.5f, 0.99f, 0.5f);
    EXPECT_EQ(placeBlockAtSelected(), 1);
    EXPECT_EQ(getBlockW(BX, BY + 1, BZ), 135);
    EXPECT_EQ(getBlockW(BX, BY + 1, BZ - 1), 139);
    fillBlocks(BX, BY + 1, BZ - 1, BX, BY + 1, BZ, 0);
    putBlock(BX, BY + 1, BZ - 1, 4);  // no room for the head
    hold(135, 1);
    selectAt(0.5f, 0.99f, 0.5f);
    EXPECT_EQ(placeBlockAtSelected(), 0);
    EXPECT_EQ(getBlockW(BX, BY + 1, BZ), 0);
    EXPECT_EQ(player.quickSlots[2], 135u);
}

// A solid block in the cell at the player's feet is refused, while a torch does not block the body
// and may share the cell.
TEST_F(Placing, NeverInsideThePlayerButPassableBlocksMay) {
    // The floor under the player, top face: the target is the player's feet.
    struct Case {
        uint32_t held;
        int result;
        uint8_t placed;
    } cases[] = {{4, 0, 0}, {120, 1, 120}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.held);
        putBlock(X, 64, Z, 0);
        hold(c.held, 1);
        standAt(X + 0.5f, Z + 0.5f);
        // The selection is written out here because selectAt always aims at the hanging block and
        // moves the player off.
        player.blockSelected = 1;
        player.selX = X;
        player.selY = kFloorY;
        player.selZ = Z;
        player.hitX = X + 0.3f;
        player.hitY = kFloorY + 0.99f;
        player.hitZ = Z + 0.5f;
        EXPECT_EQ(placeBlockAtSelected(), c.result);
        EXPECT_EQ(getBlockW(X, 64, Z), c.placed);
    }
}

TEST_F(Placing, OccupiedTargetsAndNothingSelected) {
    putBlock(BX, BY + 1, BZ, 5);
    selectAt(0.5f, 0.99f, 0.5f);
    // A result of 1 does not prove that a block was placed. With the target taken, only the cell
    // and the stack show that nothing happened, so callers cannot count items by the result.
    EXPECT_EQ(placeBlockAtSelected(), 1);  // the attempt was made
    EXPECT_EQ(getBlockW(BX, BY + 1, BZ), 5);
    EXPECT_EQ(getItemStackAmount(player.quickSlots[2]), 2u);  // nothing used
    player.blockSelected = 0;
    EXPECT_EQ(placeBlockAtSelected(), 0);
}

// A bucket is not used up like a block: its slot turns into 1050. That happens in the nether too,
// where the water leaves the cell empty. In creative mode the slot keeps its single block.
TEST_F(Placing, BucketsAndCreativeMode) {
    struct Case {
        const char* what;
        uint32_t held;
        int dimension;
        uint8_t mode;
        uint8_t placed;
        uint32_t heldAfter;
    } cases[] = {
        {"water bucket", 1051, 0, 2, 164, 1050},
        {"lava bucket", 1081, 0, 2, 30, 1050},
        {"water bucket in the nether fizzes", 1051, 1, 2, 0, 1050},
        {"creative keeps the block", 4, 0, 1, 4, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        putBlock(BX, BY + 1, BZ, 0);
        hold(c.held, 1);
        player.dimension = c.dimension;
        var.gameMode = c.mode;
        selectAt(0.5f, 0.99f, 0.5f);
        EXPECT_EQ(placeBlockAtSelected(), 1);
        EXPECT_EQ(getBlockW(BX, BY + 1, BZ), c.placed);
        EXPECT_EQ(player.quickSlots[2], c.heldAfter);
        EXPECT_EQ(player.heldItem, c.heldAfter);
    }
}

}  // namespace
