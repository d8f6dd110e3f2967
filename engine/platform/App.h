// SPDX-License-Identifier: MIT
#pragma once
// Runs the game: headless (frames back to back with a fixed frame time) or in a window.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/data/AssetsDir.h"
#include "engine/platform/Options.h"

namespace md {

class AdsService;
class SceneFiles;
class InputScriptPlayer;

struct AppSetup {
    // Registers the game's component types (the engine's own are registered by the app).
    std::function<void()> registerGame;
    // The template of the objects kept across scenes, made once when the run begins, however it
    // starts; none when empty.
    std::string persistentTemplate;
    // The advertising layer of the window build; headless runs and a setup without one keep the
    // layer that only records the calls.
    std::function<std::unique_ptr<AdsService>()> windowAds;
    // The preference key under which the game keeps the language chosen in it (a code of
    // Languages::Shipped); none when empty. --lang wins over it, and it over the system's.
    std::string languageKey;
};

// One run of the game, frame by frame: the app's loops, tests and benchmarks share it.
class GameSession {
public:
    explicit GameSession(AppSetup setup);
    ~GameSession();

    // Applies the options (log, seed, clock, preferences, assets, build list) and opens the first
    // scene. Throws std::runtime_error when the run cannot start.
    void Begin(const Options& options);
    // One frame lasting `dt` seconds of real time: the input script's due commands, then the frame.
    void Frame(double dt);
    // The normal end: components hear the quit, preferences are saved, the dump is written.
    void End();

    double elapsed() const { return elapsed_; }
    const AppSetup& setup() const { return setup_; }
    SceneFiles& files() { return *files_; }
    void SetScript(std::unique_ptr<InputScriptPlayer> player);
    // What screenshots are taken with (set by the loop that owns a renderer).
    std::function<void(const std::string&)> screenshot;

private:
    AppSetup setup_;
    Options options_;
    std::unique_ptr<SceneFiles> files_;
    std::unique_ptr<InputScriptPlayer> script_;
    double elapsed_ = 0;
    bool begun_ = false;
};

// Returns the process exit status: 0 for a normal run, 2 for bad options, a bad input script, a
// preference path that is not a regular file or a game that quit on a fault of its data, 1 when
// the run could not start.
int RunApp(const std::vector<std::string>& args, const AppSetup& setup);

// Registers every component type of the engine layers (once per process).
void RegisterEngineComponents();
// The scene names of assets/build.json in build order; a bad list throws DataError naming the file.
std::vector<std::string> ReadBuildList(const std::filesystem::path& assetsDir);
// The same for a list already read from `file`.
std::vector<std::string> ParseBuildList(const nlohmann::json& list, const std::string& file);

}  // namespace md
