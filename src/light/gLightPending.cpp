// Light propagation; replaced by the light work.
#include "light/gLight.h"

// Empty bodies for the lighting calls: no light byte is touched, both level queries answer 0, and
// doSomeSkyLighting reports no pass run.
int doSomeSkyLighting() { return 0; }
void doDirtyLavaLighting() {}
void initialSkyLighingMapGen(int, int) {}
void relightAfterSetBlockW(int, int, int, int, int) {}
void relightAfterFastSetBlockW(int, int, int, int, int) {}
void relightAfterDestroyBlockW(int, int, int) {}
int getSkyLightW(int, int, int) { return 0; }
int getBlockLightW(int, int, int) { return 0; }
