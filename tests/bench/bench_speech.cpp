// SPDX-License-Identifier: MIT
// The spoken words: the first synthesis of a tutorial sentence by the flite voice and by each
// language's voice (its counter "speech_s" the length of what it says), saying it
// again from the cache, and a frame of the shopping scene with the voice quiet and while the
// speech thread is busy making new phrases (its slowest frame as "max_ms").

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "app/App.h"
#include "engine/audio/Speech.h"
#include "engine/core/Language.h"
#include "engine/core/Log.h"
#include "engine/data/AssetsDir.h"
#include "engine/data/Languages.h"
#include "engine/core/Prefs.h"
#include "engine/platform/App.h"

namespace {

using namespace md;

constexpr double kFrame = 1.0 / 60.0;
const std::string kSentence = "How to play. Drag what is on your list into the basket, then pay at the cash register!";

void WaitUntilCached(const std::string& phrase) {
    while (!Speech::IsCached(phrase)) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void BM_FirstSynthesisOfATutorialSentence(benchmark::State& state) {
    auto voice = MakeFliteVoice();
    double spoken = 0;
    for (auto _ : state) {
        AudioClipPtr clip = voice->Synthesise(kSentence);
        spoken = clip->Length();
    }
    state.counters["speech_s"] = spoken;
}
BENCHMARK(BM_FirstSynthesisOfATutorialSentence)->Unit(benchmark::kMillisecond);

// Arg: the index of the language among the shipped ones; the shopping tutorial in it.
void BM_FirstSynthesisInEachLanguage(benchmark::State& state) {
    Log::OpenSink("none");
    Languages::Open(DefaultAssetsDir());
    const std::string code = Languages::Shipped().at(static_cast<size_t>(state.range(0)));
    Languages::Use(code);
    const std::string sentence = Tr("How to play") + ". " + Tr("Drag what is on your list into the basket, then pay at the cash register!");
    auto voice = MakeVoice(code);
    double spoken = 0;
    for (auto _ : state) spoken = voice->Synthesise(sentence)->Length();
    state.SetLabel(code);
    state.counters["speech_s"] = spoken;
    Languages::Use(kEnglish);
    Log::CloseSink();
}
BENCHMARK(BM_FirstSynthesisInEachLanguage)->DenseRange(0, 9)->Unit(benchmark::kMillisecond);

void BM_CachedSayOfATutorialSentence(benchmark::State& state) {
    Log::OpenSink("none");
    Speech::SetSynthesiser(MakeFliteVoice());
    Speech::Say(kSentence, 1);
    WaitUntilCached(kSentence);
    for (auto _ : state) {
        Speech::Say(kSentence, 1);
        benchmark::DoNotOptimize(Speech::Speaking());
    }
    Speech::ResetForTests();
    Log::CloseSink();
}
BENCHMARK(BM_CachedSayOfATutorialSentence)->Unit(benchmark::kMicrosecond);

// Arg 0: the voice is quiet. Arg 1: a new phrase every half second, so that the speech thread
// synthesises all the time the frames run.
void BM_ShoppingFrame(benchmark::State& state) {
    const bool speaking = state.range(0) == 1;
    Log::OpenSink("none");
    const auto prefs = std::filesystem::temp_directory_path() / "marketday_bench_speech_prefs.json";
    std::filesystem::remove(prefs);
    auto session = std::make_unique<GameSession>(MarketDaySetup());
    Options o;
    o.headless = true;
    o.scene = "MiniGameShopping";
    o.seed = 1;
    o.prefsFile = prefs.string();
    session->Begin(o);
    Prefs::SetInt("ShoppingTut", 1);
    for (int i = 0; i < 120; ++i) session->Frame(kFrame);
    Speech::SetSynthesiser(MakeFliteVoice());

    int frame = 0;
    double slowest = 0;
    for (auto _ : state) {
        if (speaking && frame % 30 == 0) Speech::Say("Put item number " + std::to_string(frame) + " into the basket, please!", 1);
        ++frame;
        const auto start = std::chrono::steady_clock::now();
        session->Frame(kFrame);
        slowest = std::max(slowest, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["max_ms"] = slowest;
    Speech::ResetForTests();
    session.reset();
    std::filesystem::remove(prefs);
    Log::CloseSink();
}
BENCHMARK(BM_ShoppingFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
