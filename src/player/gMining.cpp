// What the mouse buttons do in play: the left breaks blocks and hits mobs,
// the right uses blocks (doors, beds, TNT, tables, furnaces, chests),
// places blocks and uses items (food, bow, flint and steel, buckets, seeds,
// hoes).
#include <SDL.h>

#include <cmath>
#include <cstring>

#include "blocks/gBlocks.h"
#include "blocks/gBreakTime.h"
#include "blocks/gInits.h"
#include "entities/gProjectiles.h"
#include "items/gItems.h"
#include "mobs/gMobs.h"
#include "player/gPlayerLocal.h"
#include "render/gRender.h"
#include "shell/gMain.h"
#include "sound/gSound.h"
#include "ui/gUI.h"
#include "world/gMap.h"
#include "worldgen/gMath.h"

// --- Shared helpers ---

uint32_t heldSlot() { return player.quickSlots[ui.selectedQuickSlot % 10]; }

// The same word goes into the selected quick slot and player.heldItem, so the two agree after each
// write made here.
void setHeldSlot(uint32_t word) {
    player.quickSlots[ui.selectedQuickSlot % 10] = word;
    player.heldItem = word;
    updateQuickSlotPanel();
}

// The stored amount is one less than the uses left: an amount of 2 goes 2, 1, 0 and the next call
// clears the whole word, so the slot yields three. Testing for 0 first also keeps the unsigned n -
// 1 from wrapping.
void takeOneFromHeld() {
    const uint32_t w = heldSlot();
    const uint32_t n = getItemStackAmount(w);
    setHeldSlot(n == 0 ? 0 : setItemStackAmount(w, n - 1));
}

// Callers pass true when an item was used (bow, flint) and false for a blow or a broken block.
void wearHeld(bool late) {
    wearHeldItem(late ? 1 : 0);
    updateQuickSlotPanel();
}

bool inCreative() { return var.gameMode == 1; }

// Dropping the mining flag first means a half-broken block does not finish behind the panel. State
// 6 also shuts off useItem and the walking keys, which both want state 1.
void enterPanelMode() {
    player.mining = 0;
    var.gameState = 6;
    SDL_WM_GrabInput(SDL_GRAB_OFF);
    SDL_ShowCursor(SDL_ENABLE);
}

namespace {

// Each right-button press acts once: block interactions and item use.
int waitOnPlace = 0, waitOnUse = 0;

constexpr int kInventory = 1, kQuickSlots = 2, kChest = 3, kCrafting = 9, kFurnace = 14;

void showPanel(int i) { panel[i].visible = panel[i].active = 1; }

// The label is found by its exact text, so the string here must match the one the crafting panel
// carries. The scan ends at 20 even if labelCount is larger.
void hideNeedsTableLabel() {
    for (int i = 0; i < panel[kCrafting].labelCount && i < 20; i++)
        if (std::strcmp(panel[kCrafting].labels[i].text, "Needs Crafting Table") == 0)
            panel[kCrafting].labels[i].visible = 0;
}

void openPanels(int second) {
    enterPanelMode();
    panel[kQuickSlots].active = 1;
    showPanel(kInventory);
    showPanel(second);
    hideNeedsTableLabel();
}

void playAtHit(int sound) {
    playSound(sound, player.hitX + 0.5f, player.hitY + 0.5f, player.hitZ + 0.5f);
}

// 1 when the player's body overlaps the box of cells y0..y1 of column (x, z).
bool playerIn(int x, int y0, int y1, int z) {
    // The box spans whole cells, with y1 as its top face: y0 = 10 and y1 = 12 cover cells 10 and
    // 11. checkBBCollision compares strictly, so a player merely touching a face is not counted as
    // inside.
    const Box doorway{float(x), x + 1.0f, float(y0), float(y1), float(z), z + 1.0f};
    return checkBBCollision(doorway, boxAt(player.motion, xpos, ypos, zpos)) != 0;
}

// The view direction as a unit vector.
void viewDirection(float out[3]) {
    // At pitch 0, yaw 0 gives (0, 0, -1) and yaw 90 gives (1, 0, 0), the same heading rule the
    // mobs use. A positive pitch looks down.
    const float pitch = xrot * piover180, yaw = yrot * piover180;
    const float ry = -std::sin(pitch), rz = -std::cos(pitch);
    out[0] = -rz * std::sin(yaw);
    out[1] = ry;
    out[2] = rz * std::cos(yaw);
    normalize(out);
}

// Drawing ends before the ammunition check, so letting go with no item 1085 left still resets the
// bow and shoots nothing.
void releaseBow(uint32_t now) {
    player.bowDrawing = 0;
    if (amountOfItemInInventory(1085) <= 0) return;
    removeItemFromInventory(1085, 1);
    updateQuickSlotPanel();
    updateInventoryPanel();
    uint32_t drawn = now - player.bowDrawStart;
    // The cap limits the value passed on below: 400 gives 36, and 1000 or more gives 90.
    if (drawn > 1000) drawn = 1000;
    const float origin[3] = {xpos, ypos - 0.2f, zpos};
    float dir[3];
    viewDirection(dir);
    addProjectile(dir, origin, 3, yrot, 90.0f * drawn / 1000.0f);
    playSound(29, xpos, ypos, zpos);
    wearHeld(true);
}

// Right button on the selected block; 1 when a block was placed (item use
// is then skipped this frame).
int useBlock() {
    Player& p = player;
    const int x = p.selX, y = p.selY, z = p.selZ;
    const uint8_t b = getBlockW(x, y, z);
    const uint32_t held = getItemID(heldSlot());
    if (b == 38 && held == 1080) {
        playSound(26, xpos, ypos, zpos);
        // The block is already 39 when useItem runs later in the same frame, so strikeFlint takes
        // its branch for 39 and spends the press without a second strike.
        fastSetBlockW(x, y, z, 39);
        playAtHit(21);
        addBlockUpdate(x, y, z);
        wearHeld(true);
    } else if (b == 58) {
        openPanels(kCrafting);
        p.selectedRecipe = -1;
        p.recipePage = 0;
        p.craftingTableOpen = 1;
        updateCraftingPanel();
    } else if (b >= 61 && b <= 68) {
        openPanels(kFurnace);
        updateFurnacePanel(x, y, z);
    } else if (b >= 69 && b <= 72) {
        openPanels(kChest);
        updateChestPanel(x, y, z);
        playAtHit(17);
    } else if (b >= 125 && b <= 128) {
        // Lower halves 125 to 128 turn into 129 to 132 by adding 4, and the upper half goes with
        // them as 133. For example 126 becomes 130, and closing subtracts 4 to get 126 back, so
        // the door keeps its variant.
        setBlockW(x, y, z, b + 4);
        setBlockW(x, y + 1, z, 133);
        playAtHit(3);
    } else if (b >= 129 && b <= 132) {
        // Closing needs both door cells clear of the player; opening has no such test. A click on
        // the upper half checks the same two cells, counted from y - 1.
        if (!playerIn(x, y, y + 2, z)) {
            setBlockW(x, y, z, b - 4);
            setBlockW(x, y + 1, z, 134);
            playAtHit(4);
        }
    } else if (b == 133) {
        if (!playerIn(x, y - 1, y + 1, z)) {
            setBlockW(x, y, z, 134);
            const uint8_t below = getBlockW(x, y - 1, z);
            // The lower half changes only if it is in the matching state, so an upper half
            // standing on something else leaves that block alone.
            if (below >= 129 && below <= 132) setBlockW(x, y - 1, z, below - 4);
            playAtHit(4);
        }
    } else if (b == 134) {
        setBlockW(x, y, z, 133);
        const uint8_t below = getBlockW(x, y - 1, z);
        if (below >= 125 && below <= 128) setBlockW(x, y - 1, z, below + 4);
        playAtHit(3);
    } else if (b == 135 || b == 139) {
        // At 12000 or earlier the click does nothing, not even set the spawn point. The save comes
        // last so that it follows the new time and bed position.
        if (var.dayTime > 12000) {
            var.dayTime = 0;
            checkDayTime();
            p.bedX = x;
            p.bedY = y;
            p.bedZ = z;
            p.bedSpawnSet = 1;
            saveGame();
        }
    } else if (held != 1080 && placeBlockAtSelected()) {
        // Item 1080 is kept out of this branch because strikeFlint does its own placing, together
        // with the wear and the one-strike rule.
        return 1;
    }
    return 0;
}

void eat(const ItemProp& ip) {
    Player& p = player;
    waitOnUse = 1;
    playSound(10, xpos, ypos, zpos);
    // Food is raised and capped first because saturation is then capped by the new food value.
    // With food 18 of 20, a 5-point item gives 20, and saturation may not pass 20.
    p.food += ip.foodPoints;
    if (p.food > p.maxFood) p.food = p.maxFood;
    p.saturation += ip.saturation;
    if (p.saturation > p.food) p.saturation = static_cast<float>(p.food);
    updateStatusPanel();
    takeOneFromHeld();
}

void strikeFlint() {
    Player& p = player;
    if (p.blockSelected) {
        const uint8_t b = getBlockW(p.selX, p.selY, p.selZ);
        if (b == 49) {
            playSound(26, xpos, ypos, zpos);
            checkNetherPortalCreation();
            // One strike per press, whether or not a portal lit.
            waitOnUse = 1;
        } else if (b == 39 || p.liquidOnRay) {
            // The press is used up without sound, placement or wear.
            waitOnUse = 1;
        } else {
            playSound(26, xpos, ypos, zpos);
            // Wear is paid only for a placed block. A failed try leaves waitOnUse clear, so a held
            // button tries again next frame.
            if (placeBlockAtSelected()) {
                wearHeld(true);
                waitOnUse = 1;
            }
        }
    } else if (p.mobSelected) {
        // The remainder keeps the index inside the 100 mob records. A mob already burning costs no
        // wear and does not get its burn time restarted.
        Mob& m = world.mobs[p.selectedMob % 100];
        if (m.active && !m.onFire) {
            playSound(26, m.x, m.y, m.z);
            m.onFire = 1;
            m.onFireSince = var.tick;
            waitOnUse = 1;
            wearHeld(true);
        }
    }
}

void useItem() {
    Player& p = player;
    const uint32_t id = getItemID(heldSlot());
    // The id was read once, so the branches below still test the item held at the start, even
    // after eat has changed the slot.
    const ItemProp& ip = itemProp[id % 2048];
    if (ip.edible && p.food < p.maxFood) eat(ip);
    if (id == 1082) {
        playSound(10, xpos, ypos, zpos);
        p.health += 8;
        if (p.health > p.maxHealth) p.health = p.maxHealth;
        setHeldSlot(0);
        updateStatusPanel();
    } else if (id == 1080) {
        strikeFlint();
    } else if (id == 1050) {
        // The ray flag alone is not enough: the cell is read again and must still hold 164, or 30
        // for lava, before it is emptied. Water is tried first when both lie on the ray.
        if (p.waterSourceOnRay && getBlockW(p.liquidX, p.liquidY, p.liquidZ) == 164) {
            destroyBlockW(p.liquidX, p.liquidY, p.liquidZ, 0);
            setHeldSlot(1051);
            waitOnUse = 1;
        } else if (p.lavaOnRay && getBlockW(p.lavaX, p.lavaY, p.lavaZ) == 30) {
            destroyBlockW(p.lavaX, p.lavaY, p.lavaZ, 0);
            setHeldSlot(1081);
            waitOnUse = 1;
        }
    } else if (id == 1058) {
        // This value counts only together with blockSelected, tested next. Planting fills the
        // empty cell above, so a held button cannot plant twice on one spot.
        const uint8_t b = getBlockW(p.selX, p.selY, p.selZ);
        if (p.blockSelected && (b == 14 || b == 15) && getBlockW(p.selX, p.selY + 1, p.selZ) == 0) {
            setBlockW(p.selX, p.selY + 1, p.selZ, 23);
            takeOneFromHeld();
        }
    } else if (id >= 1053 && id <= 1057) {
        const uint8_t b = getBlockW(p.selX, p.selY, p.selZ);
        // The result, 14, is not among the accepted blocks, so holding the button does not repeat
        // the work.
        if (p.blockSelected && (b == 2 || b == 3 || b == 102 || b == 103)) setBlockW(p.selX, p.selY, p.selZ, 14);
    }
}

// Works on the cell recorded by startBreaking, not on the current selection; leftButton has just
// checked that the two agree.
void breakSelectedBlock(uint32_t now) {
    Player& p = player;
    const int x = p.mineX, y = p.mineY, z = p.mineZ;
    // Read before anything is destroyed, since the partner tests, the bed test and the break sound
    // all need the old id.
    const uint8_t b = getBlockW(x, y, z);
    int companionZ = z;
    if (b == 133 || b == 134) destroyBlockW(x, y - 1, z, 1);
    if (b >= 125 && b <= 132) destroyBlockW(x, y + 1, z, 1);
    // The two bed halves lie along z, 139 with its partner at z + 1 and 135 with its partner at z
    // - 1. Remembering the partner's z clears the spawn point whichever half was slept in: a spawn
    // at z = 11 is dropped when the 139 at z = 10 breaks.
    if (b == 139) destroyBlockW(x, y, companionZ = z + 1, 1);
    if (b == 135) destroyBlockW(x, y, companionZ = z - 1, 1);
    if ((b == 135 || b == 139) && p.bedSpawnSet && p.bedX == x && p.bedY == y &&
        (p.bedZ == z || p.bedZ == companionZ))
        p.bedSpawnSet = 0;
    destroyBlockW(x, y, z, 1);
    if (!inCreative()) givePlayerExhaustion(0.025f);
    wearHeld(false);
    p.mining = 0;
    p.attackCooldown = 1;
    // The pause keeps a held button from starting on the next block at once.
    p.cooldownEndTick = now + 250;
    if (blockProp[b].breakSound >= 0) playAtHit(blockProp[b].breakSound);
}

void startBreaking(uint32_t now) {
    Player& p = player;
    p.mineStartTick = now;
    p.breakStage = 0;
    const int t = determineBlockBreakTime();
    p.mineEndTick = now + static_cast<uint32_t>(t);
    // A break time of 1500 gives steps of 150, with the first due 150 after the start.
    p.breakAnimStep = static_cast<uint32_t>(t / 10);
    p.breakAnimNext = p.mineStartTick + p.breakAnimStep;
    resetBreakAnimMesh();
    // leftButton compares the selection with this cell every time it runs and drops the progress
    // when they differ.
    p.mineX = p.selX;
    p.mineY = p.selY;
    p.mineZ = p.selZ;
    p.mining = 1;
    p.attackCooldown = 0;
    if (p.fireOnRay) destroyBlockW(p.fireX, p.fireY, p.fireZ, 0);
}

void leftButton(uint32_t now, bool down) {
    Player& p = player;
    if (!down) {
        p.attackCooldown = 0;
        p.mining = 0;
        return;
    }
    if (p.mining) {
        if (p.selX != p.mineX || p.selY != p.mineY || p.selZ != p.mineZ) {
            // With both flags clear, the code below can start on the newly selected block in this
            // same call.
            p.mining = 0;
            p.attackCooldown = 0;
        } else if (now > p.mineEndTick) {
            breakSelectedBlock(now);
        }
    }
    // A mob hit less than 500 ms ago (its hurt flag still set) takes no blow.
    if (p.mobSelected && !p.mining && !p.attackCooldown && !world.mobs[p.selectedMob % 100].hurt) {
        hitMob(p.selectedMob, itemProp[getItemID(heldSlot()) % 2048].attackDamage, xpos, ypos, zpos);
        if (!inCreative()) givePlayerExhaustion(0.3f);
        wearHeld(false);
        // Also stops the block test below, so one call never both hits a mob and starts breaking.
        p.attackCooldown = 1;
        p.cooldownEndTick = now + 250;
    }
    if (p.blockSelected && !p.mining && !p.attackCooldown && getBlockW(p.selX, p.selY, p.selZ) != 0)
        startBreaking(now);
}

}  // namespace

int32_t mouseLeftPressed = 0, mouseRightPressed = 0;

// Clears the one-shot waits along with unread presses, so the next press starts fresh.
void resetPlaceingAndMineing() { waitOnPlace = waitOnUse = mouseLeftPressed = mouseRightPressed = 0; }

void doPlaceingAndMineing() {
    Player& p = player;
    const uint32_t now = getTicks();
    // A press seen since the last frame counts as the button down for this
    // frame even when its release came too, and it is a new press: what the
    // held button did last frame does not hold it back.
    const bool right = var.mouseRight || mouseRightPressed;
    const bool left = var.mouseLeft || mouseLeftPressed;
    if (mouseRightPressed) waitOnPlace = waitOnUse = 0;
    mouseLeftPressed = mouseRightPressed = 0;
    if (!right) waitOnPlace = 0;

    const bool bow = getItemID(heldSlot()) == 1084;
    if (bow && right && !p.bowDrawing) {
        p.bowDrawing = 1;
        p.bowDrawStart = now;
    } else if (bow && !right && p.bowDrawing) {
        releaseBow(now);
    }

    bool placed = false;
    if (right && p.blockSelected && !waitOnPlace) {
        if (useBlock()) {
            placed = true;
            waitOnUse = 1;
        }
        // Set whatever useBlock did, so a door does not flap open and shut while the button is
        // held.
        waitOnPlace = 1;
    }
    // Item use comes after block use and rechecks the game state, so a click that has just opened
    // a panel does not also use the held item.
    if (!right)
        waitOnUse = 0;
    else if (!placed && getItemID(heldSlot()) > 255 && var.gameState == 1 && !waitOnUse)
        useItem();

    // During the cooldown the left button is ignored, its release included. The expiry test comes
    // second, so the next action waits at least one more frame.
    if (!p.attackCooldown) leftButton(now, left);
    if (p.attackCooldown && now > p.cooldownEndTick) p.attackCooldown = 0;
}
