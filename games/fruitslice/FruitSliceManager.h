// SPDX-License-Identifier: MIT
#pragma once
// The fruit slice controller: starts the round behind the tutorial or tap-to-start popup, keeps
// the score, classifies the finger's movement, hands whatever lies under the finger to the sprite
// cutter, moves the finger trail and makes the splash and explosion effects.

#include <vector>

#include "engine/core/Registry.h"
#include "engine/render/Trail.h"
#include "engine/ui/Text.h"
#include "games/fruitslice/slicer/SpriteCutInfo.h"

namespace md {

class FruitSliceManager : public Component {
public:
    // The running score of this round; the stopwatch reads it at time-up.
    static inline int score = 0;

    // Set in the scene.
    Ref<Text> scoreText;
    std::vector<Ref<SceneObject>> splashObjects;  // one is copied per sliced fruit
    Ref<SceneObject> explosion;
    Ref<SceneObject> tutorial;
    Ref<SceneObject> tapToStart;

    static void Describe(TypeInfo<FruitSliceManager>& t);
    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    // "score" and "vectorIndex".
    void DumpState(nlohmann::json& out) const override;

    void UpdateScore(int i);
    void Splash(Vec3 pos);
    void Boom(Vec3 pos);

    bool TutorialWatched() const { return tutorialWatched; }
    // Direction class of the finger's last movement: 0 and 1 the two diagonals, 2 horizontal,
    // 3 vertical or standing still. Picks how a box-shaped fruit splits.
    int VectorIndex() const { return vectorIndex; }
    // Which direction class a movement of `dif` pixels in one physics step falls in.
    static int ClassifyMovement(Vec3 dif);

private:
    SpriteCutInfoList m_SlicedSpriteInfo;
    Ref<Trail> m_TrailRenderer;
    bool tutorialWatched = false;
    int vectorIndex = 0;
    Vec3 lastPos, currentPos, dif;
};

}  // namespace md
