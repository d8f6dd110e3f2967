// SPDX-License-Identifier: MIT
#pragma once
// A box that 3D ray casts can hit (the camera ray through a screen point finds buttons this way):
// `size` along the object's own axes, centred on `center`, turned and scaled with the object.
// It takes no part in the 2D physics.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ray.h"
#include "engine/physics/RaycastLayers.h"

namespace md {

template <class T>
class TypeInfo;

class BoxCollider3D final : public Component {
public:
    static void Describe(TypeInfo<BoxCollider3D>& t);

    Vec3 size() const { return size_; }
    void SetSize(Vec3 size) { size_ = size; }
    Vec3 center() const { return center_; }
    void SetCenter(Vec3 center) { center_ = center; }

    // Where the ray enters the box, if it does within maxDistance. A ray that starts inside the box
    // does not hit it.
    struct Entry {
        float distance;
        Vec3 point, normal;
    };
    bool Raycast(const Ray& ray, float maxDistance, Entry& entry) const;

    // The enabled boxes of active objects, in the order they were enabled.
    static const std::vector<BoxCollider3D*>& active();

    void OnEnable() override;
    void OnDisable() override;

private:
    Vec3 size_{1, 1, 1};
    Vec3 center_;
};

}  // namespace md
