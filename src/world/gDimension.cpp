// The move between the overworld and the nether: the loaded square saved
// and forgotten, the other dimension's square loaded around the player,
// and the first trip's arrival platform and portal.
#include "blocks/gBlocks.h"
#include "entities/gEntities.h"
#include "entities/gProjectiles.h"
#include "items/gItems.h"
#include "player/gPlayer.h"
#include "shell/gGlobals.h"
#include "shell/gMain.h"
#include "sound/gSound.h"
#include "world/gMap.h"

namespace {

constexpr int kNetherrack = 37;
constexpr int kObsidian = 49;
constexpr int kPortal = 36;
constexpr int kTriggerSound = 25;
constexpr int kPlatformY = 30;

// Writes every changed chunk to the files of the dimension being left, then
// makes every grid cell match no real chunk, so that the next streaming
// call replaces all of them and writes none of them again.
void forgetSquare() {
    for (int gx = 0; gx < kGridMax; gx++) {
        for (int gz = 0; gz < kGridMax; gz++) {
            Chunk* c = world.chunks[gx][gz];
            if (c && c->modified) saveModifiedChunk(gx, gz, 1);
        }
    }
    for (Mob& m : world.mobs) m.active = 0;
    for (int gx = 0; gx < kGridMax; gx++) {
        for (int gz = 0; gz < kGridMax; gz++) {
            Chunk* c = world.chunks[gx][gz];
            if (!c) continue;
            c->modified = 0;
            c->cx = c->cz = -100;
            c->genTick = 0;  // counts as loaded from a file: never saved again
        }
    }
    world.originX = world.originZ = -100;
}

// A fall or jump under way ends with the trip, so that landing in the
// other dimension does not count the height left behind as a fall.
void settleBody() {
    Motion& m = player.motion;
    m.falling = 0;
    m.jumping = 0;
    m.fallSpeed = 0.0f;
    m.jumpSpeed = 0.0f;
    m.fallStartY = ypos;
}

void streamAroundPlayer() {
    if (updateMapPosition()) return;
    logString("Couldnt update map position.\n");
    var.quit = 1;
}

// The nether end of the portal, built on the first trip: a 3 x 3 floor with
// two clear rows above it around the return point, and a lit obsidian frame
// along x where the player stands.
void buildArrival(int x0, int z0) {
    const int cx = player.netherPortalX, cz = player.netherPortalZ;
    for (int x = cx - 1; x <= cx + 1; x++) {
        for (int z = cz - 1; z <= cz + 1; z++) {
            fastSetBlockW(x, kPlatformY, z, kNetherrack);
            fastSetBlockW(x, kPlatformY + 1, z, 0);
            fastSetBlockW(x, kPlatformY + 2, z, 0);
        }
    }
    for (int x = x0; x <= x0 + 3; x++) {
        fastSetBlockW(x, kPlatformY, z0, kObsidian);
        fastSetBlockW(x, kPlatformY + 4, z0, kObsidian);
    }
    for (int y = kPlatformY + 1; y <= kPlatformY + 3; y++) {
        fastSetBlockW(x0, y, z0, kObsidian);
        fastSetBlockW(x0 + 3, y, z0, kObsidian);
        fastSetBlockW(x0 + 1, y, z0, kPortal);
        fastSetBlockW(x0 + 2, y, z0, kPortal);
    }
}

}  // namespace

void changeDimension(int to) {
    to = to ? 1 : 0;  // there are only the two
    playSound(kTriggerSound, xpos, ypos, zpos);
    noteSquareRebuilt();
    // Sand in flight comes down in the dimension it fell in, and is saved
    // with it, rather than landing in the other one.
    landFallingBlocks();
    forgetSquare();
    player.dimension = to;
    streamAroundPlayer();
    updateItemsMesh();
    freeProjectiles();
    freeBlockUpdates();

    // ypos is the eye: the player is put with the feet on the floor, not
    // the eye at floor level, which would leave the body in the floor.
    if (to == 0) {
        // The return point's row is the one above the floor the player left
        // from (the eye's row, truncated), so the feet go one row below it.
        xpos = static_cast<float>(player.netherPortalX);
        ypos = static_cast<float>(player.netherPortalY - 1) + player.eyeHeight;
        zpos = static_cast<float>(player.netherPortalZ);
        settleBody();
        streamAroundPlayer();
        return;
    }
    if (!player.netherPortalBuilt) {
        player.netherPortalY = static_cast<int>(ypos);
        player.netherPortalX = static_cast<int>(xpos + 3.0);
        player.netherPortalZ = static_cast<int>(zpos + 3.0);
        buildArrival(static_cast<int>(xpos), static_cast<int>(zpos));
        player.netherPortalBuilt = 1;
    }
    xpos = static_cast<float>(player.netherPortalX);
    ypos = static_cast<float>(kPlatformY + 1) + player.eyeHeight;
    zpos = static_cast<float>(player.netherPortalZ);
    settleBody();
    streamAroundPlayer();
}
