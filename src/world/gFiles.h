// Saving files so that a kill, a crash or a full disk never leaves one torn:
// whole-file saves (the settings, the structure map, the player data and the
// chest and furnace lists) and the flushing of a whole-game save to disk.
#pragma once

#include <cstddef>
#include <cstdint>

// Writes `size` bytes as the whole contents of `path`: into a temporary file
// beside it, flushed to disk, then renamed over it, so that a reader sees
// either the old file or the new one. 0 when it could not be written whole;
// the old file is then left as it was.
int saveWholeFile(const char* path, const uint8_t* data, size_t size);
// Writes all `size` bytes to `fd`, going on after a short write or a signal;
// 0 on a failed write (errno says why).
int writeAll(int fd, const uint8_t* data, size_t size);

// Remembers a file written in place (a region file) so that the next
// syncSavedFiles flushes it; each file is remembered once.
void noteSavedFile(const char* path);
// Remembers the directory holding `path`, whose entries changed (a file
// created or renamed there).
void noteSavedDirectoryOf(const char* path);
// Flushes every file and directory noted since the last call to disk, one
// fdatasync each, after all their writes; 1 when every one reached the disk.
// Called at the end of a save of the whole game and at shut-down.
int syncSavedFiles();
// Files and directories noted and not flushed yet.
int savedFilesPending();

// The system's reason (an errno value) for the last failed saveWholeFile or
// syncSavedFiles; set by the savers of this kind too (a missing old file).
// 0 when no reason is known.
int lastSaveError();
void setLastSaveError(int err);
// The one line a failed part of a save leaves: "Could not save <what>:
// <reason>" into "log.txt", or on standard error when the log cannot be
// written either. The game goes on; the next save tries again. `what` names
// the part: "the player data", "the chests and furnaces", ...
void logSaveFailure(const char* what, int err);
// syncSavedFiles, a failure logged as "Could not flush the saved files to
// disk: <reason>".
int flushSavedFiles();
