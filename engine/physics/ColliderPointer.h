// SPDX-License-Identifier: MIT
#pragma once
// Presses on 2D colliders. When the primary pointer goes down over a collider, every enabled
// component of the topmost collider's object hears OnMouseDown; when the pointer is released,
// wherever that is, the same object hears OnMouseUp. Presses over a user-interface picture that
// catches the pointer go to the interface only. Objects on "Ignore Raycast" are not pressed.
//
// The platform adds one to the engine's systems after the user interface's and sets the two
// hooks; the frame's input has been read before any system runs.

#include <functional>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace md {

class SceneObject;

class ColliderPointer final : public EngineSystem {
public:
    // Screen pixels to a world point, as the main camera sees it. Until set, nothing is pressed.
    std::function<Vec2(Vec2 screen)> screenToWorld;
    // Whether the pointer is over a picture that catches it.
    std::function<bool()> pointerOverUI;

    void BeginFrame() override;

private:
    void Press(Vec2 screen);
    void Release();
    Ref<SceneObject> pressed_;
};

}  // namespace md
