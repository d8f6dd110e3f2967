#include "engine/core/Random.h"

#include <random>

namespace md {
namespace {
std::mt19937_64& Engine() {
    static std::mt19937_64 engine(0x6d61726b65746461ULL);
    return engine;
}
}  // namespace

void Random::Seed(uint64_t seed) { Engine().seed(seed); }

float Random::Value() {
    // 24 random bits over 2^24 - 1 reaches 1.0 exactly, so the range is closed.
    uint32_t bits = static_cast<uint32_t>(Engine()() >> 40);
    return static_cast<float>(bits) / static_cast<float>((1u << 24) - 1);
}

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

int Random::Range(int min, int max) {
    if (max <= min) return min;
    std::uniform_int_distribution<int> d(min, max - 1);
    return d(Engine());
}

}  // namespace md
