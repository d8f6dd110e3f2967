// SPDX-License-Identifier: MIT
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/Lifecycle.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace md {

// Keeps an object's place in the tree and derives its world pose and rectangle from its ancestors.
// World values are not stored but worked out by climbing parent_ on each call, so a change to a
// parent shows at once in everything below. With a rectangle, local x and y come from
// anchoredPosition plus a reference point in the parent's rectangle, while z stays in
// localPosition_. Child lists and a scene's roots_ hold shared pointers, whereas parent_ is a
// plain back link, so a move has to update both sides.
Vec3 Transform::localPosition() const {
    if (!rect_) return localPosition_;
    Vec2 p = anchorReference() + rect_->anchoredPosition;
    return {p.x, p.y, localPosition_.z};
}

void Transform::SetLocalPosition(Vec3 p) {
    ChangeStamp::Set(localPosition_, p);
    // Inverse of localPosition(): with the anchor reference at x 50, a local x of 80 is stored as
    // anchoredPosition.x 30.
    if (rect_) ChangeStamp::Set(rect_->anchoredPosition, p.xy() - anchorReference());
}

Mat4 Transform::localToWorld() const {
    Mat4 local = Mat4::TRS(localPosition(), localRotation_, localScale_);
    // The parent's matrix stands on the left, so a point goes through the local transform first.
    return parent_ ? parent_->localToWorld() * local : local;
}

Vec3 Transform::position() const { return parent_ ? parent_->TransformPoint(localPosition()) : localPosition(); }

void Transform::SetPosition(Vec3 p) { SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p); }

Quat Transform::rotation() const { return parent_ ? parent_->rotation() * localRotation_ : localRotation_; }

// World rotation is parent * local, so the local part is the parent's inverse times q, in that
// order.
void Transform::SetRotation(Quat q) { SetLocalRotation(parent_ ? parent_->rotation().Inverse() * q : q); }

Vec3 Transform::lossyScale() const {
    Vec3 s = localScale_;
    // Multiplies scales axis by axis and leaves rotations out, so below rotated, unevenly scaled
    // parents the result is only approximate.
    for (Transform* t = parent_; t; t = t->parent_) s = Vec3::Scale(s, t->localScale_);
    return s;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    // The walk starts at newParent itself, so it also rejects an object as its own parent. It
    // throws before anything has moved.
    for (Transform* t = newParent; t; t = t->parent_)
        if (t == this) throw SceneError("\"" + owner_.path() + "\" cannot become a child of its own child");
    // The world pose is only worked out when it is to be kept.
    const Vec3 worldPos = worldPositionStays ? position() : Vec3{};
    const Quat worldRot = worldPositionStays ? rotation() : Quat{};
    const Vec3 worldScale = worldPositionStays ? lossyScale() : Vec3{};
    bool wasActive = owner_.activeInHierarchy();

    // Holds the object alive between leaving the old list and entering the new one.
    std::shared_ptr<SceneObject> self;
    if (parent_) {
        self = parent_->DetachChild(owner_);
    } else if (Scene* s = owner_.scene()) {
        auto& roots = s->roots_;
        auto it = std::find_if(roots.begin(), roots.end(), [&](auto& r) { return r.get() == &owner_; });
        if (it != roots.end()) {
            self = *it;
            roots.erase(it);
        }
    }
    if (!self) self = owner_.shared_from_this();
    if (newParent) {
        newParent->AttachChild(self);
    } else if (Scene* s = owner_.scene()) {
        // An object that had a parent had its parent_ cleared by DetachChild, so it is now a root,
        // placed last.
        s->roots_.push_back(self);
    }
    if (worldPositionStays) {
        // These setters convert through parent_, so they must run after the attachment to the new
        // parent.
        SetPosition(worldPos);
        SetRotation(worldRot);
        Vec3 ps = parent_ ? parent_->lossyScale() : Vec3::One();
        // Under a parent scale of 2, a world scale of 6 becomes a local 3; on an axis where the
        // parent's scale is 0, the world value is taken as it is.
        auto div = [](float a, float b) { return b != 0 ? a / b : a; };
        SetLocalScale({div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)});
    }
    Lifecycle::ActivityChanged(owner_, wasActive);
}

void Transform::AttachChild(std::shared_ptr<SceneObject> child, int index) {
    ChangeStamp::Bump();
    child->transform_.parent_ = this;
    child->scene_ = owner_.scene();
    // With three children, index 1 inserts in second place, while -1 or 3 appends.
    if (index < 0 || index >= childCount()) children_.push_back(std::move(child));
    else children_.insert(children_.begin() + index, std::move(child));
}

std::shared_ptr<SceneObject> Transform::DetachChild(SceneObject& child) {
    // From the end: the children that leave are most often the newest.
    auto it = std::find_if(children_.rbegin(), children_.rend(), [&](auto& c) { return c.get() == &child; });
    if (it == children_.rend()) return nullptr;
    ChangeStamp::Bump();
    auto keep = *it;
    // A reverse iterator's base() points one element further on. With a, b, c and it at b,
    // it.base() is c and std::next(it).base() is b.
    children_.erase(std::next(it).base());
    keep->transform_.parent_ = nullptr;
    return keep;
}

Transform& Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount())
        throw SceneError("\"" + owner_.path() + "\" has no child at index " + std::to_string(index));
    return children_[index]->transform();
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    // Takes one name per round and follows the first live child that matches, without trying later
    // namesakes. Empty parts are skipped, so "a//b" equals "a/b", and an empty path returns this
    // transform.
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty()) continue;
        const Transform* next = nullptr;
        for (auto& c : at->children_)
            if (!c->destroyed() && c->name() == part) {
                next = &c->transform();
                break;
            }
        if (!next) return nullptr;
        at = next;
    }
    return const_cast<Transform*>(at);
}

Transform& Transform::Require(std::string_view path) const {
    if (Transform* t = Find(path)) return *t;
    throw SceneError("missing object \"" + owner_.path() + "/" + std::string(path) + "\"");
}

int Transform::siblingIndex() const {
    if (parent_) {
        auto& c = parent_->children_;
        for (size_t i = 0; i < c.size(); ++i)
            if (c[i].get() == &owner_) return static_cast<int>(i);
    } else if (Scene* s = owner_.scene()) {
        auto& r = s->roots();
        for (size_t i = 0; i < r.size(); ++i)
            if (r[i].get() == &owner_) return static_cast<int>(i);
    }
    // Also the answer for an object found in no list, so 0 alone does not prove it comes first.
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    std::vector<std::shared_ptr<SceneObject>>* list = nullptr;
    if (parent_) list = &parent_->children_;
    else if (Scene* s = owner_.scene()) list = &s->roots_;
    if (!list) return;
    auto it = std::find_if(list->begin(), list->end(), [&](auto& c) { return c.get() == &owner_; });
    if (it == list->end()) return;
    index = std::clamp(index, 0, static_cast<int>(list->size()) - 1);
    if (list->begin() + index == it) return;
    ChangeStamp::Bump();
    // The extra pointer keeps the object alive across the erase. The index is the final position:
    // moving a to 2 in a, b, c, d leaves b, c, d, and the insert gives b, c, a, d.
    auto keep = *it;
    list->erase(it);
    list->insert(list->begin() + index, keep);
}

bool Transform::IsChildOf(const Transform& other) const {
    // Starts at this transform, so each transform counts as a child of itself.
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

RectData& Transform::EditableRect() {
    if (!rect_) throw SceneError("\"" + owner_.path() + "\" is not a user-interface object (it has no rectangle)");
    return *rect_;
}
// The const_cast only shares the check and its SceneError; callers get a const reference.
const RectData& Transform::rect() const { return const_cast<Transform*>(this)->EditableRect(); }

void Transform::EnsureRect() {
    if (rect_) return;
    rect_.emplace();
    ChangeStamp::Bump();
}

void Transform::SetRect(const RectData& r) { ChangeStamp::Set(EditableRect(), r); }
void Transform::SetAnchors(Vec2 min, Vec2 max) {
    RectData& r = EditableRect();
    ChangeStamp::Set(r.anchorMin, min);
    ChangeStamp::Set(r.anchorMax, max);
}
void Transform::SetPivot(Vec2 pivot) { ChangeStamp::Set(EditableRect().pivot, pivot); }
void Transform::SetSizeDelta(Vec2 sizeDelta) { ChangeStamp::Set(EditableRect().sizeDelta, sizeDelta); }
void Transform::SetAnchoredPosition(Vec2 p) { ChangeStamp::Set(EditableRect().anchoredPosition, p); }

Vec2 Transform::rectSize() const {
    const RectData& r = rect();
    Vec2 size = r.sizeDelta;
    if (parent_ && parent_->rect_) {
        Vec2 ps = parent_->rectSize();
        // The anchors' span adds a share of the parent's size: anchors 0 to 1 in a parent 200 wide
        // with sizeDelta -20 give 180. Equal anchors leave sizeDelta alone.
        size += Vec2::Scale(r.anchorMax - r.anchorMin, ps);
    }
    return size;
}

Vec2 Transform::rectMin() const {
    Vec2 s = rectSize();
    // The lower corner as seen from the pivot: width 100 with pivot 0.25 gives -25.
    return {-rect().pivot.x * s.x, -rect().pivot.y * s.y};
}

Vec2 Transform::anchorReference() const {
    // Without a parent rectangle the reference is the origin. Further down rect_ is read
    // unchecked, so callers test it first.
    if (!parent_ || !parent_->rect_) return {0, 0};
    const RectData& r = *rect_;
    Vec2 ps = parent_->rectSize();
    Vec2 pmin = parent_->rectMin();
    // The pivot picks a point between the anchors. Anchors 0 to 1 with pivot 0.5 give 0.5; in a
    // parent 200 wide with a centred pivot that is -100 + 100 = 0.
    Vec2 a = r.anchorMin + Vec2::Scale(r.anchorMax - r.anchorMin, r.pivot);
    return pmin + Vec2::Scale(a, ps);
}

Vec2 Transform::offsetMin() const {
    const RectData& r = rect();
    return r.anchoredPosition - Vec2::Scale(r.sizeDelta, r.pivot);
}

Vec2 Transform::offsetMax() const {
    const RectData& r = rect();
    return r.anchoredPosition + Vec2::Scale(r.sizeDelta, Vec2{1, 1} - r.pivot);
}

void Transform::SetOffsetMin(Vec2 v) {
    RectData r = rect();
    // Moves the lower edge and leaves the upper one in place. With sizeDelta 100, pivot 0.5 and
    // anchoredPosition 10 the offsets are -40 and 60; setting -20 gives d 20, sizeDelta 80 and
    // anchoredPosition 20, so the upper offset is still 60.
    Vec2 d = v - offsetMin();
    r.sizeDelta -= d;
    r.anchoredPosition += Vec2::Scale(d, Vec2{1, 1} - r.pivot);
    SetRect(r);
}

void Transform::SetOffsetMax(Vec2 v) {
    RectData r = rect();
    Vec2 d = v - offsetMax();
    r.sizeDelta += d;
    // Growth shifts the pivot point by its own share, which keeps the lower edge still: from
    // offsets -40 and 60, setting 80 gives sizeDelta 120 and anchoredPosition 20.
    r.anchoredPosition += Vec2::Scale(d, r.pivot);
    SetRect(r);
}

void Transform::SetSize(Vec2 size) {
    const RectData& r = rect();
    // Takes off what rectSize() will add back: a size of 150 stretched across a parent 200 wide is
    // stored as -50.
    Vec2 stretch = parent_ && parent_->rect_ ? Vec2::Scale(r.anchorMax - r.anchorMin, parent_->rectSize()) : Vec2{};
    SetSizeDelta(size - stretch);
}

}  // namespace md
