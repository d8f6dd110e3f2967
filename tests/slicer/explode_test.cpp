// SPDX-License-Identifier: MIT
#include <algorithm>
#include <vector>

#include "SlicerScene.h"
#include "engine/core/Random.h"
#include "tests/support/LoggedFaults.h"

namespace md::test {
namespace {

// A 2 x 2 picture over a round collider of radius 2: every explosion line crosses the collider
// (it passes at most 0.65 of the picture's diagonal from the centre) and starts and ends outside
// it (its ends lie at least the picture's width plus height, less that, away).
class Explosion : public SlicerScene {
protected:
    void SetUp() override {
        SlicerScene::SetUp();
        Random::Seed(7);
    }
    static SceneObject& Melon(float mass = 1) { return WithCircle(Breakable("Melon", {0, 0}, SquarePicture(), mass), 2); }
    static std::vector<SlicedSprite*> ActivePieces() { return Find::ComponentsOfType<SlicedSprite>(); }
};

TEST_F(Explosion, WithoutAForceOnlyTheSpriteAndItsOwnPiecesAreCut) {
    SceneObject& melon = Melon();
    SpriteCutter::ExplodeSprite(&melon, 5, 0);

    EXPECT_FALSE(melon.activeSelf());
    const auto pieces = ActivePieces();
    ASSERT_GE(pieces.size(), 3u);
    for (const SlicedSprite* piece : pieces) {
        EXPECT_LE(piece->CutsSinceParentObject(), 1);
        if (piece->CutsSinceParentObject() == 0) {
            EXPECT_EQ(piece->ParentInstanceID(), melon.instanceId());
        }
    }
}

TEST_F(Explosion, WithRecordsLaterLinesCutThePiecesOfEarlierOnes) {
    AllowLoggedWarnings("Vertices rejected");
    SceneObject& melon = Melon();
    SpriteCutInfoList records;
    SpriteCutter::ExplodeSprite(&melon, 4, 0, true, &records);

    const auto pieces = ActivePieces();
    const auto deepest = std::max_element(pieces.begin(), pieces.end(), [](auto* a, auto* b) {
        return a->CutsSinceParentObject() < b->CutsSinceParentObject();
    });
    ASSERT_NE(deepest, pieces.end());
    EXPECT_GE((*deepest)->CutsSinceParentObject(), 2);
    // Every break is recorded, without naming its source.
    for (const SpriteCutInfo& record : records) {
        EXPECT_FALSE(record.SlicedObject);
        EXPECT_EQ(record.ChildObjects().size(), 2u);
    }
}

TEST_F(Explosion, ItsPiecesArePushedUp) {
    AllowLoggedWarnings("Vertices rejected");
    // Heavy, so that no piece reaches the physics world's speed limit.
    SceneObject& melon = Melon(100);
    SpriteCutter::ExplodeSprite(&melon, 1, 40);
    RunSteps(1);
    const auto pieces = ActivePieces();
    ASSERT_EQ(pieces.size(), 2u);
    float momentum = 0;
    for (const SlicedSprite* piece : pieces) {
        const auto& body = *piece->gameObject().GetComponent<RigidBody2D>();
        EXPECT_GT(body.velocity().y, 0.0f) << piece->gameObject().name();
        momentum += body.mass() * body.velocity().y;
    }
    EXPECT_NEAR(momentum, 2 * 40 * Time::fixedDeltaTime(), 1e-3f);
}

TEST_F(Explosion, NoCutsPushTheOldPiecesAgain) {
    SceneObject& melon = Melon();
    SpriteCutInfoList records;
    SpriteCutter::SliceSprite({-3, 0.5f, 0}, {3, 0.5f, 0}, &melon, true, &records);
    ASSERT_EQ(records.size(), 1u);

    SpriteCutter::ExplodeSprite(&melon, 0, 30, true, &records);
    RunSteps(1);

    EXPECT_EQ(records.size(), 1u);
    for (const Ref<SceneObject>& piece : records[0].ChildObjects())
        EXPECT_GT(piece->GetComponent<RigidBody2D>()->velocity().y, 0.5f);
}

TEST_F(Explosion, ARemovedPieceInTheRecordsDoesNotWidenTheCut) {
    AllowLoggedWarnings("Vertices rejected");
    SpriteCutInfoList records(1);
    SceneObject& gone = SceneObject::Create("Gone");
    records[0].ChildObjects().emplace_back(&gone);
    Destroy(gone);
    SceneObject& melon = Melon();
    // Lies under every line of the explosion, but is no piece of the melon.
    SceneObject& bystander = WithCircle(Breakable("Bystander", {0, 0}), 2);

    SpriteCutter::ExplodeSprite(&melon, 3, 10, true, &records);

    EXPECT_FALSE(melon.activeSelf());
    EXPECT_TRUE(bystander.activeSelf());
}

TEST_F(Explosion, NothingHappensWithoutASpriteOrAPicture) {
    SpriteCutter::ExplodeSprite(nullptr, 3, 10);
    SceneObject& blank = SceneObject::Create("Blank");
    blank.AddComponent<RigidBody2D>();
    blank.AddComponent<CircleCollider2D>().SetRadius(2);
    SpriteCutInfoList records;
    SpriteCutter::ExplodeSprite(&blank, 3, 10, true, &records);
    EXPECT_TRUE(blank.activeSelf());
    EXPECT_TRUE(records.empty());
    EXPECT_TRUE(ActivePieces().empty());
}

}  // namespace
}  // namespace md::test
