// The flight recorder and the replay player. The recorder never reads the
// clock seam itself (that would add readings); pacing and flushing use the
// real clock.
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sys/stat.h>
#include <system_error>

#include "blocks/gBlocks.h"
#include "shell/gMain.h"
#include "shell/gReplay.h"
#include "sound/gSound.h"
#include "ui/gUI.h"
#include "world/gMap.h"

namespace {

struct Recorder {
    bool enabled = false;
    bool on = false;
    bool carriedPending = false;
    FILE* file = nullptr;
    ReplayStart start;
    ReplayFrame frame;
    uint32_t frameNo = 0;
    uint32_t lastTick = 0;
    uint32_t lastFlushAt = 0;
    std::vector<uint8_t> out;
};
Recorder rec;

struct Playback {
    bool on = false;
    bool fast = false;
    bool started = false;
    bool skipDraw = false;
    bool starting = false;
    bool begun = false;
    int status = 0;
    std::string name;
    Replay r;
    size_t frame = 0, tick = 0, event = 0, checkpoint = 0;
    uint32_t realStart = 0, recordedStart = 0, lastDrawAt = 0;
    bool moments = false;
    std::vector<ReplayMoment> named;
    size_t moment = 0;
};
Playback pb;

bool readWhole(const char* name, std::vector<uint8_t>* out) {
    FILE* f = std::fopen(name, "rb");
    if (!f) return false;
    uint8_t buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out->insert(out->end(), buf, buf + n);
    bool ok = !std::ferror(f);
    std::fclose(f);
    return ok;
}

uint32_t floatBits(float v) {
    uint32_t b;
    std::memcpy(&b, &v, 4);
    return b;
}
float bitsFloat(uint32_t b) {
    float v;
    std::memcpy(&v, &b, 4);
    return v;
}

uint64_t finalHash(const ReplayCheckpoint& c) {
    uint64_t h = 0xcbf29ce484222325ull;
    for (uint64_t p : c.parts) h = (h ^ p) * 0x100000001b3ull;
    return h;
}

// --- Recording ---

void writeOut(bool flush) {
    if (!rec.file) return;
    if (!rec.out.empty() && std::fwrite(rec.out.data(), 1, rec.out.size(), rec.file) != rec.out.size()) {
        // A full disk costs the recording, never the game.
        logString("Could not write the replay.\n");
        std::fclose(rec.file);
        rec.file = nullptr;
    }
    rec.out.clear();
    if (flush && rec.file) std::fflush(rec.file);
}

void writeCheckpoint(uint8_t last) {
    ReplayCheckpoint c{};
    hashGameState(&c);
    c.frame = rec.frameNo == 0 ? 0 : rec.frameNo - 1;
    c.last = last;
    replayPutCheckpoint(rec.out, c);
}

void stopRecording() {
    if (!rec.on) return;
    writeCheckpoint(1);
    rec.out.push_back(kRecEnd);
    writeOut(true);
    if (rec.file) std::fclose(rec.file);
    rec.file = nullptr;
    rec.on = false;
}

void copySlotFiles(int slot, std::vector<ReplayFile>* files) {
    char dir[32];
    std::snprintf(dir, sizeof dir, "game%i", slot);
    std::error_code ec;
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        if (!entry.is_regular_file(ec)) continue;
        std::string n = entry.path().filename().string();
        if (n == "replay" || n == "replay.prev" || n.empty() || n[0] == '.' || n.size() > 64) continue;
        names.push_back(n);
    }
    // Listing order is the file system's: sort for the same file every time.
    std::sort(names.begin(), names.end());
    for (const std::string& n : names) {
        ReplayFile f;
        f.name = n;
        if (readWhole((std::string(dir) + "/" + n).c_str(), &f.data)) files->push_back(std::move(f));
    }
}

void startRecording(int slot) {
    if (slot < 0 || slot >= 5) return;
    char name[32], prev[40];
    std::snprintf(name, sizeof name, "game%i/replay", slot);
    std::snprintf(prev, sizeof prev, "game%i/replay.prev", slot);
    ensureSlotDirectory(slot);
    std::rename(name, prev);
    rec.file = std::fopen(name, "wb");
    if (!rec.file) {
        logString("Could not write the replay.\n");
        return;
    }
    rec.start = ReplayStart{};
    ReplayStart& s = rec.start;
    char data[32];
    std::snprintf(data, sizeof data, "game%i/gamedata", slot);
    std::error_code ec;
    s.loaded = std::filesystem::is_regular_file(data, ec) ? 1 : 0;
    s.slot = static_cast<uint8_t>(slot);
    encodeSettings(s.settings);
    s.viewDistance = var.viewDistance;
    s.screenWidth = var.screenWidth;
    s.screenHeight = var.screenHeight;
    s.fieldOfViewBits = floatBits(var.fieldOfView);
    if (s.loaded) copySlotFiles(slot, &s.files);
    replayPutStart(rec.out, s);
    s.files.clear();
    writeOut(true);
    // The start block held the whole slot: its buffer goes back rather than
    // keep megabytes for the few bytes a frame adds, and grow with the slot.
    std::vector<uint8_t>().swap(rec.out);
    rec.on = true;
    rec.carriedPending = true;
    rec.frameNo = 0;
    rec.lastTick = 0;
    rec.frame = ReplayFrame{};
    rec.lastFlushAt = SDL_GetTicks();
}

void takeCarried(ReplayStart* s) {
    s->timers[0] = loopTimers.lastTickAt;
    s->timers[1] = loopTimers.randomTicksAt;
    s->timers[2] = loopTimers.mobs2At;
    s->timers[3] = loopTimers.populationsAt;
    s->timers[4] = loopTimers.furnacesAt;
    s->rotation = loopTimers.rotation;
    s->tick = var.tick;
    s->forwardReleaseTick = var.forwardReleaseTick;
    s->lastLavaTick = lastLavaTick;
    s->frameTime = var.frameTime;
    for (int i = 0; i < 15; i++)
        s->panels[i] = static_cast<uint8_t>((panel[i].visible ? 1 : 0) | (panel[i].active ? 2 : 0));
    s->mouse[0] = var.mouseLeft ? 1 : 0;
    s->mouse[1] = var.mouseMiddle ? 1 : 0;
    s->mouse[2] = var.mouseRight ? 1 : 0;
    s->showInfo = var.showInfo;
    s->garbage = garbage;
    s->mouseX = ui.mouseX;
    s->mouseY = ui.mouseY;
    s->quickSlot = ui.selectedQuickSlot;
    s->xrotBits = floatBits(xrot);
    s->yrotBits = floatBits(yrot);
    s->keysDown.clear();
    for (int k = 0; k < 512; k++)
        if (var.keyDown[k]) s->keysDown.push_back(static_cast<uint16_t>(k));
}

void putCarried(const ReplayStart& s) {
    loopTimers.lastTickAt = s.timers[0];
    loopTimers.randomTicksAt = s.timers[1];
    loopTimers.mobs2At = s.timers[2];
    loopTimers.populationsAt = s.timers[3];
    loopTimers.furnacesAt = s.timers[4];
    loopTimers.rotation = s.rotation;
    var.tick = s.tick;
    var.forwardReleaseTick = s.forwardReleaseTick;
    lastLavaTick = s.lastLavaTick;
    var.frameTime = s.frameTime;
    for (int i = 0; i < 15; i++) {
        panel[i].visible = s.panels[i] & 1;
        panel[i].active = (s.panels[i] >> 1) & 1;
    }
    var.mouseLeft = s.mouse[0];
    var.mouseMiddle = s.mouse[1];
    var.mouseRight = s.mouse[2];
    var.showInfo = s.showInfo;
    garbage = s.garbage;
    ui.mouseX = s.mouseX;
    ui.mouseY = s.mouseY;
    ui.selectedQuickSlot = s.quickSlot;
    xrot = bitsFloat(s.xrotBits);
    yrot = bitsFloat(s.yrotBits);
    std::memset(var.keyDown, 0, sizeof var.keyDown);
    for (uint16_t k : s.keysDown) var.keyDown[k] = 1;
}

// --- Playback ---

[[noreturn]] void diverge(const std::string& what) {
    std::printf("replay: %s: differs at frame %zu: %s\n", pb.name.c_str(), pb.frame, what.c_str());
    std::fflush(stdout);
    closeAudio();
    SDL_Quit();
    std::_Exit(1);
}

void finishPlayback() {
    if (pb.frame + 1 < pb.r.frames.size()) diverge("the game left play before the recorded play did");
    pb.started = false;
    const std::vector<ReplayCheckpoint>& cps = pb.r.checkpoints;
    if (pb.r.ended && !cps.empty() && cps.back().last) {
        ReplayCheckpoint got{};
        hashGameState(&got);
        const std::string diff = describeCheckpointDifference(cps.back(), got);
        if (!diff.empty()) diverge(diff);
        // The last frame may be the part before play left its world, with
        // no reading of its own.
        uint32_t from = 0, to = 0;
        bool any = false;
        for (const ReplayFrame& f : pb.r.frames)
            if (!f.ticks.empty()) {
                if (!any) from = f.ticks.front();
                any = true;
                to = f.ticks.back();
            }
        const double played = (to - from) / 1000.0;
        std::printf("replay: %s: %zu frames (%.1f s of play, played back in %.2f s), %zu checkpoints match; final "
                    "hash %016llx\n",
                    pb.name.c_str(), pb.r.frames.size(), played, (SDL_GetTicks() - pb.realStart) / 1000.0, cps.size(),
                    static_cast<unsigned long long>(finalHash(got)));
    } else {
        std::printf("replay: %s is cut short after frame %zu (%zu checkpoints matched)\n", pb.name.c_str(),
                    pb.r.frames.empty() ? 0 : pb.r.frames.size() - 1, pb.checkpoint);
        pb.status = 2;
    }
    std::fflush(stdout);
}

void checkQuick() {
    const uint32_t want = pb.r.frames[pb.frame].quick, got = quickStateHash();
    if ((want ^ got) & 0xFFFF00u) diverge("the player differs");
    if ((want ^ got) & 0xFFu) diverge("the generator differs");
}

// The F2 presses of frame `f`: each is a named moment.
int momentsIn(size_t f) {
    int n = 0;
    for (const ReplayEvent& e : pb.r.frames[f].events) n += e.type == SDL_KEYDOWN && e.a == SDLK_F2;
    return n;
}

void writeMoments() {
    for (int n = momentsIn(pb.frame); n > 0; n--, pb.moment++) {
        ReplayMoment m;
        if (pb.moment < pb.named.size())
            m = pb.named[pb.moment];
        else
            m.name = "moment" + std::to_string(pb.moment + 1);
        char png[96];
        std::snprintf(png, sizeof png, "moments/%02zu-%.64s.png", pb.moment + 1, m.name.c_str());
        const std::string line = describeMoment(m, static_cast<uint32_t>(pb.frame)) + "\n";
        FILE* f = std::fopen("moments/state.txt", "ab");
        const bool ok = f && std::fwrite(line.data(), 1, line.size(), f) == line.size();
        if ((f && std::fclose(f) != 0) || !ok || !saveScreenshotAs(png)) {
            std::fprintf(stderr, "replay: cannot write the moment %s\n", png);
            pb.status = 2;
        }
    }
}

void paceFrame() {
    const ReplayFrame& f = pb.r.frames[pb.frame];
    if (pb.fast) {
        // Show about ten frames a second so the window tells how far it is,
        // and every moment's frame, whose picture is taken.
        const uint32_t now = SDL_GetTicks();
        pb.skipDraw = now - pb.lastDrawAt < 100 && !(pb.moments && momentsIn(pb.frame));
        if (!pb.skipDraw) pb.lastDrawAt = now;
        return;
    }
    if (f.ticks.empty()) return;
    const uint32_t due = f.ticks[0] - pb.recordedStart;
    for (;;) {
        const uint32_t at = SDL_GetTicks() - pb.realStart;
        if (at >= due || due - at > 0x80000000u) break;
        SDL_Delay(due - at > 20 ? 20 : due - at);
    }
}

}  // namespace

int replayCommandLine(int argc, char** argv) {
    const char* file = nullptr;
    const char* moments = nullptr;
    bool fast = false;
    for (int i = 1; i < argc; i++) {
        if (std::strcmp(argv[i], "--replay") == 0 && i + 1 < argc && !file)
            file = argv[++i];
        else if (std::strcmp(argv[i], "--moments") == 0 && i + 1 < argc && !moments)
            moments = argv[++i];
        else if (std::strcmp(argv[i], "--fast") == 0)
            fast = true;
        else
            file = nullptr, i = argc + 1;
    }
    if (argc == 1) {
        rec.enabled = true;
        return -1;
    }
    if (!file) {
        std::fprintf(stderr, "usage: quarrion [--replay FILE [--fast] [--moments FILE]]\n");
        return 2;
    }
    std::vector<uint8_t> data;
    if (!readWhole(file, &data)) {
        std::fprintf(stderr, "replay: cannot read %s\n", file);
        return 2;
    }
    std::string error;
    if (!decodeReplay(data.data(), data.size(), &pb.r, &error)) {
        std::fprintf(stderr, "replay: %s %s\n", file, error.c_str());
        return 2;
    }
    if (pb.r.frames.empty()) {
        std::fprintf(stderr, "replay: %s is cut short before its first frame\n", file);
        return 2;
    }
    if (moments) {
        std::vector<uint8_t> text;
        if (!readWhole(moments, &text)) {
            std::fprintf(stderr, "replay: cannot read %s\n", moments);
            return 2;
        }
        if (!parseMoments(std::string(text.begin(), text.end()), &pb.named, &error)) {
            std::fprintf(stderr, "replay: %s %s\n", moments, error.c_str());
            return 2;
        }
        pb.moments = true;
    }
    pb.on = true;
    pb.fast = fast;
    pb.name = file;
    return -1;
}

int replayPlaying() { return pb.on ? 1 : 0; }

int replayRecording() { return rec.on ? 1 : 0; }

int replaySkipsDrawing() { return pb.started && pb.skipDraw ? 1 : 0; }

int replaySlotHoldsGame(int slot) { return pb.on && slot == kReplaySlot && pb.r.start.loaded ? 1 : 0; }

void replayApplySettings() {
    const ReplayStart& s = pb.r.start;
    decodeSettings(s.settings);
    var.viewDistance = s.viewDistance;
    var.screenWidth = s.screenWidth;
    var.screenHeight = s.screenHeight;
    var.fieldOfView = bitsFloat(s.fieldOfViewBits);
    var.fullscreen = 0;
}

uint32_t replayClock(uint32_t real) {
    if (rec.on) {
        rec.frame.ticks.push_back(real);
        return real;
    }
    if (!pb.started) return real;
    const ReplayFrame& f = pb.r.frames[pb.frame];
    if (pb.tick >= f.ticks.size()) diverge("the game read the clock more often than recorded");
    return f.ticks[pb.tick++];
}

int replayPollEvent(SDL_Event* e) {
    if (!pb.started) {
        if (!SDL_PollEvent(e)) return 0;
        if (rec.on) {
            ReplayEvent r{};
            r.type = e->type;
            switch (e->type) {
                case SDL_KEYDOWN:
                case SDL_KEYUP: r.a = static_cast<uint16_t>(e->key.keysym.sym); break;
                case SDL_MOUSEMOTION:
                    r.x = e->motion.x;
                    r.y = e->motion.y;
                    r.dx = e->motion.xrel;
                    r.dy = e->motion.yrel;
                    break;
                case SDL_MOUSEBUTTONDOWN:
                case SDL_MOUSEBUTTONUP:
                    r.a = e->button.button;
                    r.x = e->button.x;
                    r.y = e->button.y;
                    break;
                case SDL_ACTIVEEVENT:
                    r.a = e->active.gain;
                    r.b = e->active.state;
                    break;
                case SDL_USEREVENT: r.a = static_cast<uint16_t>(e->user.code); break;
                case SDL_QUIT: break;
                default: return 1;  // nothing the game acts on
            }
            rec.frame.events.push_back(r);
        }
        return 1;
    }
    const ReplayFrame& f = pb.r.frames[pb.frame];
    if (pb.event < f.events.size()) {
        const ReplayEvent& r = f.events[pb.event++];
        std::memset(e, 0, sizeof *e);
        e->type = r.type;
        switch (r.type) {
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                e->key.keysym.sym = static_cast<SDLKey>(r.a);
                e->key.state = r.type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
                break;
            case SDL_MOUSEMOTION:
                e->motion.x = r.x;
                e->motion.y = r.y;
                e->motion.xrel = r.dx;
                e->motion.yrel = r.dy;
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                e->button.button = static_cast<uint8_t>(r.a);
                e->button.x = r.x;
                e->button.y = r.y;
                break;
            case SDL_ACTIVEEVENT:
                e->active.gain = static_cast<uint8_t>(r.a);
                e->active.state = static_cast<uint8_t>(r.b);
                break;
            case SDL_USEREVENT: e->user.code = r.a; break;
            default: break;
        }
        return 1;
    }
    // The window's own events are not the recorded play's; closing it ends
    // the playback.
    SDL_Event real;
    while (SDL_PollEvent(&real))
        if (real.type == SDL_QUIT) {
            std::printf("replay: %s: stopped at frame %zu (window closed)\n", pb.name.c_str(), pb.frame);
            std::fflush(stdout);
            closeAudio();
            SDL_Quit();
            std::_Exit(1);
        }
    return 0;
}

void replayAfterEvent(const SDL_Event&) {
    if (!rec.on || !rec.carriedPending) return;
    rec.carriedPending = false;
    takeCarried(&rec.start);
    replayPutCarried(rec.out, rec.start);
}

void replayEndFrame() {
    if (rec.on) {
        if (rec.carriedPending) replayAfterEvent(SDL_Event{});
        rec.frame.quick = quickStateHash();
        replayPutFrame(rec.out, rec.frame, &rec.lastTick);
        rec.frame.events.clear();
        rec.frame.ticks.clear();
        rec.frameNo++;
        const bool checkpoint = (rec.frameNo - 1) % kReplayCheckpointEvery == 0;
        if (checkpoint) writeCheckpoint(0);
        // Flushed each second and at each checkpoint: a kill leaves a prefix
        // that plays.
        const uint32_t now = SDL_GetTicks();
        if (checkpoint || now - rec.lastFlushAt >= 1000) {
            writeOut(true);
            rec.lastFlushAt = now;
        }
        return;
    }
    if (!pb.started) return;
    const ReplayFrame& f = pb.r.frames[pb.frame];
    if (pb.tick != f.ticks.size()) diverge("the game read the clock less often than recorded");
    checkQuick();
    if (pb.moments) writeMoments();
    const std::vector<ReplayCheckpoint>& cps = pb.r.checkpoints;
    while (pb.checkpoint < cps.size() && cps[pb.checkpoint].frame == pb.frame && !cps[pb.checkpoint].last) {
        ReplayCheckpoint got{};
        hashGameState(&got);
        const std::string diff = describeCheckpointDifference(cps[pb.checkpoint], got);
        if (!diff.empty()) diverge(diff);
        pb.checkpoint++;
    }
    if (pb.frame + 1 >= pb.r.frames.size()) {
        if (var.quit) return;  // the recorded close: the loop ends, the end is checked there
        if (pb.r.ended) diverge("the recorded play ends here, the game goes on");
        finishPlayback();
        var.quit = 1;
        return;
    }
    pb.frame++;
    pb.tick = pb.event = 0;
    paceFrame();
}

int replayBeginPlay(int slot) {
    if (pb.on) {
        if (pb.starting) return 1;  // the recorded start itself
        if (!pb.started) return 0;
        // The recorded play left its world here, amid its last frame.
        const ReplayFrame& f = pb.r.frames[pb.frame];
        if (pb.tick != f.ticks.size()) diverge("the game read the clock less often than recorded");
        checkQuick();
        finishPlayback();
        var.quit = 1;
        return 0;
    }
    if (!rec.enabled) return 1;
    if (rec.on) {
        // The world left: the frame so far closes this recording.
        rec.frame.quick = quickStateHash();
        replayPutFrame(rec.out, rec.frame, &rec.lastTick);
        rec.frameNo++;
        stopRecording();
    }
    startRecording(slot);
    return 1;
}

void replayStartPlayback() {
    char dir[32];
    std::snprintf(dir, sizeof dir, "game%i", kReplaySlot);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    std::filesystem::create_directory(dir, ec);
    for (const ReplayFile& f : pb.r.start.files) {
        const std::string path = std::string(dir) + "/" + f.name;
        FILE* out = std::fopen(path.c_str(), "wb");
        if (!out || (!f.data.empty() && std::fwrite(f.data.data(), 1, f.data.size(), out) != f.data.size())) {
            std::fprintf(stderr, "replay: cannot write %s\n", path.c_str());
            std::exit(2);
        }
        std::fclose(out);
    }
    if (pb.moments) {
        mkdir("moments", 0755);  // fails harmlessly when it exists
        std::remove("moments/state.txt");
    }
    pb.started = true;
    pb.frame = pb.tick = pb.event = 0;
    pb.realStart = pb.lastDrawAt = SDL_GetTicks();
    pb.recordedStart = pb.r.frames[0].ticks.empty() ? 0 : pb.r.frames[0].ticks[0];
    var.gameSlot = kReplaySlot;
    pb.starting = pb.begun = true;
    uiLoadWorld(kReplaySlot);
    pb.starting = false;
    putCarried(pb.r.start);
}

void replayEndPlay() {
    if (rec.on) {
        stopRecording();
        return;
    }
    if (pb.started) finishPlayback();
}

int replayExitStatus() {
    // Start-up failed before play (no window, say): log.txt tells why.
    if (pb.on && !pb.begun) {
        std::printf("replay: %s: the game could not start (see log.txt)\n", pb.name.c_str());
        return 2;
    }
    return pb.status;
}
