// SPDX-License-Identifier: MIT
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "games/fruitslice/slicer/SpriteCutter.h"

namespace {

// A circle collider's shatter outline: the largest outline the fruit game triangulates.
void BM_TriangulateCircleOutline(benchmark::State& state) {
    std::vector<md::Vec2> circle;
    for (int k = 0; k < 32; ++k) circle.emplace_back(std::sin(k * md::kPi / 16), std::cos(k * md::kPi / 16));
    for (auto _ : state) {
        std::vector<int> triangles = md::SpriteCutter::Triangulate(circle);
        benchmark::DoNotOptimize(triangles.data());
    }
}
BENCHMARK(BM_TriangulateCircleOutline);

}  // namespace
