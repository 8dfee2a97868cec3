// Health, food, exhaustion, damage with armour, death and respawn.
#include <GL/gl.h>
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "blocks/gInits.h"
#include "items/gItems.h"
#include "player/gPlayer.h"
#include "shell/gMain.h"
#include "sound/gSound.h"
#include "ui/gUI.h"
#include "world/gMap.h"

static bool creative() { return var.gameMode == 1; }

// Every 4 points of effort cost a point of saturation, or of food once the
// saturation is gone.
static void addExhaustion(float amount) {
    player.exhaustion += amount;
    if (player.exhaustion > 4.0f) {
        player.exhaustion -= 4.0f;
        if (player.saturation != 0.0f) {
            player.saturation -= 1.0f;
            if (player.saturation < 0.0f) player.saturation = 0.0f;
        } else if (player.food > 0) {
            player.food -= 1;
        }
    }
}

void givePlayerExhaustion(float amount) {
    if (creative()) return;
    addExhaustion(amount);
    updateStatusPanel();
}

void doFoodTickTimer() {
    if (creative() || player.foodTimer <= 79) return;
    if (player.food >= 18) {
        if (player.health < player.maxHealth) {
            player.health += 1;
            addExhaustion(3.0f);
            updateStatusPanel();
        }
        player.foodTimer = 0;
    } else if (player.food <= 0) {
        player.foodTimer = 0;
        player.health -= 1;
        updateStatusPanel();
    }
}

void hitPlayer(int damage) {
    if (creative()) return;
    playSound(11, xpos, ypos, zpos);
    int points = 0;
    for (uint32_t& piece : player.armour) {
        if (getItemID(piece) == 0) continue;
        const ItemProp& p = itemProp[getItemID(piece) % 2048];
        points += p.armourPoints;
        wearItem(&piece, 0);
    }
    if (points > 0) {
        int d = static_cast<int>(damage / 100.0f * (100 - 4 * points));
        if (d <= 0) d = 1;
        player.health -= d;
        updateCharacterPanel();
    } else {
        player.health -= damage;
    }
    updateStatusPanel();
}

static void releaseMouse() {
    SDL_WM_GrabInput(SDL_GRAB_OFF);
    SDL_ShowCursor(SDL_ENABLE);
}

void killPlayer() {
    // A panel open at death closes, and the stack on the pointer goes
    // back to the slots so that it falls with the rest.
    closeItemPanels();
    // Flying above the top row, the drops start from that row: a drop
    // above the world would be refused and the stack lost.
    int cy = static_cast<int>(ypos);
    cy = cy < 0 ? 0 : cy > 95 ? 95 : cy;
    const int cx = static_cast<int>(xpos), cz = static_cast<int>(zpos);
    for (uint32_t& s : player.quickSlots)
        if (s) {
            dropItemToGroundW(cx, cy, cz, s);
            s = 0;
        }
    for (uint32_t& s : player.inventory)
        if (s) {
            dropItemToGroundW(cx, cy, cz, s);
            s = 0;
        }
    saveGame();
    updateQuickSlotPanel();
    updateInventoryPanel();
    player.heldItem = 0;
    if (player.dimension == 1) changeDimension(0);
    updateRespawnPanel();
    panel[11].visible = panel[11].active = 1;
    var.gameState = 2;
    panel[2].visible = 0;
    releaseMouse();
}

void updateRespawnPanel() {
    Label& label = panel[11].labels[1];
    std::snprintf(label.text, sizeof label.text, "Death coords: x %.0f y %.0f z %.0f", xpos - 16384.0f, ypos,
                  zpos - 16384.0f);
    const int len = static_cast<int>(std::strlen(label.text));
    Bitmap made{};
    if (!createBitmap(&made, 16 * len, 16, GL_RGBA)) return;  // the old text stays
    std::free(label.bitmap.pixels);
    label.bitmap = made;
    printString(&label.bitmap, label.text, 0, 0, 0);
    label.x = var.screenWidth / 2 - label.bitmap.width / 2;
}

void respawnPlayer() {
    if (player.bedSpawnSet) {
        xpos = player.bedX + 0.5f;
        ypos = player.bedY + player.eyeHeight;
        zpos = player.bedZ + 0.5f;
    } else {
        xpos = player.spawnX;
        ypos = player.spawnY;
        zpos = player.spawnZ;
    }
    player.health = player.maxHealth;
    player.food = player.maxFood;
    player.saturation = 20.0f;
    player.exhaustion = 0.0f;
    player.foodTimer = 0;
    player.onFire = 0;
    restPlayerBody();
    saveGame();
    updateStatusPanel();
    updateMapPosition();
}
