// SPDX-License-Identifier: MIT
#include "engine/render/Frame.h"

#include <map>
#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"

namespace md {
namespace {

struct FrameState {
    Renderer* renderer = nullptr;
    std::map<int, std::function<void(Renderer&)>> layers;
};

FrameState& S() {
    static FrameState s;
    return s;
}

}  // namespace

void FrameDrawer::SetRenderer(Renderer* renderer) { S().renderer = renderer; }
Renderer* FrameDrawer::Current() { return S().renderer; }

void FrameDrawer::AddLayer(int order, std::function<void(Renderer&)> draw) { S().layers[order] = std::move(draw); }
void FrameDrawer::RemoveLayer(int order) { S().layers.erase(order); }
bool FrameDrawer::HasLayer(int order) { return S().layers.contains(order); }

void FrameDrawer::DrawFrame() {
    Renderer* r = S().renderer;
    if (!r) return;
    const Camera* camera = Camera::main();
    r->BeginFrame(camera ? camera->backgroundColor : Color::Black());
    const auto layers = S().layers;  // a layer may add or remove layers
    for (const auto& layer : layers) Engine::SafeCall(nullptr, "DrawFrame", [&] { layer.second(*r); });
    r->EndFrame();
}

Renderer& FrameRenderer() {
    if (!S().renderer) throw std::logic_error("FrameRenderer: no renderer has been set");
    return *S().renderer;
}

}  // namespace md
