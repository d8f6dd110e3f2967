// SPDX-License-Identifier: MIT
// The fruit game's triangulation against earcut.hpp, on the outlines of the geometry benchmark:
// both are timed, then each outline's ratio of medians (ours / earcut.hpp) is printed. earcut.hpp
// is only the opponent here; tests/bench/earcut_compare fetches it and builds this program.

#include <benchmark/benchmark.h>
#include <mapbox/earcut.hpp>

#include <array>
#include <cstdint>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "games/fruitslice/slicer/SpriteCutter.h"
#include "tests/bench/TriangulationOutlines.h"

namespace {

using Ring = std::vector<std::array<float, 2>>;

// The console's report, and each benchmark's median (the single run's time without repetitions).
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            const std::string& name = run.run_name.function_name;
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                times_[name] = run.GetAdjustedRealTime();
                withMedian_.insert(name);
            } else if (run.run_type == Run::RT_Iteration && !withMedian_.count(name)) {
                times_[name] = run.GetAdjustedRealTime();
            }
        }
    }
    void PrintRatios() const {
        std::printf("\n%-8s %12s %12s %8s\n", "outline", "ours", "earcut.hpp", "ratio");
        for (const auto& outline : md::bench::kTriangulationOutlines) {
            const auto ours = times_.find(std::string("Ours/") + outline.name);
            const auto earcut = times_.find(std::string("Earcut/") + outline.name);
            if (ours == times_.end() || earcut == times_.end()) continue;  // filtered out
            std::printf("%-8s %9.0f ns %9.0f ns %8.2f\n", outline.name, ours->second, earcut->second,
                        ours->second / earcut->second);
        }
    }

private:
    std::map<std::string, double> times_;
    std::set<std::string> withMedian_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    for (const auto& outline : md::bench::kTriangulationOutlines) {
        // Each gets its points in its own form, made before the clock starts.
        const std::vector<md::Vec2> points = outline.make();
        Ring ring;
        for (md::Vec2 p : points) ring.push_back({p.x, p.y});
        benchmark::RegisterBenchmark((std::string("Ours/") + outline.name).c_str(), [points](benchmark::State& state) {
            for (auto _ : state) {
                std::vector<int> triangles = md::SpriteCutter::Triangulate(points);
                benchmark::DoNotOptimize(triangles.data());
            }
        });
        benchmark::RegisterBenchmark((std::string("Earcut/") + outline.name).c_str(),
                                     [polygon = std::vector<Ring>{ring}](benchmark::State& state) {
                                         for (auto _ : state) {
                                             std::vector<std::uint32_t> triangles = mapbox::earcut(polygon);
                                             benchmark::DoNotOptimize(triangles.data());
                                         }
                                     });
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    benchmark::Shutdown();
    return 0;
}
