// Positional sound effects: 30 effects loaded at start-up, played on a pool
// of 8 sources taken in turn, heard from the player's eye.
#pragma once

constexpr int kSoundCount = 30;
constexpr int kSourceCount = 8;

// File names (without ".wav") of the effects; entry i is sound index i.
extern const char soundFiles[kSoundCount][32];
// OpenAL names of the effects' buffers and of the source pool.
extern unsigned int buffers[kSoundCount];
extern unsigned int source[kSourceCount];

// Opens the sound device, loads "Data/<name>.wav" for every effect and
// puts the listener at the eye.
// 1 on success or when var.soundEnabled is 0 (then nothing is touched);
// 0 on failure, logged, and sound turns itself off for the rest of the run.
int initAudio();
// Releases the sources, the buffers and the device, whatever of them exists.
void closeAudio();
// Puts the listener at the eye (xpos, ypos, zpos); its orientation is left
// at the default (facing -z, up +y) whichever way the player looks.
void updateListenerPos();
// Plays effect `index` (0 to 29, others ignored) at (x, y, z) on the next
// source of the pool, cutting off whatever that source still played.
void playSound(int index, float x, float y, float z);
// Plays effect `index` on source `channel` (0 to 7) at (x, y, z).
void playSoundInChannel(int index, int channel, float x, float y, float z);
