// SPDX-License-Identifier: MIT
#pragma once
// The loading scene between a mini-game and the main scene: its bar fills while the next scene
// loads, so the child sees something happen.

#include "engine/core/Registry.h"
#include "engine/core/Scene.h"

namespace md {

class LoadingScreen : public Component {
public:
    std::string sceneToLoad = "MainScene";
    float minimumSeconds = 0.8f;  // long enough to see the bar move
    Ref<SceneObject> progressBar;

    static void Describe(TypeInfo<LoadingScreen>& t);
    void Start() override;

private:
    Routine Load();
    void ShowProgress(float value);
};

}  // namespace md
