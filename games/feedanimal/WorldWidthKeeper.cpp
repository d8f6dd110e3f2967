/*
 * Sets the camera's orthographic size from the window's aspect on waking and at each update.
 */
#include "games/feedanimal/WorldWidthKeeper.h"

#include <algorithm>

#include "engine/render/Camera.h"

namespace md {

void WorldWidthKeeper::Describe(TypeInfo<WorldWidthKeeper>& t) {
    t.field("width", &WorldWidthKeeper::width).field("minOrthographicSize", &WorldWidthKeeper::minOrthographicSize);
}

void WorldWidthKeeper::Awake() { Fit(); }
void WorldWidthKeeper::Update() { Fit(); }

void WorldWidthKeeper::Fit() {
    Camera& camera = gameObject().Require<Camera>();
    const float aspect = camera.aspect();
    if (aspect <= 0) return;
    // The size is half the view height: at width 17.78, a square window gives 8.89, a 16:9 one
    // about 5.
    camera.orthographicSize = std::max(minOrthographicSize, width / aspect * 0.5f);
}

}  // namespace md
