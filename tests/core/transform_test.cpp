// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "TestComponents.h"

namespace md::test {
namespace {

using Transforms = EngineTest;

// Compares axis by axis with a small tolerance, because turning by 90 degrees in float arithmetic
// leaves rounding errors.
void ExpectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST_F(Transforms, ReparentingKeepsTheWorldPlaceOrTheLocalValues) {
    auto& parent = SceneObject::Create("Parent");
    parent.transform().SetLocalPosition({10, 0, 0});
    parent.transform().SetLocalScale({2, 2, 1});
    parent.transform().SetLocalEulerZ(90);
    auto& a = SceneObject::Create("A");
    a.transform().SetLocalPosition({12, 0, 5});
    // The local values are worked back from the world place: (12, 0, 5) less the parent's (10, 0,
    // 0) is (2, 0, 5), turned back by 90 degrees (0, -2, 5), divided by the scale (0, -1, 5).
    a.transform().SetParent(&parent.transform(), true);
    ExpectNear(a.transform().position(), {12, 0, 5});
    ExpectNear(a.transform().localPosition(), {0, -1, 5});

    auto& b = SceneObject::Create("B");
    b.transform().SetLocalPosition({1, 0, 0});
    // Here the local values stay and the world place moves: (1, 0, 0) scales to (2, 0, 0), turns
    // to (0, 2, 0) and shifts to (10, 2, 0).
    b.transform().SetParent(&parent.transform(), false);
    ExpectNear(b.transform().position(), {10, 2, 0});
    EXPECT_EQ(parent.transform().childCount(), 2);
    b.transform().SetParent(nullptr, true);
    ExpectNear(b.transform().position(), {10, 2, 0});
    EXPECT_EQ(SceneManager::GetActiveScene().FindRoot("B"), &b);
}

TEST_F(Transforms, RectanglesFollowTheirAnchors) {
    auto& canvas = SceneObject::Create("Canvas");
    canvas.transform().EnsureRect();
    canvas.transform().SetSizeDelta({1280, 720});
    auto& corner = SceneObject::Create("TopRight", canvas.transform());
    corner.transform().EnsureRect();
    // Both anchors sit on the canvas's top right corner, (640, 360) from its centre. The size does
    // not enter the expected place, which is that of the pivot.
    corner.transform().SetRect(RectData{{1, 1}, {1, 1}, {1, 1}, {-20, -10}, {100, 50}});
    ExpectNear(corner.transform().localPosition(), {640 - 20, 360 - 10, 0});

    auto& stretch = SceneObject::Create("Stretch", canvas.transform());
    stretch.transform().EnsureRect();
    stretch.transform().SetRect(RectData{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    // Anchored to opposite corners, the rectangle spans the canvas; pulling its top edge down by
    // 75 leaves 720 - 75 = 645 of height.
    stretch.transform().SetOffsetMax({0, -75});
    EXPECT_EQ(stretch.transform().rectSize(), (Vec2{1280, 645}));
    EXPECT_EQ(stretch.transform().offsetMax(), (Vec2{0, -75}));
    EXPECT_EQ(stretch.transform().offsetMin(), (Vec2{0, 0}));

    // Moving a rectangle object in the world moves its anchored position.
    corner.transform().SetPosition({0, 0, 0});
    // The world origin less the anchor at (640, 360).
    EXPECT_EQ(corner.transform().anchoredPosition(), (Vec2{-640, -360}));
}

TEST_F(Transforms, LookupsByPathNameTagAndIndex) {
    auto& canvas = SceneObject::Create("Canvas");
    auto& popups = SceneObject::Create("PopUps", canvas.transform());
    auto& msg = SceneObject::Create("PopUpMessage", popups.transform());
    msg.SetActive(false);
    msg.SetTag("Popup");
    EXPECT_EQ(Find::Object("Canvas/PopUps/PopUpMessage"), &msg);  // inactive ones are found too
    // Searched from an object, the path starts with its child, not with its own name.
    EXPECT_EQ(canvas.transform().Find("PopUps/PopUpMessage"), &msg.transform());
    EXPECT_EQ(Find::Object("PopUpMessage"), &msg);
    EXPECT_EQ(&popups.transform().GetChild(0), &msg.transform());
    EXPECT_THROW(popups.transform().GetChild(1), SceneError);
    EXPECT_EQ(Find::WithTag("Popup"), nullptr);  // tag lookups see active objects only
    msg.SetActive(true);
    EXPECT_EQ(Find::WithTag("Popup"), &msg);
    EXPECT_THROW(Find::Require("Canvas/Missing"), SceneError);
    EXPECT_EQ(msg.path(), "Canvas/PopUps/PopUpMessage");
}

}  // namespace
}  // namespace md::test
