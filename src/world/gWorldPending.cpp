// Region files and streaming; replaced by the saved-worlds work.
#include "world/gMap.h"

void populateGameSlots() {}
int loadChunk(int, int) { return 0; }
int saveChunk(int, int, int) { return 0; }
void updateMapPosition() {}
void checkMapVisUpdates() {}
int fastSetBlockW(int, int, int, int) { return 0; }
int setBlockW(int, int, int, int) { return 0; }
void fastDestroyBlockW(int, int, int, int) {}
void destroyBlockW(int, int, int, int) {}
