// Recording: starting to record a loaded slot copies its files into the
// replay's start block, and none of that copy stays in memory afterwards.
#include <gtest/gtest.h>
#include <malloc.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "shell/gReplay.h"

// The sanitizer runtime's count of what is allocated (its header comes
// with clang only).
#if defined(__SANITIZE_ADDRESS__)
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

// Bytes of heap in use, whichever allocator the build has.
size_t heapInUse() {
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
#endif
}

void writeFile(const char* name, const std::vector<uint8_t>& bytes) {
    FILE* f = std::fopen(name, "wb");
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), f), bytes.size());
    std::fclose(f);
}

TEST(ReplayRecord, StartingARecordingKeepsNoCopyOfTheSlot) {
    mkdir("replay_record_slot", 0755);
    ASSERT_EQ(chdir("replay_record_slot"), 0);
    mkdir("game0", 0755);
    // A saved world of 6 MiB that the start block's packing of zeros cannot
    // shrink, and the gamedata that makes the slot a loaded one.
    std::vector<uint8_t> region(6 << 20);
    uint32_t x = 12345;
    for (uint8_t& b : region) {
        x = x * 1103515245u + 12345u;
        b = static_cast<uint8_t>((x >> 16) | 1);
    }
    writeFile("game0/region.32.32", region);
    writeFile("game0/gamedata", std::vector<uint8_t>(64, 1));
    region = std::vector<uint8_t>();

    char prog[] = "quarrion";
    char* argv[] = {prog, nullptr};
    ASSERT_EQ(replayCommandLine(1, argv), -1);  // no arguments: record
    const size_t before = heapInUse();
    ASSERT_EQ(replayBeginPlay(0), 1);
    ASSERT_EQ(replayRecording(), 1);
    const size_t held = heapInUse() - before;
    replayEndPlay();
    EXPECT_LT(held, size_t{1} << 20) << "bytes held after the start of a recording";

    // The copy did reach the file: the start block holds the region.
    struct stat st {};
    ASSERT_EQ(stat("game0/replay", &st), 0);
    EXPECT_GT(st.st_size, 6 << 20);
    ASSERT_EQ(chdir(".."), 0);
}

}  // namespace
