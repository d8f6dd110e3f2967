// SPDX-License-Identifier: MIT
#pragma once
// One frame on the screen: begin with the main camera's background, draw the layers in order
// (the world at 0, the canvas at 100), end. The platform chooses the renderer; the world
// renderer's Draw phase runs DrawFrame once per frame.

#include <functional>

#include "engine/render/Renderer.h"

namespace md {

class FrameDrawer {
public:
    static constexpr int kWorldOrder = 0;
    static constexpr int kCanvasOrder = 100;

    // Platform side: the renderer frames are drawn on (nullptr: frames are not drawn).
    static void SetRenderer(Renderer* renderer);
    static Renderer* Current();

    // One drawing step per order, lowest first; adding at an order already taken replaces it.
    static void AddLayer(int order, std::function<void(Renderer&)> draw);
    static void RemoveLayer(int order);
    static bool HasLayer(int order);

    // BeginFrame with the main camera's background (black without a camera), every layer, EndFrame.
    // A layer that raises an error is logged and the frame goes on. Nothing without a renderer.
    static void DrawFrame();
};

// The renderer of the frame being drawn; only valid while a renderer is set.
Renderer& FrameRenderer();

}  // namespace md
