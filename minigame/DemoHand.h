#pragma once
// A tutorial's demonstration, played again and again while the tutorial shows (on real time, so
// a paused game does not stop it): a hand presses on a picture, carries it along to `to` and lets
// it go there, where it shrinks away as if dropped in. Without a carried picture the hand only
// draws its stroke from `from` to `to` (a swipe across a fruit); with `from` and `to` the same it
// taps. With `rub`, it holds the picture down and rubs it to and fro between the two.

#include "engine/core/Math.h"
#include "engine/core/Registry.h"
#include "engine/core/Scene.h"

namespace md {

class DemoHand : public Component {
public:
    Ref<SceneObject> hand;
    Ref<SceneObject> carried;  // may be unset
    // Anchored positions of the stroke's ends, in the demonstration's own rectangle.
    Vec2 from{0, 0}, to{0, 0};
    float seconds = 2.4f;  // one showing, from the press to the pause after the drop
    bool rub = false;

    static void Describe(TypeInfo<DemoHand>& t);
    void OnEnable() override;
    void Update() override;
    // Where the demonstration stands at `phase` (0..1 of one showing).
    void Pose(float phase);

private:
    float clock_ = 0;
};

}  // namespace md
