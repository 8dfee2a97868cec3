// A scratch run directory for a fuzz target: made once per process (in
// QUARRION_FUZZ_DIR, else in memory when /dev/shm exists, so that the many
// small saves stay cheap),
// holding Data/ and the slot directory game0/, and made the working
// directory. It is removed when the process ends normally.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace fuzz {

inline void enterScratchDirectory() {
    static std::string dir;
    if (!dir.empty()) return;
    // libFuzzer ends with _Exit, so the removal below may never run: under
    // ./test the directory lies inside QUARRION_FUZZ_DIR, which it removes.
    const char* root = std::getenv("QUARRION_FUZZ_DIR");
    if (!root || !*root) root = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
    char tmpl[512];
    std::snprintf(tmpl, sizeof tmpl, "%s/quarrion-fuzz-XXXXXX", root);
    if (!mkdtemp(tmpl)) std::abort();
    dir = tmpl;
    std::filesystem::current_path(dir);
    std::filesystem::create_directory("Data");
    std::filesystem::create_directory("game0");
    std::atexit([] {
        std::error_code ec;
        std::filesystem::current_path("/", ec);
        std::filesystem::remove_all(dir, ec);
    });
}

inline void writeFile(const char* name, const uint8_t* data, size_t size) {
    FILE* f = std::fopen(name, "wb");
    if (!f) std::abort();
    if (size && std::fwrite(data, 1, size, f) != size) std::abort();
    std::fclose(f);
}

inline std::string readFile(const char* name) {
    std::string out;
    if (FILE* f = std::fopen(name, "rb")) {
        char buf[65536];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
        std::fclose(f);
    }
    return out;
}

// A broken invariant: say which, then crash so that libFuzzer keeps the input.
#define FUZZ_CHECK(cond)                                                             \
    do {                                                                             \
        if (!(cond)) {                                                               \
            std::fprintf(stderr, "%s:%d: invariant broken: %s\n", __FILE__, __LINE__, #cond); \
            std::abort();                                                            \
        }                                                                            \
    } while (0)

}  // namespace fuzz
