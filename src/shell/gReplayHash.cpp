// Hashes of the game state for replay checkpoints. Records are hashed field
// by field (never as raw structs, whose padding holds whatever memory held)
// and lists in their own order, which play decides, never by address.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "blocks/gBlocks.h"
#include "blocks/gChests.h"
#include "entities/gEntities.h"
#include "entities/gProjectiles.h"
#include "items/gItems.h"
#include "mobs/gMobs.h"
#include "player/gPlayer.h"
#include "shell/gMain.h"
#include "shell/gReplay.h"
#include "ui/gUI.h"
#include "world/gMap.h"

namespace {

// 64-bit FNV-1a.
struct Hash {
    uint64_t h = 0xcbf29ce484222325ull;
    void bytes(const void* p, size_t n) {
        const uint8_t* b = static_cast<const uint8_t*>(p);
        // The order of bytes changes the result, so every caller must feed its fields in a fixed
        // order. Adding, dropping or moving a field makes checkpoints recorded before no longer
        // match.
        for (size_t i = 0; i < n; i++) h = (h ^ b[i]) * 0x100000001b3ull;
    }
    // Split by shifts, low byte first, so the hash does not depend on the byte order of the
    // machine.
    void u(uint32_t v) {
        uint8_t b[4] = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v >> 16),
                        static_cast<uint8_t>(v >> 24)};
        bytes(b, 4);
    }
    void i(int32_t v) { u(static_cast<uint32_t>(v)); }
    // Hashes the bit pattern, not the value: 0.0 and -0.0 differ, and so does the smallest
    // rounding difference.
    void f(float v) {
        uint32_t b;
        std::memcpy(&b, &v, 4);
        u(b);
    }
    // Folds the upper half into the lower so that all 64 bits count in the 32 that a checkpoint
    // stores.
    uint32_t low() const { return static_cast<uint32_t>(h ^ (h >> 32)); }
};

void hashMotion(Hash& h, const Motion& m) {
    for (float v : {m.x, m.y, m.z, m.newX, m.newY, m.newZ, m.dirX, m.dirY, m.dirZ, m.minX, m.maxX, m.minY, m.maxY,
                    m.minZ, m.maxZ, m.sneakSpeed, m.walkSpeed, m.sprintSpeed, m.throwSpeed, m.jumpSpeed,
                    m.jumpDeceleration, m.jumpStartY, m.fallSpeed, m.fallAcceleration, m.maxFallSpeed, m.fallStartY})
        h.f(v);
    for (uint32_t v : {uint32_t{m.falling}, uint32_t{m.jumping}, uint32_t{m.sprinting}, uint32_t{m.kind},
                       uint32_t{m.hitWall}, uint32_t{m.running}, uint32_t{m.jumpKey}, uint32_t{m.sneakKey},
                       m.nextSwimJump, static_cast<uint32_t>(m.swimJump), static_cast<uint32_t>(m.waterForce.active)})
        h.u(v);
    for (float v : {m.waterForce.dirX, m.waterForce.dirY, m.waterForce.dirZ, m.waterForce.strength}) h.f(v);
}

// Takes no player argument but reads the globals. Both the checkpoint and quickStateHash use it,
// so a change to its fields alters both.
void hashPlayer(Hash& h) {
    const Player& p = player;
    for (float v : {xpos, ypos, zpos, xrot, yrot, p.exhaustion, p.saturation, p.spawnX, p.spawnY, p.spawnZ,
                    p.eyeHeight, p.hitX, p.hitY, p.hitZ})
        h.f(v);
    for (int32_t v : {int32_t{p.flying}, p.dimension, p.netherPortalBuilt, p.netherPortalX, p.netherPortalY,
                      p.netherPortalZ, p.health, p.maxHealth, p.food, p.maxFood, p.bedX, p.bedY, p.bedZ,
                      int32_t{p.bedSpawnSet}, p.selX, p.selY, p.selZ, int32_t{p.blockSelected},
                      int32_t{p.mobSelected}, int32_t{p.selectedMob}, int32_t{p.mining}, int32_t{p.attackCooldown},
                      int32_t{p.breakStage}, p.mineX, p.mineY, p.mineZ, p.underLiquid, p.onFire, p.selectedRecipe,
                      p.craftingTableOpen, p.recipePage, int32_t{p.bowDrawing}})
        h.i(v);
    for (uint32_t v : {p.foodTimer, p.heldItem, p.mineStartTick, p.mineEndTick, p.cooldownEndTick, p.underLiquidSince,
                       p.onFireSince, p.lastHazardDamage, p.bowDrawStart})
        h.u(v);
    for (uint32_t s : p.inventory) h.u(s);
    for (uint32_t s : p.quickSlots) h.u(s);
    for (uint32_t s : p.armour) h.u(s);
    hashMotion(h, p.motion);
    // What the frame's input left held, and the panel state play reads.
    h.bytes(var.keyDown, sizeof var.keyDown);
    for (int32_t v : {var.mouseLeft, var.mouseMiddle, var.mouseRight, var.gameState, ui.selectedQuickSlot})
        h.i(v);
    h.u(ui.draggedItem);
}

// Starts a hash of its own rather than adding to the caller's, so that a checkpoint can keep one
// value per slot and name the item that differs. hashMob does the same.
uint32_t hashItem(const DroppedItem& it) {
    Hash h;
    h.u(it.stack);
    h.i(it.active);
    h.u(it.dropTick);
    h.f(it.x);
    h.f(it.y);
    h.f(it.z);
    h.i(it.dimension);
    hashMotion(h, it.motion);
    return h.low();
}

uint32_t hashMob(const Mob& m) {
    Hash h;
    for (float v : {m.x, m.y, m.z, m.yaw, m.dirSin, m.dirCos}) h.f(v);
    for (int32_t v : {m.active, m.chasing, m.health, m.maxHealth, m.hurt, m.primed, m.fleeing, int32_t{m.state},
                      int32_t{m.type}, int32_t{m.onFire}})
        h.i(v);
    for (uint32_t v : {m.hurtUntil, m.attackReadyAt, m.primeTick, m.wanderTick, m.stateEndTick, m.onFireSince}) h.u(v);
    hashMotion(h, m.motion);
    return h.low();
}

// The C library generator's whole state. glibc hands back its table when
// another is put in place (with the read position stored in its first
// word); putting it straight back leaves the sequence as it was.
void hashGenerator(Hash& h) {
    static char probe[128];
    // Until setstate below, the whole program draws from `probe`, so nothing may call the
    // generator between the two. The 128 bytes hashed are the size of glibc's default table; a
    // program that installs a smaller one would be read past its end.
    char* state = initstate(1, probe, sizeof probe);
    h.bytes(state, 128);
    setstate(state);
}

// Covers the contents but not the position; hashGameState adds cx and cz beside it.
uint32_t hashChunk(const Chunk& c) {
    Hash h;
    h.bytes(c.blocks, sizeof c.blocks);
    h.bytes(c.light, sizeof c.light);
    return h.low();
}

}  // namespace

// Fills in the dimension, the parts and the three lists, replacing what they held. `frame` and
// `last` are left for the caller to set.
void hashGameState(ReplayCheckpoint* c) {
    c->dimension = static_cast<uint32_t>(player.dimension == 1);
    Hash parts[kReplayParts];
    hashPlayer(parts[kPartPlayer]);
    c->items.clear();
    c->mobs.clear();
    // Going up through the slots leaves both lists sorted by index, which
    // describeCheckpointDifference needs. The index is hashed with the value, so the same mob in
    // another slot counts as a difference.
    for (int i = 0; i < 100; i++) {
        if (world.items[i].active) {
            const uint32_t v = hashItem(world.items[i]);
            c->items.push_back({static_cast<uint8_t>(i), v});
            parts[kPartItems].u(i);
            parts[kPartItems].u(v);
        }
        if (world.mobs[i].active) {
            const uint32_t v = hashMob(world.mobs[i]);
            c->mobs.push_back({static_cast<uint8_t>(i), v});
            parts[kPartMobs].u(i);
            parts[kPartMobs].u(v);
        }
    }
    Hash& lists = parts[kPartBlockLists];
    for (const Chest* k = cstFirst; k; k = k->next) {
        for (int32_t v : {k->x, k->y, k->z, k->dimension}) lists.i(v);
        for (uint32_t s : k->slots) lists.u(s);
    }
    // Marks where the chests end and the furnaces begin, so that the boundary is part of the hash
    // too. The falling blocks and projectiles below are parted the same way.
    lists.u(0xFFFFFFFFu);
    for (const Furnace* f = furFirst; f; f = f->next)
        for (int32_t v : {f->x, f->y, f->z, f->dimension, static_cast<int32_t>(f->input), static_cast<int32_t>(f->output),
                          static_cast<int32_t>(f->fuel), f->burnLeft, f->cookLeft})
            lists.i(v);
    for (const BlockUpdate* b = bupFirst; b; b = b->next)
        for (int32_t v : {b->x, b->y, b->z, b->kind, static_cast<int32_t>(b->queuedTick)}) parts[kPartUpdates].i(v);
    parts[kPartUpdates].u(lastLavaTick);
    Hash& bodies = parts[kPartBodies];
    for (const FallingBlock* e = entFirst; e; e = e->next) {
        for (float v : {e->x, e->y, e->z}) bodies.f(v);
        bodies.u(e->state);
        bodies.u(e->block);
    }
    bodies.u(0xFFFFFFFFu);
    for (const Projectile* p = projFirst; p; p = p->next) {
        for (int32_t v : {p->state, p->kind, p->dimension}) bodies.i(v);
        for (float v : {p->x, p->y, p->z, p->dirX, p->dirY, p->dirZ, p->yaw, p->pitch, p->speed, p->fallSpeed,
                        p->fallAcceleration})
            bodies.f(v);
        bodies.u(p->shotTick);
    }
    hashGenerator(parts[kPartGenerator]);
    Hash& clock = parts[kPartClock];
    // Raw values, not differences: shifting all timers by the same amount changes this part as
    // well.
    for (uint32_t v : {var.tick, var.dayTime, static_cast<uint32_t>(var.skyLight), loopTimers.lastTickAt,
                       loopTimers.randomTicksAt, loopTimers.mobs2At, loopTimers.populationsAt, loopTimers.furnacesAt,
                       static_cast<uint32_t>(loopTimers.rotation), var.frameTime, var.forwardReleaseTick})
        clock.u(v);
    c->chunks.clear();
    Hash& chunks = parts[kPartChunks];
    // The origin is hashed even if no chunk is modified, so this part can differ while the chunk
    // lists agree.
    chunks.i(world.originX);
    chunks.i(world.originZ);
    for (int gx = 0; gx < var.viewDistance; gx++)
        for (int gz = 0; gz < var.viewDistance; gz++) {
            const Chunk* k = world.chunks[gx][gz];
            // Empty places and chunks without changes are left out, of the hash as well as of the
            // list.
            if (!k || !k->modified) continue;
            const uint32_t v = hashChunk(*k);
            c->chunks.push_back({k->cx, k->cz, v});
            chunks.i(k->cx);
            chunks.i(k->cz);
            chunks.u(v);
        }
    for (int p = 0; p < kReplayParts; p++) c->parts[p] = parts[p].low();
}

uint32_t quickStateHash() {
    Hash p, g;
    hashPlayer(p);
    p.u(var.tick);
    p.u(var.dayTime);
    hashGenerator(g);
    // Makes 24 bits, 16 from the player and clock and 8 from the generator: 0xABCD1234 and
    // 0x56789ABC give 0xABCD56. A difference in the lowest byte alone therefore points to the
    // generator.
    return (p.low() & 0xFFFF0000u) >> 8 | (g.low() >> 24);
}

// Names only the first difference found, and returns an empty string if the dimension and all
// parts agree. The lists are searched only once their part's hash differs; `frame` and `last` are
// not compared.
std::string describeCheckpointDifference(const ReplayCheckpoint& want, const ReplayCheckpoint& got) {
    char line[160];
    if (want.dimension != got.dimension) return "the player's dimension differs";
    if (want.parts[kPartPlayer] != got.parts[kPartPlayer]) return "the player differs";
    if (want.parts[kPartGenerator] != got.parts[kPartGenerator]) return "the generator differs";
    if (want.parts[kPartChunks] != got.parts[kPartChunks]) {
        // Matched by position, not by place in the list, because one chunk more on either side
        // would shift all that follow.
        for (const ReplayChunkHash& w : want.chunks) {
            const ReplayChunkHash* g = nullptr;
            for (const ReplayChunkHash& x : got.chunks)
                if (x.cx == w.cx && x.cz == w.cz) g = &x;
            if (!g || g->hash != w.hash) {
                // Chunk -2 covers blocks -32 to -17.
                std::snprintf(line, sizeof line, "chunk %i,%i (blocks %i..%i, %i..%i) %s", w.cx, w.cz, w.cx * 16,
                              w.cx * 16 + 15, w.cz * 16, w.cz * 16 + 15, g ? "differs" : "is not modified");
                return line;
            }
        }
        // The pass above cannot see a chunk that only `got` holds; this one looks for those.
        for (const ReplayChunkHash& g : got.chunks) {
            bool known = false;
            for (const ReplayChunkHash& w : want.chunks) known = known || (w.cx == g.cx && w.cz == g.cz);
            if (!known) {
                std::snprintf(line, sizeof line, "chunk %i,%i is modified but was not", g.cx, g.cz);
                return line;
            }
        }
        // Both lists hold the same chunks with the same hashes, so what is left is the origin or
        // the order in which the grid held them.
        return "the loaded square lies elsewhere";
    }
    struct Named {
        const std::vector<ReplayIndexHash>* want;
        const std::vector<ReplayIndexHash>* got;
        const char* what;
        int part;
    };
    for (const Named& n : {Named{&want.mobs, &got.mobs, "mob", kPartMobs}, Named{&want.items, &got.items, "dropped item", kPartItems}}) {
        if (want.parts[n.part] == got.parts[n.part]) continue;
        // Both lists are sorted by index, so the first pair that disagrees tells what happened.
        // With 3, 5, 8 wanted and 3, 8 found, the second pair is 5 and 8: the lower index is on
        // the wanted side, so 5 is missing. Had 3, 4, 5 been found, 4 would be extra.
        for (size_t i = 0; i < n.want->size() || i < n.got->size(); i++) {
            const ReplayIndexHash* w = i < n.want->size() ? &(*n.want)[i] : nullptr;
            const ReplayIndexHash* g = i < n.got->size() ? &(*n.got)[i] : nullptr;
            if (w && g && w->index == g->index && w->hash == g->hash) continue;
            const int index = w && g ? (w->index < g->index ? w->index : g->index) : w ? w->index : g->index;
            const char* how = !g || (w && w->index < g->index) ? "is missing" : !w || g->index < w->index ? "is extra" : "differs";
            std::snprintf(line, sizeof line, "%s %i %s", n.what, index, how);
            return line;
        }
        // Reached when the lists agree entry by entry though the hashes of the part do not.
        return std::string(n.what) + "s differ";
    }
    // Looked up by part number, so the order must follow the kPart constants.
    static const char* const kNames[kReplayParts] = {"the player differs", "the dropped items differ",
                                                     "the mobs differ", "the chests and furnaces differ",
                                                     "the block-update list differs",
                                                     "the falling blocks and arrows differ", "the generator differs",
                                                     "the tick and timers differ", "the chunks differ"};
    for (int p = 0; p < kReplayParts; p++)
        if (want.parts[p] != got.parts[p]) return kNames[p];
    return "";
}
