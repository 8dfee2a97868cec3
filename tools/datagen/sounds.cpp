// The 30 sound effects, synthesised from noise bursts, filtered clicks,
// tones and envelopes. Mono, 22050 Hz, each well under two seconds.
#include "sounds.h"

#include <cmath>

#include "gen.h"

namespace {

// Builds every sound effect in memory from arithmetic and seeded noise, so a run repeats the same
// samples. A sound starts as a silent buffer whose length fixes its duration, gets its layers
// mixed in by the add functions or its own sample loop, and leaves through finish, which sets the
// level. Oscillators and filters carry state from sample to sample, so samples must be made in
// order. The table at the end pairs a name with a function, and callers make a sound by calling
// through it.
const int RATE = 22050;
const float PI = 3.14159265f;

using Wave = std::vector<float>;

// The adders stop at the buffer's end, so this length cuts off any layer that would ring longer.
Wave silence(float seconds) { return Wave(size_t(seconds * RATE), 0.0f); }
float timeOf(size_t i) { return float(i) / RATE; }
// White noise in [-1, 1), our own and repeatable.
float noise(size_t i, int seed) { return 2.0f * rnd(int(i), 0, seed) - 1.0f; }
float decay(float t, float tau) { return std::exp(-t / tau); }
// Rises in `attack` seconds, then falls with time constant tau.
float ad(float t, float attack, float tau) { return t < attack ? t / attack : decay(t - attack, tau); }

// A second-order filter section (the usual cookbook forms), retuned per
// sample so cut-offs can sweep.
struct Biquad {
    // The defaults pass the input through unchanged. x1, x2, y1 and y2 are the last two inputs and
    // outputs; set() leaves them alone, so a filter can be retuned in mid-sound without losing its
    // history.
    float b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0, x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    void set(int kind, float freq, float q) {
        // Caps the frequency at 9922.5 Hz, under half the sample rate. Past the half rate the sine
        // turns negative, and with it the damping term, and the filter would blow up. q must not
        // be 0.
        float w = 2 * PI * std::min(freq, RATE * 0.45f) / RATE, c = std::cos(w), a = std::sin(w) / (2 * q);
        float n0, n1, n2;
        if (kind == 0) { n0 = (1 - c) / 2; n1 = 1 - c; n2 = (1 - c) / 2; }          // low pass
        else if (kind == 1) { n0 = (1 + c) / 2; n1 = -(1 + c); n2 = (1 + c) / 2; }  // high pass
        else { n0 = a; n1 = 0; n2 = -a; }                                           // band pass
        // Dividing everything by the leading coefficient here saves run() from doing it for each
        // sample.
        float d = 1 + a;
        b0 = n0 / d; b1 = n1 / d; b2 = n2 / d; a1 = -2 * c / d; a2 = (1 - a) / d;
    }
    float run(float x) {
        float y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        // The older value has to move first, or both slots would hold the same sample.
        x2 = x1; x1 = x; y2 = y1; y1 = y;
        return y;
    }
};
enum { LOW = 0, HIGH = 1, BAND = 2 };

// Filtered noise shaped by an envelope function of time.
template <class Env>
void addNoise(Wave& w, int kind, float freq, float q, float gain, int seed, Env env, float start = 0) {
    Biquad f;
    f.set(kind, freq, q);
    // A start past the end adds nothing. The envelope gets the time since start, so one envelope
    // fits a layer placed anywhere, and += mixes the layer over what is there.
    for (size_t i = size_t(start * RATE); i < w.size(); i++) {
        float t = timeOf(i) - start;
        w[i] += gain * env(t) * f.run(noise(i, seed));
    }
}

// A sine whose frequency glides exponentially from f0 to f1 over `glide`.
void addTone(Wave& w, float f0, float f1, float glide, float gain, float attack, float tau, float start = 0) {
    float phase = 0;
    for (size_t i = size_t(start * RATE); i < w.size(); i++) {
        float t = timeOf(i) - start;
        // Equal times give equal pitch ratios, and the min holds f1 once the glide is over. pop()
        // goes from 420 to 1300 Hz in 0.05 s and passes about 739 Hz halfway. Both frequencies
        // must be above 0.
        float f = f0 * std::pow(f1 / f0, std::min(1.0f, t / glide));
        // Adding up the phase keeps the wave continuous while the pitch moves; sin(2 * PI * f * t)
        // with a changing f would drift off the intended pitch.
        phase += 2 * PI * f / RATE;
        w[i] += gain * ad(t, attack, tau) * std::sin(phase);
    }
}

// Short sharp clicks: band-passed impulses.
void addClick(Wave& w, float at, float freq, float gain, int seed) {
    // After 12 ms the 3 ms decay is down to about 2 percent, so cutting it to zero there is barely
    // audible.
    addNoise(w, BAND, freq, 1.5f, gain, seed, [](float t) { return t < 0.012f ? decay(t, 0.003f) : 0.0f; }, at);
}

Wave finish(Wave w) {
    // Scales the loudest sample to 0.9, so the gains used by the sounds matter only relative to
    // each other within one sound. A silent wave skips the division by zero.
    float peak = 0;
    for (float s : w) peak = std::max(peak, std::fabs(s));
    if (peak > 0)
        for (float& s : w) s *= 0.9f / peak;
    // A few milliseconds of fade keep the end from clicking.
    size_t fade = std::min<size_t>(w.size(), RATE / 200);
    // Covers the last 110 samples, about 5 ms, counting back from the end: the final sample
    // becomes 0 and the one 55 before it is halved.
    for (size_t k = 0; k < fade; k++) w[w.size() - 1 - k] *= float(k) / fade;
    return w;
}

// A creaking hinge: a buzzy tone whose pitch climbs while friction makes
// its loudness stutter.
void addCreak(Wave& w, float f0, float f1, float length, float gain, int seed) {
    float phase = 0;
    Biquad f;
    f.set(BAND, 900, 2);
    for (size_t i = 0; i < w.size() && timeOf(i) < length; i++) {
        float t = timeOf(i);
        float freq = f0 + (f1 - f0) * t / length;
        // Phase counts cycles here, not radians; its fractional part becomes the sawtooth on the
        // next line.
        phase += freq / RATE;
        float saw = 2 * (phase - std::floor(phase)) - 1;
        // Loudness pulses 31 times a second, and a random offset redrawn 40 times a second makes
        // the pulses uneven.
        float stutter = 0.5f + 0.5f * std::sin(2 * PI * 31 * t + 3 * rnd(int(t * 40), 1, seed));
        // Half a sine over the length, so the creak starts and ends at zero.
        float env = std::sin(PI * t / length);
        w[i] += gain * env * stutter * f.run(saw);
    }
}

// ---------------------------------------------------------------- the sounds

Wave fallSmall() {
    Wave w = silence(0.2f);
    addNoise(w, LOW, 300, 0.7f, 1.0f, 801, [](float t) { return ad(t, 0.002f, 0.04f); });
    addTone(w, 90, 60, 0.1f, 0.6f, 0.002f, 0.05f);
    return finish(w);
}

Wave fallBig1() {
    Wave w = silence(0.4f);
    addNoise(w, LOW, 220, 0.7f, 1.0f, 802, [](float t) { return ad(t, 0.003f, 0.08f); });
    addTone(w, 70, 45, 0.2f, 0.8f, 0.003f, 0.1f);
    addClick(w, 0.0f, 1500, 0.3f, 803);
    return finish(w);
}

Wave fallBig2() {
    Wave w = silence(0.55f);
    addNoise(w, LOW, 200, 0.7f, 1.0f, 804, [](float t) { return ad(t, 0.003f, 0.12f); });
    addTone(w, 60, 38, 0.3f, 0.9f, 0.003f, 0.14f);
    // Eight clicks 18 ms apart, with centres climbing from 1800 to 3900 Hz, form a short crunch
    // after the impact.
    for (int k = 0; k < 8; k++) addClick(w, 0.01f + 0.018f * k, 1800 + 300 * k, 0.4f, 805 + k);
    return finish(w);
}

Wave doorOpen() {
    Wave w = silence(0.5f);
    addCreak(w, 170, 420, 0.4f, 1.0f, 811);
    addClick(w, 0.0f, 2500, 0.5f, 812);
    return finish(w);
}

Wave doorClose() {
    Wave w = silence(0.3f);
    addNoise(w, LOW, 350, 0.8f, 1.0f, 813, [](float t) { return ad(t, 0.002f, 0.05f); });
    addTone(w, 110, 80, 0.1f, 0.6f, 0.002f, 0.06f);
    // The click comes 45 ms after the thud, so it is heard as a separate latch.
    addClick(w, 0.045f, 3000, 0.6f, 814);
    return finish(w);
}

Wave pop() {
    Wave w = silence(0.1f);
    addTone(w, 420, 1300, 0.05f, 1.0f, 0.003f, 0.025f);
    return finish(w);
}

Wave wood() {
    Wave w = silence(0.15f);
    // The high q narrows the noise until it has a pitch near 650 Hz; stone() uses a higher, wider
    // band and a shorter decay.
    addNoise(w, BAND, 650, 4, 1.0f, 821, [](float t) { return ad(t, 0.001f, 0.03f); });
    addTone(w, 330, 300, 0.1f, 0.5f, 0.001f, 0.04f);
    return finish(w);
}

Wave stone() {
    Wave w = silence(0.13f);
    addNoise(w, BAND, 2300, 2, 1.0f, 831, [](float t) { return ad(t, 0.0005f, 0.02f); });
    addTone(w, 950, 900, 0.1f, 0.4f, 0.0005f, 0.025f);
    addNoise(w, LOW, 500, 0.7f, 0.4f, 832, [](float t) { return ad(t, 0.001f, 0.03f); });
    return finish(w);
}

Wave grass() {
    Wave w = silence(0.2f);
    addNoise(w, HIGH, 2500, 0.7f, 1.0f, 841, [](float t) {
        // A 60 Hz ripple between 0.2 and 1.0 breaks the hiss into rustling.
        return ad(t, 0.015f, 0.05f) * (0.6f + 0.4f * std::sin(2 * PI * 60 * t));
    });
    return finish(w);
}

Wave cow() {
    Wave w = silence(0.95f);
    // Two band-pass filters on one sawtooth act as the resonances of a throat and turn the buzz
    // into a vowel.
    Biquad f1, f2;
    f1.set(BAND, 520, 3);
    f2.set(BAND, 950, 4);
    float phase = 0;
    for (size_t i = 0; i < w.size(); i++) {
        float t = timeOf(i);
        // Falls from 105 Hz to about 84 at the end, with a wobble of 3 Hz five times a second.
        float freq = 105 - 22 * t + 3 * std::sin(2 * PI * 5 * t);
        phase += freq / RATE;
        float saw = 2 * (phase - std::floor(phase)) - 1;
        // The 0.95 must equal the length given to silence(), or the fade would not end with the
        // buffer.
        float env = std::min(1.0f, t / 0.12f) * std::min(1.0f, (0.95f - t) / 0.25f);
        // Rises from 0.6 to 1.0 at 0.35 s, returns to 0.6 at 0.7 s and stays there.
        float open = 0.6f + 0.4f * std::sin(PI * std::min(1.0f, t / 0.7f));  // "m" opening to "oo"
        w[i] = env * (f1.run(saw) + open * 0.6f * f2.run(saw));
    }
    return finish(w);
}

Wave eat() {
    Wave w = silence(0.45f);
    // Three bites 0.14 s apart, each cut off after 70 ms so that a gap separates them.
    for (int k = 0; k < 3; k++)
        addNoise(w, BAND, 1400 + 250 * k, 1.0f, 1.0f, 851 + k,
                 [](float t) { return t < 0.07f ? ad(t, 0.004f, 0.02f) * (0.5f + 0.5f * std::sin(2 * PI * 90 * t)) : 0.0f; },
                 0.14f * k);
    return finish(w);
}

Wave hit() {
    Wave w = silence(0.17f);
    addNoise(w, LOW, 900, 0.8f, 1.0f, 861, [](float t) { return ad(t, 0.001f, 0.03f); });
    addTone(w, 170, 80, 0.08f, 0.8f, 0.001f, 0.045f);
    return finish(w);
}

Wave zombieHurt() {
    Wave w = silence(0.65f);
    Biquad lp;
    lp.set(LOW, 900, 0.9f);
    float phase = 0;
    for (size_t i = 0; i < w.size(); i++) {
        float t = timeOf(i);
        phase += (88 - 30 * t) / RATE;
        float saw = 2 * (phase - std::floor(phase)) - 1;
        // The 23 Hz pulsing goes on the sawtooth before the low pass, while the breath noise added
        // beside it stays steady.
        float growl = 0.6f + 0.4f * std::sin(2 * PI * 23 * t);
        float env = std::min(1.0f, t / 0.05f) * decay(t, 0.3f);
        w[i] = env * lp.run(growl * saw + 0.3f * noise(i, 871));
    }
    return finish(w);
}

Wave sand() {
    Wave w = silence(0.17f);
    addNoise(w, BAND, 3200, 0.8f, 1.0f, 881, [](float t) {
        // Loudness is redrawn 900 times a second: about 60 percent of the grains are full and the
        // rest a quarter, which sounds gritty.
        return ad(t, 0.01f, 0.05f) * (rnd(int(t * 900), 0, 882) < 0.6f ? 1.0f : 0.25f);
    });
    return finish(w);
}

Wave gravel() {
    Wave w = silence(0.18f);
    for (int k = 0; k < 14; k++) {
        float at = 0.11f * rnd(k, 0, 891);
        // Later clicks are softer; with at below 0.11 the gain stays above 0.45.
        addClick(w, at, 900 + 900 * rnd(k, 1, 891), 1.0f - at * 5, 892 + k);
    }
    addNoise(w, LOW, 700, 0.7f, 0.3f, 893, [](float t) { return ad(t, 0.002f, 0.05f); });
    return finish(w);
}

Wave splash() {
    Wave w = silence(0.75f);
    Biquad lp;
    for (size_t i = 0; i < w.size(); i++) {
        float t = timeOf(i);
        // The cut-off sweeps from 6400 Hz toward 400 and is near 2600 after a quarter second, so
        // the splash grows duller as it fades.
        lp.set(LOW, 6000 * std::exp(-t * 4) + 400, 0.7f);
        w[i] += ad(t, 0.01f, 0.18f) * lp.run(noise(i, 901));
    }
    for (int k = 0; k < 6; k++) {
        float at = 0.1f + 0.45f * rnd(k, 0, 902);
        float f = 900 + 1400 * rnd(k, 1, 902);
        // Bubbles: short tones that rise by a factor of 1.6 in 30 ms.
        addTone(w, f, f * 1.6f, 0.03f, 0.25f, 0.002f, 0.02f, at);
    }
    return finish(w);
}

Wave glass() {
    Wave w = silence(0.6f);
    addNoise(w, HIGH, 3000, 0.7f, 1.0f, 911, [](float t) { return ad(t, 0.0005f, 0.025f); });
    for (int k = 0; k < 9; k++) {
        float at = 0.3f * rnd(k, 0, 912);
        float f = 2500 + 3500 * rnd(k, 1, 912);
        // Equal start and end frequencies hold the pitch, so the glide time of 1 has no effect.
        addTone(w, f, f, 1, 0.35f, 0.001f, 0.04f + 0.06f * rnd(k, 2, 912), at);
    }
    return finish(w);
}

Wave chestOpen() {
    Wave w = silence(0.55f);
    addCreak(w, 110, 250, 0.42f, 1.0f, 921);
    // The thud starts at 0.42 s, just as the creak ends; change the two together.
    addNoise(w, LOW, 300, 0.8f, 0.6f, 922, [](float t) { return ad(t, 0.002f, 0.05f); }, 0.42f);
    return finish(w);
}

Wave chestClosed() {
    Wave w = silence(0.28f);
    addNoise(w, LOW, 380, 0.8f, 1.0f, 931, [](float t) { return ad(t, 0.002f, 0.06f); });
    addTone(w, 75, 55, 0.1f, 0.9f, 0.002f, 0.07f);
    addClick(w, 0.01f, 2000, 0.4f, 932);
    return finish(w);
}

Wave breakTool() {
    Wave w = silence(0.32f);
    addNoise(w, HIGH, 2000, 0.7f, 1.0f, 941, [](float t) { return ad(t, 0.0005f, 0.012f); });
    float phase = 0;
    for (size_t i = 0; i < w.size(); i++) {
        float t = timeOf(i);
        // A square wave dropping from 1050 Hz to about 280 over the sound.
        phase += (900 * std::exp(-t * 6) + 150) / RATE;
        float sq = (phase - std::floor(phase)) < 0.5f ? 0.5f : -0.5f;
        w[i] += sq * ad(t, 0.002f, 0.1f);
    }
    return finish(w);
}

Wave click() {
    Wave w = silence(0.04f);
    addClick(w, 0, 3200, 1.0f, 951);
    addTone(w, 1800, 1800, 1, 0.5f, 0.0005f, 0.006f);
    return finish(w);
}

Wave fuse() {
    Wave w = silence(1.5f);
    addNoise(w, HIGH, 4000, 0.7f, 1.0f, 961, [](float t) {
        // Redrawn 120 times a second: about 3 in 10 slices are louder, which makes the hiss
        // sputter.
        float flutter = rnd(int(t * 120), 0, 962) < 0.3f ? 1.4f : 0.8f;
        return std::min(1.0f, t / 0.05f) * std::min(1.0f, (1.5f - t) / 0.1f) * flutter;
    });
    for (int k = 0; k < 20; k++) addClick(w, 1.4f * rnd(k, 0, 963), 3500, 0.6f, 964 + k);
    return finish(w);
}

Wave creepHiss() {
    Wave w = silence(0.6f);
    // The reverse of the usual shape: it swells for half a second, then drops with a 20 ms time
    // constant.
    addNoise(w, BAND, 2600, 0.7f, 1.0f, 971, [](float t) { return t < 0.5f ? t / 0.5f : decay(t - 0.5f, 0.02f); });
    return finish(w);
}

Wave explode() {
    Wave w = silence(1.8f);
    Biquad lp;
    for (size_t i = 0; i < w.size(); i++) {
        float t = timeOf(i);
        lp.set(LOW, 3000 * std::exp(-t * 3) + 150, 0.7f);
        // The gain of 3 sets the blast against the rumble and debris at 0.4; finish brings the sum
        // back into range.
        w[i] += 3.0f * ad(t, 0.004f, 0.35f) * lp.run(noise(i, 981));
    }
    addTone(w, 55, 30, 1.0f, 0.4f, 0.004f, 0.5f);
    for (int k = 0; k < 25; k++) addClick(w, 0.6f * rnd(k, 0, 982), 1200 + 2000 * rnd(k, 1, 982), 0.4f, 983 + k);
    return finish(w);
}

Wave portal() {
    Wave w = silence(1.9f);
    float p1 = 0, p2 = 0;
    for (size_t i = 0; i < w.size(); i++) {
        float t = timeOf(i);
        // Triples the pitch over the sound: 200 Hz at the start, about 346 halfway and 600 at the
        // end.
        float f = 200 * std::pow(3.0f, t / 1.9f);
        p1 += 2 * PI * f / RATE;
        // Running 1.2 percent sharp makes the two tones beat against each other, from 2.4 times a
        // second at the start to 7.2 at the end.
        p2 += 2 * PI * f * 1.012f / RATE;
        float trem = 0.6f + 0.4f * std::sin(2 * PI * 6 * t);
        float env = std::min(1.0f, t / 0.4f) * std::min(1.0f, (1.9f - t) / 0.5f);
        w[i] = env * trem * (std::sin(p1) + std::sin(p2) + 0.3f * std::sin(3 * p1));
    }
    return finish(w);
}

Wave trigger() {
    Wave w = silence(1.3f);
    Biquad bp;
    for (size_t i = 0; i < w.size(); i++) {
        float t = timeOf(i);
        float s = std::sin(PI * t / 1.3f);
        // One half sine drives both pitch and loudness: the band rises from 300 to 3000 Hz at 0.65
        // s and returns, loudest at the top.
        bp.set(BAND, 300 + 2700 * s, 1.2f);
        w[i] = s * s * bp.run(noise(i, 991));
    }
    return finish(w);
}

Wave ignite() {
    Wave w = silence(0.32f);
    addNoise(w, BAND, 4200, 1.0f, 1.0f, 1001, [](float t) {
        // The scrape lasts 90 ms, its roughness redrawn 2000 times a second; the crackles below
        // start just after it.
        return t < 0.09f ? (0.5f + 0.5f * rnd(int(t * 2000), 0, 1002)) : 0.0f;
    });
    for (int k = 0; k < 6; k++) addClick(w, 0.1f + 0.2f * rnd(k, 0, 1003), 2500, 0.5f, 1004 + k);
    return finish(w);
}

Wave fire() {
    Wave w = silence(1.2f);
    // A soft bed of low noise under the crackles; 1.2 must match the buffer length for the fade to
    // reach zero.
    addNoise(w, LOW, 600, 0.7f, 0.5f, 1011, [](float t) { return std::min(1.0f, t / 0.1f) * std::min(1.0f, (1.2f - t) / 0.2f); });
    for (int k = 0; k < 26; k++) addClick(w, 1.1f * rnd(k, 0, 1012), 1500 + 3000 * rnd(k, 1, 1012), 0.8f, 1013 + k);
    return finish(w);
}

Wave fizz() {
    Wave w = silence(0.7f);
    addNoise(w, HIGH, 5000, 0.7f, 1.0f, 1021, [](float t) {
        return ad(t, 0.005f, 0.22f) * (0.7f + 0.3f * rnd(int(t * 300), 0, 1022));
    });
    return finish(w);
}

Wave bow() {
    // A plucked string: a burst of noise circulating in a short delay line.
    Wave w = silence(0.4f);
    // The line's length sets the pitch: 22050 / 180 gives 122 samples, close to 180 Hz.
    int period = RATE / 180;
    std::vector<float> line(static_cast<size_t>(period));
    for (int k = 0; k < period; k++) line[size_t(k)] = noise(size_t(k), 1031);
    for (size_t i = 0; i < w.size(); i++) {
        size_t a = i % size_t(period), b = (i + 1) % size_t(period);
        float out = line[a];
        // Averaging neighbours wears down the high overtones first and 0.996 drains the rest, as
        // in a real string. The old value is saved in out before it is overwritten.
        line[a] = 0.996f * 0.5f * (line[a] + line[b]);
        w[i] = out * decay(timeOf(i), 0.15f);
    }
    addNoise(w, LOW, 400, 0.7f, 0.6f, 1032, [](float t) { return ad(t, 0.001f, 0.02f); });
    return finish(w);
}

}  // namespace

// soundSheet calls make for 30 entries and sizes its sheet for 30 rows, so adding or removing a
// sound means changing those numbers along with this one. The order here is the row order on that
// sheet.
const SoundDef soundDefs[30] = {
    {"fallsmall", fallSmall},   {"fallbig1", fallBig1},     {"fallbig2", fallBig2},
    {"dooropen", doorOpen},     {"doorclose", doorClose},   {"pop", pop},
    {"wood", wood},             {"stone", stone},           {"grass", grass},
    {"cow3", cow},              {"eat3", eat},              {"hit3", hit},
    {"zombiehurt1", zombieHurt}, {"sand3", sand},           {"gravel1", gravel},
    {"splash", splash},         {"glass1", glass},          {"chestopen", chestOpen},
    {"chestclosed", chestClosed}, {"break", breakTool},     {"click", click},
    {"fuse", fuse},             {"creephiss", creepHiss},   {"explode2", explode},
    {"portal", portal},         {"trigger", trigger},       {"ignite", ignite},
    {"fire", fire},             {"fizz", fizz},             {"bow", bow},
};

int soundRate() { return RATE; }
