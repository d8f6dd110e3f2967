// SPDX-License-Identifier: MIT
#include "engine/physics/ColliderPointer.h"

#include <memory>
#include <vector>

#include "engine/core/Input.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"

namespace md {
namespace {

// Turns the frame's pointer events into OnMouseDown and OnMouseUp calls. Press finds the collider
// under the pointer and remembers its object in pressed_; Release calls that object without
// looking at the pointer's position. Events run in order, so a press and release within one frame
// are both heard.
enum class Call { Down, Up };

void CallHooks(Call call, SceneObject& object) {
    // The list is copied because a hook may add or remove components while the loop runs.
    SceneObject::Components components = object.components();
    for (auto& c : components) {
        if (!c->isActiveAndEnabled()) continue;
        if (call == Call::Down) Engine::SafeCall(c.get(), "OnMouseDown", [&] { c->OnMouseDown(); });
        else Engine::SafeCall(c.get(), "OnMouseUp", [&] { c->OnMouseUp(); });
    }
}

}  // namespace

void ColliderPointer::BeginFrame() {
    for (const Input::PointerEventRecord& e : Input::events()) {
        if (e.action == Input::PointerAction::Down) Press(e.position);
        else if (e.action == Input::PointerAction::Up) Release();
    }
}

void ColliderPointer::Press(Vec2 screen) {
    // Without pointerOverUI no press is held back.
    if (!screenToWorld || (pointerOverUI && pointerOverUI())) return;
    Collider2D* hit = Physics2D::OverlapPoint(screenToWorld(screen));
    if (!hit) return;
    SceneObject& object = hit->gameObject();
    pressed_ = Ref<SceneObject>(&object);
    CallHooks(Call::Down, object);
}

void ColliderPointer::Release() {
    SceneObject* object = pressed_.get();
    // Cleared before the hooks run, so one press yields at most one release.
    pressed_.reset();
    if (object) CallHooks(Call::Up, *object);
}

}  // namespace md
