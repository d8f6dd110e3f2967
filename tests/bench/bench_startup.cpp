// SPDX-License-Identifier: MIT
// From launch to the first frame of the main scene, headless: the CPU time and peak memory of a
// fresh marketday process (the one beside this benchmark), through Intro and Splash as a player
// starts, and straight into the main scene as --scene does.

#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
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

// Runs marketday with `args` on a fresh preference file, through the launch probe beside this
// benchmark, and reads back what the process used.
ProcessCost RunGame(std::vector<std::string> args) {
    const fs::path here = fs::read_symlink("/proc/self/exe").parent_path();
    const fs::path probe = here / "marketday_launch_probe";
    const fs::path prefs = fs::temp_directory_path() / ("marketday_bench_" + std::to_string(::getpid()) + ".json");
    fs::remove(prefs);
    args.insert(args.begin(), {probe.string(), (here / "marketday").string(), "--headless", "--seed", "1", "--prefs", prefs.string(), "--log", "/dev/null"});
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    ProcessCost cost;
    int out[2];
    if (pipe(out) != 0) return cost;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    pid_t pid = 0;
    const bool started = posix_spawn(&pid, probe.c_str(), &actions, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    std::string report;
    char buffer[128];
    for (ssize_t n; started && (n = read(out[0], buffer, sizeof buffer)) > 0;) report.append(buffer, size_t(n));
    close(out[0]);
    int status = 0;
    if (!started || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return cost;
    fs::remove(prefs);

    long peakKilobytes = 0;
    int gameStatus = -1;
    if (std::sscanf(report.c_str(), "%lf %ld %d", &cost.cpuSeconds, &peakKilobytes, &gameStatus) != 3) return cost;
    cost.peakMegabytes = double(peakKilobytes) / 1024.0;
    cost.ok = gameStatus == 0;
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
