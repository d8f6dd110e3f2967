// SPDX-License-Identifier: MIT
#include "engine/render/Trail.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace md {

// Keeps a list of timed points behind a moving object and draws them as a strip of quads.
// LateUpdate removes expired points and adds new ones; Draw only reads the list, and adds a
// temporary head at the object while emitting. Age since dropping sets both width and colour.
void Trail::Describe(TypeInfo<Trail>& t) {
    t.field("time", &Trail::time)
        .field("startWidth", &Trail::startWidth)
        .field("endWidth", &Trail::endWidth)
        .field("startColor", &Trail::startColor)
        .field("endColor", &Trail::endColor)
        .field("minVertexDistance", &Trail::minVertexDistance)
        .field("emitting", &Trail::emitting);
    DescribeSorting(t);
    t.op("Clear", &Trail::Clear);
}

void Trail::LateUpdate() {
    const double now = Time::time();
    // The ribbon fades with time, and its head follows the object.
    if (!points_.empty()) ChangeStamp::Bump();
    // Runs before the emitting check, so a ribbon that has stopped growing still fades out.
    std::erase_if(points_, [&](const Point& p) { return now - p.dropped >= time; });
    if (!emitting) return;
    const Vec3 here = transform().position();
    // Distance counts from the last dropped point, not the last frame: at 0.04 a frame in a
    // straight line and a minimum of 0.1, the third frame drops one.
    if (points_.empty() || Vec3::Distance(points_.back().position, here) >= minVertexDistance) {
        points_.push_back({here, now});
        ChangeStamp::Bump();
    }
}

void Trail::Draw(WorldDraw& draw) {
    const double now = Time::time();
    const Vec3 here = transform().position();
    // The ribbon reaches the object itself while it draws, not just its last dropped point.
    const bool head = emitting && !points_.empty() && points_.back().position != here;
    const int n = static_cast<int>(points_.size()) + (head ? 1 : 0);
    // A strip needs two points, and the age below divides by time.
    if (n < 2 || time <= 0) return;
    const auto at = [&](int i) { return i < static_cast<int>(points_.size()) ? points_[i] : Point{here, now}; };

    const int base = draw.batch.Use(nullptr);
    for (int i = 0; i < n; ++i) {
        const Point p = at(i);
        // Across the ribbon: perpendicular to the way it runs through this point, in the xy plane.
        const Vec3 ahead = at(std::min(i + 1, n - 1)).position, behind = at(std::max(i - 1, 0)).position;
        // Inner points take the direction between their two neighbours, and the ends use their
        // single one. A run along (1, 0) gives (0, 1).
        const Vec2 across = Vec2{-(ahead.y - behind.y), ahead.x - behind.x}.Normalized();
        const float age = Clamp01(static_cast<float>((now - p.dropped) / time));
        // Halved because the vertices go to both sides: widths 0.3 to 0 at age 0.5 give 0.15, so
        // 0.075 each way.
        const float half = LerpUnclamped(startWidth, endWidth, age) * 0.5f;
        const Color c = Color::Lerp(startColor, endColor, age);
        const Vec3 side{across.x * half, across.y * half, 0};
        draw.batch.AddVertex(draw.Pixels(p.position + side), c, {0, 0});
        draw.batch.AddVertex(draw.Pixels(p.position - side), c, {0, 0});
    }
    for (int i = 0; i + 1 < n; ++i) {
        // Every point added two vertices, so a and a + 1 are this point's sides and a + 2 and a +
        // 3 the next one's.
        const int a = base + 2 * i;
        draw.batch.AddTriangle(a, a + 1, a + 3);
        draw.batch.AddTriangle(a, a + 3, a + 2);
    }
}

}  // namespace md
