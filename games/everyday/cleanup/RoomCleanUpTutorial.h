// SPDX-License-Identifier: MIT
#pragma once
// The room clean-up game's tutorial: its popup opens on the first visit only.

#include "engine/core/Registry.h"
#include "engine/core/Scene.h"

namespace md {

class TutorialScript : public Component {
public:
    bool tutorialWatched = false;  // set at the start: seen before, or shown now
    Ref<SceneObject> tutorial;     // set in the scene: the tutorial popup

    static void Describe(TypeInfo<TutorialScript>& t);
    void Start() override;
    // "tutorialWatched".
    void DumpState(nlohmann::json& out) const override;
};

}  // namespace md
