// Start-up, the source pool, the listener and failed start-ups of the
// sound effects, on the sound library's silent (null) output, and the
// reader of their WAV files.
#include "sound_fixture.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alut.h>

namespace {

// The library reads its configuration once, at its first use.
const bool silentOutput = setenv("ALSOFT_DRIVERS", "null", 1) == 0;

class Sound : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(silentOutput);
        var.soundEnabled = 1;
        xpos = ypos = zpos = 0.0f;
        yrot = 0.0f;
        std::remove("log.txt");
    }
    void TearDown() override { closeAudio(); }
};

struct Vec { float x, y, z; };

Vec sourcePosition(int s) {
    Vec v{};
    alGetSource3f(source[s], AL_POSITION, &v.x, &v.y, &v.z);
    return v;
}

ALint sourceBuffer(int s) {
    ALint b = 0;
    alGetSourcei(source[s], AL_BUFFER, &b);
    return b;
}

// The source whose position has this x, or -1.
int sourceAtX(float x) {
    for (int s = 0; s < kSourceCount; s++)
        if (sourcePosition(s).x == x) return s;
    return -1;
}

TEST_F(Sound, StartUpLoadsEveryEffectAndTheFirstSourceHoldsTheFirst) {
    SoundRunDir dir("full");
    xpos = 520.0f; ypos = 120.0f; zpos = 520.0f;
    ASSERT_EQ(initAudio(), 1);
    // The listener starts at the eye, where the menus play their clicks.
    Vec eye{};
    alGetListener3f(AL_POSITION, &eye.x, &eye.y, &eye.z);
    EXPECT_EQ(eye.x, 520.0f);
    EXPECT_EQ(eye.y, 120.0f);
    EXPECT_EQ(eye.z, 520.0f);
    EXPECT_EQ(readText("log.txt"), "");
    EXPECT_EQ(var.soundEnabled, 1);
    for (int i = 0; i < kSoundCount; i++) {
        ASSERT_TRUE(alIsBuffer(buffers[i])) << soundFiles[i];
        ALint size = 0, channels = 0;
        alGetBufferi(buffers[i], AL_SIZE, &size);
        alGetBufferi(buffers[i], AL_CHANNELS, &channels);
        EXPECT_GT(size, 0) << soundFiles[i];
        // Only mono sounds are placed in space.
        EXPECT_EQ(channels, 1) << soundFiles[i];
    }
    for (int s = 0; s < kSourceCount; s++) EXPECT_TRUE(alIsSource(source[s]));
    EXPECT_EQ(sourceBuffer(0), static_cast<ALint>(buffers[0]));
    EXPECT_STREQ(soundFiles[20], "click");
    EXPECT_STREQ(soundFiles[29], "bow");
}

TEST_F(Sound, PoolIsTakenInTurnAndTheNinthCutsOffTheFirst) {
    SoundRunDir dir("pool");
    ASSERT_EQ(initAudio(), 1);
    // rr lives for the whole program: find where it stands first.
    playSound(21, 100.0f, 0, 0);  // "fuse", long enough to still play
    const int first = sourceAtX(100.0f);
    ASSERT_GE(first, 0);
    for (int k = 1; k <= 8; k++) playSound(21, 100.0f + k, 0, 0);
    for (int k = 1; k < 8; k++) {
        const int s = (first + k) % kSourceCount;
        EXPECT_EQ(sourcePosition(s).x, 100.0f + k) << "call " << k;
        EXPECT_EQ(sourceBuffer(s), static_cast<ALint>(buffers[21]));
    }
    // The ninth call came back to the first source and took it over.
    EXPECT_EQ(sourcePosition(first).x, 108.0f);
    ALint state = 0;
    alGetSourcei(source[first], AL_SOURCE_STATE, &state);
    EXPECT_EQ(state, AL_PLAYING);
    EXPECT_EQ(alGetError(), AL_NO_ERROR);
}

TEST_F(Sound, IndicesOutsideTheTableAndTheChannelCallLeaveThePoolWhereItWas) {
    SoundRunDir dir("skip");
    ASSERT_EQ(initAudio(), 1);
    playSound(5, 200.0f, 1, 2);
    const int first = sourceAtX(200.0f);
    ASSERT_GE(first, 0);
    const int next = (first + 1) % kSourceCount;
    const int after = (first + 2) % kSourceCount;
    const Vec before = sourcePosition(next);
    for (int bad : {30, -1, 1000}) playSound(bad, 300.0f, 0, 0);
    EXPECT_EQ(sourcePosition(next).x, before.x) << "an ignored index touched a source";
    EXPECT_EQ(sourceAtX(300.0f), -1);
    // The channel call plays on the source it names and leaves rr alone.
    playSoundInChannel(6, after, 400.0f, 0, 0);
    EXPECT_EQ(sourcePosition(after).x, 400.0f);
    EXPECT_EQ(sourceBuffer(after), static_cast<ALint>(buffers[6]));
    playSoundInChannel(30, after, 500.0f, 0, 0);
    playSoundInChannel(6, 8, 500.0f, 0, 0);
    playSoundInChannel(6, -1, 500.0f, 0, 0);
    EXPECT_EQ(sourceAtX(500.0f), -1);
    playSound(7, 600.0f, 4, 5);
    const Vec v = sourcePosition(next);
    EXPECT_EQ(v.x, 600.0f);
    EXPECT_EQ(v.y, 4.0f);
    EXPECT_EQ(v.z, 5.0f);
    EXPECT_EQ(sourceBuffer(next), static_cast<ALint>(buffers[7]));
    EXPECT_EQ(alGetError(), AL_NO_ERROR);
}

TEST_F(Sound, ListenerFollowsTheEyeButKeepsItsOrientation) {
    SoundRunDir dir("listener");
    ASSERT_EQ(initAudio(), 1);
    for (float yaw : {0.0f, 90.0f, 180.0f}) {
        xpos = 520.5f + yaw; ypos = 71.62f; zpos = 519.25f;
        yrot = yaw;
        xrot = 30.0f;
        updateListenerPos();
        Vec p{};
        alGetListener3f(AL_POSITION, &p.x, &p.y, &p.z);
        EXPECT_EQ(p.x, 520.5f + yaw);
        EXPECT_EQ(p.y, 71.62f);
        EXPECT_EQ(p.z, 519.25f);
        ALfloat o[6] = {};
        alGetListenerfv(AL_ORIENTATION, o);
        const ALfloat facingMinusZ[6] = {0, 0, -1, 0, 1, 0};
        for (int i = 0; i < 6; i++) EXPECT_EQ(o[i], facingMinusZ[i]) << "yaw " << yaw;
    }
    EXPECT_EQ(alGetError(), AL_NO_ERROR);
}

// A context of the test's own shows any call the game should not make.
TEST_F(Sound, SwitchedOffNothingIsCalled) {
    SoundRunDir dir("off");
    ASSERT_TRUE(alutInit(nullptr, nullptr));
    const ALCcontext* own = alcGetCurrentContext();
    alListener3f(AL_POSITION, 1, 2, 3);
    alGetError();
    std::memset(buffers, 0, sizeof buffers);
    std::memset(source, 0, sizeof source);
    var.soundEnabled = 0;
    EXPECT_EQ(initAudio(), 1);
    xpos = 9;
    updateListenerPos();
    playSound(5, 0, 0, 0);
    playSoundInChannel(5, 0, 0, 0, 0);
    closeAudio();
    for (unsigned b : buffers) EXPECT_EQ(b, 0u);
    for (unsigned s : source) EXPECT_EQ(s, 0u);
    EXPECT_EQ(alGetError(), AL_NO_ERROR);  // no call on source 0 or a buffer
    Vec p{};
    alGetListener3f(AL_POSITION, &p.x, &p.y, &p.z);
    EXPECT_EQ(p.x, 1.0f);
    EXPECT_EQ(alcGetCurrentContext(), own) << "the sound code shut ALUT down";
    EXPECT_EQ(readText("log.txt"), "");
    EXPECT_TRUE(alutExit());
}

// A sound file that cannot be loaded: logged, the 30 buffers released,
// sound off for the rest of the run, and no later call reaches a buffer or
// source that is gone.
TEST_F(Sound, UnloadableFileEndsStartUpAndSoundGoesQuiet) {
    struct Case { const char* file; std::string content; };
    const Case cases[] = {
        {"bow", ""},                    // the last one missing
        {"fallsmall", ""},              // the first one missing
        {"click", "RIFF"},              // cut short
        {"pop", std::string(64, 'x')},  // not a WAV file at all
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        SoundRunDir dir(std::string("bad_") + c.file, {{c.file, c.content}});
        var.soundEnabled = 1;
        std::remove("log.txt");
        EXPECT_EQ(initAudio(), 0);
        EXPECT_EQ(readText("log.txt"), "Error loading wav file.\n");
        ASSERT_NE(alcGetCurrentContext(), nullptr);
        for (int i = 0; i < kSoundCount; i++) EXPECT_FALSE(alIsBuffer(buffers[i])) << soundFiles[i];
        EXPECT_EQ(var.soundEnabled, 0);
        alListener3f(AL_POSITION, 1, 2, 3);
        alGetError();
        xpos = 7;
        playSound(5, 0, 0, 0);
        playSoundInChannel(5, 0, 0, 0, 0);
        updateListenerPos();
        EXPECT_EQ(alGetError(), AL_NO_ERROR);
        Vec p{};
        alGetListener3f(AL_POSITION, &p.x, &p.y, &p.z);
        EXPECT_EQ(p.x, 1.0f);
        closeAudio();
        EXPECT_EQ(alcGetCurrentContext(), nullptr) << "the device was left open";
    }
}

// --- The WAV reader ---

void putLe(std::string& o, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; i++) o.push_back(static_cast<char>(v >> (8 * i)));
}
std::string chunk(const char* id, const std::string& body) {
    std::string o(id, 4);
    putLe(o, static_cast<uint32_t>(body.size()), 4);
    return o + body;
}
std::string fmtBody(int tag, int channels, uint32_t rate, int bits) {
    std::string b;
    putLe(b, tag, 2);
    putLe(b, channels, 2);
    putLe(b, rate, 4);
    putLe(b, rate * channels * bits / 8, 4);
    putLe(b, channels * bits / 8, 2);
    putLe(b, bits, 2);
    return b;
}
std::string riff(const std::string& chunks) {
    std::string o = "RIFF";
    putLe(o, static_cast<uint32_t>(4 + chunks.size()), 4);
    return o + "WAVE" + chunks;
}

// Our own reader gives the device what it takes: PCM of one or two channels
// at 8 or 16 bits, whole frames; anything else is refused and leaves the
// sound it was given as it was.
TEST(WaveFile, PcmIsReadAndAnythingElseRefused) {
    const std::string samples16 = std::string("\x01\x80\xff\x7f\x00\x00", 6);
    struct Case {
        const char* what;
        std::string file;
        int channels, bits, rate;
        std::string samples;  // as the file holds them; empty when refused
    } cases[] = {
        {"mono 16 bit", riff(chunk("fmt ", fmtBody(1, 1, 22050, 16)) + chunk("data", samples16)), 1, 16, 22050,
         samples16},
        {"stereo 8 bit after an odd chunk and its pad byte",
         riff(chunk("fmt ", fmtBody(1, 2, 8000, 8)) + chunk("LIST", "abc") + std::string(1, '\0') +
              chunk("data", "\x80\x78\x8c\x64")),
         2, 8, 8000, "\x80\x78\x8c\x64"},
        {"a last frame cut short is left out",
         riff(chunk("fmt ", fmtBody(1, 1, 44100, 16)) + chunk("data", samples16 + "\x05")), 1, 16, 44100, samples16},
        {"not a RIFF file", "RIFX" + riff("").substr(4), 0, 0, 0, ""},
        {"samples before their format", riff(chunk("data", samples16) + chunk("fmt ", fmtBody(1, 1, 22050, 16))), 0,
         0, 0, ""},
        {"not PCM", riff(chunk("fmt ", fmtBody(3, 1, 22050, 32)) + chunk("data", samples16)), 0, 0, 0, ""},
        {"three channels", riff(chunk("fmt ", fmtBody(1, 3, 22050, 16)) + chunk("data", samples16)), 0, 0, 0, ""},
        {"24 bits", riff(chunk("fmt ", fmtBody(1, 1, 22050, 24)) + chunk("data", samples16)), 0, 0, 0, ""},
        {"no rate", riff(chunk("fmt ", fmtBody(1, 1, 0, 16)) + chunk("data", samples16)), 0, 0, 0, ""},
        {"samples past the end", riff(chunk("fmt ", fmtBody(1, 1, 22050, 16)) + chunk("data", samples16)).substr(0, 48),
         0, 0, 0, ""},
        {"no samples at all", riff(chunk("fmt ", fmtBody(1, 1, 22050, 16))), 0, 0, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WaveSound w;
        w.rate = -1;
        const int ok = decodeWave(reinterpret_cast<const uint8_t*>(c.file.data()), c.file.size(), &w);
        ASSERT_EQ(ok, c.channels ? 1 : 0);
        if (!ok) {
            EXPECT_EQ(w.rate, -1);
            continue;
        }
        EXPECT_EQ(w.channels, c.channels);
        EXPECT_EQ(w.bits, c.bits);
        EXPECT_EQ(w.rate, c.rate);
        // 16-bit samples come in the host's order: read them back as numbers.
        ASSERT_EQ(w.samples.size(), c.samples.size());
        for (size_t i = 0; i + 1 < w.samples.size() && c.bits == 16; i += 2) {
            int16_t v;
            std::memcpy(&v, &w.samples[i], 2);
            EXPECT_EQ(v, static_cast<int16_t>(static_cast<uint8_t>(c.samples[i]) | static_cast<uint8_t>(c.samples[i + 1]) << 8));
        }
        if (c.bits == 8) {
            EXPECT_EQ(std::string(w.samples.begin(), w.samples.end()), c.samples);
        }
    }
    // Every generated effect reads: mono, 16 bits, all the file's samples.
    for (const auto& name : soundFiles) {
        const std::string file = readText(std::string(QUARRION_RUN_DIR) + "/Data/" + name + ".wav");
        WaveSound w;
        ASSERT_EQ(decodeWave(reinterpret_cast<const uint8_t*>(file.data()), file.size(), &w), 1) << name;
        EXPECT_EQ(w.channels, 1) << name;
        EXPECT_EQ(w.bits, 16) << name;
        EXPECT_EQ(w.samples.size(), file.size() - 44) << name;
    }
}

}  // namespace
