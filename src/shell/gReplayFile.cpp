// The replay file: explicit big-endian encode and a decoder that checks
// every count and value against the data left, so that no file can make it
// read out of bounds or allocate without limit.
#include <SDL.h>

#include <cstring>

#include "shell/gReplay.h"

namespace {

// These limits are what getFrame and decodeReplay hand to In::count, so a larger count marks the
// input bad before anything is resized. Lowering one makes the decoder refuse files it used to
// read.
constexpr size_t kMaxEvents = 4096;       // per frame
constexpr size_t kMaxTickRuns = 1 << 16;  // per frame
// A run costs only a few bytes however long it is, so the sum of a frame's runs needs its own
// limit beside the number of runs.
constexpr size_t kMaxTicks = 1 << 20;     // readings per frame
constexpr size_t kMaxFiles = 1 << 16;
constexpr size_t kMaxName = 64;
// The tag is kRecShortFrame + events * 8 + runs, with runs up to 7. The division rounds down so
// that the largest tag, kRecShortFrame + 29 * 8 + 7, still fits in a byte.
constexpr size_t kShortEvents = (0xFF - kRecShortFrame - 7) / 8;  // 29
constexpr size_t kMaxFileSize = size_t{1} << 26;  // a full region file is 48 MB
// The zeros all start files unpack to together: what an empty structure map
// and player data need, and far more than the runs a chunk image packs to
// for every byte of the replay file. A few bytes of runs could otherwise
// ask for terabytes.
constexpr size_t kFreeZeros = size_t{16} << 20;
constexpr size_t kZerosPerByte = 64;

// Keeps the low 8 bits only; put16 and put32 rely on this and pass values with higher bits still
// set.
void put8(std::vector<uint8_t>& o, uint32_t v) { o.push_back(static_cast<uint8_t>(v)); }
void put16(std::vector<uint8_t>& o, uint32_t v) {
    put8(o, v >> 8);
    put8(o, v);
}
void put32(std::vector<uint8_t>& o, uint32_t v) {
    put16(o, v >> 16);
    put16(o, v);
}
// Seven bits a byte, lowest group first, with the top bit set on every byte but the last: 300
// becomes AC 02, and 0 is the single byte 00.
void putVar(std::vector<uint8_t>& o, uint64_t v) {
    while (v >= 0x80) {
        put8(o, static_cast<uint32_t>(v & 0x7F) | 0x80);
        v >>= 7;
    }
    put8(o, static_cast<uint32_t>(v));
}
// Folds the sign into the lowest bit so that small negative numbers stay short: 0, -1, 1, -2
// become 0, 1, 2, 3. The shift is done unsigned because v may be negative; v >> 63 is all ones
// then and flips the other bits.
void putZig(std::vector<uint8_t>& o, int64_t v) {
    putVar(o, (static_cast<uint64_t>(v) << 1) ^ static_cast<uint64_t>(v >> 63));
}

// Reads from a bounded image; after the first failure every read gives 0
// and `bad` stays set, so callers check once per record.
struct In {
    const uint8_t* p;
    size_t left;
    bool bad = false;
    bool cut = false;  // ran out of data (as opposed to a bad value)

    // Only tests, consumes nothing. Once `bad` is set it returns before it can set `cut`, so a
    // corrupt value is never reported later as a file that merely ended early.
    bool need(size_t n) {
        if (bad) return false;
        if (left < n) {
            bad = cut = true;
            return false;
        }
        return true;
    }
    uint32_t u8() {
        if (!need(1)) return 0;
        left--;
        return *p++;
    }
    uint32_t u16() {
        // The first byte is read in a statement of its own, since C++ does not fix which operand
        // of | is evaluated first. u32 does the same with its halves.
        uint32_t a = u8();
        return (a << 8) | u8();
    }
    uint32_t u32() {
        uint32_t a = u16();
        return (a << 16) | u16();
    }
    uint64_t var() {
        uint64_t v = 0;
        for (int shift = 0; shift < 64; shift += 7) {
            uint32_t b = u8();
            if (bad) return 0;
            v |= static_cast<uint64_t>(b & 0x7F) << shift;
            if (!(b & 0x80)) return v;
        }
        bad = true;  // more than ten bytes: no number of ours
        return 0;
    }
    // Undoes putZig: 5 gives 2 with the low bit set, and 2 ^ -1 is -3.
    int64_t zig() {
        uint64_t v = var();
        return static_cast<int64_t>(v >> 1) ^ -static_cast<int64_t>(v & 1);
    }
    // A count no larger than `limit`.
    size_t count(size_t limit) {
        // Compared in 64 bits, before the narrowing to size_t. A count over the limit comes back
        // as 0, so a loop or resize that uses it does nothing even if the caller tests `bad`
        // later.
        uint64_t v = var();
        if (v > limit) bad = true;
        return bad ? 0 : static_cast<size_t>(v);
    }
    void fail() { bad = true; }
};

// Takes 1 to 64 letters, digits, dots, dashes and underscores. With no slash and no leading dot, a
// name can be neither a path nor "..".
bool nameOk(const std::string& n) {
    if (n.empty() || n.size() > kMaxName || n[0] == '.') return false;
    for (char c : n)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-' ||
              c == '_'))
            return false;
    return true;
}

// No length is stored with an event, so the fields and their order for each type must match
// getEvent exactly. Only the motion deltas can be negative and need putZig.
void putEvent(std::vector<uint8_t>& o, const ReplayEvent& e) {
    put8(o, e.type);
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: putVar(o, e.a); break;
        case SDL_MOUSEMOTION:
            putVar(o, e.x);
            putVar(o, e.y);
            putZig(o, e.dx);
            putZig(o, e.dy);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            put8(o, e.a);
            putVar(o, e.x);
            putVar(o, e.y);
            break;
        case SDL_ACTIVEEVENT:
            put8(o, e.a);
            put8(o, e.b);
            break;
        case SDL_USEREVENT: putVar(o, e.a); break;  // an autosave flush ended
        // Any other type would also get just its type byte, which getEvent refuses, so only the
        // types listed here may be recorded.
        default: break;  // SDL_QUIT carries nothing
    }
}

bool getEvent(In& in, ReplayEvent* e) {
    *e = ReplayEvent{};
    e->type = static_cast<uint8_t>(in.u8());
    switch (e->type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: e->a = static_cast<uint16_t>(in.count(0xFFFF)); break;
        case SDL_MOUSEMOTION: {
            e->x = static_cast<uint16_t>(in.count(0xFFFF));
            e->y = static_cast<uint16_t>(in.count(0xFFFF));
            int64_t dx = in.zig(), dy = in.zig();
            // Tested while still 64 bits wide; after the casts below an out-of-range delta would
            // look like a valid one.
            if (dx < -32768 || dx > 32767 || dy < -32768 || dy > 32767) in.fail();
            e->dx = static_cast<int16_t>(dx);
            e->dy = static_cast<int16_t>(dy);
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            e->a = static_cast<uint16_t>(in.u8());
            e->x = static_cast<uint16_t>(in.count(0xFFFF));
            e->y = static_cast<uint16_t>(in.count(0xFFFF));
            break;
        case SDL_ACTIVEEVENT:
            e->a = static_cast<uint16_t>(in.u8());
            e->b = static_cast<uint16_t>(in.u8());
            break;
        case SDL_USEREVENT: e->a = static_cast<uint16_t>(in.count(0xFFFF)); break;
        case SDL_QUIT: break;
        // The length of an unknown type is not known either, so nothing after it could be read.
        default: in.fail(); break;
    }
    return !in.bad;
}

// A frame after its tag byte.
bool getFrame(In& in, uint32_t tag, ReplayFrame* f, uint32_t* lastTick) {
    // Undoes the tag of replayPutFrame: kRecShortFrame + 19 means 19 / 8 = 2 events and 19 % 8 = 3
    // runs. In the long form both counts are stored, the runs only after the events.
    const bool shortForm = tag >= kRecShortFrame;
    size_t n = shortForm ? (tag - kRecShortFrame) / 8 : in.count(kMaxEvents);
    f->events.resize(n);
    for (size_t i = 0; i < n && !in.bad; i++) getEvent(in, &f->events[i]);
    size_t runs = shortForm ? (tag - kRecShortFrame) % 8 : in.count(kMaxTickRuns);
    f->ticks.clear();
    for (size_t i = 0; i < runs && !in.bad; i++) {
        const uint32_t b = in.u8();
        size_t k;
        if (b < 0x80) {
            *lastTick += b >> 4;
            // The high half of the byte is the step and the low half the repeats less one: 0x23
            // moves the clock by 2 ms and gives 4 readings.
            k = (b & 15) + 1;
        } else {
            // Of the bytes from 0x80 up only 0x80 itself is an escape. The step after it is
            // signed, and the unsigned addition wraps, so a reading lower than the last one
            // decodes too.
            if (b != 0x80) in.fail();
            *lastTick += static_cast<uint32_t>(in.zig());
            k = in.count(kMaxTicks);
        }
        // Must come before the insert, as k alone may ask for a million readings. The writer never
        // makes an empty run, so 0 is corrupt.
        if (k == 0 || f->ticks.size() + k > kMaxTicks) in.fail();
        if (in.bad) break;
        f->ticks.insert(f->ticks.end(), k, *lastTick);
    }
    // Read apart from the low 16 bits to fix the order; the value is the 24 bits that
    // quickStateHash makes.
    const uint32_t high = in.u8();
    f->quick = high << 16 | in.u16();
    return !in.bad;
}

bool getCheckpoint(In& in, ReplayCheckpoint* c, size_t frames) {
    c->frame = static_cast<uint32_t>(in.var());
    c->last = static_cast<uint8_t>(in.u8());
    c->dimension = in.u8();
    if (in.bad) return false;
    // A checkpoint must follow directly after the frame it names, the last of the `frames` read so
    // far. Zero is tested first because frames - 1 would wrap.
    if (frames == 0 || c->frame != frames - 1 || c->last > 1 || c->dimension > 1) in.fail();
    for (uint64_t& p : c->parts) p = in.u32();
    // 36 is the largest view distance decodeReplay accepts, so this is one entry for each chunk of
    // the largest square.
    size_t n = in.count(static_cast<size_t>(36) * 36);
    c->chunks.resize(n);
    for (ReplayChunkHash& h : c->chunks) {
        int64_t x = in.zig(), z = in.zig();
        if (x < INT32_MIN || x > INT32_MAX || z < INT32_MIN || z > INT32_MAX) in.fail();
        h.cx = static_cast<int32_t>(x);
        h.cz = static_cast<int32_t>(z);
        h.hash = in.u32();
    }
    for (std::vector<ReplayIndexHash>* list : {&c->mobs, &c->items}) {
        list->resize(in.count(100));
        for (ReplayIndexHash& h : *list) {
            h.index = static_cast<uint8_t>(in.u8());
            if (h.index >= 100) in.fail();
            h.hash = in.u32();
        }
    }
    return !in.bad;
}

}  // namespace

// Writes the first half of the start record; replayPutCarried must follow directly. decodeReplay
// reads both halves in this same order with nothing between them to find its place by, so a change
// here needs the same change there.
void replayPutStart(std::vector<uint8_t>& o, const ReplayStart& s) {
    put32(o, kReplayMagic);
    put16(o, kReplayVersion);
    put8(o, s.loaded);
    put8(o, s.slot);
    o.insert(o.end(), s.settings, s.settings + sizeof s.settings);
    put32(o, static_cast<uint32_t>(s.viewDistance));
    put32(o, static_cast<uint32_t>(s.screenWidth));
    put32(o, static_cast<uint32_t>(s.screenHeight));
    put32(o, s.fieldOfViewBits);
    putVar(o, s.files.size());
    for (const ReplayFile& f : s.files) {
        putVar(o, f.name.size());
        o.insert(o.end(), f.name.begin(), f.name.end());
        putVar(o, f.data.size());
        // Saved worlds are mostly zeros (air, empty maps): pairs of a run of
        // other bytes, given as they are, and a run of zeros.
        const std::vector<uint8_t>& d = f.data;
        // A pass writes one pair and ends after its zeros. A lone zero between other bytes stays
        // in the literal run: 5 0 7 0 0 0 gives 3, the bytes 5 0 7, then 3. A literal count of 0
        // is normal at the start, and a zero count of 0 at the end; both are still written, since
        // the decoder expects pairs. An empty file has no pairs at all.
        for (size_t i = 0; i < d.size();) {
            size_t j = i;
            while (j < d.size() && !(d[j] == 0 && (j + 1 == d.size() || d[j + 1] == 0))) j++;
            putVar(o, j - i);
            o.insert(o.end(), d.begin() + static_cast<long>(i), d.begin() + static_cast<long>(j));
            size_t k = j;
            while (k < d.size() && d[k] == 0) k++;
            putVar(o, k - j);
            i = k;
        }
    }
}

// The single-byte fields are checked on reading: a rotation above 2, a quickSlot above 9, a panel
// above 3 or a mouse button above 1 makes decodeReplay refuse the whole file.
void replayPutCarried(std::vector<uint8_t>& o, const ReplayStart& s) {
    for (uint32_t t : s.timers) put32(o, t);
    put8(o, static_cast<uint32_t>(s.rotation));
    put32(o, s.tick);
    put32(o, s.forwardReleaseTick);
    put32(o, s.lastLavaTick);
    put32(o, s.frameTime);
    for (uint8_t v : s.panels) put8(o, v);
    for (uint8_t m : s.mouse) put8(o, m);
    put8(o, s.showInfo);
    put32(o, static_cast<uint32_t>(s.garbage));
    put32(o, static_cast<uint32_t>(s.mouseX));
    put32(o, static_cast<uint32_t>(s.mouseY));
    put8(o, static_cast<uint32_t>(s.quickSlot));
    put32(o, s.xrotBits);
    put32(o, s.yrotBits);
    putVar(o, s.keysDown.size());
    for (uint16_t k : s.keysDown) put16(o, k);
}

// Readings are stored as steps from the one before, across frames too. The caller must pass the
// same lastTick for every frame in order, starting from 0 as decodeReplay does.
void replayPutFrame(std::vector<uint8_t>& o, const ReplayFrame& f, uint32_t* lastTick) {
    // Runs of equal readings: most of a frame reads the same millisecond.
    size_t runs = 0;
    for (size_t i = 0; i < f.ticks.size(); i++)
        if (i == 0 || f.ticks[i] != f.ticks[i - 1]) runs++;
    // Most frames have few events and runs: both go into the tag byte.
    const bool shortForm = f.events.size() <= kShortEvents && runs <= 7;
    if (shortForm) {
        put8(o, kRecShortFrame + static_cast<uint32_t>(f.events.size()) * 8 + static_cast<uint32_t>(runs));
    } else {
        put8(o, kRecFrame);
        putVar(o, f.events.size());
    }
    for (const ReplayEvent& e : f.events) putEvent(o, e);
    if (!shortForm) putVar(o, runs);
    for (size_t i = 0; i < f.ticks.size();) {
        size_t j = i;
        while (j < f.ticks.size() && f.ticks[j] == f.ticks[i]) j++;
        // A step of 0..7 ms repeated 1..16 times fits one byte; others
        // follow an escape byte.
        const uint32_t step = f.ticks[i] - *lastTick;
        // The step is unsigned, so a reading that goes back becomes a huge value and takes the
        // escape: from 1000 to 998 it is 0xFFFFFFFE, written as the signed -2.
        if (step < 8 && j - i <= 16) {
            put8(o, step << 4 | static_cast<uint32_t>(j - i - 1));
        } else {
            put8(o, 0x80);
            putZig(o, static_cast<int32_t>(step));
            putVar(o, j - i);
        }
        *lastTick = f.ticks[i];
        i = j;
    }
    put8(o, f.quick >> 16);
    put16(o, f.quick);
}

void replayPutCheckpoint(std::vector<uint8_t>& o, const ReplayCheckpoint& c) {
    put8(o, kRecCheckpoint);
    putVar(o, c.frame);
    put8(o, c.last);
    put8(o, c.dimension);
    // hashGameState leaves 32-bit values here, which this fold does not change, so parts read back
    // from a file compare equal to fresh ones.
    for (uint64_t p : c.parts) put32(o, static_cast<uint32_t>(p ^ (p >> 32)));
    putVar(o, c.chunks.size());
    for (const ReplayChunkHash& h : c.chunks) {
        putZig(o, h.cx);
        putZig(o, h.cz);
        put32(o, h.hash);
    }
    for (const std::vector<ReplayIndexHash>* list : {&c.mobs, &c.items}) {
        putVar(o, list->size());
        for (const ReplayIndexHash& h : *list) {
            put8(o, h.index);
            put32(o, h.hash);
        }
    }
}

// Each checkpoint goes right behind its frame, as getCheckpoint demands. r.checkpoints must be
// sorted by frame: `next` moves on only at a match, so one out of order would hold back itself and
// all after it.
std::vector<uint8_t> encodeReplay(const Replay& r) {
    std::vector<uint8_t> o;
    replayPutStart(o, r.start);
    replayPutCarried(o, r.start);
    uint32_t last = 0;
    size_t next = 0;
    for (size_t f = 0; f < r.frames.size(); f++) {
        replayPutFrame(o, r.frames[f], &last);
        while (next < r.checkpoints.size() && r.checkpoints[next].frame == f) replayPutCheckpoint(o, r.checkpoints[next++]);
    }
    if (r.ended) put8(o, kRecEnd);
    return o;
}

// Returns 1 with a replay that can play, or 0 with the reason in *error; *out may then be partly
// filled. The start record must be whole, but the frames after it may break off anywhere: the
// records that were complete are kept and `ended` stays 0.
int decodeReplay(const uint8_t* data, size_t size, Replay* out, std::string* error) {
    *out = Replay{};
    In in{data, size};
    if (in.u32() != kReplayMagic) {
        *error = "is not a replay file";
        return 0;
    }
    uint32_t version = in.u16();
    // Tested before the version is compared, or a file cut here would be called one of another
    // version.
    if (in.bad) {
        *error = "is cut short in its header";
        return 0;
    }
    if (version != kReplayVersion) {
        *error = "is a replay of another version (" + std::to_string(version) + ")";
        return 0;
    }
    ReplayStart& s = out->start;
    s.loaded = static_cast<uint8_t>(in.u8());
    s.slot = static_cast<uint8_t>(in.u8());
    for (uint8_t& b : s.settings) b = static_cast<uint8_t>(in.u8());
    s.viewDistance = static_cast<int32_t>(in.u32());
    s.screenWidth = static_cast<int32_t>(in.u32());
    s.screenHeight = static_cast<int32_t>(in.u32());
    s.fieldOfViewBits = in.u32();
    // The sizes were cast from unsigned, so a value of 2^31 or more is negative here and fails the
    // lower limit.
    if (!in.bad && (s.loaded > 1 || s.slot > 4 || s.viewDistance < 1 || s.viewDistance > 36 || s.screenWidth < 1 ||
                    s.screenWidth > 16384 || s.screenHeight < 1 || s.screenHeight > 16384))
        in.fail();
    size_t files = in.count(kMaxFiles);
    // One budget shared by all files, not one for each: a replay of 1000 bytes may unpack to
    // 16,777,216 + 64,000 zeros in total.
    size_t zerosLeft = kFreeZeros + kZerosPerByte * size;
    for (size_t i = 0; i < files && !in.bad; i++) {
        ReplayFile f;
        size_t n = in.count(kMaxName);
        // The name is copied straight from the image, past the checks in u8, so the bytes must be
        // asked for first and p and left moved by hand.
        if (!in.need(n)) break;
        f.name.assign(reinterpret_cast<const char*>(in.p), n);
        in.p += n;
        in.left -= n;
        if (!nameOk(f.name)) in.fail();
        const size_t bytes = in.count(kMaxFileSize);
        while (f.data.size() < bytes && !in.bad) {
            // Limited by what the file still lacks, so neither half of a pair can take it past its
            // stated size.
            const size_t literal = in.count(bytes - f.data.size());
            if (!in.need(literal)) break;
            f.data.insert(f.data.end(), in.p, in.p + literal);
            in.p += literal;
            in.left -= literal;
            const size_t zeros = in.count(bytes - f.data.size());
            if (literal == 0 && zeros == 0) in.fail();  // no progress: corrupt
            if (zeros > zerosLeft) in.fail();
            if (in.bad) break;
            zerosLeft -= zeros;
            f.data.resize(f.data.size() + zeros, 0);
        }
        s.files.push_back(std::move(f));
    }
    // A start with `loaded` at 0 may not bring any files.
    if (!in.bad && s.loaded == 0 && !s.files.empty()) in.fail();
    for (uint32_t& t : s.timers) t = in.u32();
    s.rotation = static_cast<int32_t>(in.u8());
    s.tick = in.u32();
    s.forwardReleaseTick = in.u32();
    s.lastLavaTick = in.u32();
    s.frameTime = in.u32();
    for (uint8_t& v : s.panels) {
        v = static_cast<uint8_t>(in.u8());
        if (v > 3) in.fail();
    }
    const uint32_t left = in.u8(), middle = in.u8(), right = in.u8();
    s.mouse[0] = static_cast<uint8_t>(left);
    s.mouse[1] = static_cast<uint8_t>(middle);
    s.mouse[2] = static_cast<uint8_t>(right);
    s.showInfo = static_cast<uint8_t>(in.u8());
    s.garbage = static_cast<int32_t>(in.u32());
    s.mouseX = static_cast<int32_t>(in.u32());
    s.mouseY = static_cast<int32_t>(in.u32());
    s.quickSlot = static_cast<int32_t>(in.u8());
    s.xrotBits = in.u32();
    s.yrotBits = in.u32();
    size_t keys = in.count(512);
    for (size_t i = 0; i < keys && !in.bad; i++) {
        s.keysDown.push_back(static_cast<uint16_t>(in.u16()));
        if (s.keysDown.back() >= 512) in.fail();
    }
    if (!in.bad && (s.rotation > 2 || s.quickSlot > 9 || s.mouse[0] > 1 || s.mouse[1] > 1 || s.mouse[2] > 1)) in.fail();
    if (in.bad) {
        *error = in.cut ? "is cut short before play began" : "has a corrupt start record";
        return 0;
    }

    uint32_t lastTick = 0;
    while (in.left > 0) {
        // Kept so that a record which turns out to be cut can be undone as a whole.
        const uint8_t* recordAt = in.p;
        size_t leftAt = in.left;
        uint32_t tag = in.u8();
        if (tag == kRecFrame || tag >= kRecShortFrame) {
            ReplayFrame f;
            uint32_t before = lastTick;
            if (getFrame(in, tag, &f, &lastTick)) {
                out->frames.push_back(std::move(f));
                continue;
            }
            lastTick = before;
        } else if (tag == kRecCheckpoint) {
            ReplayCheckpoint c{};
            if (getCheckpoint(in, &c, out->frames.size())) {
                out->checkpoints.push_back(std::move(c));
                continue;
            }
        } else if (tag == kRecEnd) {
            // The end mark must be the very last byte; anything behind it makes the file corrupt.
            if (in.left == 0) {
                out->ended = 1;
                return 1;
            }
            in.fail();
        } else {
            in.fail();
        }
        // A record that runs past the end is the cut a kill leaves: what
        // came before it still plays.
        if (in.cut) {
            in.p = recordAt;
            in.left = leftAt;
            return 1;
        }
        *error = "has a corrupt record after frame " + std::to_string(out->frames.size());
        return 0;
    }
    return 1;
}
