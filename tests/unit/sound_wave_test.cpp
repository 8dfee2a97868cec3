// Effects really reach the output and sit where they are placed: the mix
// is recorded by the sound library's wave writer and its channels compared.
#include "sound_fixture.h"

#include <chrono>
#include <thread>

namespace {

const std::string recording = std::filesystem::current_path().string() + "/mix.wav";

// The library reads its configuration once, at its first use.
bool configureWaveWriter() {
    const std::string conf = std::filesystem::current_path().string() + "/alsoft.conf";
    std::ofstream(conf) << "[general]\ndrivers = wave\nchannels = stereo\nfrequency = 44100\n"
                           "sample-type = int16\n[wave]\nfile = " << recording << "\n";
    unsetenv("ALSOFT_DRIVERS");
    return setenv("ALSOFT_CONF", conf.c_str(), 1) == 0;
}
const bool configured = configureWaveWriter();

// Records one effect played at (x, y, z) for a listener at the origin
// whose view has the yaw `yaw`; the wave writer mixes in real time.
Wav record(int index, float x, float y, float z, float yaw) {
    SoundRunDir dir("rec");
    var.soundEnabled = 1;
    xpos = ypos = zpos = 0.0f;
    yrot = yaw;
    std::remove(recording.c_str());
    EXPECT_EQ(initAudio(), 1);
    updateListenerPos();
    playSound(index, x, y, z);
    std::this_thread::sleep_for(std::chrono::milliseconds(350));
    closeAudio();  // closing the device completes the file
    return readWav(recording);
}

// The ears face -z whichever way the player looks, so +x is the right.
TEST(SoundOutput, ASoundAtPlusXIsLouderOnTheRightAndAtMinusXOnTheLeft) {
    ASSERT_TRUE(configured);
    struct Case { float x, z, yaw; int louder; };
    const Case cases[] = {
        {3, 0, 0, 1},
        {-3, 0, 0, 0},
        {3, -1, 180, 1},   // the view's yaw does not turn the ears
        {-2, 2, 90, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "sound at " << c.x << "," << c.z << " yaw " << c.yaw);
        const Wav w = record(20, c.x, 0, c.z, c.yaw);  // "click"
        ASSERT_EQ(w.channels, 2);
        EXPECT_EQ(w.rate, 44100);
        EXPECT_EQ(w.bits, 16);
        const double louder = channelEnergy(w, c.louder), quieter = channelEnergy(w, 1 - c.louder);
        // A sound at all: far above the rounding noise of silence.
        EXPECT_GT(louder, 1e6 * static_cast<double>(w.samples.size()) / 1000);
        EXPECT_GT(louder, 4 * quieter);
    }
}

TEST(SoundOutput, ASoundAtTheEyeIsEvenAndSilenceStaysSilent) {
    ASSERT_TRUE(configured);
    const Wav centred = record(20, 0, 0, 0, 0);
    ASSERT_EQ(centred.channels, 2);
    const double l = channelEnergy(centred, 0), r = channelEnergy(centred, 1);
    EXPECT_GT(l, 0);
    EXPECT_NEAR(l / r, 1.0, 0.05);
    // An index outside the table plays nothing: only the output's dither
    // of a sample step or two is left.
    const Wav silent = record(30, 3, 0, 0, 0);
    ASSERT_EQ(silent.channels, 2);
    ASSERT_FALSE(silent.samples.empty());
    for (int16_t v : silent.samples) ASSERT_LE(std::abs(v), 2);
}

}  // namespace
