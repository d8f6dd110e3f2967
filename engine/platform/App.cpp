// SPDX-License-Identifier: MIT
#include "engine/platform/App.h"

#include <csignal>
#include <cstdio>

#include "engine/anim/AnimComponents.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/ColliderPointer.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/World2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Frame.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/WorldRenderer.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/KeyboardFocus.h"
#include "engine/ui/PointerDispatch.h"
#include "engine/ui/UiSystem.h"
#include "engine/core/Clock.h"
#include "engine/core/DelayedBinding.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Random.h"
#include "engine/core/RegularFile.h"
#include "engine/core/Registry.h"
#include "engine/core/Scene.h"
#include "engine/core/Language.h"
#include "engine/core/LanguageTags.h"
#include "engine/data/Languages.h"
#include "engine/data/SceneFiles.h"
#include "engine/platform/InputScript.h"
#include "engine/platform/InterfaceAnimation.h"
#include "engine/platform/StateDump.h"
#include "engine/platform/GameWindow.h"
#include "engine/platform/SystemLanguages.h"
#include "engine/platform/WebRequest.h"
#include "engine/render/Screen.h"

namespace md {
namespace fs = std::filesystem;

namespace {

constexpr long kDefaultHeadlessFrames = 300;
// Far above the longest script a bot plays (a command is some thirty bytes).
constexpr size_t kLargestInputScript = 16 << 20;
// How long a closing game waits for its web requests to end (they are told to stop at once).
constexpr double kClosingWaitSeconds = 2;

// The physics world, and presses on colliders once the user interface has had the pointer.
void InstallPhysics() {
    // First use adds the world to the engine's systems, so this call puts it ahead of the collider
    // pointer added below.
    World2D::Get();
    // Static because the engine is handed its address and goes on using it after this function
    // returns.
    static ColliderPointer pointer;
    pointer.screenToWorld = [](Vec2 screen) {
        Camera* cam = Camera::main();
        return cam ? cam->ScreenToWorldPoint(Vec3(screen, 10)).xy() : screen;
    };
    pointer.pointerOverUI = PointerOverUI;
    Engine::AddSystem(&pointer);
}

// The language of the run: --lang, else the one chosen in the game, else the system's.
void UseRunLanguage(const Options& o, const std::string& prefsKey) {
    const std::vector<std::string>& shipped = Languages::Shipped();
    std::string code;
    if (!o.language.empty()) {
        auto match = MatchLanguage(o.language, shipped);
        if (!match) {
            std::string list;
            for (const std::string& c : shipped) list += (list.empty() ? "" : ", ") + c;
            throw BadOptionError("--lang \"" + o.language + "\": the game has no such language; it speaks " + list);
        }
        code = *match;
    } else if (!prefsKey.empty() && Prefs::HasKey(prefsKey)) {
        code = Prefs::GetString(prefsKey);
        if (!Languages::IsShipped(code)) {
            Log::Warning("The preference \"" + prefsKey + "\" names \"" + code +
                         "\", a language the game does not have; it follows the system's");
            code.clear();
        }
    }
    if (code.empty()) code = ChooseLanguage(SystemLanguages(), shipped);
    Languages::Use(code);
    Log::Info("language: " + Language::Code());
}

}  // namespace

std::vector<std::string> ReadBuildList(const fs::path& assets) {
    fs::path file = assets / "build.json";
    return ParseBuildList(SceneFiles::ReadJson(file), file.string());
}

std::vector<std::string> ParseBuildList(const nlohmann::json& j, const std::string& file) {
    if (!j.is_object() || !j.contains("scenes") || !j["scenes"].is_array())
        throw DataError(file + ": expected {\"scenes\": [NAME, ...]}");
    const nlohmann::json& list = j["scenes"];
    if (list.empty()) throw DataError(file + ": the list of scenes is empty; the first one is the scene the game opens");
    LoadContext ctx;
    ctx.file = file;
    std::vector<std::string> names;
    for (size_t i = 0; i < list.size(); ++i) {
        LoadContext at = ctx.At("scenes").At(i);
        if (!list[i].is_string()) at.Fail("a scene name");
        std::string name = list[i].get<std::string>();
        try {
            // The check knows nothing of the list, so its message is wrapped again to tell which
            // entry holds the bad name.
            SceneFiles::CheckPlainName(name, "scene");
        } catch (const DataError& e) {
            at.Fail(std::string("a scene name, but the ") + e.what());
        }
        names.push_back(std::move(name));
    }
    return names;
}

void RegisterEngineComponents() {
    // Several sessions may begin in one process; a second pass would install the systems again.
    static bool done = false;
    if (done) return;
    done = true;
    Registry::Get().Register<DelayedBinding>("DelayedBinding");
    RegisterRenderComponents();
    RegisterUiComponents();
    RegisterPhysicsComponents();
    RegisterAnimComponents();
    RegisterAudioComponents();
    // Frame order of the systems: input reaches the user interface first, then the colliders.
    InstallAudio();
    UiSystem::Install();
    InstallPhysics();
    InstallAnimation();
    InstallInterfaceAnimation();
    WorldRenderer::Install();
}

GameSession::GameSession(AppSetup setup) : setup_(std::move(setup)) {}

GameSession::~GameSession() {
    if (begun_) {
        Engine::Reset();
        Screen::Reset();
        SceneManager::SetSource(nullptr);
        SceneFiles::SetCurrent(nullptr);
        Language::Use(kEnglish, nullptr);
    }
}

void GameSession::SetScript(std::unique_ptr<InputScriptPlayer> player) { script_ = std::move(player); }

void GameSession::Begin(const Options& o) {
    options_ = o;
    begun_ = true;
    Screen::SetSize(o.width, o.height);
    // Every run draws its own round; the seed in the log plays the same round again.
    const uint64_t seed = o.seed ? *o.seed : Random::FreshSeed();
    Random::Seed(seed);
    Log::Info("seed: " + std::to_string(seed) + (o.seed ? "" : " (--seed " + std::to_string(seed) + " plays this round again)"));
    if (!o.now.empty()) Clock::SetStart(*DateTime::ParseIso(o.now));
    else Clock::UseSystemTime();
    Prefs::Open(o.prefsFile.empty() ? Prefs::DefaultPath() : o.prefsFile);
    // A run starts as the player left nothing: its settings apply these again from the preferences.
    KeyboardFocus::Reset();
    PointerDispatch::SetPressAreaScale(1);

    RegisterEngineComponents();
    if (setup_.registerGame) setup_.registerGame();

    fs::path assets = o.assetsDir.empty() ? DefaultAssetsDir() : fs::path(o.assetsDir);
    files_ = std::make_unique<SceneFiles>(assets);
    SceneFiles::SetCurrent(files_.get());
    SceneManager::SetSource(files_.get());
    SceneManager::SetBuildList(ReadBuildList(assets));
    Languages::Open(assets);
    UseRunLanguage(o, setup_.languageKey);

    // The objects kept across scenes are made here, once for the run, and never by a scene file:
    // a scene opened again (the intro, say) would otherwise add another copy each time.
    if (o.scene.empty()) {
        if (!setup_.persistentTemplate.empty()) files_->Instantiate(setup_.persistentTemplate);
        SceneManager::LoadScene(SceneManager::buildList().at(0));
        return;
    }
    if (SceneManager::BuildIndexOf(o.scene) < 0)
        throw SceneLoadError("there is no scene named \"" + o.scene + "\" in the build list");
    if (!setup_.persistentTemplate.empty()) {
        files_->Instantiate(setup_.persistentTemplate);
        Frame(o.dt);
    }
    SceneManager::LoadScene(o.scene);
}

void GameSession::Frame(double dt) {
    // Input queued here is ready for the frame that follows. `elapsed_` grows afterwards, so a
    // run's first frame looks for commands due at 0.
    if (script_) script_->RunDue(elapsed_);
    Engine::RunFrame(static_cast<float>(dt));
    elapsed_ += dt;
}

void GameSession::End() {
    Engine::ApplicationQuit();
    Prefs::Save();
    // A request still out ends before the program tears down the network library under it.
    WebRequest::StopAll(kClosingWaitSeconds);
    if (!options_.dumpFile.empty()) WriteStateDump(options_.dumpFile);
    if (!options_.screenshotFile.empty() && screenshot) screenshot(options_.screenshotFile);
}

namespace {

// A game started from the desktop has no terminal to show its log: it goes to the user's cache
// folder, or stays on standard error when that cannot be written.
void OpenDefaultLog() {
    const fs::path path = DefaultLogPath();
    if (path.empty()) return;
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    if (!ec) Log::OpenSink(path.string());
}

}  // namespace

int RunApp(const std::vector<std::string>& args, const AppSetup& setup) {
    OptionsError optError;
    auto parsed = ParseOptions(args, optError);
    if (!parsed) {
        std::fprintf(stderr, "marketday: %s\n%s\n", optError.message.c_str(), UsageLine().c_str());
        return 2;
    }
    const Options& o = *parsed;
    if (o.help || o.version) {
        std::printf("%s", (o.help ? HelpText() : VersionText()).c_str());
        return 0;
    }

    if (o.checkStillFrames) FrameDrawer::SetStillFrameCheck(true);
    // A file too large for the file size limit is refused by write, not by ending the game.
    std::signal(SIGXFSZ, SIG_IGN);

    std::vector<ScriptCommand> script;
    if (!o.inputFile.empty()) {
        RegularFileReading file = ReadRegularFile(o.inputFile, kLargestInputScript);
        if (file.outcome != RegularFileReading::Read) {
            std::fprintf(stderr, "marketday: the input script \"%s\" %s\n", o.inputFile.c_str(), file.why.c_str());
            return 2;
        }
        ScriptError err;
        auto cmds = ParseInputScript(file.text, o.inputFile, err);
        if (!cmds) {
            std::fprintf(stderr, "marketday: %s\n", err.message.c_str());
            return 2;
        }
        script = std::move(*cmds);
    }
    if (!o.logFile.empty() && !Log::OpenSink(o.logFile)) {
        std::fprintf(stderr, "marketday: cannot write the log to \"%s\"\n", o.logFile.c_str());
        return 2;
    }
    if (o.logFile.empty() && !o.headless) OpenDefaultLog();
    // The first line names the program, and shows at once whether the log can be written.
    if (o.logFile != "-" && (!o.logFile.empty() || !o.headless)) Log::Info(std::string("marketday ") + MD_VERSION);

    int status = 0;
    auto session = std::make_unique<GameSession>(setup);
    try {
        session->Begin(o);
    } catch (const PrefsPathError& e) {
        std::fprintf(stderr, "marketday: %s\n", e.what());
        Log::Error(e.what());
        status = 2;
    } catch (const BadOptionError& e) {
        std::fprintf(stderr, "marketday: %s\n", e.what());
        Log::Error(e.what());
        status = 2;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "marketday: could not start: %s\n", e.what());
        Log::Error(std::string("could not start: ") + e.what());
        status = 1;
    }
    if (status == 0) {
        GameSession& s = *session;
        s.SetScript(std::make_unique<InputScriptPlayer>(
            std::move(script),
            InputScriptPlayer::Actions{[](const std::string& f) { WriteStateDump(f); },
                                       [&s](const std::string& f) {
                                           if (s.screenshot) s.screenshot(f);
                                       }},
            o.dt));
        if (o.headless) {
            s.screenshot = [](const std::string& f) { SaveScreenshot(f); };
            long frames = o.frames.value_or(kDefaultHeadlessFrames);
            for (long f = 0; f < frames && !Engine::quitRequested(); ++f) s.Frame(o.dt);
            s.End();
        } else if (!RunInWindow(std::move(session), o)) {
            status = 1;
        }
        if (status == 0) status = Engine::exitStatus();
    }
    session.reset();
    Log::CloseSink();
    return status;
}

}  // namespace md
