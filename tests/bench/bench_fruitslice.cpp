// SPDX-License-Identifier: MIT
// The fruit slice game's hot paths, in its real scene: shattering one round fruit, one headless
// frame of logic and physics with a full sky (40 fruit and 600 pieces), and the off-screen drawing
// of that frame.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/App.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/platform/App.h"
#include "engine/render/Frame.h"
#include "engine/render/Renderer.h"
#include "games/fruitslice/FruitSpawner.h"
#include "games/fruitslice/slicer/PiecePool.h"
#include "games/fruitslice/slicer/SpriteCutter.h"
#include "menu/MenuManager.h"

namespace {

using namespace md;

constexpr double kFrame = 1.0 / 60.0;
// The round fruit of the scene: each shatters into 30 pieces.
const std::vector<std::string> kRoundFruit = {"Apple", "Orange", "Peach", "Lemon", "Coconut"};

// The real scene, opened past its tap-to-start prompt and playing, with the spawner stopped so
// that only the benchmark decides what is in the air.
class PlayingScene {
public:
    PlayingScene() {
        // The game plays beside threads of its own (the renderer's bands, the sound), and once a
        // process has started a thread, the C library's allocator and the shared pointers' counts
        // take their thread-safe paths for good. One started here puts every benchmark in that
        // mode, whatever ran before it: else the first to run (in order, the shatter) timed a
        // faster process than the game's, and than the same benchmark run after a drawing one.
        std::thread([] {}).join();
        Log::OpenSink("none");
        session_ = std::make_unique<GameSession>(MarketDaySetup());
        Options o;
        o.headless = true;
        o.scene = "MiniGameFruitSlice";
        o.seed = 1;
        prefs_ = std::filesystem::temp_directory_path() / "marketday_bench_fruitslice_prefs.json";
        std::filesystem::remove(prefs_);
        o.prefsFile = prefs_.string();
        session_->Begin(o);
        Prefs::SetInt("FruitSliceTut", 1);
        Frames(3);
        // What the prompt's button does.
        MenuManager& menu = MenuManager::OfCanvas();
        menu.ClosePopUpMenu(&Find::Require("Canvas/PopUps/TapScreenToStart"));
        menu.UnpauseGame();
        Find::Require("FruitSpawner").Require<FruitSpawner>().SetEnabled(false);
        Frames(80);  // the popup closes
    }
    ~PlayingScene() {
        session_.reset();
        std::filesystem::remove(prefs_);
        Log::CloseSink();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) session_->Frame(kFrame);
    }

    // A copy of a fruit template thrown from (x, y).
    SceneObject& Throw(const std::string& fruit, Vec2 at, Vec2 velocity) {
        SceneObject& copy = Instantiate(Find::Require("Templates/" + fruit));
        copy.transform().SetPosition({at.x, at.y, 0});
        copy.GetComponent<RigidBody2D>()->SetVelocity(velocity);
        thrown_.emplace_back(&copy);
        return copy;
    }
    // 40 whole fruit and 20 round ones shattered into 600 pieces, spread over the sky.
    void FillTheSky() {
        Clear();
        for (int i = 0; i < 60; ++i) {
            const Vec2 at{Random::Range(-7.5f, 7.5f), Random::Range(-3.5f, 3.5f)};
            const Vec2 velocity{Random::Range(-1.5f, 1.5f), Random::Range(0.0f, 6.0f)};
            SceneObject& fruit = Throw(kRoundFruit[i % kRoundFruit.size()], at, velocity);
            if (i >= 40) {
                fruit.SetTag("Untagged");  // no score or splash: only the break
                SpriteCutter::ShatterSprite(fruit, 60, true, &records_, 0);
                for (const Ref<SceneObject>& piece : records_.back().ChildObjects()) thrown_.push_back(piece);
            }
        }
        Frames(1);  // the shattered sources go
    }
    // Everything thrown so far goes.
    void Clear() {
        for (const Ref<SceneObject>& o : thrown_)
            if (SceneObject* alive = o.get()) PiecePool::RemoveFromPlay(*alive);
        thrown_.clear();
        records_.clear();
        Frames(1);
    }

private:
    std::unique_ptr<GameSession> session_;
    std::filesystem::path prefs_;
    std::vector<Ref<SceneObject>> thrown_;
    SpriteCutInfoList records_;
};

void BM_ShatterRoundFruitIntoThirtyPieces(benchmark::State& state) {
    PlayingScene scene;
    SpriteCutInfoList records;
    for (auto _ : state) {
        state.PauseTiming();
        SceneObject& fruit = scene.Throw("Apple", {0, 0}, {0, 6});
        fruit.SetTag("Untagged");
        state.ResumeTiming();

        SpriteCutter::ShatterSprite(fruit, 60, true, &records, 0);

        state.PauseTiming();
        benchmark::DoNotOptimize(records.back().ChildObjects().size());
        // As the game takes them out of the play: they are used again by the next break.
        for (const Ref<SceneObject>& piece : records.back().ChildObjects()) PiecePool::RemoveFromPlay(*piece);
        records.clear();
        scene.Frames(1);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ShatterRoundFruitIntoThirtyPieces)->Unit(benchmark::kMicrosecond);

// A finger held down (over empty sky) while 40 fruit and 600 pieces fly; the sky is filled again
// every half second, before much has fallen away.
void BM_FrameWith40FruitAnd600Pieces(benchmark::State& state) {
    PlayingScene scene;
    Input::QueuePointer(Input::PointerAction::Down, {40, 40});
    int frame = 0;
    for (auto _ : state) {
        if (frame++ % 30 == 0) {
            state.PauseTiming();
            scene.FillTheSky();
            state.ResumeTiming();
        }
        scene.Frames(1);
    }
    Input::Reset();  // the finger is lifted for the benchmarks after this one
}
BENCHMARK(BM_FrameWith40FruitAnd600Pieces)->Unit(benchmark::kMillisecond);

void BM_OffscreenDrawingOfThatFrame(benchmark::State& state) {
    PlayingScene scene;
    scene.FillTheSky();
    scene.Frames(10);
    auto renderer = Renderer::Offscreen(1280, 720);
    FrameDrawer::SetRenderer(renderer.get());
    for (auto _ : state) FrameDrawer::DrawFrame();
    FrameDrawer::SetRenderer(nullptr);
}
BENCHMARK(BM_OffscreenDrawingOfThatFrame)->Unit(benchmark::kMillisecond);

}  // namespace
