// SPDX-License-Identifier: MIT
#pragma once
// A tutorial that shows: a hand plays the game's gesture over the real objects (drags an article
// into the basket, swipes across a fruit, rubs a spot, taps a button) and plays it again and again
// until the child touches the screen, the round ends or a popup or the win screen covers the play
// (then it fades away for good). It starts when the game's tutorial popup closes, so the text
// stays for the grown-ups and the hand is what a child who cannot read follows. Without a
// tutorial to wait for it plays whenever it is shown (the small demonstration inside the popup).
//
// The gesture is the scene's data, one component for every game: a path of points, the points
// where the finger goes down and where it lifts, and the objects the points are measured from.
// The hand moves on real time: the games stand paused while their first prompts are up.

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Registry.h"

namespace md {

class CanvasGroup;
class Image;
class SceneObject;

class GestureDemo : public Component {
public:
    static constexpr const char* kHandPicture = "pointing_hand";
    static constexpr float kHandSize = 140;
    // A pressing hand looks pushed in, as the shopping aisle's hint hand does.
    static constexpr float kPressedScale = 0.85f;
    static constexpr float kFadeSeconds = 0.3f;

    // The tutorial popup: the demonstration starts once it has been open and has closed, and ends
    // at the child's first touch. Unset: it plays while shown.
    Ref<SceneObject> tutorial;
    // The object the gesture is about, and where a drag takes it (may be empty).
    Ref<SceneObject> follow;
    Ref<SceneObject> target;
    // x, y: canvas units from the point's anchor; z names the anchor: 0 `follow`, 1 `target`,
    // 2 the middle of the demonstration's own rectangle.
    std::vector<Vec3> path;
    int press = 0;     // the finger goes down on reaching this point
    int release = -1;  // and lifts on reaching this one (-1: the last)
    float stepSeconds = 0.45f;
    float restSeconds = 0.8f;  // still, lifted, between two plays
    // While pressed, a picture rides under the finger: the child "Carried" when the scene gives
    // one, else a copy of `follow`'s picture.
    bool carry = false;

    static void Describe(TypeInfo<GestureDemo>& t);
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    // Starts over from the first point, shown; Stop hides it at once.
    void Play();
    void Stop();
    bool playing() const { return playing_; }
    // "playing", "pressed" and "point" (the index of the point the hand last passed).
    void DumpState(nlohmann::json& out) const override;

private:
    Vec2 PointAt(int index) const;
    Vec2 AnchorOf(int anchor) const;
    void Show(bool shown);
    void Place(Vec2 at, bool pressed);
    void WatchTutorial();
    // The demonstration over the game ends when the game no longer shows under it.
    bool PlayCovered() const;
    void FadeAway();
    void Fade();

    SceneObject* hand_ = nullptr;
    SceneObject* carried_ = nullptr;
    CanvasGroup* fader_ = nullptr;
    bool playing_ = false;
    bool pressed_ = false;
    bool tutorialSeen_ = false;
    bool tutorialMenuOpened_ = false;
    bool done_ = false;  // the child has acted or the play was covered: it never plays again in this scene
    float clock_ = 0;
    float fadeLeft_ = 0;  // seconds of the fade away still to show
    int point_ = 0;
};

}  // namespace md
