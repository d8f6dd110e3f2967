// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "mainscene/DynamicContentSize.h"

namespace md {
namespace {

// Checks how a content object is resized around its children and how these are lined up along one
// axis. Make builds a content with three children of mixed size and half scale, and each test
// picks the direction, may change spacing or pivot, and calls SetSizeAndChildern. The new layout
// is there only after the next engine frame, so sizes and positions must be read after RunFrame.
class DynamicContentSizeTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Reset(); }
    void TearDown() override { Engine::Reset(); }

    // A 300 x 200 content with three children; the first one 80 units along the axis.
    DynamicContentSize& Make(bool vertical) {
        auto& content = SceneObject::Create("Content");
        content.transform().EnsureRect();
        content.transform().SetSizeDelta({300, 200});
        for (int i = 0; i < 3; ++i) {
            auto& child = SceneObject::Create("Item" + std::to_string(i), content.transform());
            child.transform().EnsureRect();
            // The sizes differ so that a test can tell whose size counts: all three children end
            // at 80 along the axis, the size of the first.
            child.transform().SetSizeDelta(i == 0 ? Vec2{80, 80} : Vec2{40, 40});
            child.transform().SetLocalScale({0.5f, 0.5f, 1});
        }
        auto& sizer = content.AddComponent<DynamicContentSize>();
        sizer.isVertical = vertical;
        return sizer;
    }
    static Transform& Item(const DynamicContentSize& s, int i) { return s.transform().GetChild(i); }
};

TEST_F(DynamicContentSizeTest, LaysTheChildrenInARowCentredOnTheContentAfterTheFrame) {
    auto& sizer = Make(false);
    sizer.SetSizeAndChildern();
    EXPECT_EQ(sizer.transform().rectSize(), (Vec2{300, 200})) << "nothing moves before the frame ends";
    Engine::RunFrame(1.0f / 60);
    // (3 + 1) x 10 + 3 x 80 = 280 wide; the first child at the positive end.
    EXPECT_FLOAT_EQ(sizer.itemSize, 80);
    // Only the side along the row changes; the 200 across it is kept and handed to the children.
    EXPECT_EQ(sizer.transform().rectSize(), (Vec2{280, 200}));
    // The first centre is half the width less one gap and half a child: 140 - 10 - 40 = 90. The
    // next ones follow at a distance of 80 + 10 = 90.
    const float xs[] = {90, 0, -90};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Item(sizer, i).rectSize(), (Vec2{80, 200})) << i;
        EXPECT_EQ(Item(sizer, i).localPosition(), (Vec3{xs[i], 0, 0})) << i;
        EXPECT_EQ(Item(sizer, i).localScale(), Vec3::One()) << i;
    }
}

TEST_F(DynamicContentSizeTest, AVerticalContentStacksItsChildrenFromTheTop) {
    auto& sizer = Make(true);
    sizer.itemSpacing = 20;
    sizer.SetSizeAndChildern();
    Engine::RunFrame(1.0f / 60);
    // (3 + 1) x 20 + 3 x 80 = 320 tall.
    EXPECT_EQ(sizer.transform().rectSize(), (Vec2{300, 320}));
    // Here the first centre is 160 - 20 - 40 = 100, and the step is 80 + 20 = 100.
    const float ys[] = {100, 0, -100};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Item(sizer, i).rectSize(), (Vec2{300, 80})) << i;
        EXPECT_EQ(Item(sizer, i).localPosition(), (Vec3{0, ys[i], 0})) << i;
    }
}

TEST_F(DynamicContentSizeTest, AContentHungFromItsTopStacksFromThatTop) {
    auto& sizer = Make(true);
    // With the pivot on the top edge the content reaches from 0 down to -320, so the first child
    // stands at -20 - 40 = -60.
    sizer.transform().SetPivot({0.5f, 1});
    sizer.itemSpacing = 20;
    sizer.SetSizeAndChildern();
    Engine::RunFrame(1.0f / 60);
    // The same 320 units, now all below the pivot.
    const float ys[] = {-60, -160, -260};
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Item(sizer, i).localPosition(), (Vec3{0, ys[i], 0})) << i;
}

}  // namespace
}  // namespace md
