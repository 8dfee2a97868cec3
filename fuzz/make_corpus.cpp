// Writes the seed corpora of the loader targets from the game's own files:
// the player data and the chest and furnace lists as the game saves them,
// the generated sounds, textures and interface files of a run directory
// (big images cut to a small piece: the targets repeat it to the size).
//   ninja -C build-fuzz fuzz_make_corpus
//   build-fuzz/fuzz_make_corpus <run dir with Data/> <out dir>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "blocks/gBlocks.h"
#include "blocks/gChests.h"
#include "fuzz_game.h"
#include "fuzz_texture_rows.h"

int writeNewGameData(int32_t seed);

namespace {

std::string out;

void put(const std::string& name, const std::vector<uint8_t>& bytes) {
    std::filesystem::create_directories(std::filesystem::path(out + "/" + name).parent_path());
    fuzz::writeFile((out + "/" + name).c_str(), bytes.data(), bytes.size());
}
std::vector<uint8_t> bytesOf(const std::string& path) {
    const std::string s = fuzz::readFile(path.c_str());
    return std::vector<uint8_t>(s.begin(), s.end());
}
std::vector<uint8_t> cut(std::vector<uint8_t> v, size_t n) {
    if (v.size() > n) v.resize(n);
    return v;
}
// A sized-file input: file `which`, length mode `mode`, then the bytes.
std::vector<uint8_t> sized(int which, int mode, const std::vector<uint8_t>& body) {
    std::vector<uint8_t> v = {static_cast<uint8_t>(which), static_cast<uint8_t>(mode)};
    v.insert(v.end(), body.begin(), body.end());
    return v;
}
void putU32(std::vector<uint8_t>& d, size_t at, uint32_t v) {
    for (int i = 0; i < 4; i++) d[at + i] = static_cast<uint8_t>(v >> (24 - 8 * i));
}

void gameFiles() {
    writeNewGameData(777);
    put("gamedata/new", bytesOf("game0/gamedata"));
    loadPlayerInfo();
    xpos = 16390.5f, ypos = 52.5f, zpos = 16384.5f;
    player.spawnX = 16384.5f, player.spawnY = 52.5f, player.spawnZ = 16384.5f;
    player.health = 13, player.food = 9, player.saturation = 2.5f;
    player.quickSlots[0] = 1025 | (12u << 16);  // a worn Iron Pickaxe
    player.quickSlots[1] = 4 | (40u << 16);     // 41 Cobblestone
    player.inventory[3] = 1045 | (7u << 16);    // 8 Coal
    player.armour[2] = 1068;
    player.dimension = 1, player.netherPortalBuilt = 1;
    player.netherPortalX = 16380, player.netherPortalY = 60, player.netherPortalZ = 16390;
    var.dayTime = 13000, var.tick = 51234;
    dropItemToGroundW(16388, 52, 16384, 3 | (2u << 16));
    savePlayerInfo();
    std::vector<uint8_t> played = bytesOf("game0/gamedata");
    put("gamedata/played", played);
    put("gamedata/short", cut(played, 18283));
    std::vector<uint8_t> damaged = played;
    putU32(damaged, 18016 + 4, 0x7FC00000u);       // the eye's height not a number
    putU32(damaged, 18216, 0x7FFFFFFFu);           // health
    putU32(damaged, 18040, 5000 | (255u << 16));   // an unknown item
    putU32(damaged, 18160 + 8, 1034 | (200u << 16));  // 201 Sticks
    put("gamedata/damaged", damaged);

    player.dimension = 0;
    Chest* a = addChest(16386, 52, 16384);
    a->slots[0] = 1052 | (3u << 16);
    a->slots[7] = 1040 | (100u << 16);
    Chest* b = addChest(16387, 52, 16384);
    b->dimension = 1;
    b->slots[29] = 125 | (15u << 16);  // 16 Doors
    Furnace* f = addFurnace(16389, 52, 16384);
    f->input = 1047 | (4u << 16), f->fuel = 1045, f->output = 1048, f->burnLeft = 42, f->cookLeft = 6;
    saveBlockLists();
    const std::vector<uint8_t> chests = bytesOf("game0/chests"), furnaces = bytesOf("game0/furnaces");
    put("chests/two", chests);
    put("chests/cut", cut(chests, 4 + 140 + 70));
    put("chests/empty", {0, 0, 0, 0});
    put("chests/negative", {0xFF, 0xFF, 0xFF, 0xFF, 1, 2, 3});
    std::vector<uint8_t> odd = chests;
    putU32(odd, 4 + 16, 0x12345678u);
    put("chests/odd", odd);
    put("furnaces/smelting", furnaces);
    put("furnaces/empty", {0, 0, 0, 0});
    put("furnaces/cut", cut(furnaces, 30));
    std::vector<uint8_t> counters = furnaces;
    putU32(counters, 4 + 28, 0x80000000u);
    putU32(counters, 4 + 32, 11);
    put("furnaces/counters", counters);
}

void dataFiles(const std::string& run) {
    const std::string data = run + "/Data/";
    put("wave/click", bytesOf(data + "click.wav"));
    put("wave/pop", bytesOf(data + "pop.wav"));
    put("wave/cut", cut(bytesOf(data + "hit3.wav"), 600));
    // 8-bit stereo with a chunk of another kind, odd in length, before the samples.
    std::vector<uint8_t> w = cut(bytesOf(data + "click.wav"), 36);
    const uint8_t fmt[] = {1, 0, 2, 0, 0x40, 0x1F, 0, 0, 0x80, 0x3E, 0, 0, 2, 0, 8, 0};
    std::memcpy(&w[20], fmt, 16);
    const uint8_t rest[] = {'L', 'I', 'S', 'T', 3,   0,   0,   0,   'a', 'b', 'c', 0, 'd',
                            'a', 't', 'a', 6,   0,   0,   0,   128, 120, 140, 100, 160, 90};
    w.insert(w.end(), rest, rest + sizeof rest);
    put("wave/stereo8", w);

    put("textures/grass", sized(fuzz::textureRowByte(0), 6, bytesOf(data + "grass_texture.raw")));
    put("textures/water", sized(fuzz::textureRowByte(13), 6, bytesOf(data + "water_texture.raw")));
    put("textures/fire", sized(fuzz::textureRowByte(16), 6, cut(bytesOf(data + "fireanim_texture.raw"), 1536)));
    put("textures/short", sized(fuzz::textureRowByte(4), 5, bytesOf(data + "dirt_texture.raw")));
    put("interface/hearts", sized(0, 6, cut(bytesOf(data + "ui_heartsfull.raw"), 2187)));
    put("interface/icons", sized(5, 6, cut(bytesOf(data + "icons2_48x2000.raw"), 2048)));
    put("interface/font", sized(6, 6, cut(bytesOf(data + "font1088x16.raw"), 4352)));
    put("interface/short", sized(4, 5, cut(bytesOf(data + "icons1_48x4000.raw"), 512)));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <run dir> <out dir>\n", argv[0]);
        return 2;
    }
    const std::string run = std::filesystem::absolute(argv[1]).string();
    out = std::filesystem::absolute(argv[2]).string();
    fuzz::enterGame();
    gameFiles();
    dataFiles(run);
    return 0;
}
