// Autosave: the whole game saved every 25 s of play, spread over frames, so
// that a kill, a crash or a power cut leaves a game at most 30 s old.
//
// One autosave describes one moment. Its chunk images are copied in memory
// a few a frame; a chunk changed after its copy is copied again, and the
// moment is the frame in which no chunk of the square is left changed since
// its copy: then the player data and the chest and furnace lists are encoded
// too. The copies go into one journal file of the slot, which becomes the
// game's truth with one rename once it is on disk; only then are they
// written into the region and whole files. A load finds a journal that was
// renamed but not yet written through and writes it through first, so a
// kill at any moment leaves either the last autosave or the one before it,
// never a mixture.
#pragma once

#include <cstdint>

// Milliseconds of play between the starts of two autosaves. An autosave
// reaches the disk within a few seconds of starting, so the saved game is
// never more than 30 s of play old.
constexpr uint32_t kAutosaveIntervalMs = 25000;

// The steps of an autosave, in order.
enum AutosavePhase {
    kAutosaveIdle = 0,
    kAutosaveGather,      // copying changed chunks, a few a frame
    kAutosaveJournal,     // writing the copies into "autosave.new"
    kAutosaveSyncJournal, // the worker flushes the journal and the small files
    kAutosaveSyncCommit,  // renamed to "autosave"; the worker flushes the directory
    kAutosaveApply,       // writing the copies into the region files
    kAutosaveSyncApply,   // the worker flushes what was written; then the journal goes
};

// Counts the play time of this frame (var.frameTime) and does this frame's
// share of the autosave under way, starting one when the interval is up.
// Called once per world update.
void doAutosave();
// Starts an autosave now (the interval starts again).
void startAutosave();
// Ends the autosave under way before the game is saved by other means
// (Escape, death, bed, the close request, shut-down), so that no older copy
// lands after a newer save: one not yet committed is dropped (its chunks
// are marked changed again, and the next frame starts a new autosave); a
// committed one is written through at once, waiting for the disk.
void finishAutosave();
// The current step.
int autosavePhase();
// The end of a flush reaches the game as an input event, so that a replay
// takes it in the frame it was taken in play: the number of a flush that
// has ended and was not announced yet (-1: none), the announcement made,
// and the event seen by the game.
int autosaveSyncEndToAnnounce();
void autosaveSyncEndAnnounced(int seq);
void autosaveSyncEndSeen(int seq);
// Play time counted towards the next autosave, in ms.
uint32_t autosavePlayMs();
// Forgets the autosave under way and the play time (a new game, tests).
void resetAutosave();

// A save of chunk (cx, cz) of `dimension` outside the autosave reached its
// region file: the autosave's older copy of it must not be written over it.
void autosaveChunkSavedElsewhere(int dimension, int cx, int cz);

// Before a slot's game is loaded: writes through an autosave the last run
// committed but did not finish, drops one it had not committed, and logs
// "The game was not closed properly: loaded the autosave of <time>." when
// the last run did not end cleanly (its marker file is still there).
void recoverAutosave();
// Removes the current slot's journal and marker: a new world is made in
// the slot, and nothing left by a game that was there must touch it.
void clearAutosaveFiles();
// The marker "game%i/playing" of the current slot: written when play
// begins or resumes, removed when the game is left cleanly.
void writePlayMarker();
void removePlayMarker();
