// SPDX-License-Identifier: MIT
#pragma once
// A ribbon that follows its object: a point is dropped whenever the object has moved
// `minVertexDistance` since the last one, and each point fades away `time` seconds (scaled time)
// after it was dropped. The ribbon narrows from `startWidth` at the object to `endWidth` at its
// oldest end and shades from `startColor` to `endColor` the same way.

#include <vector>

#include "engine/render/Sprite.h"
#include "engine/render/WorldDrawable.h"

namespace md {

class Trail : public WorldDrawable {
public:
    Drawn<float> time = 0.5f;
    Drawn<float> startWidth = 0.3f;
    Drawn<float> endWidth = 0;
    Drawn<Color> startColor = Color::White();
    Drawn<Color> endColor = Color::White().WithAlpha(0);
    float minVertexDistance = 0.1f;
    Drawn<bool> emitting = true;  // off: no new points; the ribbon fades away

    static void Describe(TypeInfo<Trail>& t);

    // Forgets the ribbon; the next point starts a new one where the object is.
    void Clear() {
        if (!points_.empty()) ChangeStamp::Bump();
        points_.clear();
    }
    int positionCount() const { return static_cast<int>(points_.size()); }

    struct Point {
        Vec3 position;
        double dropped = 0;  // Time::time() when dropped
    };
    const std::vector<Point>& points() const { return points_; }

    void OnDisable() override { Clear(); }
    void LateUpdate() override;
    void Draw(WorldDraw& draw) override;

private:
    std::vector<Point> points_;  // oldest first
};

}  // namespace md
