// SPDX-License-Identifier: MIT
#include "engine/physics/BoxCollider3D.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Registry.h"

namespace md {
namespace {
// Keeps the shared list of enabled 3D boxes and tests a single ray against a single box. OnEnable
// and OnDisable maintain the list that active() hands out by reference, so it can change under a
// caller that enables or disables boxes while walking it. Raycast reads only the transform and the
// box's own fields, not the list.
std::vector<BoxCollider3D*>& Live() {
    static std::vector<BoxCollider3D*> live;
    return live;
}
}  // namespace

void BoxCollider3D::Describe(TypeInfo<BoxCollider3D>& t) {
    t.field("size", &BoxCollider3D::size_).field("center", &BoxCollider3D::center_);
}

const std::vector<BoxCollider3D*>& BoxCollider3D::active() { return Live(); }

void BoxCollider3D::OnEnable() {
    // The search keeps a box from being listed twice if it is enabled again without a disable in
    // between.
    if (std::find(Live().begin(), Live().end(), this) == Live().end()) Live().push_back(this);
}

void BoxCollider3D::OnDisable() { std::erase(Live(), this); }

// Slabs in the box's own frame: the ray's parameter is the same there, because the direction is
// carried over by the same matrix, so the entry parameter is the world distance.
bool BoxCollider3D::Raycast(const Ray& ray, float maxDistance, Entry& entry) const {
    const Vec3 scale = transform().lossyScale();
    // A box flattened on one axis has no inverse matrix to carry the ray into its frame, so it
    // counts as a miss.
    if (scale.x == 0 || scale.y == 0 || scale.z == 0) return false;
    const Mat4 toLocal = transform().worldToLocal();
    const Vec3 o = toLocal.MultiplyPoint(ray.origin);
    const Vec3 d = toLocal.MultiplyVector(ray.direction);
    const Vec3 half{std::abs(size_.x) * 0.5f, std::abs(size_.y) * 0.5f, std::abs(size_.z) * 0.5f};
    const float origin[3] = {o.x, o.y, o.z}, dir[3] = {d.x, d.y, d.z};
    const float lo[3] = {center_.x - half.x, center_.y - half.y, center_.z - half.z};
    const float hi[3] = {center_.x + half.x, center_.y + half.y, center_.z + half.z};
    float enter = -std::numeric_limits<float>::infinity(), leave = std::numeric_limits<float>::infinity();
    int axis = -1;
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to this pair of faces never crosses them: it misses if it starts outside
        // them, otherwise the axis sets no limit. This also avoids dividing by almost zero.
        if (std::abs(dir[i]) < 1e-12f) {
            if (origin[i] < lo[i] || origin[i] > hi[i]) return false;
            continue;
        }
        float t1 = (lo[i] - origin[i]) / dir[i], t2 = (hi[i] - origin[i]) / dir[i];
        if (t1 > t2) std::swap(t1, t2);
        // The last slab entered decides the hit face; on a tie the earlier axis stays.
        if (t1 > enter) {
            enter = t1;
            axis = i;
        }
        leave = std::min(leave, t2);
    }
    // For a unit box at the origin, a ray from z = -5 along +z has enter 4.5 and leave 5.5, a hit.
    // From the centre enter is -0.5, so it is refused.
    if (axis < 0 || enter > leave || enter < 0 || enter > maxDistance) return false;
    const Vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    const Vec3 faceNormal = axes[axis] * (dir[axis] > 0 ? -1.0f : 1.0f);
    entry.distance = enter;
    entry.point = ray.GetPoint(enter);
    entry.normal = (transform().rotation() * faceNormal).Normalized();
    return true;
}

}  // namespace md
