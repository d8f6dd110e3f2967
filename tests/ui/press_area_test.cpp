// SPDX-License-Identifier: MIT
// Larger targets: with the press area scale set, a press a little off a button or picture that
// takes presses still reaches it, the pictures stay as they are, and a picture that takes no
// press catches no more than before.

#include "tests/ui/UiFixture.h"

namespace md::test {
namespace {

class PressAreaTest : public UiTest {
protected:
    void TearDown() override {
        PointerDispatch::SetPressAreaScale(1);
        UiTest::TearDown();
    }
};

TEST_F(PressAreaTest, APressJustOffAButtonReachesItOnlyWithLargerTargets) {
    MakeCamera();
    SceneObject& canvas = MakeCanvas();
    SceneObject& button = MakePicture("Button", canvas, {0, 0}, {100, 100});
    auto& log = button.AddComponent<EventLog>().log;
    MakePicture("Backdrop", canvas, {300, 0}, {100, 100});
    Frames();
    const struct {
        float scale;
        Vec2 at;
        bool reaches;
    } cases[] = {{1, {70, 0}, false}, {1.5f, {70, 0}, true}, {1.5f, {0, -74}, true}, {1.5f, {80, 0}, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.scale << " at " << c.at.x << "," << c.at.y);
        PointerDispatch::SetPressAreaScale(c.scale);
        log.clear();
        Tap(c.at);
        EXPECT_EQ(!log.empty(), c.reaches);
        EXPECT_EQ(button.transform().rect().sizeDelta, (Vec2{100, 100})) << "the picture stays as it is";
    }
    PointerDispatch::SetPressAreaScale(1.5f);
    EXPECT_EQ(PointerDispatch::Raycast(At({370, 0})), nullptr) << "a picture that takes no press does not grow";
}

}  // namespace
}  // namespace md::test
