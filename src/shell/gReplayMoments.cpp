// Named moments of a playback: `--moments FILE` names the replay's F2
// presses in order; at each the frame is drawn and the game writes it as
// "moments/NN-NAME.png" and a line of what a player would check into
// "moments/state.txt".
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>

#include "blocks/gInits.h"
#include "items/gItems.h"
#include "mobs/gMobs.h"
#include "player/gPlayer.h"
#include "shell/gMain.h"
#include "shell/gReplay.h"
#include "world/gMap.h"

int parseMoments(const std::string& text, std::vector<ReplayMoment>* out, std::string* error) {
    out->clear();
    std::istringstream lines(text);
    std::string line;
    for (int n = 1; std::getline(lines, line); n++) {
        std::istringstream words(line);
        std::string word;
        if (!(words >> word) || word[0] == '#') continue;
        ReplayMoment m;
        m.name = word;
        for (char c : m.name)
            if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_') {
                *error = "line " + std::to_string(n) + ": the name '" + m.name + "' is not letters, digits, - and _";
                return 0;
            }
        while (words >> word) {
            ReplayCell c{};
            char tail = 0;
            if (std::sscanf(word.c_str(), "%d,%d,%d%c", &c.x, &c.y, &c.z, &tail) != 3 || c.y < 0 || c.y > 95) {
                *error = "line " + std::to_string(n) + ": '" + word + "' is no cell X,Y,Z (Y 0 to 95)";
                return 0;
            }
            m.cells.push_back(c);
        }
        out->push_back(std::move(m));
    }
    return 1;
}

std::string describeItems(const uint32_t* slots, int count) {
    // Counted per item: a stack's count, a tool (which does not stack) once.
    std::map<uint32_t, uint32_t> n;
    for (int i = 0; i < count; i++) {
        if (slots[i] == 0) continue;
        const uint32_t id = getItemID(slots[i]);
        n[id] += itemProp[id % 2048].maxStack > 0 ? getItemStackAmount(slots[i]) + 1 : 1;
    }
    std::string s;
    for (const auto& [id, k] : n) s += (s.empty() ? "" : ",") + std::to_string(id) + ":" + std::to_string(k);
    return s.empty() ? "-" : s;
}

std::string describeWear(const uint32_t* slots, int count) {
    std::string s;
    for (int i = 0; i < count; i++) {
        const uint32_t w = slots[i];
        if (w == 0 || itemProp[getItemID(w) % 2048].maxDurability == 0 || getItemDurability(w) == 0) continue;
        s += (s.empty() ? "" : ",") + std::to_string(getItemID(w)) + ":" + std::to_string(getItemDurability(w));
    }
    return s.empty() ? "-" : s;
}

std::string describeHurtMobs(const Mob* mobs, int count, float x, float z) {
    std::string s;
    for (int i = 0; i < count; i++) {
        const Mob& m = mobs[i];
        if (!m.active || m.health >= m.maxHealth) continue;
        if ((m.x - x) * (m.x - x) + (m.z - z) * (m.z - z) >= 24.0f * 24.0f) continue;
        s += (s.empty() ? "" : ",") + std::to_string(m.type) + ":" + std::to_string(m.health) + "/" +
             std::to_string(m.maxHealth);
    }
    return s.empty() ? "-" : s;
}

std::string describeMoment(const ReplayMoment& m, uint32_t frame) {
    uint32_t slots[40];
    for (int i = 0; i < 30; i++) slots[i] = player.inventory[i];
    for (int i = 0; i < 10; i++) slots[30 + i] = player.quickSlots[i];
    char head[256];
    std::snprintf(head, sizeof head, "%s frame=%u dimension=%d health=%d food=%d eye=%.2f,%.2f,%.2f day=%u flying=%d",
                  m.name.c_str(), frame, player.dimension, player.health, player.food, xpos, ypos, zpos, var.dayTime,
                  player.flying);
    std::string s = head;
    // What the motion step makes of the body: swimming in water, climbing.
    uint8_t env[7];
    checkEnvStatus(boxAt(player.motion, xpos, ypos, zpos), env);
    s += " inwater=" + std::to_string(env[0]) + " ladder=" + std::to_string(env[4]);
    s += " items=" + describeItems(slots, 40);
    // Tools by their uses so far (a hit on a mob wears the weapon).
    s += " worn=" + describeWear(slots, 40);
    // The mobs about the player, as a player would count them.
    int mobs = 0;
    for (const Mob& mob : world.mobs)
        if (mob.active && (mob.x - xpos) * (mob.x - xpos) + (mob.z - zpos) * (mob.z - zpos) < 24.0f * 24.0f) mobs++;
    s += " mobs=" + std::to_string(mobs);
    s += " hurt=" + describeHurtMobs(world.mobs, static_cast<int>(sizeof world.mobs / sizeof world.mobs[0]), xpos, zpos);
    for (const ReplayCell& c : m.cells)
        s += " block(" + std::to_string(c.x) + "," + std::to_string(c.y) + "," + std::to_string(c.z) +
             ")=" + std::to_string(getBlockW(c.x, c.y, c.z));
    return s;
}
