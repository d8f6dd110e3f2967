// SPDX-License-Identifier: MIT
#pragma once
// Pointer events delivered to user-interface objects and colliders. A component takes an event by
// implementing the matching handler interface; the event goes to the nearest object, from the one
// under the pointer up through its parents, that has such a component.

#include "engine/core/Math.h"

namespace md {

class SceneObject;

struct PointerEvent {
    Vec2 position;       // screen pixels, origin lower left
    Vec2 pressPosition;  // where the pointer went down
    Vec2 delta;          // movement since the last event, pixels
    SceneObject* pressed = nullptr;  // the object that took the press
    bool dragging = false;
};

struct PointerDownHandler { virtual ~PointerDownHandler() = default; virtual void OnPointerDown(const PointerEvent&) = 0; };
struct PointerUpHandler { virtual ~PointerUpHandler() = default; virtual void OnPointerUp(const PointerEvent&) = 0; };
struct PointerClickHandler { virtual ~PointerClickHandler() = default; virtual void OnPointerClick(const PointerEvent&) = 0; };
struct BeginDragHandler { virtual ~BeginDragHandler() = default; virtual void OnBeginDrag(const PointerEvent&) = 0; };
struct DragHandler { virtual ~DragHandler() = default; virtual void OnDrag(const PointerEvent&) = 0; };
struct EndDragHandler { virtual ~EndDragHandler() = default; virtual void OnEndDrag(const PointerEvent&) = 0; };

}  // namespace md
