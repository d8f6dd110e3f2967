// SPDX-License-Identifier: MIT
#pragma once
// Position, rotation and scale of a scene object, and its place in the hierarchy.
// User-interface objects also carry rectangle data (anchors, pivot, anchored position, size):
// their local x and y then follow from the rectangle and the parent's rectangle.
// Every change goes through a setter, which moves the change stamp (ChangeStamp.h).

#include <limits>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/ChangeStamp.h"
#include "engine/core/Math.h"

namespace md {

class SceneObject;

// Rectangle of a user-interface object, in the parent rectangle's units.
struct RectData {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{100, 100};
    constexpr bool operator==(const RectData&) const = default;
};

class Transform {
public:
    explicit Transform(SceneObject& owner) : owner_(owner) {}

    SceneObject& gameObject() const { return owner_; }

    // Local values, relative to the parent.
    Vec3 localPosition() const;
    void SetLocalPosition(Vec3 p);
    Quat localRotation() const { return localRotation_; }
    void SetLocalRotation(Quat q) { ChangeStamp::Set(localRotation_, q); }
    Vec3 localScale() const { return localScale_; }
    void SetLocalScale(Vec3 s) { ChangeStamp::Set(localScale_, s); }
    // Rotation about z in degrees (0..360), local.
    float localEulerZ() const { return localRotation_.ZDegrees(); }
    void SetLocalEulerZ(float degrees) { SetLocalRotation(Quat::FromZ(degrees)); }

    // World values.
    Vec3 position() const;
    void SetPosition(Vec3 p);
    Quat rotation() const;
    void SetRotation(Quat q);
    Vec3 lossyScale() const;
    Mat4 localToWorld() const;
    Mat4 worldToLocal() const { return localToWorld().InverseAffine(); }
    Vec3 TransformPoint(Vec3 p) const { return localToWorld().MultiplyPoint(p); }
    Vec3 InverseTransformPoint(Vec3 p) const { return worldToLocal().MultiplyPoint(p); }
    Vec3 TransformDirection(Vec3 d) const { return rotation() * d; }
    Vec3 TransformVector(Vec3 v) const { return localToWorld().MultiplyVector(v); }

    // Hierarchy.
    Transform* parent() const { return parent_; }
    // Re-parents; keeps the world position, rotation and scale when asked, else the local ones.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    // Child by index; a missing index is a fault of the scene.
    Transform& GetChild(int index) const;
    // Child below this one by slash path ("A/B/C"), inactive ones included; nullptr when absent.
    Transform* Find(std::string_view path) const;
    // Like Find, but a missing object is a fault of the scene.
    Transform& Require(std::string_view path) const;
    int siblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling() { SetSiblingIndex(std::numeric_limits<int>::max()); }  // clamped to the end
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    bool IsChildOf(const Transform& other) const;
    const std::vector<std::shared_ptr<SceneObject>>& children() const { return children_; }
    Transform* root();

    // Rectangle data (user interface).
    bool hasRect() const { return rect_.has_value(); }
    const RectData& rect() const;
    void EnsureRect();
    void SetRect(const RectData& r);
    void SetAnchors(Vec2 min, Vec2 max);
    void SetPivot(Vec2 pivot);
    void SetSizeDelta(Vec2 sizeDelta);
    // The rectangle's size: for stretched anchors it grows with the parent.
    Vec2 rectSize() const;
    // The rectangle in local coordinates (lower-left corner and size).
    Vec2 rectMin() const;
    // Lower-left and upper-right corners relative to the anchors.
    Vec2 offsetMin() const;
    Vec2 offsetMax() const;
    void SetOffsetMin(Vec2 v);
    void SetOffsetMax(Vec2 v);
    void SetSize(Vec2 size);  // keeps the pivot where it is
    Vec2 anchoredPosition() const { return rect().anchoredPosition; }
    void SetAnchoredPosition(Vec2 p);

private:
    friend class SceneObject;
    friend class Lifecycle;
    RectData& EditableRect();  // the rectangle for a setter that moves the stamp itself
    Vec2 anchorReference() const;  // where the anchored position is measured from, in parent space
    void AttachChild(std::shared_ptr<SceneObject> child, int index = -1);
    std::shared_ptr<SceneObject> DetachChild(SceneObject& child);

    SceneObject& owner_;
    Transform* parent_ = nullptr;
    std::vector<std::shared_ptr<SceneObject>> children_;
    Vec3 localPosition_{};
    Quat localRotation_{};
    Vec3 localScale_{1, 1, 1};
    std::optional<RectData> rect_;
};

}  // namespace md
