// The item panels and the quick slots wired to the rest of the game: every
// way out of the panels (the inventory key, the window's close request,
// death) closes them and puts the dragged stack back, into the player's
// slots or onto the ground when they are full, so that nothing is lost;
// and the quick slot panel shows every change play makes to a quick slot.
#include <SDL.h>

#include <cstring>

#include "blocks/gBlocks.h"
#include "blocks/gChests.h"
#include "items/gItems.h"
#include "mobs/gMobs.h"
#include "ui_fixture.h"
#include "world/gMap.h"

// The new world's gamedata, as world creation writes it (gPlayerSave.cpp).
int writeNewGameData(int32_t seed);

using namespace ui_test;

namespace {

constexpr int kView = 4;
constexpr int kX0 = 160, kZ0 = 320;  // first block of the square
constexpr int X = kX0 + 20, Z = kZ0 + 20;
constexpr int kFloorY = 63;  // stone floor; the feet stand at 64
constexpr uint32_t kCobble = 4;
constexpr uint32_t kSticks = 1034 | (63u << 16);  // a full stack of 64
constexpr size_t kItemTable = 16, kItemRecord = 180, kInventoryAt = 18040, kQuickSlotsAt = 18160;

class PanelWiring : public UITest {
protected:
    void SetUp() override {
        prepareWorldOnce();
        UITest::SetUp();
        ASSERT_TRUE(makeEmptySquare(kX0 / 16, kZ0 / 16, kView));
        for (int gx = 0; gx < kView; gx++)
            for (int gz = 0; gz < kView; gz++) {
                Chunk* c = world.chunks[gx][gz];
                std::memset(c->light, 0xFF, sizeof c->light);
                c->top = 95;
                c->bottom = 0;
                for (int lx = 0; lx < 16; lx++)
                    for (int lz = 0; lz < 16; lz++) c->blocks[lx][kFloorY][lz] = 1;
            }
        for (Mob& m : world.mobs) m.active = 0;
        freeChests();
        freeBlockUpdates();
        var.gameSlot = 3;
        ASSERT_EQ(writeNewGameData(42), 1);
        var.gameActive = 1;
        var.gameState = 1;
        var.gameMode = 2;
        var.quit = 0;
        var.frameTime = 16;
        var.mouseLeft = var.mouseRight = 0;
        std::memset(var.keyDown, 0, sizeof var.keyDown);
        resetPlaceingAndMineing();
        resetLoopTimers();
        xpos = X + 0.5f;
        ypos = 65.5f;
        zpos = Z + 0.5f;
        xrot = 90.0f;  // looking down at the floor cell (X, 63, Z)
        yrot = 0.0f;
        Motion& m = player.motion;
        m.x = m.newX = xpos;
        m.y = m.newY = ypos;
        m.z = m.newZ = zpos;
        m.fallStartY = ypos;
        player.food = 10;
        for (Panel& p : panel) p.visible = p.active = 0;
        showPanel(2);
        panel[2].active = 0;
        now = 200000;
        setFakeTicks(now);
    }
    void TearDown() override {
        freeChests();
        freeBlockUpdates();
        freeChunks();
        clearFakeTicks();
        var.gameActive = 0;
        var.quit = 0;
        UITest::TearDown();
    }
    static void put(int x, int y, int z, uint8_t id) { getChunkW(x, z)->blocks[x & 15][y][z & 15] = id; }
    // One frame of the buttons in play.
    void frameAt(uint32_t t) {
        now = t;
        setFakeTicks(now);
        doSelector();
        doPlaceingAndMineing();
    }
    void rightClick() {
        var.mouseRight = 1;
        frameAt(now + 10);
        var.mouseRight = 0;
        frameAt(now + 10);
    }
    static void sendKey(int sym) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = static_cast<SDLKey>(sym);
        handleEvent(e);
        e.type = SDL_KEYUP;
        handleEvent(e);
    }
    // Items of an ID wherever they are: the player's slots, the pointer,
    // the chests and the ground.
    static int countEverywhere(uint32_t id) {
        int n = 0;
        auto add = [&](uint32_t w) {
            if (w != 0 && getItemID(w) == id) n += getItemCount(w);
        };
        for (uint32_t w : player.quickSlots) add(w);
        for (uint32_t w : player.inventory) add(w);
        add(ui.draggedItem);
        for (const Chest* c = cstFirst; c; c = c->next)
            for (uint32_t w : c->slots) add(w);
        for (const DroppedItem& it : world.items)
            if (it.active) add(it.stack);
        return n;
    }
    static int countInSlots(uint32_t id) {
        int n = 0;
        for (uint32_t w : player.quickSlots) n += getItemID(w) == id ? getItemCount(w) : 0;
        for (uint32_t w : player.inventory) n += getItemID(w) == id ? getItemCount(w) : 0;
        return n;
    }
    static int countOnGround(uint32_t id) {
        int n = 0;
        for (const DroppedItem& it : world.items)
            if (it.active && getItemID(it.stack) == id) n += getItemCount(it.stack);
        return n;
    }
    // The same two counts as the saved gamedata holds them.
    static void countInSavedFile(uint32_t id, int* slots, int* ground) {
        const std::vector<uint8_t> d = readWholeFile("game3/gamedata");
        *slots = *ground = 0;
        ASSERT_EQ(d.size(), 18284u);
        for (int k = 0; k < 40; k++) {
            uint32_t w = beU32(d, k < 10 ? kQuickSlotsAt + 4 * k : kInventoryAt + 4 * (k - 10));
            if (getItemID(w) == id) *slots += getItemCount(w);
        }
        for (int i = 0; i < 100; i++) {
            const size_t at = kItemTable + kItemRecord * i;
            uint32_t w = beU32(d, at);
            if (beU32(d, at + 4) && getItemID(w) == id) *ground += getItemCount(w);
        }
    }
    uint32_t now = 0;
};

enum class WayOut { InventoryKey, CloseRequest, Death };

TEST_F(PanelWiring, EveryWayOutOfAChestPutsTheDraggedStackBackAndClosesThePanels) {
    const struct Case {
        const char* what;
        WayOut way;
        bool full;          // every quick slot and inventory slot taken
        bool backInSlots;   // else the stack lies on the ground
    } cases[] = {
        {"the inventory key", WayOut::InventoryKey, false, true},
        {"the inventory key, slots full", WayOut::InventoryKey, true, false},
        {"the window's close request", WayOut::CloseRequest, false, true},
        {"the window's close request, slots full", WayOut::CloseRequest, true, false},
        {"death", WayOut::Death, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        freeChests();
        for (DroppedItem& it : world.items) it.active = 0;
        for (uint32_t& w : player.quickSlots) w = c.full ? kSticks : 0;
        for (uint32_t& w : player.inventory) w = c.full ? kSticks : 0;
        player.heldItem = player.quickSlots[0];
        player.health = 20;
        var.gameState = 1;
        var.quit = 0;
        ui.draggedItem = 0;  // a case that failed may have left one
        for (Panel& p : panel) p.visible = p.active = 0;
        showPanel(2);
        panel[2].active = 0;
        // A chest on the floor in front of the feet holds five cobblestones;
        // a right click opens it and a left press on its first slot takes
        // them onto the pointer.
        put(X, kFloorY, Z, 69);
        Chest* chest = addChest(X, kFloorY, Z);
        ASSERT_NE(chest, nullptr);
        chest->slots[0] = setItemStackAmount(kCobble, 4);
        rightClick();
        ASSERT_EQ(var.gameState, 6);
        ASSERT_TRUE(panel[3].visible && panel[3].active);
        uiReceiveMessage({1200, 1, 0});
        ASSERT_EQ(ui.draggedItem, setItemStackAmount(kCobble, 4));
        ASSERT_EQ(chest->slots[0], 0u);

        switch (c.way) {
            case WayOut::InventoryKey: sendKey('e'); break;
            case WayOut::CloseRequest: {
                SDL_Event e{};
                e.type = SDL_QUIT;
                handleEvent(e);
                EXPECT_EQ(var.quit, 1);
                break;
            }
            case WayOut::Death:
                player.health = 0;
                updateWorld();
                EXPECT_EQ(var.gameState, 2);
                break;
        }
        EXPECT_EQ(ui.draggedItem, 0u);
        for (int p : {1, 3, 4, 9, 14}) EXPECT_FALSE(panel[p].visible || panel[p].active) << "panel " << p;
        EXPECT_EQ(countEverywhere(kCobble), 5) << "lost";
        EXPECT_EQ(countInSlots(kCobble), c.backInSlots ? 5 : 0);
        EXPECT_EQ(countOnGround(kCobble), c.backInSlots ? 0 : 5);
        if (c.way == WayOut::CloseRequest) {
            int slots, ground;
            countInSavedFile(kCobble, &slots, &ground);
            EXPECT_EQ(slots, c.backInSlots ? 5 : 0) << "saved slots";
            EXPECT_EQ(ground, c.backInSlots ? 0 : 5) << "saved dropped items";
        }
        if (c.way == WayOut::Death) {
            clickButton(11, 60);  // "Respawn"
            EXPECT_EQ(var.gameState, 1);
            for (int p : {1, 3, 4}) EXPECT_FALSE(panel[p].visible || panel[p].active) << "panel " << p;
            EXPECT_TRUE(panel[2].visible);
            // Escape then saves the game with the stack among the items
            // lying where the player died.
            sendKey(SDLK_ESCAPE);
            EXPECT_EQ(var.gameState, 2);
            int slots, ground;
            countInSavedFile(kCobble, &slots, &ground);
            EXPECT_EQ(ground, 5) << "saved dropped items";
        }
    }
}

// Each change play makes to the held quick slot is shown at once: the
// panel's slot holds the slot's new word (its icon, count and wear bar are
// drawn from it).
TEST_F(PanelWiring, TheQuickSlotPanelShowsEveryChangeToTheHeldSlot) {
    enum Act { Click, Dig, Hit, Shoot };
    const struct Case {
        const char* what;
        uint32_t held;
        uint8_t floor;  // the floor cell looked at
        Act act;
        uint32_t after;
        int dimension;
    } cases[] = {
        {"eating one of two breads", setItemStackAmount(1060, 1), 1, Click, 1060, 0},
        {"eating the last bread", 1060, 1, Click, 0, 0},
        {"a shovel worn by digging", 1029, 3, Dig, setItemDurability(1029, 1), 0},
        {"a shovel broken by its last dig", setItemDurability(1029, 59), 3, Dig, 0, 0},
        {"a sword worn by a hit", 1028, 1, Hit, setItemDurability(1028, 1), 0},
        {"the bow worn by a shot", 1084, 1, Shoot, setItemDurability(1084, 1), 0},
        {"flint and steel worn by lighting a fire", 1080, 1, Click, setItemDurability(1080, 1), 0},
        {"flint and steel worn by lighting TNT", 1080, 38, Click, setItemDurability(1080, 1), 0},
        {"flint and steel broken one use late", setItemDurability(1080, 65), 1, Click, 0, 0},
        {"a water bucket emptied in the nether", 1051, 1, Click, 1050, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        freeBlockUpdates();
        put(X, kFloorY, Z, c.floor);
        put(X, kFloorY - 1, Z, 1);
        put(X, 64, Z, 0);
        for (uint32_t& w : player.quickSlots) w = 0;
        for (uint32_t& w : player.inventory) w = 0;
        ui.selectedQuickSlot = 0;
        player.quickSlots[0] = player.heldItem = c.held;
        player.dimension = c.dimension;
        player.attackCooldown = 0;
        updateQuickSlotPanel();
        Mob& mob = world.mobs[3];
        mob.active = c.act == Hit;
        mob.x = X + 0.5f, mob.y = 64.0f, mob.z = Z + 0.5f;
        mob.motion.minX = mob.motion.minZ = -0.4f;
        mob.motion.maxX = mob.motion.maxZ = 0.4f;
        mob.motion.minY = -0.5f;
        mob.motion.maxY = 0.5f;
        mob.health = 20;
        mob.hurt = 0;
        switch (c.act) {
            case Click: rightClick(); break;
            case Dig:
                var.mouseLeft = 1;
                frameAt(now + 10);
                frameAt(now + 2000);
                var.mouseLeft = 0;
                frameAt(now + 10);
                break;
            case Hit:
                var.mouseLeft = 1;
                frameAt(now + 10);
                var.mouseLeft = 0;
                frameAt(now + 300);
                break;
            case Shoot:
                player.inventory[0] = setItemStackAmount(1085, 2);  // three arrows
                var.mouseRight = 1;
                frameAt(now + 10);
                var.mouseRight = 0;
                frameAt(now + 500);
                break;
        }
        player.dimension = 0;
        mob.active = 0;
        ASSERT_EQ(player.quickSlots[0], c.after);
        EXPECT_EQ(panel[2].slots[0].item, player.quickSlots[0]);
    }
}

}  // namespace
