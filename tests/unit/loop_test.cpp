// The game tick, the frame time, the day cycle and the timed jobs, on the
// fake clock.
#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "player/gPlayer.h"
#include "shell/gMain.h"
#include "world/gMap.h"

namespace {

// Feeds hand-set clock readings, day times and SDL events to the loop code and checks the globals
// it changes. That state lives in var, player, loopTimers and world and outlasts a test, so the
// fixtures set it up afresh. Tick and job tests move the fake clock and make one call per frame,
// while the day-cycle and frame-time tests write their input into var and need no clock. Timers
// extends Clock with a job that counts its runs.
class Clock : public ::testing::Test {
protected:
    void SetUp() override {
        setRuntimeDefaults();
        initPlayerDefaults();
        resetLoopTimers();
        setFakeTicks(0);
    }
    void TearDown() override { clearFakeTicks(); }
};

// A tick needs more than 50 ms since the last counted one. The frame at 30 is too early, the one
// at 60 counts and becomes the new start, so 300 ms give five ticks, not six.
TEST_F(Clock, ThirtyMillisecondFramesCountATickEverySecondFrame) {
    std::vector<uint32_t> tickAt;  // clock readings at which a tick was counted
    for (uint32_t t = 0; t <= 300; t += 30) {
        setFakeTicks(t);
        uint32_t before = var.tick;
        gameTicker();
        if (var.tick != before) tickAt.push_back(t);
    }
    EXPECT_EQ(tickAt, (std::vector<uint32_t>{60, 120, 180, 240, 300}));
    // The tick counter starts at 1, the day time and the food timer at 0; all three move by one
    // per counted tick.
    EXPECT_EQ(var.tick, 1u + 5u);
    EXPECT_EQ(var.dayTime, 5u);
    EXPECT_EQ(player.foodTimer, 5u);
}

// Elapsed time is an unsigned difference, so it survives the wrap: 5 - 0xFFFFFF00 is 261 ms.
// Comparing the clock with lastTick + 50 instead would break the last case, where that sum wraps
// to 34 and a frame only 8 ms later would count.
TEST_F(Clock, TickCountingEdges) {
    struct Case {
        const char* name;
        uint32_t lastTick, now;
        uint32_t counted;
    } cases[] = {
        {"exactly 50 ms is not enough", 1000, 1050, 0},
        {"51 ms counts", 1000, 1051, 1},
        {"a long frame counts only one", 1000, 9000, 1},
        {"across the wrap of the clock", 0xFFFFFF00u, 5, 1},
        {"just before the wrap, too soon", 0xFFFFFFF0u, 0xFFFFFFF8u, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        var.tick = 7;
        loopTimers.lastTickAt = c.lastTick;
        setFakeTicks(c.now);
        gameTicker();
        EXPECT_EQ(var.tick, 7u + c.counted);
        // A counted tick moves the stamp to the present reading, which drops the rest of a long
        // frame; an uncounted one leaves it, so short frames add up.
        EXPECT_EQ(loopTimers.lastTickAt, c.counted ? c.now : c.lastTick);
    }
}

// Milliseconds are divided by 1000 up to and including 1000; a longer frame becomes half a second,
// so 1001 gives less than 1000 does.
TEST(FrameTime, SecondsOfTheLastFrame) {
    struct Case {
        uint32_t ms;
        float seconds;
    } cases[] = {{0, 0.0f}, {16, 0.016f}, {1000, 1.0f}, {1001, 0.5f}, {1500, 0.5f}, {60000, 0.5f}};
    for (const Case& c : cases) {
        var.frameTime = c.ms;
        EXPECT_EQ(getSecBetweenFrames(), c.seconds) << c.ms << " ms";
    }
}

// A 3 x 3 grid of which 2 x 2 cells are in use, and one chunk parked in an
// unused cell that must never be touched.
class DayCycle : public ::testing::Test {
protected:
    void SetUp() override {
        setRuntimeDefaults();
        initPlayerDefaults();
        var.viewDistance = 2;
        ASSERT_EQ(createChunks(0, 0), 1);
        world.chunks[2][0] = allocateChunk();
        ASSERT_NE(world.chunks[2][0], nullptr);
    }
    void TearDown() override { freeChunks(); }
    int flagged() {
        int n = 0;
        for (auto& row : world.chunks)
            for (Chunk* c : row)
                if (c && c->remesh) n++;
        return n;
    }
    void clearFlags() {
        for (auto& row : world.chunks)
            for (Chunk* c : row)
                if (c) c->remesh = 0;
    }
};

// Level 15 holds up to 12000, 9 from 12001 to 12999, 4 from 13000 to 23000 and 9 again up to
// 23999. Exactly 24000 keeps whatever level was there, hence its two rows; a later time restarts
// the day at 0 with level 15.
TEST_F(DayCycle, LevelByTimeOfDay) {
    struct Case {
        uint32_t dayTime;
        int levelBefore;
        int level;
        uint32_t dayTimeAfter;
    } cases[] = {
        {0, 4, 15, 0},          {12000, 9, 15, 12000},  {12001, 15, 9, 12001},
        {12999, 15, 9, 12999},  {13000, 9, 4, 13000},   {23000, 9, 4, 23000},
        {23001, 4, 9, 23001},   {23999, 4, 9, 23999},   {24000, 9, 9, 24000},
        {24000, 4, 4, 24000},   {24001, 9, 15, 0},      {4000000000u, 4, 15, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dayTime);
        var.skyLight = c.levelBefore;
        var.dayTime = c.dayTime;
        clearFlags();
        checkDayTime();
        EXPECT_EQ(var.skyLight, c.level);
        EXPECT_EQ(var.dayTime, c.dayTimeAfter);
        // A change re-meshes exactly the cells in use; no change, nothing.
        EXPECT_EQ(flagged(), c.level != c.levelBefore ? 4 : 0);
        EXPECT_EQ(world.chunks[2][0]->remesh, 0);
    }
}

TEST_F(DayCycle, InTheNetherTheLevelChangesButNoChunkIsFlagged) {
    player.dimension = 1;
    var.skyLight = 15;
    var.dayTime = 13000;
    checkDayTime();
    EXPECT_EQ(var.skyLight, 4);
    EXPECT_EQ(flagged(), 0);
}

TEST_F(DayCycle, SettingTheLevelFlagsTheGridEvenWhenUnchanged) {
    var.skyLight = 15;
    setSkyLightLevel(15);
    EXPECT_EQ(flagged(), 4);
}

// --- Timed jobs ---

int jobRuns;
uint32_t jobDuration;
void countingJob() {
    jobRuns++;
    setFakeTicks(getTicks() + jobDuration);  // a job that takes its time
}

class Timers : public Clock {
protected:
    void SetUp() override {
        Clock::SetUp();
        jobRuns = 0;
        jobDuration = 0;
    }
};

// Frames of 16 ms from the moment the loop is entered (clock 0).
TEST_F(Timers, FireOnTheFirstFramePastThePeriodThenByThePeriod) {
    struct Case {
        uint32_t period;
        std::vector<uint32_t> firstThree;
    } cases[] = {
        {50, {64, 128, 192}},
        {1000, {1008, 2016, 3024}},
        {4691, {4704, 9408, 14112}},
        {6063, {6064, 12128, 18192}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.period);
        uint32_t stamp = 0;
        std::vector<uint32_t> firedAt;
        // A job fires on the first multiple of 16 past its period: 1000 falls between 992 and
        // 1008, so 1008 fires and the next wait counts from there. The limit of 30000 ends the
        // loop should a job not fire three times.
        for (uint32_t t = 0; firedAt.size() < 3 && t < 30000; t += 16) {
            setFakeTicks(t);
            if (runTimedJob(&stamp, c.period, countingJob)) firedAt.push_back(t);
        }
        EXPECT_EQ(firedAt, c.firstThree);
        EXPECT_EQ(jobRuns, 3);
        jobRuns = 0;
    }
}

TEST_F(Timers, StampsStartAtZeroWhenTheLoopIsEntered) {
    loopTimers.randomTicksAt = loopTimers.mobs2At = 12345;
    loopTimers.populationsAt = loopTimers.furnacesAt = 12345;
    loopTimers.rotation = 2;
    resetLoopTimers();
    EXPECT_EQ(loopTimers.rotation, 0);
    // Start-up took 5 s: the 50 ms, 4691 ms and 1000 ms jobs run on the
    // very first frame, the 6063 ms one waits.
    setFakeTicks(5000);
    EXPECT_EQ(runTimedJob(&loopTimers.randomTicksAt, 50, countingJob), 1);
    EXPECT_EQ(runTimedJob(&loopTimers.mobs2At, 4691, countingJob), 1);
    // This line shows the reset: with the old stamp of 12345, the unsigned 5000 - 12345 would wrap
    // to a huge difference and the job would run.
    EXPECT_EQ(runTimedJob(&loopTimers.populationsAt, 6063, countingJob), 0);
    EXPECT_EQ(runTimedJob(&loopTimers.furnacesAt, 1000, countingJob), 1);
}

TEST_F(Timers, TheStampIsTheClockReadAfterTheJob) {
    uint32_t stamp = 0;
    jobDuration = 300;
    setFakeTicks(1001);
    ASSERT_EQ(runTimedJob(&stamp, 1000, countingJob), 1);
    // The job starts at 1001 and takes 300 ms, so the period counts from 1301: 2301 is exactly
    // 1000 later and too soon, 2302 runs.
    EXPECT_EQ(stamp, 1301u);
    setFakeTicks(2301);
    EXPECT_EQ(runTimedJob(&stamp, 1000, countingJob), 0);
    setFakeTicks(2302);
    EXPECT_EQ(runTimedJob(&stamp, 1000, countingJob), 1);
}

TEST_F(Timers, KeepRunningAcrossTheWrapOfTheClock) {
    uint32_t stamp = 0xFFFFFF00u;
    setFakeTicks(0x100);  // 512 ms later
    EXPECT_EQ(runTimedJob(&stamp, 50, countingJob), 1);
    EXPECT_EQ(stamp, 0x100u);
}

// --- Events ---

TEST(Events, TheWindowsCloseRequestEndsTheLoop) {
    setRuntimeDefaults();
    SDL_Event e{};
    e.type = SDL_QUIT;
    handleEvent(e);
    EXPECT_EQ(var.quit, 1);
}

TEST(Events, HeldKeysAndButtonsAreKept) {
    setRuntimeDefaults();
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_SPACE;
    handleEvent(e);
    EXPECT_EQ(var.keyDown[SDLK_SPACE], 1);
    e.type = SDL_KEYUP;
    handleEvent(e);
    EXPECT_EQ(var.keyDown[SDLK_SPACE], 0);
    struct Case {
        uint8_t button;
        int32_t* flag;
    } cases[] = {{SDL_BUTTON_LEFT, &var.mouseLeft},
                 {SDL_BUTTON_MIDDLE, &var.mouseMiddle},
                 {SDL_BUTTON_RIGHT, &var.mouseRight}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.button));
        e.type = SDL_MOUSEBUTTONDOWN;
        // SDL_Event is a union, so the button data takes the place of the key data, which is no
        // longer needed here.
        e.button.button = c.button;
        handleEvent(e);
        EXPECT_EQ(*c.flag, 1);
        e.type = SDL_MOUSEBUTTONUP;
        handleEvent(e);
        EXPECT_EQ(*c.flag, 0);
    }
    EXPECT_EQ(var.quit, 0);
}

}  // namespace
