// SPDX-License-Identifier: MIT
#include "engine/audio/Synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace md::synth {
namespace {

// A double, so that dividing a sample count by it keeps the fraction.
constexpr double kRate = kSampleRate;

// Sine by table lookup: sounds are synthesised while the game runs (a long tune as it starts),
// and std::sin per sample would cost most of that time.
constexpr int kSineTableSize = 4096;

// The extra last entry closes the circle: TableSine reads the entry after its index, which for the
// last index would otherwise lie past the end.
const std::array<float, kSineTableSize + 1>& SineTable() {
    static const auto table = [] {
        std::array<float, kSineTableSize + 1> t{};
        for (int i = 0; i <= kSineTableSize; ++i)
            t[i] = static_cast<float>(std::sin(2.0 * std::numbers::pi * i / kSineTableSize));
        return t;
    }();
    return table;
}

// The phase must be in [0, 1), or the index leaves the table. The fraction between two entries is
// interpolated linearly.
float TableSine(const std::array<float, kSineTableSize + 1>& table, double phase) {
    const double pos = phase * kSineTableSize;
    const int index = static_cast<int>(pos);
    const float frac = static_cast<float>(pos - index);
    return table[index] + (table[index + 1] - table[index]) * frac;
}

// Rising from 0 at phase 0, like the sine, so that every wave starts quietly.
float Triangle(double phase) {
    // The three pieces meet at their ends: 0.125 gives 0.5, 0.25 gives the top 1, 0.75 the bottom
    // -1, and towards 1 it returns to 0.
    const float t = static_cast<float>(phase);
    if (t < 0.25f) return 4.0f * t;
    if (t < 0.75f) return 2.0f - 4.0f * t;
    return 4.0f * t - 4.0f;
}

// Softens the square's jumps (a band-limited step), which would otherwise alias into a harsh fizz.
double PolyBlep(double t, double dt) {
    // `t` is the phase since an upward jump and `dt` the phase step of one sample, so just the
    // samples within one step of the jump change. The correction is -1 right at the jump, where it
    // pulls the square's 1 down to 0, and fades to 0 one step later; before the jump it rises from
    // 0 towards 1.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

float Square(double phase, double dt) {
    double v = phase < 0.5 ? 1.0 : -1.0;
    v += PolyBlep(phase, dt);
    // The downward jump lies half a cycle after the upward one, so the phase is shifted by half,
    // wrapped, and the correction subtracted instead of added.
    double half = phase + 0.5;
    if (half >= 1.0) half -= 1.0;
    v -= PolyBlep(half, dt);
    return static_cast<float>(v);
}

// An xorshift generator: the same seed gives the same noise. A state of 0 would stay 0, so the
// caller must start it with another value. The result lies between -1 and 1.
float Noise(uint32_t& state) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state) / 2147483648.0f - 1.0f;
}

size_t SampleCount(float seconds) {
    return seconds > 0 ? static_cast<size_t>(std::lround(seconds * kRate)) : 0;
}

// Adds `count` samples of the tone to `out`; `wave(phase, step, noiseState)` gives the oscillator's
// value. The wave is a template argument so that the per-sample loop has no branch on it.
template <class WaveFn>
void RenderTone(const Tone& tone, float* out, size_t count, WaveFn wave) {
    const Envelope& env = tone.envelope;
    // Counted in samples, as floats and ints: the loop then needs no slow unsigned conversions.
    const int n = static_cast<int>(count);
    const float attack = std::max(0.0f, env.attack * static_cast<float>(kRate));
    const float release = std::max(0.0f, env.release * static_cast<float>(kRate));
    // A zero attack or release leaves its factor at 0 and its branch in the loop untaken, so
    // nothing divides by zero.
    const float perAttackSample = attack > 0 ? 1.0f / attack : 0.0f;
    const float perReleaseSample = release > 0 ? 1.0f / release : 0.0f;
    const float sustain = std::clamp(env.sustain, 0.0f, 1.0f);
    const float gain = tone.gain;  // a local, so the stores into out[] cannot make it reload
    // Per-sample factor that brings the decaying part to 1/1000 after `decay` seconds.
    const float fallFactor = env.decay > 0 ? static_cast<float>(std::pow(0.001, 1.0 / (env.decay * kRate))) : 0.0f;
    // A constant ratio per sample makes the pitch move by equal intervals in equal times. From 440
    // to 880 Hz each sample multiplies the step by 2^(1/n), which doubles it after n samples.
    // Without an end pitch the ratio is 1.
    const double glide = (tone.endHz > 0 && tone.hz > 0 && n > 0)
                             ? std::pow(static_cast<double>(tone.endHz) / tone.hz, 1.0 / n)
                             : 1.0;

    double phase = 0.0;
    // The part of a cycle that one sample advances.
    double step = std::max(0.0f, tone.hz) / kRate;
    // With no decay the factor is 0: the first sample after the attack is at full level and the
    // next at the sustain level.
    float fall = 1.0f;
    uint32_t noise = tone.seed != 0 ? tone.seed : 1;

    for (int i = 0; i < n; ++i) {
        const float sample = static_cast<float>(i);
        float level;
        // The level climbs from 0 towards 1 during the attack, and `fall` starts to shrink after
        // it, so the decay begins at full level however long the attack is.
        if (sample < attack) {
            level = sample * perAttackSample;
        } else {
            level = sustain + (1.0f - sustain) * fall;
            fall *= fallFactor;
        }
        // Counts down to 0 at the last sample, so a tone with a release ends in silence and not in
        // a click. It scales the level reached so far, which also works when the tone is too short
        // for its attack: with a release of 100 samples, 25 left means a quarter of that level.
        const float left = static_cast<float>(n - 1 - i);
        if (left < release) level *= left * perReleaseSample;

        out[i] += wave(phase, step, noise) * level * gain;

        phase += step;
        // Keeps the phase in [0, 1), as the waves need. Taking off the floor rather than 1 also
        // covers a step longer than a whole cycle.
        if (phase >= 1.0) phase -= std::floor(phase);
        step *= glide;
    }
}

void RenderTone(const Tone& tone, float* out, size_t count) {
    // Chooses the wave once per tone; the template overload then does the work.
    switch (tone.wave) {
        case Wave::Sine: {
            // Fetched outside the loop, so the static's check for being built is not repeated for
            // each sample.
            const auto& table = SineTable();
            RenderTone(tone, out, count, [&table](double phase, double, uint32_t&) { return TableSine(table, phase); });
            break;
        }
        case Wave::Triangle:
            RenderTone(tone, out, count, [](double phase, double, uint32_t&) { return Triangle(phase); });
            break;
        case Wave::Square:
            RenderTone(tone, out, count, [](double phase, double step, uint32_t&) { return Square(phase, step); });
            break;
        case Wave::Noise:
            RenderTone(tone, out, count, [](double, double, uint32_t& state) { return Noise(state); });
            break;
    }
}

}  // namespace

int NoteKey(std::string_view note) {
    auto fail = [&] { return std::invalid_argument("Unknown note name \"" + std::string(note) + "\""); };
    if (note.size() < 2) throw fail();
    // Octaves start at C, so A and B stand at 9 and 11 semitones above it.
    static constexpr std::array<int, 7> kFromA = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G above C
    const char letter = note[0];
    if (letter < 'A' || letter > 'G') throw fail();
    int semitone = kFromA[letter - 'A'];
    size_t pos = 1;
    // An accidental may cross the octave: "B#4" gives 72, the same key as "C5", and "Cb4" gives
    // 59.
    if (note[pos] == '#') {
        ++semitone;
        ++pos;
    } else if (note[pos] == 'b') {
        --semitone;
        ++pos;
    }
    // Exactly one digit must remain. The length is tested first, so "C#" fails before the missing
    // digit would be read.
    if (pos + 1 != note.size() || note[pos] < '0' || note[pos] > '9') throw fail();
    const int octave = note[pos] - '0';
    // Key 60 is C4, hence the added octave: "F#3" is 12 * 4 + 6 = 54.
    return 12 * (octave + 1) + semitone;
}

// Key 69 is A4 at 440 Hz, and 12 keys more double the frequency.
float NoteHz(std::string_view note) { return static_cast<float>(440.0 * std::pow(2.0, (NoteKey(note) - 69) / 12.0)); }

float DbToGain(float db) { return std::pow(10.0f, db / 20.0f); }

// The floor turns silence into -200 dB instead of minus infinity.
float GainToDb(float gain) { return 20.0f * std::log10(std::max(gain, 1e-10f)); }

Track::Track(float seconds) : samples_(SampleCount(seconds), 0.0f) {}

Track Track::Of(const Tone& tone) {
    Track t;
    t.Add(tone, 0.0f);
    return t;
}

float Track::Seconds() const { return static_cast<float>(samples_.size() / kRate); }

// Lengthens with silence and never shortens, so adding a sound keeps what is already there.
void Track::GrowTo(size_t count) {
    if (samples_.size() < count) samples_.resize(count, 0.0f);
}

Track& Track::Add(const Tone& tone, float atSeconds) {
    const size_t start = SampleCount(atSeconds);
    const size_t count = SampleCount(tone.seconds);
    // Must come before data() is taken, because growing can move the samples. The tone is added
    // onto what is there; a start of zero or less means the beginning.
    GrowTo(start + count);
    RenderTone(tone, samples_.data() + start, count);
    return *this;
}

Track& Track::Mix(const Track& other, float atSeconds, float gain) {
    const size_t start = SampleCount(atSeconds);
    GrowTo(start + other.samples_.size());
    for (size_t i = 0; i < other.samples_.size(); ++i) samples_[start + i] += other.samples_[i] * gain;
    return *this;
}

Track& Track::LowPass(float hz, float endHz, float resonance) { return Filter(FilterMode::LowPass, hz, endHz, resonance); }
Track& Track::HighPass(float hz, float endHz, float resonance) { return Filter(FilterMode::HighPass, hz, endHz, resonance); }
Track& Track::BandPass(float hz, float endHz, float resonance) { return Filter(FilterMode::BandPass, hz, endHz, resonance); }

// A state-variable filter in its trapezoidal form: stable while the cutoff moves, which the
// whooshes and sweeps rely on.
Track& Track::Filter(FilterMode mode, float hz, float endHz, float resonance) {
    const size_t n = samples_.size();
    if (n == 0 || hz <= 0) return *this;
    // The damping, the inverse of the resonance; the floor keeps it at 20 or less and avoids a
    // division by zero.
    const double k = 1.0 / std::max(resonance, 0.05f);
    const double glide = endHz > 0 ? std::pow(static_cast<double>(endHz) / hz, 1.0 / static_cast<double>(n)) : 1.0;
    constexpr size_t kCoefficientStep = 16;  // a moving cutoff is recomputed this often

    double cutoff = hz;
    double a1 = 0, a2 = 0, a3 = 0;
    double ic1 = 0, ic2 = 0;
    for (size_t i = 0; i < n; ++i) {
        if (i % kCoefficientStep == 0) {
            // The cap holds the cutoff below half the sample rate, where the tangent grows without
            // bound.
            const double g = std::tan(std::numbers::pi * std::min(cutoff, 0.45 * kRate) / kRate);
            a1 = 1.0 / (1.0 + g * (g + k));
            a2 = g * a1;
            a3 = g * a2;
        }
        // v1 is the band-pass and v2 the low-pass output. ic1 and ic2 carry the filter's state to
        // the next sample, so both outputs have to be worked out before either state is updated.
        const double v0 = samples_[i];
        const double v3 = v0 - ic2;
        const double v1 = a1 * ic1 + a2 * v3;
        const double v2 = ic2 + a2 * ic1 + a3 * v3;
        ic1 = 2.0 * v1 - ic1;
        ic2 = 2.0 * v2 - ic2;
        double out = v2;
        // What is left of the input once the low-pass and the damped band-pass parts are taken
        // away.
        if (mode == FilterMode::HighPass) out = v0 - k * v1 - v2;
        if (mode == FilterMode::BandPass) out = k * v1;  // unity gain at the centre
        samples_[i] = static_cast<float>(out);
        // Moves with each sample, though the coefficients pick it up every 16th, which saves most
        // of the tangents.
        cutoff *= glide;
    }
    return *this;
}

Track& Track::Echo(float delaySeconds, float feedback) {
    const size_t delay = SampleCount(delaySeconds);
    // A feedback of 1 or more would not die away, and the logarithm below needs a value strictly
    // between 0 and 1.
    if (delay == 0 || feedback <= 0 || feedback >= 1) return *this;
    // A copy, so that each repeat comes from the original sound and not from repeats already mixed
    // in.
    const std::vector<float> dry = samples_;
    // Repeats down to 1% of the sound are kept, each one whole.
    const int repeats = static_cast<int>(std::ceil(std::log(0.01) / std::log(feedback)));
    float gain = 1.0f;
    for (int r = 1; r <= repeats; ++r) {
        gain *= feedback;
        const size_t start = delay * static_cast<size_t>(r);
        GrowTo(start + dry.size());
        for (size_t i = 0; i < dry.size(); ++i) samples_[start + i] += dry[i] * gain;
    }
    return *this;
}

Track& Track::Loop(float seconds) {
    const size_t n = SampleCount(seconds);
    if (n == 0) {
        samples_.clear();
        return *this;
    }
    // Folds the tail back onto the start, so notes that ring past the end are heard across the
    // seam. With n = 100, samples 130 and 230 both land on 30.
    for (size_t i = n; i < samples_.size(); ++i) samples_[i % n] += samples_[i];
    // Cuts off the folded tail, or fills a track that was too short with silence.
    samples_.resize(n, 0.0f);
    return *this;
}

float Track::Peak() const {
    float peak = 0.0f;
    for (float s : samples_) peak = std::max(peak, std::abs(s));
    return peak;
}

Track& Track::Normalize(float peakDb) {
    const float peak = Peak();
    // Silence has no peak to scale by and would divide by zero.
    if (peak <= 0) return *this;
    // A peak of 0.5 brought to 0 dB gives a scale of 2.
    const float scale = DbToGain(peakDb) / peak;
    for (float& s : samples_) s *= scale;
    return *this;
}

AudioClip::Samples Track::ToSamples() const {
    AudioClip::Samples out(samples_.size());
    for (size_t i = 0; i < samples_.size(); ++i) {
        // Mixed tones can exceed full scale, and converting a value outside the 16-bit range would
        // be undefined, so peaks are cut flat here.
        const float scaled = std::clamp(samples_[i], -1.0f, 1.0f) * 32767.0f;
        // The cast drops the fraction, so half is added away from zero first: 0.5 becomes 16383.5
        // and then 16384. Full scale reaches 32767.5, which still drops to 32767 and fits.
        out[i] = static_cast<int16_t>(scaled + (scaled < 0 ? -0.5f : 0.5f));  // rounded to nearest
    }
    return out;
}

AudioClip Track::ToClip(std::string name) const { return AudioClip(std::move(name), kSampleRate, ToSamples()); }

}  // namespace md::synth
