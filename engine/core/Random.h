// SPDX-License-Identifier: MIT
#pragma once
// Uniform random numbers for the whole game, from one seedable generator so that a run with the
// same seed repeats exactly.

#include <cstdint>

namespace md {

class Random {
public:
    // Seeds the game's numbers, and the fresh numbers below with them.
    static void Seed(uint64_t seed);
    // A seed from the device's entropy, different at every call: what a run without a seed of its
    // own starts from, so that every game draws a new round.
    static uint64_t FreshSeed();
    // The seed given last (the constant the numbers start from before any is given).
    static uint64_t CurrentSeed();
    // A real number in [min, max]: both ends can come out.
    static float Range(float min, float max);
    // An integer in [min, max): the upper end never comes out (min when max <= min).
    static int Range(int min, int max);
    // A real number in [0, 1].
    static float Value();

    // An integer in [min, max) that differs from run to run, such as a question a child should
    // not learn by heart: from the device's entropy, or from the seed once one is given, so that
    // a seeded run still repeats. Drawn apart from the game's numbers, which it leaves as they are.
    static int FreshRange(int min, int max);
};

}  // namespace md
