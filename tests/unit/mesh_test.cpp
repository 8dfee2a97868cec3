// Mesh buffers: allocation, growth and release.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "render/gMeshBuild.h"
#include "shell/gGlobals.h"

namespace {

// Lets `ok` allocations through, then fails every one until destroyed.
int allowed;
// With allowed at 1 the first call gets memory and the second finds 0 and fails; the count then
// goes on below zero, so later calls fail too.
void* countedAlloc(size_t n) { return allowed-- > 0 ? std::malloc(n) : nullptr; }
// The allocator hook is a plain function, so the count is a global and two of these objects must
// not overlap. Memory comes from malloc, which lets freeMesh release it after the hook is gone.
struct FailingAlloc {
    explicit FailingAlloc(int ok) {
        allowed = ok;
        setMeshAllocator(countedAlloc);
    }
    ~FailingAlloc() { setMeshAllocator(nullptr); }
};

std::string readLog() {
    FILE* f = std::fopen("log.txt", "r");
    if (!f) return "";
    char buf[256] = {};
    size_t n = std::fread(buf, 1, sizeof buf - 1, f);
    std::fclose(f);
    return std::string(buf, n);
}

// Appends `n` vertices whose values say where they came from.
void append(Mesh* m, int n) {
    for (int i = 0; i < n; i++) {
        // Numbering goes on from what the mesh already holds, so a second call continues the
        // pattern. Nothing here checks the room: the caller must stay within capacity.
        int v = m->vertLen / 3;
        for (int k = 0; k < 3; k++) m->vert[m->vertLen + k] = v * 3.0f + k + 0.25f;
        for (int k = 0; k < 2; k++) m->tex[m->texLen + k] = v * -2.0f - k;
        // Wraps at 256: vertex 40 starts at 280 - 256 = 24.
        for (int k = 0; k < 3; k++) m->col[m->vertLen + k] = static_cast<uint8_t>(v * 7 + k);
        m->vertLen += 3;
        m->texLen += 2;
    }
}

TEST(Mesh, AllocateGivesAnEmptyMeshOfTheCapacity) {
    Mesh m;
    ASSERT_EQ(allocateMesh(&m, 1000), 1);
    EXPECT_EQ(m.capacity, 1000);
    EXPECT_EQ(m.vertLen, 0);
    EXPECT_EQ(m.texLen, 0);
    ASSERT_TRUE(m.vert && m.tex && m.col);
    append(&m, 1000);  // the whole capacity is usable (ASan checks the bounds)
    freeMesh(&m);
    EXPECT_EQ(m.capacity, 0);
    EXPECT_EQ(m.vertLen, 0);
    EXPECT_EQ(m.texLen, 0);
    EXPECT_EQ(m.vert, nullptr);
}

// Growth adds 2000 vertices, and its limit lies between 498 and 501 free floats. A capacity of
// 1000 holds 3000 floats: 833 vertices take 2499 and leave 501, one more leaves 498 and the mesh
// grows.
TEST(Mesh, GrowthThresholds) {
    struct Case {
        int capacity, used, capacityAfter;
    } cases[] = {
        {167, 0, 167},     // 501 floats of room: enough
        {166, 0, 2166},    // 498 floats: grows
        {50, 0, 2050},     // small meshes grow on their first check
        {50, 50, 2050},
        {1000, 833, 1000}, // 501 floats left
        {1000, 834, 3000}, // 498 floats left
        {0, 0, 2000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.capacity) + " with " + std::to_string(c.used));
        Mesh m;
        ASSERT_EQ(allocateMesh(&m, c.capacity), 1);
        append(&m, c.used);
        EXPECT_EQ(checkMeshSize(&m), 1);
        EXPECT_EQ(m.capacity, c.capacityAfter);
        EXPECT_EQ(m.vertLen, 3 * c.used);
        EXPECT_EQ(m.texLen, 2 * c.used);
        freeMesh(&m);
    }
}

TEST(Mesh, GrowthKeepsEveryVertexInOrderAndTheNewRoomIsUsable) {
    Mesh m;
    ASSERT_EQ(allocateMesh(&m, 200), 1);
    append(&m, 190);
    ASSERT_EQ(checkMeshSize(&m), 1);
    ASSERT_EQ(m.capacity, 2200);
    for (int v = 0; v < 190; v++) {
        for (int k = 0; k < 3; k++) ASSERT_EQ(m.vert[3 * v + k], v * 3.0f + k + 0.25f) << v;
        for (int k = 0; k < 2; k++) ASSERT_EQ(m.tex[2 * v + k], v * -2.0f - k) << v;
        for (int k = 0; k < 3; k++) ASSERT_EQ(m.col[3 * v + k], static_cast<uint8_t>(v * 7 + k)) << v;
    }
    // Fills the mesh to its very last vertex, 190 old and 2010 new.
    append(&m, 2200 - 190);
    freeMesh(&m);
}

TEST(Mesh, FailedGrowthKeepsTheMeshAndAsksToQuit) {
    // Each of the three new arrays in turn fails to come.
    for (int failing = 0; failing < 3; failing++) {
        SCOPED_TRACE(failing);
        // A message from an earlier pass would otherwise be read as this one's.
        std::remove("log.txt");
        var.quit = 0;
        Mesh m;
        ASSERT_EQ(allocateMesh(&m, 10), 1);
        append(&m, 8);
        float* vert = m.vert;
        float* tex = m.tex;
        uint8_t* col = m.col;
        // Set up only after allocateMesh, so that the count applies to the three arrays of the
        // growth.
        FailingAlloc fail(failing);
        EXPECT_EQ(checkMeshSize(&m), 0);
        setMeshAllocator(nullptr);
        EXPECT_EQ(var.quit, 1);
        EXPECT_EQ(m.capacity, 10);
        EXPECT_EQ(m.vertLen, 24);
        EXPECT_EQ(m.texLen, 16);
        // The old pointers must stay in place until all three new arrays have come.
        EXPECT_TRUE(m.vert == vert && m.tex == tex && m.col == col);
        EXPECT_EQ(m.vert[23], 7 * 3.0f + 2 + 0.25f);
        EXPECT_EQ(readLog(), "Could not allocate memory to expand mesh.\n");
        freeMesh(&m);
    }
    // var outlives the test, and a later one could start with the request to quit still set.
    var.quit = 0;
}

TEST(Mesh, PartlyFailedAllocationHasNoCapacityAndFreesWhatItGot) {
    for (int failing = 0; failing < 3; failing++) {
        SCOPED_TRACE(failing);
        Mesh m;
        {
            FailingAlloc fail(failing);
            EXPECT_EQ(allocateMesh(&m, 100), 0);
        }
        EXPECT_EQ(m.capacity, 0);
        // Arrays are requested in the order vert, tex, col, so with one success only vert is set.
        EXPECT_EQ(m.vert != nullptr, failing > 0);
        EXPECT_EQ(m.tex != nullptr, failing > 1);
        EXPECT_EQ(m.col, nullptr);
        freeMesh(&m);  // ASan reports a leak or a bad free if this is wrong
        EXPECT_EQ(m.vert, nullptr);
        EXPECT_EQ(m.tex, nullptr);
    }
}

TEST(Mesh, NegativeCountFailsWithNoArrays) {
    Mesh m;
    EXPECT_EQ(allocateMesh(&m, -5), 0);
    EXPECT_EQ(m.capacity, 0);
    EXPECT_EQ(m.vert, nullptr);
    freeMesh(&m);  // safe on a failed mesh
}

}  // namespace
