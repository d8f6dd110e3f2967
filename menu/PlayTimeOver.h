// SPDX-License-Identifier: MIT
#pragma once
// The goodbye scene shown once the day's play time is used up: a sleeping animal under the moon
// and a short good night. It stays until the next day, or until a grown-up, through the parental
// gate, gives ten more minutes or turns the limit off; either leads back to the main scene. The
// back key closes what a grown-up opened, else leaves the game, as it does on the main scene.

#include "engine/core/Registry.h"

namespace md {

class PlayTimeOver : public Component {
public:
    // Set in the scene: the grown-ups' choices, hidden until the gate is passed.
    Ref<SceneObject> grownUps;

    static void Describe(TypeInfo<PlayTimeOver>& t);
    // The market's tune stops: the goodbye is quiet but for its words.
    void Start() override;
    void Update() override;

    // The gear: asks the parental gate, then shows the grown-ups' choices.
    void AskGrownUp();
    void TenMoreMinutes();
    void TurnLimitOff();
    void CloseGrownUps();

private:
    void BackToPlay();
    bool GrownUpsShowing() const;
};

}  // namespace md
