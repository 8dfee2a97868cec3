// Placing the held block against the face of the selected block, turned
// to face the player where the block has an orientation.
#include <cmath>

#include "blocks/gBlocks.h"
#include "blocks/gChests.h"
#include "blocks/gInits.h"
#include "items/gItems.h"
#include "player/gPlayerLocal.h"
#include "shell/gGlobals.h"
#include "sound/gSound.h"
#include "ui/gUI.h"
#include "world/gMap.h"

namespace {

// The values index both kFaceStep and the centres table in hitFace, so all three must keep the
// same order.
enum Face { TOP, BOTTOM, PLUS_Z, MINUS_Z, PLUS_X, MINUS_X };

constexpr int kFaceStep[6][3] = {{0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}, {1, 0, 0}, {-1, 0, 0}};

// The player's side of the hit point: 1 -z, 3 +x, 5 +z, 7 -x.
int facing() {
    const Player& p = player;
    // The larger horizontal offset decides, and equal offsets go to z. With the player 2 off in x
    // and -3 in z, the result is 1.
    if (std::fabs(xpos - p.hitX) > std::fabs(zpos - p.hitZ)) return xpos > p.hitX ? 3 : 7;
    return zpos > p.hitZ ? 5 : 1;
}

// The face of the selected cell nearest the hit point; the earlier face
// wins a tie.
Face hitFace() {
    const Player& p = player;
    const float x = static_cast<float>(p.selX), y = static_cast<float>(p.selY), z = static_cast<float>(p.selZ);
    // Distances go to the face centres, not the planes. In cell (4, 10, 7) a hit at (4.9, 10.5,
    // 7.4) is 0.14 from the PLUS_X centre and 0.65 from TOP's, so PLUS_X wins.
    const float centres[6][3] = {
        {x + 0.5f, y + 1.0f, z + 0.5f}, {x + 0.5f, y, z + 0.5f},        {x + 0.5f, y + 0.5f, z + 1.0f},
        {x + 0.5f, y + 0.5f, z},        {x + 1.0f, y + 0.5f, z + 0.5f}, {x, y + 0.5f, z + 0.5f},
    };
    Face best = TOP;
    float bestDist = 0.0f;
    for (int f = 0; f < 6; f++) {
        const float dx = p.hitX - centres[f][0], dy = p.hitY - centres[f][1], dz = p.hitZ - centres[f][2];
        float d = std::sqrt(dx * dx + dy * dy + dz * dz);
        // With this cap, TOP stays the answer when no other centre is closer than 500.
        if (f == TOP && d > 500.0f) d = 500.0f;
        if (f == TOP || d < bestDist) {
            best = static_cast<Face>(f);
            bestDist = d;
        }
    }
    return best;
}

// Takes w from facing(); an id without a case passes unchanged. Doors are turned later, in
// placeBlockAtSelected, because fitToFace recognises a door only as 125.
int turnToFace(int id, int w) {
    switch (id) {
        case 26: return (w == 1 || w == 5) ? 27 : 26;
        case 160: return w == 3 ? 161 : w == 5 ? 162 : w == 7 ? 163 : 160;
        case 61: return w == 1 ? 62 : w == 3 ? 63 : w == 7 ? 64 : 61;
        case 69: return w == 1 ? 71 : w == 3 ? 70 : w == 7 ? 72 : 69;
        default: return id;
    }
}

// Ladders, torches, doors and beds by the face they go on; 0 when the block
// cannot go there.
int fitToFace(int id, Face f) {
    const bool ladder = id == 110, torch = id == 120, door = id == 125, bed = id == 135;
    switch (f) {
        case TOP: return ladder ? 0 : id;
        case BOTTOM: return (ladder || torch || door || bed) ? 0 : id;
        case PLUS_Z: return (door || bed) ? 0 : torch ? 121 : id;
        case MINUS_Z: return (door || bed) ? 0 : ladder ? 112 : torch ? 123 : id;
        case PLUS_X: return (door || bed) ? 0 : ladder ? 113 : torch ? 124 : id;
        case MINUS_X: return (door || bed) ? 0 : ladder ? 111 : torch ? 122 : id;
    }
    return 0;
}

// Water and lava count as free, so a placed block replaces them.
bool canTake(int x, int y, int z) {
    const uint8_t here = getBlockW(x, y, z);
    return here == 0 || blockProp[here].isWater || blockProp[here].isLava;
}

// Outside this area the callers skip canTake and let setBlockW decide.
bool inLoadedArea(int x, int y, int z) { return y >= 0 && y <= 95 && getChunkW(x, z) != nullptr; }

}  // namespace

int placeBlockAtSelected() {
    Player& p = player;
    if (!p.blockSelected) return 0;
    const uint32_t held = getItemID(heldSlot());
    int id;
    if (held == 1051) {
        if (p.dimension == 1) {
            // In dimension 1 no block is placed, yet the held word becomes 1050, even in creative
            // mode.
            setHeldSlot(1050);
            playSound(28, p.hitX, p.hitY, p.hitZ);
            return 1;
        }
        id = 164;
    } else if (held == 1081) {
        id = 30;
    } else if (held == 1080) {
        id = 50;
    } else if (held > 255) {
        return 0;
    } else {
        id = static_cast<int>(held);
    }
    if (id == 0) return 0;  // an empty hand places nothing

    const int w = facing();
    const Face f = hitFace();
    const int tx = p.selX + kFaceStep[f][0], ty = p.selY + kFaceStep[f][1], tz = p.selZ + kFaceStep[f][2];
    // Only blocks that are not passable must keep clear of the body. Touching is allowed: at ypos
    // 11.5 the feet are at 10, so a cell at ty 9 passes and one at ty 10 is refused.
    if (blockProp[id].passable == 0) {
        const Box cell{float(tx), tx + 1.0f, float(ty), ty + 1.0f, float(tz), tz + 1.0f};
        if (checkBBCollision(cell, boxAt(p.motion, xpos, ypos, zpos))) return 0;
    }
    id = fitToFace(turnToFace(id, w), f);
    if (id == 0) return 0;

    bool placed = false;
    if (f == TOP && id == 125) {
        // The turned id replaces 125 here so that the read-back below compares with what was
        // really written.
        id = w == 1 ? 125 : w == 5 ? 126 : w == 3 ? 127 : 128;
        if (!inLoadedArea(tx, ty, tz) || canTake(tx, ty, tz)) {
            placed = setBlockW(tx, ty, tz, id) != 0;
            if (placed) setBlockW(tx, ty + 1, tz, 134);
        }
    } else if (f == TOP && id == 135) {
        // Stricter than canTake: even water in the head's cell refuses the bed. The head goes
        // towards -z whatever the facing.
        if (getBlockW(tx, ty, tz - 1) != 0) return 0;  // no room for the head
        if (!inLoadedArea(tx, ty, tz) || canTake(tx, ty, tz)) {
            placed = setBlockW(tx, ty, tz, 135) != 0;
            if (placed) setBlockW(tx, ty, tz - 1, 139);
        }
    } else if (!inLoadedArea(tx, ty, tz) || canTake(tx, ty, tz)) {
        placed = setBlockW(tx, ty, tz, id) != 0;
    }
    doSelector();
    // Outside the loaded square setBlockW answers 0; inside a cell with no
    // chunk it answers 1 but writes nothing: only a real write counts.
    if (!placed || getBlockW(tx, ty, tz) != id) return 1;

    if (blockProp[id].hitSound >= 0) playSound(blockProp[id].hitSound, p.selX + 0.5f, p.selY + 0.5f, p.selZ + 0.5f);
    // The placed cell and its six neighbours are updated, which also covers a door's upper half
    // and a bed's head.
    addBlockUpdate(tx, ty, tz);
    addBlockUpdate(tx, ty, tz - 1);
    addBlockUpdate(tx - 1, ty, tz);
    addBlockUpdate(tx + 1, ty, tz);
    addBlockUpdate(tx, ty, tz + 1);
    addBlockUpdate(tx, ty + 1, tz);
    addBlockUpdate(tx, ty - 1, tz);
    // These ranges hold the four facings turnToFace gives for 61 and 69. Registering comes before
    // the creative return, so it happens in both modes.
    if (id >= 61 && id <= 64) addFurnace(tx, ty, tz);
    if (id >= 69 && id <= 72) addChest(tx, ty, tz);
    if (inCreative()) return 1;
    // Blocks 164 and 30 leave 1050 in the slot; item 1080 is not used up here.
    if (id == 164 || id == 30)
        setHeldSlot(1050);
    else if (held != 1080)
        takeOneFromHeld();
    return 1;
}
