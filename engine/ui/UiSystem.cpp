// SPDX-License-Identifier: MIT
#include "engine/ui/UiSystem.h"

#include "engine/render/Frame.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasDrawer.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/KeyboardFocus.h"
#include "engine/ui/PointerDispatch.h"

namespace md {
namespace {

UiSystem& TheSystem() {
    // One function-local instance, built on first use. Install and Uninstall must hand the engine
    // the same address, or the removal would not match what was added.
    static UiSystem system;
    return system;
}

}  // namespace

void UiSystem::Install() {
    Engine::AddSystem(&TheSystem());
    // After the pointer's dispatch: the focus sees the frame as the player left it.
    KeyboardFocus::Install();
    FrameDrawer::AddLayer(FrameDrawer::kCanvasOrder, [](Renderer& target) {
        ApplyAllLayouts();
        CanvasDrawer::DrawCanvases(target);
    });
}

void UiSystem::Uninstall() {
    Engine::RemoveSystem(&TheSystem());
    KeyboardFocus::Uninstall();
    FrameDrawer::RemoveLayer(FrameDrawer::kCanvasOrder);
    PointerDispatch::Reset();
}

void UiSystem::BeginFrame() {
    // The order matters: canvases are placed first, then grids position their children, and only
    // then are pointer events dispatched, so hits are tested against this frame's layout.
    for (Canvas* canvas : CanvasesInDrawOrder()) canvas->Place();
    ApplyAllLayouts();
    PointerDispatch::DispatchFrameEvents();
}

void UiSystem::OnSceneUnloading(Scene&) { PointerDispatch::Reset(); }

}  // namespace md
