// SPDX-License-Identifier: MIT
#pragma once
// On a draggable list: the swipe sound plays while the list is dragged. It sits on the object of
// the list's scroll view, which is what takes the drag.

#include "engine/core/Events.h"
#include "engine/core/Registry.h"

namespace md {

class ScrollingSoundHandler : public Component, public BeginDragHandler, public EndDragHandler {
public:
    static void Describe(TypeInfo<ScrollingSoundHandler>&) {}
    void OnBeginDrag(const PointerEvent&) override;
    void OnEndDrag(const PointerEvent&) override;
};

}  // namespace md
