// Positional sound effects.
#pragma once

int initAudio();
void closeAudio();
void updateListenerPos();
void playSound(int index, float x, float y, float z);
