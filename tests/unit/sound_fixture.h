// Shared set-up for the sound tests: a scratch run directory whose Data/
// holds the generated effects (some left out or spoiled on request), the
// log it collects, and a reader for recorded WAV files.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "shell/gGlobals.h"
#include "sound/gSound.h"

inline std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Enters a fresh directory `name` whose Data/ links every generated effect,
// except that a name mapped to "" is left out and a name mapped to other
// text gets a file with that text instead. Leaves it on destruction.
class SoundRunDir {
public:
    explicit SoundRunDir(const std::string& name,
                         const std::map<std::string, std::string>& changed = {}) {
        namespace fs = std::filesystem;
        old_ = fs::current_path();
        fs::remove_all(name);
        fs::create_directories(name + "/Data");
        for (const auto& file : soundFiles) {
            const std::string base = file;
            const std::string dst = name + "/Data/" + base + ".wav";
            auto it = changed.find(base);
            if (it == changed.end()) {
                fs::create_symlink(std::string(QUARRION_RUN_DIR) + "/Data/" + base + ".wav", dst);
            } else if (!it->second.empty()) {
                std::ofstream(dst, std::ios::binary) << it->second;
            }
        }
        fs::current_path(name);
    }
    ~SoundRunDir() { std::filesystem::current_path(old_); }
    SoundRunDir(const SoundRunDir&) = delete;
    SoundRunDir& operator=(const SoundRunDir&) = delete;

private:
    std::filesystem::path old_;
};

// A PCM WAV file as written by the sound library's wave writer.
struct Wav {
    int channels = 0;
    int rate = 0;
    int bits = 0;
    std::vector<int16_t> samples;  // interleaved
};

inline uint32_t le(const std::string& s, size_t at, int n) {
    uint32_t v = 0;
    for (int i = n - 1; i >= 0; i--) v = v << 8 | static_cast<uint8_t>(s[at + i]);
    return v;
}

// Reads the "fmt " and "data" chunks; channels stays 0 when they are missing.
inline Wav readWav(const std::string& path) {
    Wav w;
    const std::string s = readText(path);
    if (s.size() < 12 || s.compare(0, 4, "RIFF") != 0 || s.compare(8, 4, "WAVE") != 0) return w;
    size_t at = 12;
    int channels = 0;
    while (at + 8 <= s.size()) {
        const std::string id = s.substr(at, 4);
        size_t len = le(s, at + 4, 4);
        const size_t body = at + 8;
        if (id == "fmt " && body + 16 <= s.size()) {
            channels = static_cast<int>(le(s, body + 2, 2));
            w.rate = static_cast<int>(le(s, body + 4, 4));
            w.bits = static_cast<int>(le(s, body + 14, 2));
        } else if (id == "data") {
            len = std::min(len, s.size() - body);
            for (size_t i = 0; i + 1 < len; i += 2)
                w.samples.push_back(static_cast<int16_t>(le(s, body + i, 2)));
            w.channels = channels;
            return w;
        }
        at = body + len + (len & 1);
    }
    return w;
}

// Sum of squares of one channel of a stereo recording.
inline double channelEnergy(const Wav& w, int channel) {
    double e = 0;
    for (size_t i = static_cast<size_t>(channel); i < w.samples.size(); i += 2)
        e += double(w.samples[i]) * w.samples[i];
    return e;
}
