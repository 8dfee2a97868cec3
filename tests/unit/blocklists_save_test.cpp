// The chest and furnace files: the layouts byte for byte, the order kept
// over two saves and loads, and files that lie about their count.
#include <cstdlib>
#include <cstring>

#include "blocks/gBlocks.h"
#include "blocks/gChests.h"
#include "ui_fixture.h"

using namespace ui_test;

namespace {

// Joins four bytes, highest first, so 00 03 00 01 reads as 0x30001. Each byte is widened before
// its shift because a byte of 128 or more shifted by 24 would not fit a signed int. Nothing checks
// the range: callers assert the file size first.
uint32_t be(const std::vector<uint8_t>& d, size_t at) {
    return (uint32_t{d[at]} << 24) | (uint32_t{d[at + 1]} << 16) | (uint32_t{d[at + 2]} << 8) | d[at + 3];
}
// Appends the highest byte first, so 2 becomes 00 00 00 02. The counter has to be signed: it ends
// the loop by reaching -8.
void putBe(std::vector<uint8_t>& d, uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) d.push_back(static_cast<uint8_t>(v >> s));
}

// Pushes records as placing the blocks would: newest at the head.
void pushChest(int x, int y, int z, int dimension, uint32_t firstSlot) {
    // The zeroed memory leaves slots 1 to 28 empty; only the two ends of the slot array are
    // marked.
    Chest* c = static_cast<Chest*>(std::calloc(1, sizeof(Chest)));
    c->x = x, c->y = y, c->z = z, c->dimension = dimension;
    c->slots[0] = firstSlot;
    // Differs from slot 0, so a record read at a shifted offset shows up in the list text.
    c->slots[29] = firstSlot + 29;
    c->next = cstFirst;
    cstFirst = c;
}
// Burn and cook time add up to 10 and differ unless burn is 5, so exchanging the two fields would
// be noticed.
void pushFurnace(int x, int y, int z, int dimension, int burn) {
    Furnace* f = static_cast<Furnace*>(std::calloc(1, sizeof(Furnace)));
    f->x = x, f->y = y, f->z = z, f->dimension = dimension;
    f->input = 0x10004, f->output = 0x20005, f->fuel = 80;
    f->burnLeft = burn, f->cookLeft = 10 - burn;
    f->next = furFirst;
    furFirst = f;
}

// Head first, so the text pins the order as well as the contents: a chest at 1,10,1 in dimension 0
// pushed with 5 gives "1,10,1,0:5/34 ".
std::string chestList() {
    std::string s;
    for (const Chest* c = cstFirst; c; c = c->next)
        s += std::to_string(c->x) + "," + std::to_string(c->y) + "," + std::to_string(c->z) + "," +
             std::to_string(c->dimension) + ":" + std::to_string(c->slots[0]) + "/" + std::to_string(c->slots[29]) + " ";
    return s;
}
// Leaves out y and z; the byte layout test checks those.
std::string furnaceList() {
    std::string s;
    for (const Furnace* f = furFirst; f; f = f->next)
        s += std::to_string(f->x) + "," + std::to_string(f->dimension) + ":" + std::to_string(f->input) + "/" +
             std::to_string(f->output) + "/" + std::to_string(f->fuel) + "/" + std::to_string(f->burnLeft) + "/" +
             std::to_string(f->cookLeft) + " ";
    return s;
}

class BlockListTest : public ::testing::Test {
protected:
    void SetUp() override {
        var.gameSlot = 2;
        // Four zero bytes are a count of 0. Both files must exist, since a load with one missing
        // returns 0.
        writeWholeFile("game2/chests", {0, 0, 0, 0});
        writeWholeFile("game2/furnaces", {0, 0, 0, 0});
        ASSERT_EQ(loadBlockLists(), 1);  // both lists empty
    }
    void TearDown() override {
        std::remove("game2/chests");
        std::remove("game2/furnaces");
        loadBlockLists();  // no files: frees whatever a test left
    }
    // As a member it is constructed before SetUp writes the slot's files and destroyed after
    // TearDown has removed them.
    ScratchRun run_;
};

TEST_F(BlockListTest, FilesHoldTheCountThenEveryRecordNewestFirst) {
    pushChest(100, 50, 200, 0, 0x30001);
    pushChest(-7, 3, 9, 1, 77);
    pushFurnace(5, 6, 7, 1, 4);
    ASSERT_EQ(saveBlockLists(), 1);
    std::vector<uint8_t> c = readWholeFile("game2/chests");
    ASSERT_EQ(c.size(), 4u + 2 * 140);
    EXPECT_EQ(be(c, 0), 2u);
    // The chest pushed last comes first in the file; its x of -7 is stored as 0xFFFFFFF9.
    const uint32_t first[] = {static_cast<uint32_t>(-7), 3, 9, 1, 77};
    for (int i = 0; i < 5; i++) EXPECT_EQ(be(c, 4 + 4 * i), first[i]) << "field " << i;
    // Skips the count, four header words and 29 slots: byte 136, with the next record starting at
    // 144.
    EXPECT_EQ(be(c, 4 + 16 + 29 * 4), 77u + 29);
    EXPECT_EQ(be(c, 4 + 140), 100u) << "the older chest second";
    EXPECT_EQ(be(c, 4 + 140 + 16), 0x30001u);
    std::vector<uint8_t> f = readWholeFile("game2/furnaces");
    ASSERT_EQ(f.size(), 4u + 40);
    // Word 0 is the count; the record follows, ending here with burn 4 and cook 10 - 4 = 6.
    const uint32_t fields[] = {1, 5, 6, 7, 1, 0x10004, 0x20005, 80, 4, 6};
    for (int i = 0; i < 10; i++) EXPECT_EQ(be(f, 4 * i), fields[i]) << "furnace word " << i;
}

TEST_F(BlockListTest, TwoSavesAndLoadsGiveTheListsBackInOrder) {
    pushChest(1, 10, 1, 0, 5);
    pushChest(2, 20, 2, 1, 6);
    pushChest(3, 30, 3, 0, 7);
    pushFurnace(1, 0, 0, 0, 1);
    pushFurnace(2, 0, 0, 1, 2);
    // Taken before the load, which replaces both lists.
    const std::string chests = chestList(), furnaces = furnaceList();
    ASSERT_EQ(saveBlockLists(), 1);
    ASSERT_EQ(loadBlockLists(), 1);
    // The file holds 3, 2, 1 and the loaded list runs 1, 2, 3, so a second round trip is needed to
    // restore the order.
    EXPECT_EQ(chestList(), "1,10,1,0:5/34 2,20,2,1:6/35 3,30,3,0:7/36 ") << "one load reverses the order";
    ASSERT_EQ(saveBlockLists(), 1);
    ASSERT_EQ(loadBlockLists(), 1);
    EXPECT_EQ(chestList(), chests);
    EXPECT_EQ(furnaceList(), furnaces);
}

TEST_F(BlockListTest, AMissingFileIsAnEmptyListAndReportsIt) {
    pushChest(1, 1, 1, 0, 1);
    pushFurnace(1, 1, 1, 0, 1);
    std::remove("game2/furnaces");
    EXPECT_EQ(loadBlockLists(), 0);
    EXPECT_EQ(chestList(), "") << "the chests file holds none";
    EXPECT_EQ(furFirst, nullptr);
    // Gives the load something to clear, so an empty list afterwards is not just left over from
    // the load before.
    pushFurnace(1, 1, 1, 0, 1);
    std::remove("game2/chests");
    writeWholeFile("game2/furnaces", {0, 0, 0, 1, 0});  // not read without chests
    EXPECT_EQ(loadBlockLists(), 0);
    EXPECT_EQ(cstFirst, nullptr);
    EXPECT_EQ(furFirst, nullptr);
}

TEST_F(BlockListTest, ACountThatLiesKeepsTheWholeRecordsAndLogs) {
    pushChest(11, 1, 1, 0, 100);
    pushChest(22, 2, 2, 0, 200);
    pushFurnace(33, 0, 0, 0, 3);
    ASSERT_EQ(saveBlockLists(), 1);
    const std::vector<uint8_t> chests = readWholeFile("game2/chests"), furnaces = readWholeFile("game2/furnaces");

    struct Case {
        const char* what;
        uint32_t count;       // written over the file's count
        size_t keepChests;    // bytes of the chests file kept
        const char* chestsAfter;
        const char* log;
    };
    // The file holds chest 22, then 11. Cut to 283 of its 284 bytes, it has only 22 whole; with
    // both whole, loading reverses them to 11, 22. A count of 0xFFFFFFFF yields no chest, although
    // two whole records follow.
    const Case cases[] = {
        {"second record cut short", 2, 4 + 140 + 139, "22,2,2,0:200/229 ", "Chest load error.\n"},
        {"count beyond the records", 5, chests.size(), "11,1,1,0:100/129 22,2,2,0:200/229 ", "Chest load error.\n"},
        {"garbage count", 0x7FFFFFFF, chests.size(), "11,1,1,0:100/129 22,2,2,0:200/229 ", "Chest load error.\n"},
        {"negative count", 0xFFFFFFFF, chests.size(), "", "Chest load error.\n"},
        {"no count at all", 2, 3, "", "Chest load error.\n"},
        {"whole file", 2, chests.size(), "11,1,1,0:100/129 22,2,2,0:200/229 ", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> d = chests;
        d[0] = static_cast<uint8_t>(c.count >> 24), d[1] = static_cast<uint8_t>(c.count >> 16);
        d[2] = static_cast<uint8_t>(c.count >> 8), d[3] = static_cast<uint8_t>(c.count);
        d.resize(c.keepChests);
        writeWholeFile("game2/chests", d);
        writeWholeFile("game2/furnaces", furnaces);
        // The whole log is compared below, so lines of an earlier case must not remain.
        std::remove("log.txt");
        // A damaged file still counts as loaded; only the log tells of it.
        EXPECT_EQ(loadBlockLists(), 1);
        EXPECT_EQ(chestList(), c.chestsAfter);
        EXPECT_EQ(logText(), c.log);
        EXPECT_EQ(furnaceList(), "33,0:65540/131077/80/3/7 ") << "the furnaces are still read";
    }

    // The same for furnaces: one whole record, then a cut one.
    std::vector<uint8_t> f;
    // Claims two furnaces, then supplies 40 bytes and 39 bytes of the same record, each copied
    // from behind the old count.
    putBe(f, 2);
    f.insert(f.end(), furnaces.begin() + 4, furnaces.end());
    f.insert(f.end(), furnaces.begin() + 4, furnaces.begin() + 4 + 39);
    writeWholeFile("game2/chests", chests);
    writeWholeFile("game2/furnaces", f);
    std::remove("log.txt");
    EXPECT_EQ(loadBlockLists(), 1);
    EXPECT_EQ(furnaceList(), "33,0:65540/131077/80/3/7 ");
    EXPECT_EQ(logText(), "Furnace load error.\n");
}

}  // namespace
