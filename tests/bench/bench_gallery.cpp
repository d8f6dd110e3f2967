// SPDX-License-Identifier: MIT
// The gallery (every widget, a mask, mesh pieces, particles, an open popup) at 1280 x 720 on the
// off-screen renderer: a whole frame (input, updates, animation, drawing) and the drawing alone.
// Goal: under 8 ms a frame.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "app/App.h"
#include "engine/core/Log.h"
#include "engine/platform/App.h"
#include "engine/render/Frame.h"
#include "engine/render/Renderer.h"

namespace {

// The gallery's session, drawing every frame off-screen, past its first second (popup open,
// labels rasterised, sparkles flowing).
class GalleryRun {
public:
    GalleryRun() : session_(md::MarketDaySetup()) {
        md::Log::OpenSink("none");
        options_.headless = true;
        options_.scene = "Gallery";
        options_.seed = 20240601;
        options_.now = "2024-06-01T09:30:00";
        options_.prefsFile = (std::filesystem::temp_directory_path() / "marketday_bench_gallery_prefs.json").string();
        std::filesystem::remove(options_.prefsFile);
        session_.Begin(options_);
        renderer_ = md::Renderer::Offscreen(options_.width, options_.height);
        md::FrameDrawer::SetRenderer(renderer_.get());
        for (int i = 0; i < 60; ++i) Frame();
    }
    ~GalleryRun() {
        md::FrameDrawer::SetRenderer(nullptr);
        md::Log::CloseSink();
    }
    void Frame() { session_.Frame(options_.dt); }

private:
    md::GameSession session_;
    md::Options options_;
    std::unique_ptr<md::Renderer> renderer_;  // what every frame is drawn on while the run lasts
};

void BM_GalleryFrame(benchmark::State& state) {
    GalleryRun run;
    for (auto _ : state) run.Frame();
}
BENCHMARK(BM_GalleryFrame)->Unit(benchmark::kMillisecond);

void BM_GalleryDrawOnly(benchmark::State& state) {
    GalleryRun run;
    for (auto _ : state) md::FrameDrawer::DrawFrame();
}
BENCHMARK(BM_GalleryDrawOnly)->Unit(benchmark::kMillisecond);

}  // namespace
