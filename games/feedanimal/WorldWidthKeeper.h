#pragma once
// Keeps the whole width of the feeding scene's world in view, whatever the window's shape: in a
// window narrower than the scene's own proportions the camera sees more above and below instead
// of cutting the penguin or the last food button off at the sides.

#include "engine/core/Registry.h"

namespace md {

class WorldWidthKeeper : public Component {
public:
    // Set in the scene: the world width that must stay visible, and the view height it never
    // goes below (the camera's half height, as its orthographic size).
    float width = 17.78f;
    float minOrthographicSize = 5;

    static void Describe(TypeInfo<WorldWidthKeeper>& t);
    void Awake() override;
    // The window can change shape at any time.
    void Update() override;

private:
    void Fit();
};

}  // namespace md
