// SPDX-License-Identifier: MIT
#include "engine/core/Random.h"

#include <random>

namespace md {
namespace {
// Before any seed is given (unit tests that draw numbers directly) the numbers start from this.
constexpr uint64_t kUnseeded = 0x6d61726b65746461ULL;
uint64_t currentSeed = kUnseeded;

std::mt19937_64& Engine() {
    static std::mt19937_64 engine(kUnseeded);
    return engine;
}

uint64_t EntropySeed() {
    std::random_device device;
    return (static_cast<uint64_t>(device()) << 32) ^ device();
}

std::mt19937_64& FreshEngine() {
    static std::mt19937_64 engine(EntropySeed());
    return engine;
}

int UniformInt(std::mt19937_64& engine, int min, int max) {
    if (max <= min) return min;
    std::uniform_int_distribution<int> d(min, max - 1);
    return d(engine);
}

// Another stream from the same seed, so that fresh numbers do not repeat the game's.
constexpr uint64_t kFreshStream = 0x9e3779b97f4a7c15ULL;
}  // namespace

void Random::Seed(uint64_t seed) {
    currentSeed = seed;
    Engine().seed(seed);
    FreshEngine().seed(seed ^ kFreshStream);
}

uint64_t Random::FreshSeed() {
    // Kept to 53 bits so that the seed reads back exactly wherever JSON numbers are doubles.
    return EntropySeed() & ((uint64_t{1} << 53) - 1);
}

uint64_t Random::CurrentSeed() { return currentSeed; }

float Random::Value() {
    // 24 random bits over 2^24 - 1 reaches 1.0 exactly, so the range is closed.
    uint32_t bits = static_cast<uint32_t>(Engine()() >> 40);
    return static_cast<float>(bits) / static_cast<float>((1u << 24) - 1);
}

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

int Random::Range(int min, int max) { return UniformInt(Engine(), min, max); }

int Random::FreshRange(int min, int max) { return UniformInt(FreshEngine(), min, max); }

}  // namespace md
