#include "sound/gSound.h"

// Filled by the sound work; empty until then (the game runs silently).
int initAudio() { return 1; }
void closeAudio() {}
void updateListenerPos() {}
void playSound(int, float, float, float) {}
void playSoundInChannel(int, int, float, float, float) {}
