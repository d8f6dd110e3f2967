// SPDX-License-Identifier: MIT
#include "engine/render/Frame.h"

#include <cstdlib>
#include <map>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "engine/core/ChangeStamp.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameRecording.h"
#include "engine/render/Screen.h"

namespace md {
namespace {

struct FrameState {
    Renderer* renderer = nullptr;
    Renderer* building = nullptr;  // what the frame being built is drawn on
    std::map<int, std::function<void(Renderer&)>> layers;
    std::optional<uint64_t> drawnStamp;  // the change stamp when the last frame was built
    // The still-frame check: its recorder, and the last frame built.
    bool check = FrameDrawer::StillFrameCheckWanted();
    RecordingRenderer built;
    FrameRecording lastBuilt;
    bool hasLastBuilt = false;
};

// Built on first use, so layers can be added even during static initialisation.
FrameState& S() {
    static FrameState s;
    return s;
}

void BuildFrame(Renderer& r) {
    struct Building {
        explicit Building(Renderer& r) { S().building = &r; }
        ~Building() { S().building = nullptr; }
    } building(r);
    const Camera* camera = Camera::main();
    r.BeginFrame(camera ? camera->backgroundColor.get() : Color::Black());
    const auto layers = S().layers;  // a layer may add or remove layers
    for (const auto& layer : layers) Engine::SafeCall(nullptr, "DrawFrame", [&] { layer.second(r); });
    r.EndFrame();
}

// The frame built into the check's recorder; compared with the last one when it should repeat it,
// and drawn on the renderer when it may differ (or does).
void BuildAndCheck(Renderer* r, bool still) {
    FrameState& s = S();
    s.built.Resize(r ? r->width() : Screen::width(), r ? r->height() : Screen::height());
    BuildFrame(s.built);
    const FrameRecording& now = s.built.frame();
    bool show = !still;
    if (still && s.hasLastBuilt) {
        if (auto difference = now.FirstDifference(s.lastBuilt)) {
            Log::Error("A frame changed while the change stamp stood still, at " + *difference +
                       ": something drawn was changed without moving the stamp");
            show = true;
        }
    }
    if (show && r) {
        r->BeginFrame(now.clear());
        now.ReplayCalls(*r);
        r->EndFrame();
    }
    s.lastBuilt = now;
    s.hasLastBuilt = true;
}

}  // namespace

void FrameDrawer::SetRenderer(Renderer* renderer) {
    S().renderer = renderer;
    RedrawNextFrame();
}
Renderer* FrameDrawer::Current() { return S().renderer; }

void FrameDrawer::AddLayer(int order, std::function<void(Renderer&)> draw) {
    S().layers[order] = std::move(draw);
    RedrawNextFrame();
}
void FrameDrawer::RemoveLayer(int order) {
    S().layers.erase(order);
    RedrawNextFrame();
}
bool FrameDrawer::HasLayer(int order) { return S().layers.contains(order); }

void FrameDrawer::RedrawNextFrame() { S().drawnStamp.reset(); }

void FrameDrawer::DrawFrame() {
    FrameState& s = S();
    Renderer* r = s.renderer;
    if (!r && !s.check) return;
    // Taken before building: a change made while the frame is built (a picture painted at first
    // sight, a layout settling) has the next frame built again.
    const uint64_t stamp = ChangeStamp::Now();
    const bool still = s.drawnStamp == stamp;
    s.drawnStamp = stamp;
    if (s.check) BuildAndCheck(r, still);
    else if (!still) BuildFrame(*r);
}

void FrameDrawer::SetStillFrameCheck(bool on) {
    S().check = on;
    S().hasLastBuilt = false;
    RedrawNextFrame();
}
bool FrameDrawer::stillFrameCheck() { return S().check; }

bool FrameDrawer::StillFrameCheckWanted() {
    const char* v = std::getenv("MD_CHECK_STILL_FRAMES");
    return v && *v && std::string_view(v) != "0";
}

Renderer& FrameRenderer() {
    if (Renderer* r = S().building) return *r;
    if (!S().renderer) throw std::logic_error("FrameRenderer: no renderer has been set");
    return *S().renderer;
}

}  // namespace md
