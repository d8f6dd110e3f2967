// From launch to the first frame of the main scene, headless: the CPU time and peak memory of a
// fresh marketday process (the one beside this benchmark), through Intro and Splash as a player
// starts, and straight into the main scene as --scene does.

#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {
namespace fs = std::filesystem;

struct ProcessCost {
    double cpuSeconds = 0;
    double peakMegabytes = 0;
    bool ok = false;
};

// Runs marketday with `args` on a fresh preference file and measures what the process used.
ProcessCost RunGame(std::vector<std::string> args) {
    const fs::path game = fs::read_symlink("/proc/self/exe").parent_path() / "marketday";
    const fs::path prefs = fs::temp_directory_path() / ("marketday_bench_" + std::to_string(::getpid()) + ".json");
    fs::remove(prefs);
    args.insert(args.begin(), {game.string(), "--headless", "--prefs", prefs.string(), "--log", "/dev/null"});
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    ProcessCost cost;
    if (posix_spawn(&pid, game.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return cost;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) return cost;
    fs::remove(prefs);
    cost.cpuSeconds = usage.ru_utime.tv_sec + usage.ru_utime.tv_usec * 1e-6 + usage.ru_stime.tv_sec +
                      usage.ru_stime.tv_usec * 1e-6;
    cost.peakMegabytes = usage.ru_maxrss / 1024.0;
    cost.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return cost;
}

void Launch(benchmark::State& state, std::vector<std::string> args) {
    double peak = 0;
    for (auto _ : state) {
        ProcessCost cost = RunGame(args);
        if (!cost.ok) {
            state.SkipWithError("marketday did not run");
            return;
        }
        state.SetIterationTime(cost.cpuSeconds);
        peak = std::max(peak, cost.peakMegabytes);
    }
    state.counters["peak_MB"] = peak;
}

// 68 frames: Intro, the splash bar and its load, then the main scene's first frame.
void BM_LaunchThroughSplashToMainScene(benchmark::State& s) { Launch(s, {"--frames", "68"}); }
// The persistent objects' frame, then the main scene's first frame.
void BM_LaunchDirectlyIntoMainScene(benchmark::State& s) { Launch(s, {"--scene", "MainScene", "--frames", "3"}); }

}  // namespace

BENCHMARK(BM_LaunchThroughSplashToMainScene)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_LaunchDirectlyIntoMainScene)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
