// SPDX-License-Identifier: MIT
#include "engine/render/Camera.h"

#include <algorithm>
#include <vector>

#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Screen.h"

namespace md {
namespace {

// Every camera alive, oldest first: finding the main one must not walk the scene each time the
// drag code converts a pointer position. Never destroyed, so cameras that outlive it at exit can
// still take themselves off.
std::vector<Camera*>& AllCameras() {
    static auto* cameras = new std::vector<Camera*>();
    return *cameras;
}

}  // namespace

Camera::Camera() { AllCameras().push_back(this); }

Camera::~Camera() { std::erase(AllCameras(), this); }

void Camera::Describe(TypeInfo<Camera>& t) {
    // The aspect goes through SetAspect on load and on copy, so a stored value of 0 or less means
    // following the screen here too.
    t.field("orthographicSize", &Camera::orthographicSize)
        .field("backgroundColor", &Camera::backgroundColor)
        .field("nearClipPlane", &Camera::nearClipPlane)
        .field("farClipPlane", &Camera::farClipPlane)
        .field(
            "aspect",
            [](Camera& c, const nlohmann::json& j, const LoadContext& ctx) {
                float a = 0;
                Codec<float>::Read(j, a, ctx);
                c.SetAspect(a);
            },
            [](const Camera& from, Camera& to, const CopyMap&) { to.SetAspect(from.aspect_); });
}

float Camera::aspect() const {
    return aspect_ > 0 ? aspect_ : static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
}

float Camera::viewHeight() const { return orthographicSize * 2 * std::max(1.0f, kReferenceAspect / aspect()); }

void Camera::SetAspect(float aspect) { ChangeStamp::Set(aspect_, aspect > 0 ? aspect : 0); }

int Camera::pixelWidth() const { return Screen::width(); }
int Camera::pixelHeight() const { return Screen::height(); }

Mat4 Camera::viewToWorld() const {
    const Transform& t = transform();
    // The scale is fixed at one, so scaling the camera's object does not zoom the view.
    return Mat4::TRS(t.position(), t.rotation(), Vec3::One());
}

Vec3 Camera::forward() const { return transform().rotation() * Vec3{0, 0, 1}; }

Vec3 Camera::ScreenToWorldPoint(Vec3 p) const {
    // The middle of the screen maps to 0. At 1280 pixels and a view 17.78 wide, x = 960 gives
    // (0.75 - 0.5) * 17.78 = 4.44 units to the right.
    const Vec3 view{(p.x / pixelWidth() - 0.5f) * viewWidth(), (p.y / pixelHeight() - 0.5f) * viewHeight(), p.z};
    return viewToWorld().MultiplyPoint(view);
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const { return WorldToPixels(pixelWidth(), pixelHeight()).MultiplyPoint(world); }

Ray Camera::ScreenPointToRay(Vec3 screenPixels) const {
    // The z passed in is replaced by the near plane, and all rays share one direction because the
    // view is orthographic.
    return {ScreenToWorldPoint({screenPixels.x, screenPixels.y, nearClipPlane}), forward()};
}

Mat4 Camera::WorldToPixels(int targetWidth, int targetHeight) const {
    const float w = static_cast<float>(targetWidth), h = static_cast<float>(targetHeight);
    Mat4 viewToPixels;
    // Undoes the scaling and centring of ScreenToWorldPoint when the target has the screen's size.
    viewToPixels.at(0, 0) = w / viewWidth();
    viewToPixels.at(1, 1) = h / viewHeight();
    viewToPixels.at(0, 3) = w * 0.5f;
    viewToPixels.at(1, 3) = h * 0.5f;
    // The right-hand matrix applies first: world to view, then view to pixels.
    return viewToPixels * viewToWorld().InverseAffine();
}

Camera* Camera::main() {
    // If several cameras qualify, the one constructed first wins.
    for (Camera* c : AllCameras())
        if (c->isActiveAndEnabled() && !c->gameObject().destroyed() && c->gameObject().CompareTag("MainCamera")) return c;
    return nullptr;
}

}  // namespace md
