#include "engine/platform/App.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Random.h"
#include "engine/core/Registry.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/DelayedBinding.h"
#include "engine/data/SceneFiles.h"
#include "engine/platform/InputScript.h"
#include "engine/platform/StateDump.h"

namespace md {
namespace fs = std::filesystem;

namespace {

constexpr long kDefaultHeadlessFrames = 300;

fs::path AssetsDir(const Options& o) {
    if (!o.assetsDir.empty()) return o.assetsDir;
    if (const char* env = std::getenv("MARKETDAY_ASSETS"); env && *env) return env;
    return MD_ASSETS_DIR;
}

std::vector<std::string> ReadBuildList(const fs::path& assets) {
    nlohmann::json j = SceneFiles::ReadJson(assets / "build.json");
    if (!j.is_object() || !j.contains("scenes") || !j["scenes"].is_array())
        throw DataError((assets / "build.json").string() + ": expected {\"scenes\": [NAME, ...]}");
    std::vector<std::string> names;
    for (auto& n : j["scenes"]) {
        if (!n.is_string()) throw DataError((assets / "build.json").string() + ": expected scene names");
        names.push_back(n.get<std::string>());
    }
    return names;
}

bool ReadFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::stringstream s;
    s << in.rdbuf();
    out = s.str();
    return true;
}

// Opens the first scene: the start of the build list, or the asked-for scene after the objects a
// normal start keeps across scenes have been made and have started.
void OpenFirstScene(const Options& o, const AppSetup& setup, SceneFiles& files, double dt) {
    if (o.scene.empty()) {
        SceneManager::LoadScene(SceneManager::buildList().at(0));
        return;
    }
    if (SceneManager::BuildIndexOf(o.scene) < 0)
        throw SceneLoadError("there is no scene named \"" + o.scene + "\" in the build list");
    files.Instantiate(setup.persistentTemplate);
    Engine::RunFrame(static_cast<float>(dt));
    SceneManager::LoadScene(o.scene);
}

}  // namespace

void RegisterEngineComponents() {
    static bool done = false;
    if (done) return;
    done = true;
    Registry::Get().Register<DelayedBinding>("DelayedBinding");
}

int RunApp(const std::vector<std::string>& args, const AppSetup& setup) {
    OptionsError optError;
    auto parsed = ParseOptions(args, optError);
    if (!parsed) {
        std::fprintf(stderr, "marketday: %s\n%s\n", optError.message.c_str(), UsageLine().c_str());
        return 2;
    }
    const Options& o = *parsed;
    if (o.help) {
        std::printf("%s", HelpText().c_str());
        return 0;
    }
    if (!o.logFile.empty() && !Log::OpenSink(o.logFile)) {
        std::fprintf(stderr, "marketday: cannot write the log to \"%s\"\n", o.logFile.c_str());
        return 2;
    }

    std::vector<ScriptCommand> script;
    if (!o.inputFile.empty()) {
        std::string text;
        if (!ReadFile(o.inputFile, text)) {
            std::fprintf(stderr, "marketday: cannot read the input script \"%s\"\n", o.inputFile.c_str());
            return 2;
        }
        ScriptError err;
        auto cmds = ParseInputScript(text, o.inputFile, err);
        if (!cmds) {
            std::fprintf(stderr, "marketday: %s\n", err.message.c_str());
            return 2;
        }
        script = std::move(*cmds);
    }

    if (o.seed) Random::Seed(*o.seed);
    if (!o.now.empty()) Clock::SetStart(*DateTime::ParseIso(o.now));
    Prefs::Open(o.prefsFile.empty() ? Prefs::DefaultPath() : o.prefsFile);

    RegisterEngineComponents();
    if (setup.registerGame) setup.registerGame();

    fs::path assets = AssetsDir(o);
    SceneFiles files(assets);
    SceneFiles::SetCurrent(&files);
    SceneManager::SetSource(&files);
    const double dt = o.dt;
    try {
        SceneManager::SetBuildList(ReadBuildList(assets));
        OpenFirstScene(o, setup, files, dt);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "marketday: could not start: %s\n", e.what());
        Log::Error(std::string("could not start: ") + e.what());
        Engine::Reset();
        return 1;
    }

    InputScriptPlayer player(std::move(script),
                             InputScriptPlayer::Actions{[](const std::string& f) { WriteStateDump(f); }, nullptr}, dt);

    long frames = o.frames.value_or(kDefaultHeadlessFrames);
    double elapsed = 0;
    for (long f = 0; f < frames && !Engine::quitRequested(); ++f) {
        player.RunDue(elapsed);
        Engine::RunFrame(static_cast<float>(dt));
        elapsed += dt;
    }

    // The end of a run is a normal quit: components hear it and the preferences are saved.
    Engine::ApplicationQuit();
    Prefs::Save();
    if (!o.dumpFile.empty()) WriteStateDump(o.dumpFile);
    Engine::Reset();
    SceneManager::SetSource(nullptr);
    SceneFiles::SetCurrent(nullptr);
    Log::CloseSink();
    return 0;
}

}  // namespace md
