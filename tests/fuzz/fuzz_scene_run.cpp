// SPDX-License-Identifier: MIT
// Scene files built and played: a text that builds as a scene is opened as the game opens a scene
// (with the objects kept across scenes), runs headless for a few frames and has its last frame
// drawn. Whatever the numbers and objects in it, nothing may crash, hang or be undefined.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/App.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/data/SceneFiles.h"
#include "engine/platform/App.h"
#include "engine/render/Frame.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "tests/fuzz/FuzzInput.h"

namespace {

constexpr int kFrames = 5;
constexpr int kWidth = 320, kHeight = 180;

// The game's scene files, and one scene given as text that takes the place of its file once.
class FuzzedSceneSource : public md::SceneSource {
public:
    explicit FuzzedSceneSource(md::SceneFiles& files) : files_(files) {}
    void Offer(std::string name, Builder builder) {
        name_ = std::move(name);
        builder_ = std::move(builder);
    }
    Builder Prepare(const std::string& sceneName) override {
        if (builder_ && sceneName == name_) return std::exchange(builder_, nullptr);
        return files_.Prepare(sceneName);
    }

private:
    md::SceneFiles& files_;
    std::string name_;
    Builder builder_;
};

struct Game {
    md::SceneFiles files{md::DefaultAssetsDir()};
    FuzzedSceneSource source{files};
    std::unique_ptr<md::Renderer> renderer;
    std::vector<std::string> buildList;

    Game() {
        md::Log::OpenSink("none");  // the faults of a fuzzed scene are expected; only crashes count
        md::RegisterEngineComponents();
        md::RegisterGameComponents();
        md::SceneFiles::SetCurrent(&files);
        md::Screen::SetSize(kWidth, kHeight);
        buildList = md::ReadBuildList(files.assetsDir());
        buildList.push_back("Fuzz");
        renderer = md::Renderer::Offscreen(kWidth, kHeight);
    }

    // The scene's own name when the build list has it, so that what the game does by scene name
    // runs too; else "Fuzz".
    std::string NameFor(const nlohmann::json& doc) const {
        if (doc.is_object() && doc.contains("scene") && doc["scene"].is_string())
            for (const std::string& name : buildList)
                if (name == doc["scene"].get<std::string>()) return name;
        return "Fuzz";
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Game game;
    // Every input starts from a fresh run: what one scene leaves behind never decides the next.
    md::Engine::Reset();
    md::SceneManager::SetSource(&game.source);
    md::SceneManager::SetBuildList(game.buildList);
    nlohmann::json doc;
    std::string name;
    try {
        doc = md::SceneFiles::ParseJson(md::fuzz::Text(data, size), "Fuzz.json");
        name = game.NameFor(doc);
        game.source.Offer(name, game.files.PrepareDocument(name, doc, "Fuzz.json"));
        game.files.Instantiate("PersistentObjects");
        md::SceneManager::LoadScene(name);
    } catch (const md::DataError&) {
        return 0;
    } catch (const md::SceneLoadError&) {
        return 0;
    }
    for (int f = 0; f < kFrames; ++f) md::Engine::RunFrame(1.0f / 60.0f);
    md::FrameDrawer::SetRenderer(game.renderer.get());
    md::FrameDrawer::DrawFrame();
    md::FrameDrawer::SetRenderer(nullptr);
    return 0;
}
