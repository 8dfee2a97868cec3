#include "world/gMap.h"

// Filled by the dimension work; empty until then.
void changeDimension(int) {}
