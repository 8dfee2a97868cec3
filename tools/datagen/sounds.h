// The sound effects, in the game's sound index order.
#pragma once

#include <vector>

struct SoundDef { const char* name; std::vector<float> (*make)(); };
extern const SoundDef soundDefs[30];
// Samples per second of every effect.
int soundRate();
