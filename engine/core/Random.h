#pragma once
// Uniform random numbers for the whole game, from one seedable generator so that a run with the
// same seed repeats exactly.

#include <cstdint>

namespace md {

class Random {
public:
    static void Seed(uint64_t seed);
    // A real number in [min, max]: both ends can come out.
    static float Range(float min, float max);
    // An integer in [min, max): the upper end never comes out (min when max <= min).
    static int Range(int min, int max);
    // A real number in [0, 1].
    static float Value();
};

}  // namespace md
