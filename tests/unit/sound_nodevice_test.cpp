// No sound device: start-up fails with its log line, sound turns itself
// off and the game goes on silently.
#include "sound_fixture.h"

#include <AL/alc.h>

namespace {

// A wave writer without a file cannot open its device. The library reads
// its configuration once, at its first use.
bool configureNoDevice() {
    const std::string conf = std::filesystem::current_path().string() + "/alsoft.conf";
    std::ofstream(conf) << "[general]\ndrivers = wave\n";
    unsetenv("ALSOFT_DRIVERS");
    return setenv("ALSOFT_CONF", conf.c_str(), 1) == 0;
}
const bool configured = configureNoDevice();

TEST(SoundWithoutDevice, StartUpFailsOnceAndEveryLaterCallIsHarmless) {
    ASSERT_TRUE(configured);
    SoundRunDir dir("nodevice");
    std::remove("log.txt");
    var.soundEnabled = 1;
    EXPECT_EQ(initAudio(), 0);
    EXPECT_EQ(readText("log.txt"), "sound error.\n");
    EXPECT_EQ(var.soundEnabled, 0);
    EXPECT_EQ(alcGetCurrentContext(), nullptr);
    for (int i = 0; i < 20; i++) playSound(i % 30, 1, 2, 3);
    playSoundInChannel(0, 0, 1, 2, 3);
    updateListenerPos();
    closeAudio();
    closeAudio();
    EXPECT_EQ(readText("log.txt"), "sound error.\n");
}

}  // namespace
