// SPDX-License-Identifier: MIT
#pragma once
// The user interface's part of the frame. At the frame's start, after input is read: canvases
// take their place in front of the camera, grids lay out, pointer events are dispatched. When the
// frame is drawn: grids lay out again (Update may have changed them) and the canvases are drawn
// as the frame's canvas layer.

#include "engine/core/Engine.h"

namespace md {

class UiSystem : public EngineSystem {
public:
    // Adds the system to the engine and the canvas layer to the frame (once; again is harmless).
    static void Install();
    static void Uninstall();

    void BeginFrame() override;
    void OnSceneUnloading(Scene&) override;
};

}  // namespace md
