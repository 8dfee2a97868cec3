// The block-update queue: a list of cell nodes, newest first, with a hash
// index beside it so that a request and a sweep step cost the same however
// long the queue grows (a flood queues thousands of cells). Also the
// dispatch of one update and the random updates of the central chunks.
#include <cstdlib>
#include <cstring>

#include "blocks/gBlocksLocal.h"
#include "shell/gGlobals.h"

BlockUpdate* bupFirst = nullptr;

namespace {

// --- The index: open addressing with linear probing over node pointers ---

BlockUpdate** slots = nullptr;
size_t slotMask = 0;  // capacity - 1; capacity is a power of two
int nodeCount = 0;

// The node being updated by the running sweep, and whether its own cell
// asked to be queued again during that update.
BlockUpdate* current = nullptr;
bool currentAskedAgain = false;
// Bumped when the queue is emptied, so that a sweep never walks on into
// freed nodes.
unsigned queueGeneration = 0;

size_t cellHash(int x, int y, int z) {
    uint64_t h = static_cast<uint32_t>(x) * 0x9E3779B97F4A7C15ull;
    h ^= static_cast<uint32_t>(z) * 0xC2B2AE3D27D4EB4Full + (h << 6) + (h >> 2);
    h ^= static_cast<uint32_t>(y) * 0x165667B19E3779F9ull + (h << 6) + (h >> 2);
    h ^= h >> 29;
    return static_cast<size_t>(h);
}

size_t homeSlot(const BlockUpdate* n) { return cellHash(n->x, n->y, n->z) & slotMask; }

// Doubles the table (or makes the first one); 0 when memory ran out, and the
// old table stays in use.
int growIndex() {
    size_t capacity = slots ? (slotMask + 1) * 2 : 1024;
    auto* bigger = static_cast<BlockUpdate**>(std::calloc(capacity, sizeof(BlockUpdate*)));
    if (!bigger) return 0;
    BlockUpdate** old = slots;
    size_t oldCapacity = slots ? slotMask + 1 : 0;
    slots = bigger;
    slotMask = capacity - 1;
    for (size_t i = 0; i < oldCapacity; i++) {
        if (!old[i]) continue;
        size_t s = homeSlot(old[i]);
        while (slots[s]) s = (s + 1) & slotMask;
        slots[s] = old[i];
    }
    std::free(old);
    return 1;
}

BlockUpdate* indexFind(int x, int y, int z) {
    if (!slots) return nullptr;
    for (size_t s = cellHash(x, y, z) & slotMask; slots[s]; s = (s + 1) & slotMask) {
        BlockUpdate* n = slots[s];
        if (n->x == x && n->y == y && n->z == z) return n;
    }
    return nullptr;
}

void indexInsert(BlockUpdate* n) {
    size_t s = homeSlot(n);
    while (slots[s]) s = (s + 1) & slotMask;
    slots[s] = n;
}

// Removes a node and shifts back the entries of its probe run, so that no
// tombstones build up over a long game.
void indexErase(BlockUpdate* n) {
    size_t i = homeSlot(n);
    while (slots[i] != n) i = (i + 1) & slotMask;
    size_t j = i;
    for (;;) {
        j = (j + 1) & slotMask;
        if (!slots[j]) break;
        size_t k = homeSlot(slots[j]);
        bool stays = (i <= j) ? (i < k && k <= j) : (i < k || k <= j);
        if (stays) continue;
        slots[i] = slots[j];
        i = j;
    }
    slots[i] = nullptr;
}

// --- The list ---

void pushFront(BlockUpdate* n) {
    n->prev = nullptr;
    n->next = bupFirst;
    if (bupFirst) bupFirst->prev = n;
    bupFirst = n;
}

void unlink(BlockUpdate* n) {
    if (n->prev)
        n->prev->next = n->next;
    else
        bupFirst = n->next;
    if (n->next) n->next->prev = n->prev;
    n->next = n->prev = nullptr;
}

void queueCell(int x, int y, int z, int kind) {
    if (BlockUpdate* n = indexFind(x, y, z)) {
        if (kind != blk::scheduled) return;
        if (n == current) {
            // A cell that changed itself and asks again (new Water, say)
            // must not lose the request to its own node, which the sweep is
            // about to remove.
            currentAskedAgain = true;
        } else if (n->kind == blk::random) {
            // A random update does nothing for liquids and falling blocks:
            // the waiting node takes over the neighbour's request.
            n->kind = blk::scheduled;
            n->queuedTick = var.tick;
        }
        return;
    }
    if ((nodeCount + 1) * 2 > static_cast<int>(slots ? slotMask + 1 : 0) && !growIndex()) return;
    auto* n = static_cast<BlockUpdate*>(std::malloc(sizeof(BlockUpdate)));
    if (!n) return;
    n->x = x;
    n->y = y;
    n->z = z;
    n->kind = kind;
    n->queuedTick = var.tick;
    pushFront(n);
    indexInsert(n);
    nodeCount++;
}

void removeNode(BlockUpdate* n) {
    unlink(n);
    indexErase(n);
    std::free(n);
    nodeCount--;
}

// The chunk square of the random updates along each grid axis, [lo, hi).
void randomSquare(int n, int r, int* lo, int* hi) {
    if (n > 15) {
        *lo = (n - 15) / 2 + 1;
        *hi = (n - 15) / 2 + 13;
    } else {
        *lo = 1;
        *hi = n - 2;
    }
    *lo += 3 - r;
    *hi -= 3 - r;
}

}  // namespace

void addBlockUpdate(int x, int y, int z) { queueCell(x, y, z, blk::scheduled); }

BlockUpdate* findBlockUpdate(int x, int y, int z) { return indexFind(x, y, z); }

int countBlockUpdates() { return nodeCount; }

void freeBlockUpdates() {
    while (bupFirst) {
        BlockUpdate* n = bupFirst;
        bupFirst = n->next;
        std::free(n);
    }
    if (slots) std::memset(slots, 0, (slotMask + 1) * sizeof(BlockUpdate*));
    nodeCount = 0;
    current = nullptr;
    queueGeneration++;
}

void doBlockUpdates() {
    unsigned generation = queueGeneration;
    BlockUpdate* n = bupFirst;
    while (n) {
        current = n;
        currentAskedAgain = false;
        int finished = updateBlock(n, n->x, n->y, n->z);
        if (generation != queueGeneration) return;
        // Read after the update: it may have queued nodes at the head.
        BlockUpdate* next = n->next;
        if (finished && currentAskedAgain) {
            // Visited again in the next sweep, as a node queued now.
            unlink(n);
            n->kind = blk::scheduled;
            n->queuedTick = var.tick;
            pushFront(n);
        } else if (finished) {
            removeNode(n);
        }
        n = next;
    }
    current = nullptr;
}

// Every scheduled update of a ticking block moves the clock, not only lava's.
// That keeps lava slow, and it is what makes water hardening lava reliable:
// the water update that covers lava has just closed the clock, so the lava's
// own update, queued behind it, finds it closed and turns to Obsidian rather
// than flowing and leaving the water lying on it.
int lavaClockOpen() {
    uint32_t now = getTicks();
    if (now - lastLavaTick <= 750) return 0;
    lastLavaTick = now;
    return 1;
}

int updateBlock(BlockUpdate* node, int x, int y, int z) {
    int id = getBlockW(x, y, z);
    if (!blockProp[id].randomTickable) return 1;
    if (node->kind == blk::random) {
        doRandomBlockBehaviour(x, y, z, id);
        return 1;
    }
    int clockOpen = lavaClockOpen();
    int finished;
    if (isWaterId(id))
        finished = updateWaterBlock(x, y, z, id);
    else if (isLavaId(id))
        finished = updateLavaBlock(x, y, z, id, clockOpen);
    else if (id == blk::litTnt)
        finished = updateLitTnt(node, x, y, z);
    else
        finished = doScheduledBlockBehaviour(node, x, y, z, id);
    // Lava covered by water reacts (hardens) at its own next update.
    if (finished && isWaterId(getBlockW(x, y, z)) && isLavaId(getBlockW(x, y - 1, z)))
        addBlockUpdate(x, y - 1, z);
    return finished;
}

void addRandomBlockUpdates() {
    int r = var.randomTicks;
    if (r <= 0) return;
    if (r > 3) r = 3;  // a settings file from elsewhere must not flood the queue
    int lo, hi;
    randomSquare(var.viewDistance, r, &lo, &hi);
    if (lo < 0) lo = 0;
    if (hi > var.viewDistance) hi = var.viewDistance;
    for (int gx = lo; gx < hi; gx++) {
        for (int gz = lo; gz < hi; gz++) {
            Chunk* c = world.chunks[gx][gz];
            if (!c) continue;
            int baseX = (world.originX + gx) * 16, baseZ = (world.originZ + gz) * 16;
            for (int layer = 0; layer < 6; layer++) {
                for (int a = 0; a < r; a++) {
                    int lx = std::rand() % 16;
                    int y = layer * 16 + std::rand() % 16;
                    int lz = std::rand() % 16;
                    if (blockProp[c->blocks[lx][y][lz]].randomTickable)
                        queueCell(baseX + lx, y, baseZ + lz, blk::random);
                }
            }
        }
    }
}

void queueSixNeighbours(int x, int y, int z) {
    addBlockUpdate(x + 1, y, z);
    addBlockUpdate(x - 1, y, z);
    addBlockUpdate(x, y, z + 1);
    addBlockUpdate(x, y, z - 1);
    addBlockUpdate(x, y + 1, z);
    addBlockUpdate(x, y - 1, z);
}
