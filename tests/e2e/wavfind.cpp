// Finds a known sound effect in a recording of the game's mix and says
// where it sits between the channels.
//
//   wavfind RECORDING.wav EFFECT.wav
//
// Prints "score S at T left L right R": S the best normalised correlation
// (1 = the effect's exact shape) of the effect with the recording's
// channel mix, T the time of that match in seconds, L and R the energy of
// each channel over the match. Exit status 2 when a file cannot be read.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

struct Wav {
    int channels = 0, rate = 0;
    std::vector<std::vector<double>> channel;  // samples of each channel
};

uint32_t le(const std::string& s, size_t at, int n) {
    uint32_t v = 0;
    for (int i = n - 1; i >= 0; i--) v = v << 8 | static_cast<uint8_t>(s[at + i]);
    return v;
}

// 16-bit PCM only. The wave writer fills in the data size when its device
// closes; a size of 0 or past the end means "the rest of the file".
bool readWav(const char* path, Wav& w) {
    std::ifstream in(path, std::ios::binary);
    const std::string s((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (s.size() < 12 || s.compare(0, 4, "RIFF") != 0 || s.compare(8, 4, "WAVE") != 0) return false;
    int bits = 0;
    for (size_t at = 12; at + 8 <= s.size();) {
        const std::string id = s.substr(at, 4);
        size_t len = le(s, at + 4, 4);
        const size_t body = at + 8;
        if (id == "fmt " && body + 16 <= s.size()) {
            w.channels = static_cast<int>(le(s, body + 2, 2));
            w.rate = static_cast<int>(le(s, body + 4, 4));
            bits = static_cast<int>(le(s, body + 14, 2));
        } else if (id == "data") {
            if (bits != 16 || w.channels < 1 || w.rate < 1) return false;
            if (len == 0 || len > s.size() - body) len = s.size() - body;
            w.channel.assign(static_cast<size_t>(w.channels), {});
            const size_t frame = 2 * static_cast<size_t>(w.channels);
            for (size_t i = 0; i + frame <= len; i += frame)
                for (int c = 0; c < w.channels; c++)
                    w.channel[c].push_back(static_cast<int16_t>(le(s, body + i + 2 * c, 2)));
            return true;
        }
        if (len > s.size()) break;
        at = body + len + (len & 1);
    }
    return false;
}

// The mix of all channels, resampled (linearly) to `rate`.
std::vector<double> monoAt(const Wav& w, int rate) {
    const size_t n = w.channel[0].size();
    std::vector<double> mono(n, 0.0);
    for (const auto& c : w.channel)
        for (size_t i = 0; i < n; i++) mono[i] += c[i];
    if (rate == w.rate) return mono;
    const double step = double(w.rate) / rate;
    std::vector<double> out;
    for (double t = 0; t + 1 < double(n); t += step) {
        const size_t i = static_cast<size_t>(t);
        out.push_back(mono[i] + (mono[i + 1] - mono[i]) * (t - double(i)));
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: wavfind RECORDING.wav EFFECT.wav\n");
        return 2;
    }
    Wav rec, fx;
    if (!readWav(argv[1], rec)) { std::fprintf(stderr, "wavfind: cannot read %s\n", argv[1]); return 2; }
    if (!readWav(argv[2], fx)) { std::fprintf(stderr, "wavfind: cannot read %s\n", argv[2]); return 2; }
    // Compare at the effect's own rate: fewer samples, nothing of it lost.
    const int rate = fx.rate;
    const std::vector<double> r = monoAt(rec, rate), f = monoAt(fx, rate);
    if (f.empty() || r.size() < f.size()) { std::printf("score 0 at 0 left 0 right 0\n"); return 0; }
    double fEnergy = 0;
    for (double v : f) fEnergy += v * v;
    // Window energies from prefix sums; near-silent windows (the output's
    // dither) are skipped.
    std::vector<double> prefix(r.size() + 1, 0.0);
    for (size_t i = 0; i < r.size(); i++) prefix[i + 1] = prefix[i] + r[i] * r[i];
    const size_t k = f.size();
    double best = 0;
    size_t bestAt = 0;
    for (size_t lag = 0; lag + k <= r.size(); lag++) {
        const double wEnergy = prefix[lag + k] - prefix[lag];
        if (wEnergy < 16.0 * double(k)) continue;
        double dot = 0;
        for (size_t i = 0; i < k; i++) dot += r[lag + i] * f[i];
        const double score = dot / std::sqrt(wEnergy * fEnergy);
        if (score > best) { best = score; bestAt = lag; }
    }
    // Channel energies over the match, in the recording's own samples.
    const double toRec = double(rec.rate) / rate;
    const size_t from = static_cast<size_t>(double(bestAt) * toRec);
    const size_t to = std::min(rec.channel[0].size(), static_cast<size_t>(double(bestAt + k) * toRec));
    double e[2] = {0, 0};
    for (int c = 0; c < 2; c++) {
        const auto& ch = rec.channel[static_cast<size_t>(std::min(c, rec.channels - 1))];
        for (size_t i = from; i < to; i++) e[c] += ch[i] * ch[i];
    }
    std::printf("score %.3f at %.3f left %.0f right %.0f\n", best, double(bestAt) / rate, e[0], e[1]);
    return 0;
}
