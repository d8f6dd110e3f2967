// SPDX-License-Identifier: MIT
#include <benchmark/benchmark.h>

#include <vector>

#include "games/fruitslice/slicer/SpriteCutter.h"
#include "tests/bench/TriangulationOutlines.h"

namespace {

// Times the fruit slicer's triangulation on a circle, a star and a random outline. Each benchmark
// makes its outline as the argument of this shared loop, before timing starts, so an iteration
// covers only triangulating and freeing the result.
void Triangulate(benchmark::State& state, const std::vector<md::Vec2>& outline) {
    for (auto _ : state) {
        std::vector<int> triangles = md::SpriteCutter::Triangulate(outline);
        // Makes the result count as used, so the optimiser cannot drop the work.
        benchmark::DoNotOptimize(triangles.data());
    }
}

void BM_TriangulateCircleOutline(benchmark::State& state) { Triangulate(state, md::bench::CircleOutline()); }
BENCHMARK(BM_TriangulateCircleOutline);

void BM_TriangulateStarOutline(benchmark::State& state) { Triangulate(state, md::bench::StarOutline()); }
BENCHMARK(BM_TriangulateStarOutline);

void BM_TriangulateRandomOutline(benchmark::State& state) { Triangulate(state, md::bench::RandomOutline()); }
BENCHMARK(BM_TriangulateRandomOutline);

}  // namespace
