// SPDX-License-Identifier: MIT
#pragma once
// A tiny synthesiser. A sound is a recipe: tones (an oscillator, a pitch glide and an envelope)
// mixed into a track at given times, then shaped by filters, an echo and a level. Everything is
// deterministic: the same recipe always gives the same samples.

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace md::synth {

constexpr int kSampleRate = 44100;

enum class Wave { Sine, Square, Triangle, Noise };

// Loudness over a tone's life. The release is the last part of the tone's length, so a tone
// always ends in silence exactly when its time is up.
struct Envelope {
    float attack = 0.005f;  // seconds from silence to full level
    float decay = 0.0f;     // seconds to fall (exponentially) from full level to the sustain level
    float sustain = 1.0f;   // level held after the decay, 0..1
    float release = 0.02f;  // seconds of fade to silence at the end

    auto operator<=>(const Envelope&) const = default;
};

struct Tone {
    Wave wave = Wave::Sine;
    float hz = 440.0f;     // pitch at the start (noise has none)
    float endHz = 0.0f;    // pitch at the end, reached by an even glide in octaves; 0 keeps hz
    float seconds = 0.2f;  // whole length, release included
    float gain = 1.0f;
    Envelope envelope{};
    uint32_t seed = 1;     // noise generator seed, so that a noise repeats exactly

    auto operator<=>(const Tone&) const = default;  // tones can key a cache of rendered notes
};

// The MIDI key of a note name such as "A4" (69), "C#5" or "Bb3". Throws std::invalid_argument
// naming the note when it is not one.
int NoteKey(std::string_view note);
// Frequency of a note name: "A4" is 440 Hz. Throws as NoteKey does.
float NoteHz(std::string_view note);

float DbToGain(float db);
float GainToDb(float gain);

// Mono float samples at kSampleRate, nominally within -1..1. Operations chain.
class Track {
public:
    Track() = default;
    explicit Track(float seconds);  // silence
    static Track Of(const Tone& tone);

    float Seconds() const;
    const std::vector<float>& Samples() const { return samples_; }

    // Mixes in, starting atSeconds; the track grows to hold whatever reaches past its end.
    Track& Add(const Tone& tone, float atSeconds);
    Track& Mix(const Track& other, float atSeconds, float gain = 1.0f);

    // Filters whose cutoff glides from hz to endHz (0 keeps hz) over the track's length.
    // resonance is the filter's Q: 0.707 is flat, higher rings at the cutoff.
    Track& LowPass(float hz, float endHz = 0.0f, float resonance = 0.707f);
    Track& HighPass(float hz, float endHz = 0.0f, float resonance = 0.707f);
    Track& BandPass(float hz, float endHz = 0.0f, float resonance = 1.0f);

    // Repeats the sound every delay seconds, each repeat feedback times the last; the track
    // grows to hold the repeats down to 1% of the sound.
    Track& Echo(float delaySeconds, float feedback);

    // Makes the track exactly `seconds` long for looping: whatever lies past the end is folded
    // onto the start, so a tail that fades out while the start fades in becomes a crossfade.
    Track& Loop(float seconds);

    // Scales the track so that its loudest sample sits at peakDb (dB below full scale).
    Track& Normalize(float peakDb);
    float Peak() const;

    // 16-bit samples, rounded to nearest and clamped to full scale.
    AudioClip::Samples ToSamples() const;
    AudioClip ToClip(std::string name) const;

private:
    enum class FilterMode { LowPass, HighPass, BandPass };
    Track& Filter(FilterMode mode, float hz, float endHz, float resonance);
    void GrowTo(size_t count);

    std::vector<float> samples_;
};

}  // namespace md::synth
