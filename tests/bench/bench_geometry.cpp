// SPDX-License-Identifier: MIT
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "games/fruitslice/slicer/SpriteCutter.h"

namespace {

void Triangulate(benchmark::State& state, const std::vector<md::Vec2>& outline) {
    for (auto _ : state) {
        std::vector<int> triangles = md::SpriteCutter::Triangulate(outline);
        benchmark::DoNotOptimize(triangles.data());
    }
}

// A circle collider's shatter outline: the largest outline the fruit game triangulates.
void BM_TriangulateCircleOutline(benchmark::State& state) {
    std::vector<md::Vec2> circle;
    for (int k = 0; k < 32; ++k) circle.emplace_back(std::sin(k * md::kPi / 16), std::cos(k * md::kPi / 16));
    Triangulate(state, circle);
}
BENCHMARK(BM_TriangulateCircleOutline);

// A star of 16 points: every other corner turns inwards.
void BM_TriangulateStarOutline(benchmark::State& state) {
    std::vector<md::Vec2> star;
    for (int k = 0; k < 32; ++k) {
        const float r = k % 2 ? 0.45f : 1.0f;
        star.emplace_back(r * std::sin(k * md::kPi / 16), r * std::cos(k * md::kPi / 16));
    }
    Triangulate(state, star);
}
BENCHMARK(BM_TriangulateStarOutline);

// 64 points at random distances round the centre: many corners turn inwards, and few are ears.
void BM_TriangulateRandomOutline(benchmark::State& state) {
    std::mt19937 random(5);
    std::uniform_real_distribution<float> radius(0.2f, 1.0f);
    std::vector<md::Vec2> outline;
    for (int k = 0; k < 64; ++k) {
        const float r = radius(random);
        outline.emplace_back(r * std::sin(k * md::kPi / 32), r * std::cos(k * md::kPi / 32));
    }
    Triangulate(state, outline);
}
BENCHMARK(BM_TriangulateRandomOutline);

}  // namespace
