// SPDX-License-Identifier: MIT
// Targets a small hand hits: every button of every scene of the build list, shown or not yet
// shown, is at least 64 reference pixels across each way.

#include <string>

#include "engine/ui/Button.h"
#include "tests/shell/GameTest.h"

namespace md::test {
namespace {

constexpr float kSmallestTarget = 64;

class TouchTargets : public GameTest {};

TEST_F(TouchTargets, EveryButtonIsAtLeast64ReferencePixelsAcross) {
    for (const std::string& scene : ReadBuildList(MD_ASSETS_DIR)) {
        SCOPED_TRACE(scene);
        DefineSceneFromFile(scene);
        Open(scene);
        for (Scene* loaded : SceneManager::LoadedScenes())
            for (auto& root : loaded->roots())
                for (const Button* button : root->GetComponentsInChildren<Button>(true)) {
                    const Vec2 size = button->transform().rectSize();
                    EXPECT_TRUE(size.x >= kSmallestTarget && size.y >= kSmallestTarget)
                        << button->gameObject().path() << " is " << size.x << " x " << size.y;
                }
    }
}

}  // namespace
}  // namespace md::test
