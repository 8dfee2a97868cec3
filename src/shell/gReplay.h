// Replays: every stretch of play is recorded into its slot ("game%i/replay")
// as its start, the clock readings and input events of each frame and
// regular hashes of the game state; `quarrion --replay FILE [--fast]` plays
// such a file back and checks every hash.
//
// The file is big-endian: "QRPL", a version, the start record, then records
// that begin with a tag byte.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct Mob;

constexpr uint32_t kReplayMagic = 0x5152504Cu;  // "QRPL"
constexpr uint16_t kReplayVersion = 1;
// A full checkpoint follows every this many frames (and the last one).
constexpr int kReplayCheckpointEvery = 240;
// Playback runs in its own slot so the recorded one is never written.
constexpr int kReplaySlot = 5;

// Tags: a frame (0x10 and up: one with its counts of events and clock runs
// in the tag), a checkpoint, the end.
enum : uint8_t { kRecFrame = 1, kRecCheckpoint = 2, kRecEnd = 3, kRecShortFrame = 0x10 };

// One input event as the game handles it.
struct ReplayEvent {
    uint8_t type;    // SDL event type (key, motion, button, focus, quit)
    uint16_t a;      // key symbol, button, focus gain, or the autosave flush's number
    uint16_t b;      // focus state bits
    uint16_t x, y;   // pointer position
    int16_t dx, dy;  // motion
};

// One frame: the events it handled, the clock readings it made and a quick
// hash of the player and the generator at its end.
struct ReplayFrame {
    std::vector<ReplayEvent> events;
    std::vector<uint32_t> ticks;
    uint32_t quick;  // 24 bits: 16 of the player, 8 of the generator
};

// The state's parts, hashed apart so a difference can be named.
enum ReplayPart { kPartPlayer, kPartItems, kPartMobs, kPartBlockLists, kPartUpdates, kPartBodies,
                  kPartGenerator, kPartClock, kPartChunks, kReplayParts };

struct ReplayChunkHash {
    int32_t cx, cz;
    uint32_t hash;
};
struct ReplayIndexHash {
    uint8_t index;
    uint32_t hash;
};

// A full checkpoint taken after frame `frame`.
struct ReplayCheckpoint {
    uint32_t frame;
    uint8_t last;  // taken when play left the world
    uint32_t dimension;
    uint64_t parts[kReplayParts];  // 32-bit hashes, kept wide for the final hash
    std::vector<ReplayChunkHash> chunks;  // modified chunks of the loaded square
    std::vector<ReplayIndexHash> mobs;    // active mobs
    std::vector<ReplayIndexHash> items;   // active dropped items
};

struct ReplayFile {
    std::string name;
    std::vector<uint8_t> data;
};

// What play began from, and what the menus left behind that play reads.
struct ReplayStart {
    uint8_t loaded;   // 0 New Game, 1 a loaded game (files below)
    uint8_t slot;     // the recorded slot
    uint8_t settings[40];
    int32_t viewDistance, screenWidth, screenHeight;
    uint32_t fieldOfViewBits;
    std::vector<ReplayFile> files;
    // The state carried into play, taken after the event that began it.
    uint32_t timers[5];
    int32_t rotation;
    uint32_t tick, forwardReleaseTick, lastLavaTick, frameTime;
    uint8_t panels[15];  // bit 0 visible, bit 1 active
    uint8_t mouse[3];
    uint8_t showInfo;
    int32_t garbage, mouseX, mouseY, quickSlot;
    uint32_t xrotBits, yrotBits;
    std::vector<uint16_t> keysDown;
};

struct Replay {
    ReplayStart start;
    std::vector<ReplayFrame> frames;
    std::vector<ReplayCheckpoint> checkpoints;
    uint8_t ended;  // the end record was read; 0 when the file was cut short
};

// --- The file (gReplayFile.cpp) ---

// Byte writers shared by the recorder.
// The readings are written as differences from the last one, *lastTick.
void replayPutStart(std::vector<uint8_t>& out, const ReplayStart& s);
void replayPutCarried(std::vector<uint8_t>& out, const ReplayStart& s);
void replayPutFrame(std::vector<uint8_t>& out, const ReplayFrame& f, uint32_t* lastTick);
void replayPutCheckpoint(std::vector<uint8_t>& out, const ReplayCheckpoint& c);
// The whole file of a replay.
std::vector<uint8_t> encodeReplay(const Replay& r);
// Reads a whole replay file image. 1 when it is one (a cut-short tail of
// records is dropped and `ended` left 0); 0 with a one-line reason in *error
// when it is no replay, another version, or corrupt.
int decodeReplay(const uint8_t* data, size_t size, Replay* out, std::string* error);

// --- The state hash (gReplayHash.cpp) ---

void hashGameState(ReplayCheckpoint* c);
uint32_t quickStateHash();
// One line naming the first difference of `got` from `want`; empty when equal.
std::string describeCheckpointDifference(const ReplayCheckpoint& want, const ReplayCheckpoint& got);

// --- Named moments of a playback (gReplayMoments.cpp) ---

struct ReplayCell {
    int x, y, z;
};
// A moment: its name and the cells whose blocks its line shows.
struct ReplayMoment {
    std::string name;
    std::vector<ReplayCell> cells;
};
// Reads a moments file: one moment a line, "NAME [X,Y,Z ...]" (NAME of
// letters, digits, - and _; blank lines and lines from # skipped). 0 with a
// one-line reason in *error for a line that is neither.
int parseMoments(const std::string& text, std::vector<ReplayMoment>* out, std::string* error);
// "ID:N,..." the items of `slots` by ID (a stack counts its items, a tool
// one), "-" when there are none.
std::string describeItems(const uint32_t* slots, int count);
// "ID:USES,..." the worn tools of `slots` in slot order (one entry a
// tool, those not yet used left out), "-" when there are none.
std::string describeWear(const uint32_t* slots, int count);
// "TYPE:HEALTH/MAX,..." the active mobs of `mobs` within 24 blocks of
// (x, z) (in plan) whose health is below their start, "-" when none is.
std::string describeHurtMobs(const Mob* mobs, int count, float x, float z);
// The state line of moment `m` at `frame`: the dimension, health, food,
// eye, time of day, flight, whether the body is in water or on a ladder,
// the items held, the tools' wear, the mobs within 24 blocks and the hurt
// among them, and the blocks at its cells.
std::string describeMoment(const ReplayMoment& m, uint32_t frame);

// --- Recording and playback (gReplay.cpp) ---

// Reads the command line (--replay FILE [--fast] [--moments FILE]): -1 to run the game as usual (no options, or a
// replay loaded for playback); otherwise the exit status (2 for bad options
// or a bad replay file, with a one-line error printed).
int replayCommandLine(int argc, char** argv);
// 1 while a replay is being played back.
int replayPlaying();
// 1 while play is being recorded.
int replayRecording();
// 1 when playback draws nothing this frame (--fast between shown frames).
int replaySkipsDrawing();
// Playback: puts the recorded settings, view and window size in place of
// what the launcher would choose.
void replayApplySettings();
// Playback: 1 when `slot` is the playback slot holding a loaded start.
int replaySlotHoldsGame(int slot);
// The clock seam: records the reading or answers the recorded one.
uint32_t replayClock(uint32_t real);
// The next input event of the frame; 0 when none is left.
union SDL_Event;
int replayPollEvent(SDL_Event* e);
// After each handled event (the start of play takes its carried state).
void replayAfterEvent(const SDL_Event& e);
// End of a frame of the loop.
void replayEndFrame();
// Play begins in `slot`: ends the last recording and starts one. In
// playback, the recorded play left its world here: 0 tells the caller to
// stop (the replay is over).
int replayBeginPlay(int slot);
// Playback: begins the recorded play (before the loop).
void replayStartPlayback();
// The loop has ended: writes or checks the last checkpoint.
void replayEndPlay();
// Exit status of the program (0, or 1 after playback found a difference,
// 2 when the replay was cut short).
int replayExitStatus();
