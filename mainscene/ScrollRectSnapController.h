// SPDX-License-Identifier: MIT
#pragma once
// Turns a scroll view into a carousel that always comes to rest with one entry centred. It sits
// on the scroll view's content (which also carries a grid layout; the content's parent is the
// scroll view). The centred entry is drawn at full size and brightness, its neighbours shrink and
// darken with their distance; two arrow buttons step one entry and grey out at the ends. The
// name of the entry that comes to rest in the middle is read aloud.
// The carousel needs at least two entries; it opens on the second.

#include <string>
#include <vector>

#include "engine/core/Registry.h"

namespace md {

class Image;
class ScrollView;
class GridLayout;

class ScrollRectSnapController : public Component {
public:
    static constexpr float kSettleSpeed = 100;        // canvas units per second
    static constexpr float kArrowLockSeconds = 0.4f;
    static constexpr const char* kAdHolderName = "NativeAdHolderGS";

    // Set in the scene (cell size and spacing may come from the grid instead).
    float cellSizeX = 0, cellSizeY = 0;
    float spacing = 0;
    float lerpingSpeed = 0.2f;            // share of the remaining way covered per frame
    float focusedElementScale = 1;        // F
    float unfocusedElementsScale = 0.8f;  // U
    bool horizontalList = true;
    Ref<SceneObject> backwardButton, forwardButton;
    bool shadeUnfocusedCharacters = false;
    float shadePercentage = 0.6f;         // S: grey of an entry a pitch or more away
    std::vector<Ref<Image>> shadeImages;
    std::string nameLabel = "Name";       // the text of an entry read aloud when it comes to rest

    static void Describe(TypeInfo<ScrollRectSnapController>& t);
    void Start() override;
    void Update() override;

    void ForwardButtonPressed();
    void BackwardButtonPressed();
    void SetButtonActive(SceneObject* button);
    void SetButtonInactive(SceneObject* button);

    // What the carousel shows, for tests and the state dump.
    int current() const { return currentCharacter; }
    bool isLerping() const { return lerping; }
    bool isHolding() const { return holdingRect; }
    bool arrowsLocked() const { return buttonPressed; }
    const std::vector<float>& snapPoints() const { return snapPositions; }
    const std::vector<Ref<SceneObject>>& entries() const { return listOfCharacters; }
    float halfPitch() const { return currentCharCheckTemp; }
    // The value of the content position at which entry j is centred.
    float FocusPosition(int j) const;
    void DumpState(nlohmann::json& out) const override;

private:
    void RemoveAdSlot(Transform& slot);
    void SetCurrentCharacter();
    void SetLerpPositionToClosestSnapPoint();
    Routine ButtonPressed();
    void StepTo(int entry);
    void ScaleAndShade();
    void ApplyFocus(int j);
    void Glide();
    void UpdateArrows();
    void SayCentredName();

    int Count() const { return static_cast<int>(listOfCharacters.size()); }
    float Position() const;               // P: the content's local position along the axis
    float Distance(int j) const;          // d(j)
    ScrollView& View() const;
    Image& ShadeImage(int j) const;

    std::vector<float> snapPositions;
    float currentCharCheckTemp = 0;       // half a pitch
    Vec3 newLerpPosition;
    bool lerping = false;
    std::string saidName_;  // the words of the entry last read aloud
    bool holdingRect = false;
    std::vector<Ref<SceneObject>> listOfCharacters;
    bool buttonPressed = false;
    int currentCharacter = 0;
};

}  // namespace md
