// Sound start-up, playing and shut-down over OpenAL and freealut.
#include "sound/gSound.h"

#include <AL/al.h>
#include <AL/alut.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "shell/gGlobals.h"

const char soundFiles[kSoundCount][32] = {
    "fallsmall", "fallbig1",  "fallbig2",    "dooropen",    "doorclose", "pop",
    "wood",      "stone",     "grass",       "cow3",        "eat3",      "hit3",
    "zombiehurt1", "sand3",   "gravel1",     "splash",      "glass1",    "chestopen",
    "chestclosed", "break",   "click",       "fuse",        "creephiss", "explode2",
    "portal",    "trigger",   "ignite",      "fire",        "fizz",      "bow",
};

unsigned int buffers[kSoundCount];
unsigned int source[kSourceCount];

static_assert(sizeof(ALuint) == sizeof(unsigned int), "AL names are held as unsigned int");

namespace {

// What start-up has made, so that shut-down releases exactly that and the
// play calls never reach a buffer or source that does not exist. Reset by
// closeAudio.
struct AudioState {
    bool alutUp;        // alutInit succeeded
    bool buffersMade;   // the 30 buffers exist
    bool sourcesMade;   // the 8 sources exist
    bool ready;         // start-up finished: playing is allowed
};
AudioState audio;

bool alFailed() { return alGetError() != AL_NO_ERROR; }

// The whole of a file; 0 when it cannot be read.
int readSoundFile(const char* path, std::vector<uint8_t>* out) {
    FILE* f = std::fopen(path, "rb");
    if (!f) return 0;
    uint8_t chunk[65536];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) out->insert(out->end(), chunk, chunk + n);
    const int ok = !std::ferror(f);
    std::fclose(f);
    return ok;
}

ALenum alFormatOf(const WaveSound& w) {
    if (w.channels == 1) return w.bits == 8 ? AL_FORMAT_MONO8 : AL_FORMAT_MONO16;
    return w.bits == 8 ? AL_FORMAT_STEREO8 : AL_FORMAT_STEREO16;
}

// Loads effect i into its buffer; logs and answers 0 on the first failure.
int loadSound(int i) {
    char path[sizeof "Data/" + sizeof soundFiles[0] + sizeof ".wav"];
    std::snprintf(path, sizeof path, "Data/%.31s.wav", soundFiles[i]);
    // Our own reader, which needs no device, so that what it accepts can
    // be checked on its own; nothing is unloaded afterwards, so "Error
    // unloading wave file." never shows.
    std::vector<uint8_t> file;
    WaveSound wave;
    if (!readSoundFile(path, &file) || !decodeWave(file.data(), file.size(), &wave)) {
        logString("Error loading wav file.\n");
        return 0;
    }
    alBufferData(buffers[i], alFormatOf(wave), wave.samples.data(), static_cast<ALsizei>(wave.samples.size()),
                 static_cast<ALsizei>(wave.rate));
    if (alFailed()) {
        logString("Error filling audio buffer.\n");
        return 0;
    }
    return 1;
}

// Gives up on sound for this run after a failed start-up.
int failAudio() {
    var.soundEnabled = 0;
    return 0;
}

bool canPlay(int index) {
    return var.soundEnabled && audio.ready && index >= 0 && index < kSoundCount;
}

void startOnSource(int index, ALuint s, float x, float y, float z) {
    const ALfloat pos[3] = {x, y, z};
    alSourceStop(s);
    alSourcefv(s, AL_POSITION, pos);
    alSourcei(s, AL_BUFFER, static_cast<ALint>(buffers[index]));
    alSourceRewind(s);
    alSourcePlay(s);
}

}  // namespace

int initAudio() {
    if (!var.soundEnabled) return 1;
    if (audio.alutUp) closeAudio();  // a second start-up begins afresh
    // Without a device ALUT fails here; what follows would fail on the
    // first call, so the same line is logged.
    if (!alutInit(nullptr, nullptr)) {
        logString("sound error.\n");
        return failAudio();
    }
    audio.alutUp = true;
    alGetError();
    alGenBuffers(kSoundCount, buffers);
    if (alFailed()) {
        logString("sound error.\n");
        return failAudio();
    }
    audio.buffersMade = true;
    for (int i = 0; i < kSoundCount; i++) {
        if (!loadSound(i)) {
            alDeleteBuffers(kSoundCount, buffers);
            audio.buffersMade = false;
            return failAudio();
        }
    }
    alGenSources(kSourceCount, source);
    if (alFailed()) {
        logString("Error generating audio source.\n");
        return failAudio();
    }
    audio.sourcesMade = true;
    alSourcei(source[0], AL_BUFFER, static_cast<ALint>(buffers[0]));
    if (alFailed()) {
        logString("Error setting source.\n");
        return failAudio();
    }
    audio.ready = true;
    // The menus play their clicks at the eye before play ever moves the
    // listener: start it there, or they come from far off to one side.
    updateListenerPos();
    return 1;
}

void closeAudio() {
    if (audio.sourcesMade) alDeleteSources(kSourceCount, source);
    if (audio.buffersMade) alDeleteBuffers(kSoundCount, buffers);
    if (audio.alutUp) alutExit();
    audio = AudioState{};
}

void updateListenerPos() {
    if (!var.soundEnabled || !audio.ready) return;
    const ALfloat pos[3] = {xpos, ypos, zpos};
    // Only the position follows the player: the ears keep the library's
    // default orientation (facing -z, the view at yaw 0), so +x is always
    // heard on the right.
    alListenerfv(AL_POSITION, pos);
}

void playSound(int index, float x, float y, float z) {
    static int rr = 0;
    if (!canPlay(index)) return;
    startOnSource(index, source[rr], x, y, z);
    rr = (rr + 1) % kSourceCount;
}

void playSoundInChannel(int index, int channel, float x, float y, float z) {
    if (!canPlay(index) || channel < 0 || channel >= kSourceCount) return;
    startOnSource(index, source[channel], x, y, z);
}
