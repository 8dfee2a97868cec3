// Positional sound effects: 30 effects loaded at start-up, played on a pool
// of 8 sources taken in turn, heard from the player's eye.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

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

// --- The effects' WAV files ---

// A PCM sound as the device takes it: 8-bit unsigned or 16-bit signed
// samples in the host's byte order, mono or stereo, frames whole.
struct WaveSound {
    int channels = 0;  // 1 or 2
    int bits = 0;      // 8 or 16
    int rate = 0;      // samples per second, 1 to kMaxWaveRate
    std::vector<uint8_t> samples;
};
constexpr int kMaxWaveRate = 192000;
// Reads a WAV file's bytes: 1 with *out filled, or 0 for anything but a
// whole RIFF WAVE file of PCM samples (then *out is left as it was).
int decodeWave(const uint8_t* bytes, size_t size, WaveSound* out);
