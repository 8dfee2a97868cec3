// The four 243 x 27 status images, top row first.
#pragma once

#include "gen.h"

Pic buildHeartsFull();
Pic buildHeartsEmpty();
Pic buildFoodFull();
Pic buildFoodEmpty();
