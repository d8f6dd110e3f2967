// SPDX-License-Identifier: MIT
#include "engine/audio/SynthKit.h"

namespace md::synth {

// Builds envelopes and two finished sounds as short recipes over Track. The sounds scale their
// envelopes and partials from the length and pitch they are given, so one recipe serves many
// sizes.
Envelope Pluck(float decay) { return {.attack = 0.004f, .decay = decay, .sustain = 0.0f, .release = 0.02f}; }

Envelope Swell(float attack, float release) { return {.attack = attack, .decay = 0.0f, .sustain = 1.0f, .release = release}; }

Track Bell(float hz, float seconds, float gain) {
    Track t;
    t.Add({.hz = hz, .seconds = seconds, .gain = gain, .envelope = Pluck(seconds)}, 0);
    // Each partial's decay fits inside its own shorter tone: with seconds = 1 this one lasts 0.5 s
    // and decays over 0.4 s.
    t.Add({.hz = hz * 2.76f, .seconds = seconds * 0.5f, .gain = gain * 0.3f, .envelope = Pluck(seconds * 0.4f)}, 0);
    t.Add({.hz = hz * 5.4f, .seconds = seconds * 0.25f, .gain = gain * 0.1f, .envelope = Pluck(seconds * 0.2f)}, 0);
    return t;
}

Track Whoosh(float seconds, float fromHz, float toHz, float resonance, uint32_t seed) {
    // Rise and fall use up the whole length, with no held part between: 1 s swells for 0.4 s, then
    // fades for 0.6 s.
    Track t = Track::Of({.wave = Wave::Noise, .seconds = seconds, .envelope = Swell(seconds * 0.4f, seconds * 0.6f), .seed = seed});
    return t.BandPass(fromHz, toHz, resonance).LowPass(7000);  // no hiss
}

}  // namespace md::synth
