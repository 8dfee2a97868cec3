// Whole-file saves through a temporary file, and the list of files a save
// of the whole game flushes to disk at its end.
#include "world/gFiles.h"

#include "shell/gGlobals.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

constexpr int kPathMax = 96;
// More distinct files than a save of the game touches (about a dozen region
// files, both dimensions, and the slot directories); when full, the list is
// flushed early rather than forgotten.
constexpr int kPendingMax = 64;

struct Pending {
    char path[kPathMax];
    bool directory;
};

Pending pending[kPendingMax];
int pendingCount = 0;
// The system's reason for the last failed save or flush (0: none given).
int lastError = 0;

int syncPath(const Pending& p) {
    int fd = open(p.path, (p.directory ? O_RDONLY | O_DIRECTORY : O_WRONLY) | O_CLOEXEC);
    if (fd < 0) {
        lastError = errno;
        return 0;
    }
    int ok = fdatasync(fd) == 0;
    if (!ok) lastError = errno;
    // Some file systems refuse to sync a directory; its entries still reach
    // the disk with the journal.
    if (!ok && p.directory && (errno == EINVAL || errno == EBADF)) ok = 1;
    if (close(fd) != 0) {
        lastError = errno;
        ok = 0;
    }
    return ok;
}

void note(const char* path, bool directory) {
    if (std::strlen(path) >= static_cast<size_t>(kPathMax)) return;
    for (int i = 0; i < pendingCount; i++)
        if (pending[i].directory == directory && std::strcmp(pending[i].path, path) == 0) return;
    if (pendingCount == kPendingMax) syncSavedFiles();
    std::snprintf(pending[pendingCount].path, kPathMax, "%s", path);
    pending[pendingCount].directory = directory;
    pendingCount++;
}

}  // namespace

int writeAll(int fd, const uint8_t* data, size_t size) {
    while (size > 0) {
        ssize_t n = write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return 0;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return 1;
}

void noteSavedFile(const char* path) { note(path, false); }

void noteSavedDirectoryOf(const char* path) {
    char dir[kPathMax];
    const char* slash = std::strrchr(path, '/');
    if (!slash) {
        note(".", true);
        return;
    }
    size_t len = static_cast<size_t>(slash - path);
    if (len >= sizeof dir) return;
    std::memcpy(dir, path, len);
    dir[len] = '\0';
    note(len ? dir : "/", true);
}

int syncSavedFiles() {
    int ok = 1;
    // Files before directories: a renamed or new file's entry is worth
    // little before its data.
    for (int pass = 0; pass < 2; pass++)
        for (int i = 0; i < pendingCount; i++)
            if (pending[i].directory == (pass == 1) && !syncPath(pending[i])) ok = 0;
    pendingCount = 0;
    return ok;
}

int savedFilesPending() { return pendingCount; }

int lastSaveError() { return lastError; }

void setLastSaveError(int err) { lastError = err; }

namespace {

void logFailure(const char* verb, const char* what, int err) {
    char line[192];
    std::snprintf(line, sizeof line, "Could not %s %s: %s\n", verb, what,
                  err ? std::strerror(err) : "the file there is missing or short");
    // On a full or read-only disk the log may be just as unwritable: the
    // line must not be lost with the save.
    if (!logString(line)) std::fputs(line, stderr);
}

}  // namespace

void logSaveFailure(const char* what, int err) { logFailure("save", what, err); }

int flushSavedFiles() {
    if (syncSavedFiles()) return 1;
    logFailure("flush", "the saved files to disk", lastError);
    return 0;
}

int saveWholeFile(const char* path, const uint8_t* data, size_t size) {
    char temp[kPathMax + 8];
    if (std::snprintf(temp, sizeof temp, "%s.new", path) >= static_cast<int>(sizeof temp)) {
        lastError = ENAMETOOLONG;
        return 0;
    }
    int fd = open(temp, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        lastError = errno;
        return 0;
    }
    // The data must be on disk before the rename makes it the file, or a
    // power cut could leave the new name on an empty file.
    int ok = writeAll(fd, data, size) && fdatasync(fd) == 0;
    if (!ok) lastError = errno;
    if (close(fd) != 0 && ok) {
        lastError = errno;
        ok = 0;
    }
    if (ok && rename(temp, path) != 0) {
        lastError = errno;
        ok = 0;
    }
    if (!ok) {
        unlink(temp);
        return 0;
    }
    noteSavedDirectoryOf(path);
    return 1;
}
