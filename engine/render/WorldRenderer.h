// SPDX-License-Identifier: MIT
#pragma once
// Draws the world: every active, enabled world renderer of the loaded scenes through the main
// camera, ordered by sorting layer, then order within the layer, then depth (far first); equal
// keys keep the scene's order. Only renderers between the camera's near and far planes are drawn.
//
// As an engine system its Draw phase draws the whole frame (FrameDrawer::DrawFrame); the world is
// the frame's layer 0, the canvas comes after it.

#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"

namespace md {

class WorldRenderer : public EngineSystem {
public:
    // Adds the system to the engine and the world to the frame's layers (once; again is harmless).
    static void Install();
    static void Uninstall();

    void Draw() override;
    // The world layer on its own.
    static void DrawWorld(Renderer& target);
};

}  // namespace md
