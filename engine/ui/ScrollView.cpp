// SPDX-License-Identifier: MIT
#include "engine/ui/ScrollView.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"

namespace md {
namespace {

// Places a content rectangle under a dragging pointer and lets it glide, spring back or stop at
// the ends afterwards. OnBeginDrag stores where pointer and content started, OnDrag derives the
// position from those, and LateUpdate measures the velocity of that movement, which a release
// leaves in place to glide on. Both ask OffsetToBounds how far the content is out of range and
// write through SetContentPosition, which moves just the enabled axes.
float& Axis(Vec2& v, int a) { return a == 0 ? v.x : v.y; }
float Axis(const Vec2& v, int a) { return a == 0 ? v.x : v.y; }

// Dragging past an end moves the content less and less the further it goes.
float RubberDelta(float overStretch, float viewSize) {
    if (viewSize <= 0) return 0;
    // Stays below viewSize however far the pull goes. In a view of 400, a stretch of 200 gives (1
    // - 1 / 1.275) * 400, about 86.
    return (1 - 1 / (std::fabs(overStretch) * 0.55f / viewSize + 1)) * viewSize * (overStretch < 0 ? -1.0f : 1.0f);
}

// A critically damped spring from `current` towards `target` over about `smoothTime` seconds.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // Keeps an elasticity of 0 from dividing by zero below.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2 / smoothTime;
    const float x = omega * dt;
    // Approximates exp(-x) and stays between 0 and 1, so a long frame does not throw the value
    // away from the target.
    const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float out = target + (change + temp) * decay;
    // Both sides true means it rose past the target, both false that it fell to or past it.
    if ((target - current > 0) == (out > target)) {  // overshot: stop on the target
        out = target;
        velocity = 0;
    }
    return out;
}

}  // namespace

void ScrollView::Describe(TypeInfo<ScrollView>& t) {
    t.field("content", &ScrollView::content)
        .field("viewport", &ScrollView::viewport)
        .field("horizontal", &ScrollView::horizontal)
        .field("vertical", &ScrollView::vertical)
        .field("movementType", &ScrollView::movementType)
        .field("elasticity", &ScrollView::elasticity)
        .field("inertia", &ScrollView::inertia)
        .field("decelerationRate", &ScrollView::decelerationRate)
        .field("maxGlideSpeed", &ScrollView::maxGlideSpeed)
        .op("GlideBy", &ScrollView::GlideBy);
}

// At the default rate of 0.135, -ln(rate) is about 2, so a distance of 300 starts at about 600
// units per second. With both axes on, the horizontal one is used.
void ScrollView::GlideBy(float distance) {
    Transform* c = Content();
    if (!c || !isActiveAndEnabled() || dragging_) return;
    const Vec2 way = horizontal ? Vec2{-distance, 0} : Vec2{0, -distance};
    // Without inertia LateUpdate would zero the speed at once, and a rate outside 0 to 1 gives no
    // slowing glide, so the content jumps the distance instead.
    if (!inertia || decelerationRate <= 0 || decelerationRate >= 1) {
        SetContentPosition(c->localPosition().xy() + way);
        return;
    }
    // Slowing by decelerationRate a second, a glide covers its start speed / ln(1 / rate).
    velocity = way * -std::log(decelerationRate);
}

// Content without a rectangle counts as none, since its bounds could not be measured.
Transform* ScrollView::Content() const {
    SceneObject* c = content.get();
    return c && c->transform().hasRect() ? &c->transform() : nullptr;
}

Transform& ScrollView::Viewport() const {
    SceneObject* v = viewport.get();
    return v && v->transform().hasRect() ? v->transform() : transform();
}

// Needs a non-null Content(), which the callers check first. A disabled axis and the depth keep
// their values.
void ScrollView::SetContentPosition(Vec2 p) {
    Transform* c = Content();
    Vec3 local = c->localPosition();
    if (horizontal) local.x = p.x;
    if (vertical) local.y = p.y;
    c->SetLocalPosition(local);
}

// Adds delta to the measured bounds without moving anything, so a position can be tried before it
// is applied.
Vec2 ScrollView::OffsetToBounds(Vec2 delta) const {
    Transform* c = Content();
    if (!c || movementType == MovementType::Unrestricted) return {};
    Transform& view = Viewport();
    const Vec2 viewMin = view.rectMin(), viewSize = view.rectSize(), viewMax = viewMin + viewSize;

    // The content's rectangle in the viewport's space.
    const Mat4 toView = LocalToCanvas(view).InverseAffine() * LocalToCanvas(*c);
    const Vec2 cmin = c->rectMin(), csize = c->rectSize();
    // All four corners are measured, since a rotation or negative scale between the two spaces can
    // make any of them the extreme.
    Vec2 lo{INFINITY, INFINITY}, hi{-INFINITY, -INFINITY};
    for (Vec2 corner : {cmin, cmin + Vec2{csize.x, 0}, cmin + csize, cmin + Vec2{0, csize.y}}) {
        const Vec2 p = toView.MultiplyPoint(Vec3(corner)).xy();
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }

    Vec2 offset;
    const bool moves[2] = {horizontal, vertical};
    for (int a = 0; a < 2; ++a) {
        if (!moves[a]) continue;
        float low = Axis(lo, a) + Axis(delta, a), high = Axis(hi, a) + Axis(delta, a);
        const float excess = Axis(viewSize, a) - (high - low);
        if (excess > 0) {  // content smaller than the view: it is held where its pivot puts it
            // Widens the range to the size of the view. With a view of 400, content from 0 to 100
            // and pivot 0, the centre becomes 50 + 150 = 200 and the range 0 to 400, so the
            // content rests at the low edge.
            const float centre = (low + high) * 0.5f - excess * (Axis(c->rect().pivot, a) - 0.5f);
            low = centre - Axis(viewSize, a) * 0.5f;
            high = centre + Axis(viewSize, a) * 0.5f;
        }
        // A view from 0 to 400 and content from 50 to 650 give toLow = -50: the content must go
        // back by 50. The small tolerance keeps rounding errors from counting as an overrun.
        const float toLow = Axis(viewMin, a) - low, toHigh = Axis(viewMax, a) - high;
        if (toLow < -0.001f) Axis(offset, a) = toLow;
        else if (toHigh > 0.001f) Axis(offset, a) = toHigh;
    }
    return offset;
}

void ScrollView::Awake() { transform().EnsureRect(); }

// Without this, a view enabled again would carry on with an old drag or glide.
void ScrollView::OnDisable() {
    dragging_ = false;
    velocity = {0, 0};
}

void ScrollView::OnInitializePotentialDrag(const PointerEvent&) { velocity = {0, 0}; }

void ScrollView::OnBeginDrag(const PointerEvent& e) {
    Transform* c = Content();
    // From the press, not from where the drag was recognised: the content stays under the finger.
    if (!c || !ScreenToLocal(Viewport(), e.pressPosition, pointerStart_)) return;
    dragging_ = true;
    contentStart_ = c->localPosition().xy();
}

void ScrollView::OnDrag(const PointerEvent& e) {
    Transform* c = Content();
    Vec2 pointer;
    if (!dragging_ || !c || !ScreenToLocal(Viewport(), e.position, pointer)) return;
    // Worked out from the start points and not by adding up moves, so errors do not build up and a
    // pointer that returns brings the content back with it.
    Vec2 p = contentStart_ + (pointer - pointerStart_);
    const Vec2 offset = OffsetToBounds(p - c->localPosition().xy());
    // First puts the content exactly at the end; the elastic case then lets part of the overrun
    // back in. Pulled 200 too far in a view of 400, offset is -200 and p ends about 86 past the
    // end.
    p += offset;
    if (movementType == MovementType::Elastic) {
        const Vec2 viewSize = Viewport().rectSize();
        for (int a = 0; a < 2; ++a)
            if (Axis(offset, a) != 0) Axis(p, a) -= RubberDelta(Axis(offset, a), Axis(viewSize, a));
    }
    SetContentPosition(p);
}

void ScrollView::OnEndDrag(const PointerEvent&) {
    dragging_ = false;
    const float speed = velocity.Length();
    // Scales both axes together, so the direction of the glide is kept.
    if (maxGlideSpeed > 0 && speed > maxGlideSpeed) velocity = velocity * (maxGlideSpeed / speed);
}

void ScrollView::LateUpdate() {
    Transform* c = Content();
    const float dt = Time::unscaledDeltaTime();
    // The velocity measured below is divided by dt.
    if (!c || dt <= 0) return;
    const Vec2 offset = OffsetToBounds({0, 0});
    if (!dragging_ && (offset != Vec2{} || velocity != Vec2{})) {
        Vec2 p = c->localPosition().xy();
        const bool moves[2] = {horizontal, vertical};
        for (int a = 0; a < 2; ++a) {
            float& v = Axis(velocity, a);
            if (!moves[a]) {
                v = 0;
            } else if (movementType == MovementType::Elastic && Axis(offset, a) != 0) {
                // The spring takes over the glide's velocity, so content that runs past an end
                // slows and turns without a jerk.
                Axis(p, a) = SmoothDamp(Axis(p, a), Axis(p, a) + Axis(offset, a), v, elasticity, dt);
                if (std::fabs(v) < 1) v = 0;
            } else if (inertia) {
                // The power of dt makes the slowing independent of the frame rate: at 0.135, half
                // a second leaves about 0.37 of the speed.
                v *= std::pow(decelerationRate, dt);
                // The decay alone would only creep towards zero.
                if (std::fabs(v) < 1) v = 0;
                Axis(p, a) += v * dt;
            } else {
                v = 0;
            }
        }
        if (movementType == MovementType::Clamped) {
            // Checked before the position is written, so clamped content is not placed past the
            // end even for one frame.
            const Vec2 back = OffsetToBounds(p - c->localPosition().xy());
            p += back;
            for (int a = 0; a < 2; ++a)
                if (Axis(back, a) != 0) Axis(velocity, a) = 0;  // stopped at the end
        }
        SetContentPosition(p);
    }
    if (dragging_ && inertia) {
        const Vec2 now = c->localPosition().xy();
        // Blends in about a sixth of the new reading at 60 frames per second, so one uneven frame
        // does not decide the glide, while a finger held still lets the speed die away.
        velocity = Vec2::Lerp(velocity, (now - previousPosition_) / dt, dt * 10);
    }
    // Also kept up outside a drag, so the first reading of the next drag does not include older
    // movement.
    previousPosition_ = c->localPosition().xy();
}

}  // namespace md
