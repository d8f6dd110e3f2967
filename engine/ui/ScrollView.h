// SPDX-License-Identifier: MIT
#pragma once
// A scroll view: the player drags its content inside the viewport, and while held the content
// stays under the finger from where it went down. Released, the content glides on with its
// velocity (at most maxGlideSpeed), slowing by decelerationRate each second; past an end it springs back
// (elastic) or stops there (clamped). Positions and velocity are in canvas units, in the
// viewport's space, and it runs on real time so it scrolls during a pause too. A disabled
// scroll view ignores drags.

#include "engine/core/Events.h"
#include "engine/core/Registry.h"
#include "engine/core/EnumCodec.h"
#include "engine/ui/PointerDispatch.h"

namespace md {

class ScrollView : public Component,
                   public PotentialDragHandler,
                   public BeginDragHandler,
                   public DragHandler,
                   public EndDragHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    Ref<SceneObject> content;
    Ref<SceneObject> viewport;  // unset: the scroll view's own rectangle
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;  // seconds the spring back takes, roughly
    bool inertia = true;
    float decelerationRate = 0.135f;  // share of the velocity left after one second
    float maxGlideSpeed = 0;          // canvas units per second a release may glide at; 0: any
    // Canvas units per second; code may read it and set it.
    Vec2 velocity{0, 0};

    static void Describe(TypeInfo<ScrollView>& t);
    void Awake() override;
    void OnDisable() override;
    void LateUpdate() override;
    void OnInitializePotentialDrag(const PointerEvent&) override;
    void OnBeginDrag(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;
    void OnEndDrag(const PointerEvent&) override;

    // Sets the content gliding so that it comes to rest about `distance` canvas units further
    // along its scrolling axis (positive: later content comes into view), as a swipe would: for
    // buttons and keys that scroll without a drag. A disabled scroll view does not move.
    void GlideBy(float distance);

    bool isDragging() const { return dragging_; }
    // How far the content must move, in the viewport's space, for it to cover the viewport
    // again after moving it by `delta` (zero when it already does).
    Vec2 OffsetToBounds(Vec2 delta) const;

private:
    Transform* Content() const;
    Transform& Viewport() const;
    void SetContentPosition(Vec2 position);

    bool dragging_ = false;
    Vec2 pointerStart_, contentStart_, previousPosition_;
};

inline constexpr std::pair<std::string_view, ScrollView::MovementType> kMovementTypeNames[] = {
    {"Unrestricted", ScrollView::MovementType::Unrestricted},
    {"Elastic", ScrollView::MovementType::Elastic},
    {"Clamped", ScrollView::MovementType::Clamped}};

template <>
struct Codec<ScrollView::MovementType> : NamedEnumCodec<ScrollView::MovementType, kMovementTypeNames> {};

}  // namespace md
