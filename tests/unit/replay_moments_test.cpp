// The moments file of a playback and the item summary of a moment's line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "blocks/gInits.h"
#include "mobs/gMobs.h"
#include "shell/gReplay.h"

TEST(ReplayMoments, ReadsNamesAndCells) {
    std::vector<ReplayMoment> m;
    std::string error;
    ASSERT_EQ(parseMoments("# the play\nloaded\n\nbuilt 16384,51,16382 -3,0,7\n  ate  \n", &m, &error), 1) << error;
    ASSERT_EQ(m.size(), 3u);
    EXPECT_EQ(m[0].name, "loaded");
    EXPECT_TRUE(m[0].cells.empty());
    EXPECT_EQ(m[1].name, "built");
    ASSERT_EQ(m[1].cells.size(), 2u);
    EXPECT_EQ(m[1].cells[0].x, 16384);
    EXPECT_EQ(m[1].cells[0].y, 51);
    EXPECT_EQ(m[1].cells[0].z, 16382);
    EXPECT_EQ(m[1].cells[1].x, -3);
    EXPECT_EQ(m[1].cells[1].z, 7);
    EXPECT_EQ(m[2].name, "ate");
}

TEST(ReplayMoments, RefusesWhatIsNoMoment) {
    struct Case {
        const char* text;
        const char* reason;
    } cases[] = {
        {"ok\nbad/name\n", "line 2: the name 'bad/name'"},
        {"a 1,2\n", "line 1: '1,2' is no cell"},
        {"a 1,2,3x\n", "'1,2,3x' is no cell"},
        {"a 1,96,3\n", "'1,96,3' is no cell X,Y,Z (Y 0 to 95)"},
        {"a 1,-1,3\n", "'1,-1,3' is no cell"},
    };
    for (const Case& c : cases) {
        std::vector<ReplayMoment> m;
        std::string error;
        EXPECT_EQ(parseMoments(c.text, &m, &error), 0) << c.text;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.text << " -> " << error;
    }
}

TEST(ReplayMoments, CountsStacksByItemAndToolsOnce) {
    ASSERT_EQ(initProperties(), 1);
    // Stack words: ID | (count - 1) << 16; a tool's upper bits are its uses.
    const uint32_t slots[] = {1 | 31u << 16, 0, 1 | 0u << 16, 1030 | 12u << 16, 5 | 2u << 16, 1030};
    EXPECT_EQ(describeItems(slots, 6), "1:33,5:3,1030:2");
    EXPECT_EQ(describeItems(slots + 1, 1), "-");
}

TEST(ReplayMoments, ListsTheToolsByTheirUses) {
    ASSERT_EQ(initProperties(), 1);
    // A sword hit once, an unused pickaxe, a stack of stone (its upper bits
    // are a count, no wear), a pickaxe used 12 times.
    const uint32_t slots[] = {1028 | 1u << 16, 1030, 1 | 31u << 16, 0, 1030 | 12u << 16};
    EXPECT_EQ(describeWear(slots, 5), "1028:1,1030:12");
    EXPECT_EQ(describeWear(slots + 1, 3), "-");
}

TEST(ReplayMoments, ListsTheHurtMobsNearby) {
    // A hit zombie, one unhurt, one hurt but out of range, a dead one, a
    // hurt sheep just inside the range.
    struct Case {
        int active, type, health, maxHealth;
        float x, z;
    } cases[] = {
        {1, 1, 15, 20, 3.0f, 0.0f}, {1, 2, 20, 20, 1.0f, 1.0f},  {1, 5, 4, 16, 30.0f, 0.0f},
        {0, 0, 5, 10, 1.0f, 0.0f},  {1, 3, 3, 8, -16.0f, -17.8f},
    };
    static Mob mobs[5];
    for (int i = 0; i < 5; i++) {
        mobs[i] = Mob{};
        mobs[i].active = cases[i].active;
        mobs[i].type = static_cast<uint8_t>(cases[i].type);
        mobs[i].health = cases[i].health;
        mobs[i].maxHealth = cases[i].maxHealth;
        mobs[i].x = 100.0f + cases[i].x;
        mobs[i].z = 200.0f + cases[i].z;
    }
    EXPECT_EQ(describeHurtMobs(mobs, 5, 100.0f, 200.0f), "1:15/20,3:3/8");
    EXPECT_EQ(describeHurtMobs(mobs + 1, 1, 100.0f, 200.0f), "-");
}
