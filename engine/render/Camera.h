// SPDX-License-Identifier: MIT
#pragma once
// The world camera: orthographic, placed by its object's transform and looking along its +z.
// A view `orthographicSize` 5 is 10 units tall; its width follows the aspect (width / height),
// which comes from the screen unless set. A view narrower than the landscape reference shape
// (16:9) grows taller instead, so every window shape sees at least the reference view.
//
// Screen points are pixels with the origin at the lower left and y up; their z is a depth in front
// of the camera, so the screen point (x, y, d) lies on the plane camera z + d. The canvas stands at
// depth 100, so a screen point at depth 100 is a point on the canvas.

#include "engine/core/ChangeStamp.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ray.h"

namespace md {

template <class T>
class TypeInfo;

class Camera : public Component {
public:
    // Half the height of the reference view.
    Drawn<float> orthographicSize = 5;
    static constexpr float kReferenceAspect = 1280.0f / 720.0f;
    Drawn<Color> backgroundColor = Color::Hex(0x314D79);
    // Only what lies between these depths is drawn; rays start at the near plane.
    Drawn<float> nearClipPlane = 0.3f;
    Drawn<float> farClipPlane = 1000;

    Camera();
    ~Camera() override;
    static void Describe(TypeInfo<Camera>& t);

    float aspect() const;
    void SetAspect(float aspect);  // a value of 0 or less goes back to following the screen
    void ResetAspect() { SetAspect(0); }
    bool followsScreen() const { return aspect_ <= 0; }
    int pixelWidth() const;
    int pixelHeight() const;
    // Size of the view in world units.
    float viewHeight() const;
    float viewWidth() const { return viewHeight() * aspect(); }

    Vec3 ScreenToWorldPoint(Vec3 screenPixelsAndDepth) const;
    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec2 WorldToScreenPoint(Vec2 world) const { return WorldToScreenPoint(Vec3(world)).xy(); }
    // From the near plane through the screen point, along the view direction.
    Ray ScreenPointToRay(Vec3 screenPixels) const;
    Ray ScreenPointToRay(Vec2 screenPixels) const { return ScreenPointToRay(Vec3(screenPixels)); }
    Vec3 forward() const;

    // World point to (pixel x, pixel y, depth) on a drawing target of the given size: the screen
    // mapping stretched to that target.
    Mat4 WorldToPixels(int targetWidth, int targetHeight) const;

    // The enabled camera on an active object tagged "MainCamera", or nullptr.
    static Camera* main();

private:
    Mat4 viewToWorld() const;
    float aspect_ = 0;  // 0: follow the screen
};

}  // namespace md
