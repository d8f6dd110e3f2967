// SPDX-License-Identifier: MIT
#pragma once
// Small helpers for sound recipes: the envelopes and sounds most recipes are built from.

#include <cstdint>

#include "engine/audio/Synth.h"

namespace md::synth {

// A plucked or struck note: quick rise, then it dies away over `decay` seconds.
Envelope Pluck(float decay);

// A held sound that fades in and out.
Envelope Swell(float attack, float release);

// A struck bell: a sine with two inharmonic partials that die away sooner than it does.
Track Bell(float hz, float seconds, float gain = 1.0f);

// Air rushing past: noise swelling and fading through a band-pass filter that sweeps from one
// pitch to another.
Track Whoosh(float seconds, float fromHz, float toHz, float resonance, uint32_t seed);

}  // namespace md::synth
