// The mob types.
#include "blocks/gInits.h"
#include "blocks/gInitsLocal.h"

namespace {

// Fills the mob property records in two passes: all 16 get the same defaults, then the rows of a
// constant table overwrite the types they name. Types 6 to 15 therefore keep the defaults, and
// both speeds come from the first pass for every type.
struct MobRow {
    int type;
    const char* name;
    int32_t moveAnimation, standAnimation;
    uint8_t hostile, hurtSound;
    int32_t attackDamage[3];  // by difficulty 0-2
    int32_t maxHealth;
};

// clang-format off
constexpr MobRow kMobs[] = {
//  type name        move stand hostile hurt  damage      health
    {0, "cow",        51,  50,  0, 11, {1, 2, 3}, 10},  // hurt: "hit3"
    {1, "zombie",     61,  60,  1, 12, {2, 4, 5}, 20},  // "zombiehurt1"
    {2, "exploder",   71,  70,  1, 22, {2, 4, 5}, 20},  // "creephiss"
    {3, "sheep",      81,  80,  0, 11, {1, 2, 3},  8},
    {4, "chicken",    91,  90,  0, 11, {1, 2, 3},  4},
    {5, "spider",    101, 100,  1, 11, {2, 2, 3}, 16},
};
// clang-format on

constexpr float kSlowSpeed = 1.3f;  // the same for every type
constexpr float kFastSpeed = 5.0f;

}  // namespace

void fillMobProps() {
    for (int t = 0; t < 16; t++) {
        MobProp& m = mobProp[t];
        m.moveAnimation = 0;
        m.standAnimation = 0;
        m.hostile = 0;
        m.hurtSound = 11;
        m.slowSpeed = kSlowSpeed;
        m.fastSpeed = kFastSpeed;
        m.attackDamage[0] = 1;
        m.attackDamage[1] = 2;
        m.attackDamage[2] = 3;
        m.maxHealth = 10;
    }
    // A row is placed by its type field, not its position, so type must stay within 0 to 15. The
    // zombie row, for example, raises maxHealth in record 1 from 10 to 20.
    for (const MobRow& r : kMobs) {
        MobProp& m = mobProp[r.type];
        m.moveAnimation = r.moveAnimation;
        m.standAnimation = r.standAnimation;
        m.hostile = r.hostile;
        m.hurtSound = r.hurtSound;
        for (int d = 0; d < 3; d++) m.attackDamage[d] = r.attackDamage[d];
        m.maxHealth = r.maxHealth;
    }
}
