// The player data "game0/gamedata": a file shorter than its 18284 bytes is
// refused and changes nothing; any other loads to a state play can reach
// (the eye and the spawn in the world, health, food and saturation in their
// ranges, a known dimension, the portal in the world, the time within a day,
// every item stack a real one), and a file that needed no correction (the
// log says nothing) is kept byte for byte but for its reserved words and
// the portal's place (a world without one has it at 0, 0, 0; it is moved
// into the world without a word). What
// the load made of a file saves and loads back unchanged, without a word in
// the log.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "fuzz_game.h"

namespace {

constexpr size_t kSize = 18284;

// Bytes written as 0 whatever the file held: three words in each dropped
// item record, two bytes and two words among the player's fields.
void clearReserved(std::vector<uint8_t>& d) {
    for (size_t i = 0; i < 100; i++)
        for (size_t at : {136, 156, 176}) std::memset(&d[16 + 180 * i + at], 0, 4);
    std::memset(&d[18242], 0, 2);
    std::memset(&d[18248], 0, 4);
    std::memset(&d[18256], 0, 4);
}

void clampPortal(std::vector<uint8_t>& d) {
    const int32_t most[3] = {world.size - 2, 94, world.size - 2};
    for (int k = 0; k < 3; k++) {
        uint8_t* p = &d[18272 + 4 * k];
        int32_t v = static_cast<int32_t>((uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3]);
        v = v < 1 ? 1 : v > most[k] ? most[k] : v;
        for (int i = 0; i < 4; i++) p[i] = static_cast<uint8_t>(static_cast<uint32_t>(v) >> (24 - 8 * i));
    }
}

bool inWorld(float x, float y, float z) {
    const float edge = static_cast<float>(world.size - 1);
    return x >= 0 && x <= edge && z >= 0 && z <= edge && y >= 0 && y <= 95;
}

struct State {
    Player player;
    float x, y, z;
    uint32_t dayTime, tick;
    DroppedItem items[100];
};

State snapshot() {
    State s;
    std::memcpy(&s.player, &player, sizeof player);
    s.x = xpos, s.y = ypos, s.z = zpos;
    s.dayTime = var.dayTime, s.tick = var.tick;
    std::memcpy(s.items, world.items, sizeof s.items);
    return s;
}

bool same(const State& a, const State& b) {
    return std::memcmp(&a.player, &b.player, sizeof a.player) == 0 && std::memcmp(&a.x, &b.x, 4) == 0 &&
           std::memcmp(&a.y, &b.y, 4) == 0 && std::memcmp(&a.z, &b.z, 4) == 0 && a.dayTime == b.dayTime &&
           a.tick == b.tick && std::memcmp(a.items, b.items, sizeof a.items) == 0;
}

void checkPlayable() {
    FUZZ_CHECK(inWorld(xpos, ypos, zpos));
    FUZZ_CHECK(inWorld(player.spawnX, player.spawnY, player.spawnZ));
    FUZZ_CHECK(player.health >= 0 && player.health <= player.maxHealth);
    FUZZ_CHECK(player.food >= 0 && player.food <= player.maxFood);
    FUZZ_CHECK(player.saturation >= 0 && player.saturation <= static_cast<float>(player.food));
    FUZZ_CHECK(player.dimension == 0 || player.dimension == 1);
    FUZZ_CHECK(player.netherPortalX >= 1 && player.netherPortalX <= world.size - 2);
    FUZZ_CHECK(player.netherPortalY >= 1 && player.netherPortalY <= 94);
    FUZZ_CHECK(player.netherPortalZ >= 1 && player.netherPortalZ <= world.size - 2);
    FUZZ_CHECK(var.dayTime <= 24000);
    for (uint32_t s : player.inventory) FUZZ_CHECK(fuzz::isRealStack(s));
    for (uint32_t s : player.quickSlots) FUZZ_CHECK(fuzz::isRealStack(s));
    for (uint32_t s : player.armour) FUZZ_CHECK(fuzz::isRealStack(s));
    for (const DroppedItem& it : world.items) {
        FUZZ_CHECK(fuzz::isRealStack(it.stack));
        if (it.active) FUZZ_CHECK(it.stack != 0);
    }
    FUZZ_CHECK(player.heldItem == player.quickSlots[ui.selectedQuickSlot]);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::enterGame();
    if (size > 2 * kSize) return 0;
    fuzz::writeFile("game0/gamedata", data, size);
    fuzz::takeLog();

    const State before = snapshot();
    if (size < kSize) {
        FUZZ_CHECK(loadPlayerInfo() == 0);
        FUZZ_CHECK(same(snapshot(), before));
        return 0;
    }
    FUZZ_CHECK(loadPlayerInfo() == 1);
    const std::string log = fuzz::takeLog();
    checkPlayable();

    std::vector<uint8_t> once;
    FUZZ_CHECK(encodePlayerInfo(once) == 1 && once.size() == kSize);
    if (log.empty()) {
        std::vector<uint8_t> file(data, data + kSize);
        clearReserved(file);
        clampPortal(file);
        FUZZ_CHECK(once == file);
    }
    FUZZ_CHECK(savePlayerInfo() == 1);
    const std::string saved = fuzz::readFile("game0/gamedata");
    FUZZ_CHECK(saved.size() == kSize && std::memcmp(saved.data(), once.data(), kSize) == 0);

    FUZZ_CHECK(loadPlayerInfo() == 1);
    FUZZ_CHECK(fuzz::takeLog().empty());
    std::vector<uint8_t> again;
    FUZZ_CHECK(encodePlayerInfo(again) == 1 && again == once);
    return 0;
}
