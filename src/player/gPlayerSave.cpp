// The player's saved data, "game%i/gamedata": 18284 bytes, big-endian,
// field by field. Offsets 0 (exists) and 4 (seed) are written only when a
// world is created; every save keeps them from the file.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "items/gItems.h"
#include "player/gPlayer.h"
#include "render/gRender.h"
#include "shell/gGlobals.h"
#include "ui/gUI.h"
#include "world/gAutosave.h"
#include "world/gFiles.h"
#include "world/gMap.h"

namespace {

constexpr size_t kGameDataSize = 18284;
constexpr size_t kItemRecord = 180;
constexpr size_t kItemsAt = 16;
constexpr size_t kPlayerAt = 18016;
static_assert(kItemsAt + 100 * kItemRecord == kPlayerAt, "the dropped items end where the player begins");

// A cursor over a byte image; every put / get moves it on.
struct Writer {
    uint8_t* p;
    void u32(uint32_t v) {
        p[0] = static_cast<uint8_t>(v >> 24);
        p[1] = static_cast<uint8_t>(v >> 16);
        p[2] = static_cast<uint8_t>(v >> 8);
        p[3] = static_cast<uint8_t>(v);
        p += 4;
    }
    void i32(int32_t v) { u32(static_cast<uint32_t>(v)); }
    void f32(float v) {
        uint32_t u;
        std::memcpy(&u, &v, 4);
        u32(u);
    }
    void u8(uint8_t v) { *p++ = v; }
};

struct Reader {
    const uint8_t* p;
    uint32_t u32() {
        uint32_t v = (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
        p += 4;
        return v;
    }
    int32_t i32() { return static_cast<int32_t>(u32()); }
    float f32() {
        uint32_t u = u32();
        float v;
        std::memcpy(&v, &u, 4);
        return v;
    }
    uint8_t u8() { return *p++; }
};

void encodeMotion(Writer& w, const Motion& m) {
    for (float v : {m.x, m.y, m.z, m.newX, m.newY, m.newZ, m.dirX, m.dirY, m.dirZ, m.minX, m.maxX, m.minY, m.maxY,
                    m.minZ, m.maxZ})
        w.f32(v);
    for (uint8_t v : {m.falling, m.jumping, m.sprinting, m.kind, m.hitWall, m.running, m.jumpKey, m.sneakKey}) w.u8(v);
    for (float v : {m.sneakSpeed, m.walkSpeed, m.sprintSpeed, m.throwSpeed, m.jumpSpeed, m.jumpDeceleration,
                    m.jumpStartY, m.fallSpeed, m.fallAcceleration, m.maxFallSpeed})
        w.f32(v);
    w.u32(0);
    w.f32(m.fallStartY);
    w.u32(m.nextSwimJump);
    w.i32(m.swimJump);
    w.i32(m.waterForce.active);
    w.u32(0);
    w.f32(m.waterForce.dirX);
    w.f32(m.waterForce.dirY);
    w.f32(m.waterForce.dirZ);
    w.f32(m.waterForce.strength);
}

void decodeMotion(Reader& r, Motion& m) {
    for (float* v : {&m.x, &m.y, &m.z, &m.newX, &m.newY, &m.newZ, &m.dirX, &m.dirY, &m.dirZ, &m.minX, &m.maxX, &m.minY,
                     &m.maxY, &m.minZ, &m.maxZ})
        *v = r.f32();
    for (uint8_t* v : {&m.falling, &m.jumping, &m.sprinting, &m.kind, &m.hitWall, &m.running, &m.jumpKey, &m.sneakKey})
        *v = r.u8();
    for (float* v : {&m.sneakSpeed, &m.walkSpeed, &m.sprintSpeed, &m.throwSpeed, &m.jumpSpeed, &m.jumpDeceleration,
                     &m.jumpStartY, &m.fallSpeed, &m.fallAcceleration, &m.maxFallSpeed})
        *v = r.f32();
    r.u32();
    m.fallStartY = r.f32();
    m.nextSwimJump = r.u32();
    m.swimJump = r.i32();
    m.waterForce.active = r.i32();
    r.u32();
    m.waterForce.dirX = r.f32();
    m.waterForce.dirY = r.f32();
    m.waterForce.dirZ = r.f32();
    m.waterForce.strength = r.f32();
}

void encodeItem(uint8_t* out, const DroppedItem& it) {
    Writer w{out};
    w.u32(it.stack);
    w.i32(it.active);
    w.u32(it.dropTick);
    w.f32(it.x);
    w.f32(it.y);
    w.f32(it.z);
    w.i32(it.dimension);
    encodeMotion(w, it.motion);
    w.u32(0);
}

void decodeItem(const uint8_t* in, DroppedItem& it) {
    Reader r{in};
    it.stack = r.u32();
    it.active = r.i32();
    it.dropTick = r.u32();
    it.x = r.f32();
    it.y = r.f32();
    it.z = r.f32();
    it.dimension = r.i32();
    decodeMotion(r, it.motion);
}

// Offsets 8 onwards from the current state; the dropped items from the
// table unless `withItems` is 0 (then zero).
void encodeState(uint8_t* file, bool withItems, bool withClock) {
    Writer w{file + 8};
    w.u32(withClock ? var.dayTime : 0);
    w.u32(withClock ? var.tick : 0);
    for (int i = 0; i < 100; i++) {
        if (withItems)
            encodeItem(file + kItemsAt + i * kItemRecord, world.items[i]);
        else
            std::memset(file + kItemsAt + i * kItemRecord, 0, kItemRecord);
    }
    w.p = file + kPlayerAt;
    for (float v : {xpos, ypos, zpos, player.spawnX, player.spawnY, player.spawnZ}) w.f32(v);
    for (uint32_t s : player.inventory) w.u32(s);
    for (uint32_t s : player.quickSlots) w.u32(s);
    for (uint32_t s : player.armour) w.u32(s);
    w.i32(player.health);
    w.i32(player.food);
    w.f32(player.saturation);
    w.i32(player.bedX);
    w.i32(player.bedY);
    w.i32(player.bedZ);
    w.u8(player.bedSpawnSet);
    w.u8(static_cast<uint8_t>(player.onFire));
    w.u8(0);
    w.u8(0);
    w.i32(player.underLiquid);
    w.i32(0);
    w.u32(player.underLiquidSince);
    w.i32(0);
    w.u32(player.onFireSince);
    w.i32(player.dimension);
    w.i32(player.netherPortalBuilt);
    w.i32(player.netherPortalX);
    w.i32(player.netherPortalY);
    w.i32(player.netherPortalZ);
}

void decodeState(const uint8_t* file) {
    Reader r{file + 8};
    var.dayTime = r.u32();
    var.tick = r.u32();
    for (int i = 0; i < 100; i++) decodeItem(file + kItemsAt + i * kItemRecord, world.items[i]);
    r.p = file + kPlayerAt;
    for (float* v : {&xpos, &ypos, &zpos, &player.spawnX, &player.spawnY, &player.spawnZ}) *v = r.f32();
    for (uint32_t& s : player.inventory) s = r.u32();
    for (uint32_t& s : player.quickSlots) s = r.u32();
    for (uint32_t& s : player.armour) s = r.u32();
    player.health = r.i32();
    player.food = r.i32();
    player.saturation = r.f32();
    player.bedX = r.i32();
    player.bedY = r.i32();
    player.bedZ = r.i32();
    player.bedSpawnSet = r.u8();
    player.onFire = r.u8();
    r.u8();
    r.u8();
    player.underLiquid = r.i32();
    r.i32();
    player.underLiquidSince = r.u32();
    r.i32();
    player.onFireSince = r.u32();
    player.dimension = r.i32();
    player.netherPortalBuilt = r.i32();
    player.netherPortalX = r.i32();
    player.netherPortalY = r.i32();
    player.netherPortalZ = r.i32();
}

void gameDataName(char* out, size_t size) { std::snprintf(out, size, "game%i/gamedata", var.gameSlot); }

// A failed read leaves its reason for the save's log line (0 for a file
// that is merely short).
int readGameData(std::vector<uint8_t>& file) {
    char name[32];
    gameDataName(name, sizeof name);
    FILE* f = std::fopen(name, "rb");
    if (!f) {
        setLastSaveError(errno);
        return 0;
    }
    file.assign(kGameDataSize, 0);
    errno = 0;
    size_t got = std::fread(file.data(), 1, kGameDataSize, f);
    if (got != kGameDataSize) setLastSaveError(std::ferror(f) ? errno : 0);
    std::fclose(f);
    return got == kGameDataSize ? 1 : 0;
}

int writeGameData(const std::vector<uint8_t>& file) {
    char name[32];
    gameDataName(name, sizeof name);
    return saveWholeFile(name, file.data(), file.size());
}

// A new world whose first gamedata could not be written (a full disk): the
// next save writes the whole file, or the slot would never hold the game.
struct UnwrittenWorld {
    bool pending = false;
    int slot = 0;
    int32_t seed = 0;
};
UnwrittenWorld unwrittenWorld;

std::vector<uint8_t> newGameData(int32_t seed) {
    std::vector<uint8_t> file(kGameDataSize, 0);
    Writer w{file.data()};
    w.i32(1);
    w.i32(seed);
    return file;
}

}  // namespace

int encodePlayerInfo(std::vector<uint8_t>& file) {
    if (unwrittenWorld.pending && unwrittenWorld.slot == var.gameSlot) {
        file = newGameData(unwrittenWorld.seed);
    } else if (!readGameData(file)) {
        return 0;
    }
    encodeState(file.data(), true, true);
    return 1;
}

int savePlayerInfo() {
    // An autosave under way is finished first, so that its older copy of
    // this file can never land after the one written here.
    finishAutosave();
    std::vector<uint8_t> file;
    if (!encodePlayerInfo(file)) return 0;
    if (!writeGameData(file)) return 0;
    unwrittenWorld.pending = false;
    return 1;
}

namespace {

bool inWorld(float x, float y, float z) {
    const float edge = static_cast<float>(world.size - 1);
    return x >= 0.0f && x <= edge && z >= 0.0f && z <= edge && y >= 0.0f && y <= 95.0f;  // false for a NaN
}

int32_t clampi(int32_t v, int32_t lo, int32_t hi) { return v < lo ? lo : v > hi ? hi : v; }

// A damaged file must not leave the game in a state no play can reach: a
// body outside the world hangs or falls for ever, and huge counters
// overflow. What cannot be real is replaced or clamped, and the log says so.
void checkLoadedState() {
    if (!inWorld(player.spawnX, player.spawnY, player.spawnZ)) {
        player.spawnX = player.spawnZ = static_cast<float>(world.size / 2) + 0.5f;
        player.spawnY = 94.0f;
        logString("The spawn point in gamedata is not in the world: moved to the middle of the world.\n");
    }
    if (!inWorld(xpos, ypos, zpos)) {
        xpos = player.spawnX;
        ypos = player.spawnY;
        zpos = player.spawnZ;
        logString("The player's position in gamedata is not in the world: moved to the spawn point.\n");
    }
    const int32_t health = player.health, food = player.food;
    const float saturation = player.saturation;
    player.health = clampi(player.health, 0, player.maxHealth);
    player.food = clampi(player.food, 0, player.maxFood);
    const float most = static_cast<float>(player.food);
    if (!(player.saturation >= 0.0f)) player.saturation = 0.0f;  // also a NaN
    if (player.saturation > most) player.saturation = most;
    if (health != player.health || food != player.food || saturation != player.saturation)
        logString("The player's health or food in gamedata was out of range: corrected.\n");
    if (player.dimension != 0 && player.dimension != 1) {
        player.dimension = 0;
        logString("The dimension in gamedata is unknown: the player is in the overworld.\n");
    }
    // A world without a portal has its place at 0, 0, 0: clamped unlogged.
    const int32_t last = world.size - 2;
    player.netherPortalX = clampi(player.netherPortalX, 1, last);
    player.netherPortalY = clampi(player.netherPortalY, 1, 94);
    player.netherPortalZ = clampi(player.netherPortalZ, 1, last);
    if (var.dayTime > 24000) {
        var.dayTime %= 24001;
        logString("The time of day in gamedata was out of range: corrected.\n");
    }
    // A word no play can make (an unknown ID, a stack past its limit) would
    // reach the panels, crafting and the world as an item without a kind.
    bool itemsChanged = false;
    auto check = [&](uint32_t& word) {
        const uint32_t checked = checkedStackWord(word);
        itemsChanged = itemsChanged || checked != word;
        word = checked;
    };
    for (uint32_t& s : player.inventory) check(s);
    for (uint32_t& s : player.quickSlots) check(s);
    for (uint32_t& s : player.armour) check(s);
    for (DroppedItem& it : world.items) {
        check(it.stack);
        if (it.stack == 0 && it.active) {
            it.active = 0;  // nothing to pick up
            itemsChanged = true;
        }
    }
    if (itemsChanged) logString("An item in gamedata was not a real item: corrected.\n");
}

}  // namespace

int loadPlayerInfo() {
    std::vector<uint8_t> file;
    if (!readGameData(file)) return 0;
    unwrittenWorld.pending = false;
    decodeState(file.data());
    checkLoadedState();
    player.exhaustion = 0;
    restPlayerBody();
    updateItemsMesh();
    updateStatusPanel();
    updateCharacterPanel();
    updateQuickSlotPanel();
    updateInventoryPanel();
    updatePlayerHolding();
    return 1;
}

// The gamedata of a new world: the two creation-only words and the fresh
// player. Health, food and saturation are the fresh player's (20), so the
// file loads as a playable game even before the first save.
int writeNewGameData(int32_t seed) {
    std::vector<uint8_t> file = newGameData(seed);
    encodeState(file.data(), false, false);
    const int ok = writeGameData(file);
    unwrittenWorld = UnwrittenWorld{!ok, var.gameSlot, seed};
    return ok;
}
