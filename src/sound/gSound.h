// Positional sound effects.
#pragma once

int initAudio();
void closeAudio();
void updateListenerPos();
void playSound(int index, float x, float y, float z);
// Plays effect `index` on source `channel` (0 to 7) at (x, y, z).
void playSoundInChannel(int index, int channel, float x, float y, float z);
