// From launch to the first frame of the main scene, headless: CPU time and peak memory.

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <ctime>
#include <filesystem>

#include "app/App.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/App.h"

namespace {

double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec + t.tv_nsec * 1e-9;
}

// Runs a session until the main scene has drawn its first frame; returns the frames it took.
int RunToMainScene(const std::string& scene) {
    md::AppSetup setup;
    setup.registerGame = md::RegisterGameComponents;
    md::GameSession session(setup);
    md::Options o;
    o.headless = true;
    o.scene = scene;
    auto prefs = std::filesystem::temp_directory_path() / "marketday_bench_prefs.json";
    std::filesystem::remove(prefs);
    o.prefsFile = prefs.string();
    session.Begin(o);
    int frames = 0;
    while (md::SceneManager::GetActiveScene().name() != "MainScene" && frames < 1000) {
        session.Frame(o.dt);
        ++frames;
    }
    session.Frame(o.dt);  // the main scene's first frame
    return frames + 1;
}

void Startup(benchmark::State& state, const std::string& scene) {
    md::Log::OpenSink("none");
    int frames = 0;
    for (auto _ : state) {
        double before = CpuSeconds();
        frames = RunToMainScene(scene);
        state.SetIterationTime(CpuSeconds() - before);
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["frames"] = frames;
    state.counters["peak_MB"] = usage.ru_maxrss / 1024.0;
    md::Log::CloseSink();
}

// The whole start: intro, splash and its loading bar, then the main scene.
void BM_LaunchThroughSplashToMainScene(benchmark::State& s) { Startup(s, ""); }
// Straight into the main scene, as --scene MainScene does.
void BM_LaunchDirectlyIntoMainScene(benchmark::State& s) { Startup(s, "MainScene"); }

}  // namespace

BENCHMARK(BM_LaunchThroughSplashToMainScene)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_LaunchDirectlyIntoMainScene)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
