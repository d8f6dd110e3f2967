// SPDX-License-Identifier: MIT
#include "engine/physics/Physics3D.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider3D.h"

namespace md {

// Tests a ray against the active boxes one by one, keeps the hits on the wanted layers and sorts
// them by distance; the single-hit query runs that whole search and takes the front element.
RaycastHit Physics3D::Raycast(const Ray& ray, float maxDistance, unsigned layerMask) {
    std::vector<RaycastHit> hits = RaycastAll(ray, maxDistance, layerMask);
    return hits.empty() ? RaycastHit{} : hits.front();
}

std::vector<RaycastHit> Physics3D::RaycastAll(const Ray& ray, float maxDistance, unsigned layerMask) {
    std::vector<RaycastHit> hits;
    for (BoxCollider3D* box : BoxCollider3D::active()) {
        if (!InLayerMask(box->gameObject().layer(), layerMask)) continue;
        BoxCollider3D::Entry entry;
        if (box->Raycast(ray, maxDistance, entry)) hits.push_back({box, entry.point, entry.normal, entry.distance});
    }
    // A stable sort leaves boxes hit at equal distance in the order in which active() lists them.
    std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

}  // namespace md
