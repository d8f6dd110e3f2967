// SPDX-License-Identifier: MIT
// The keyboard focus: Tab steps through what a press would reach in reading order, the arrows go
// to the nearest one that way, Enter presses it as a finger's tap, what a popup covers is left out,
// a finger's press hides the ring, and one-switch scanning steps by itself.

#include "engine/ui/KeyboardFocus.h"
#include "tests/ui/UiFixture.h"

namespace md::test {
namespace {

class KeyboardFocusTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        KeyboardFocus::Reset();
        MakeCamera();
        canvas = &MakeCanvas();
        for (auto [name, at] : {std::pair{"Top", Vec2{0, 200}}, {"Left", Vec2{-300, 0}}, {"Middle", Vec2{0, 0}}, {"Right", Vec2{300, 0}}})
            MakePicture(name, *canvas, at, {120, 120}).AddComponent<EventLog>();
        Frames();
    }
    void TearDown() override {
        KeyboardFocus::Reset();
        UiTest::TearDown();
    }
    static void Key(Input::Key key) {
        Input::QueueKey(key);
        Frames();
    }
    static std::string Focused() {
        const auto* o = static_cast<const SceneObject*>(KeyboardFocus::focused());
        return o ? o->name() : "";
    }
    static const std::vector<std::string>& Log(const char* name) { return Find::Require(name).Require<EventLog>().log; }
    SceneObject* canvas = nullptr;
};

TEST_F(KeyboardFocusTest, TabStepsInReadingOrderAndShowsTheRingAroundIt) {
    EXPECT_FALSE(KeyboardFocus::ringShown());
    std::vector<std::string> order;
    for (int i = 0; i < 5; ++i) {
        Key(Input::Key::Tab);
        order.push_back(Focused());
    }
    EXPECT_EQ(order, (std::vector<std::string>{"Top", "Left", "Middle", "Right", "Top"}));
    Key(Input::Key::TabBack);
    EXPECT_EQ(Focused(), "Right");
    EXPECT_TRUE(KeyboardFocus::ringShown());
    const Transform& ring = Find::Require("Canvas/FocusRing").transform();
    EXPECT_NEAR(ring.rect().anchoredPosition.x, 300, 1e-3);
    EXPECT_NEAR(ring.rect().anchoredPosition.y, 0, 1e-3);
    EXPECT_EQ(ring.rect().sizeDelta, (Vec2{140, 140}));
    EXPECT_EQ(ring.siblingIndex(), canvas->transform().childCount() - 1) << "drawn over everything";
}

TEST_F(KeyboardFocusTest, ArrowsGoToTheNearestOneThatWay) {
    const struct {
        Input::Key key;
        const char* expected;
    } steps[] = {// The first arrow takes the one nearest the middle of the screen.
                 {Input::Key::Right, "Middle"}, {Input::Key::Right, "Right"}, {Input::Key::Right, "Right"},
                 {Input::Key::Up, "Top"},       {Input::Key::Down, "Middle"}, {Input::Key::Left, "Left"}};
    for (const auto& s : steps) {
        Key(s.key);
        EXPECT_EQ(Focused(), s.expected);
    }
}

TEST_F(KeyboardFocusTest, EnterOrSpacePressesItAsAFingerWould) {
    Key(Input::Key::Tab);
    Key(Input::Key::Enter);
    Frames(2);
    EXPECT_EQ(Log("Top"), (std::vector<std::string>{"Top.Down", "Top.Up", "Top.Click"}));
    EXPECT_TRUE(KeyboardFocus::ringShown()) << "its own tap is no finger";
    Key(Input::Key::Tab);
    Key(Input::Key::Space);
    Frames(2);
    EXPECT_EQ(Log("Left").size(), 3u);
}

TEST_F(KeyboardFocusTest, WhatAPopupCoversIsLeftOut) {
    MakePicture("Cover", *canvas, {300, 0}, {200, 200});
    Frames();
    std::vector<std::string> names;
    for (const FocusTarget& t : KeyboardFocus::Targets()) names.push_back(static_cast<const SceneObject*>(t.id)->name());
    EXPECT_EQ(names, (std::vector<std::string>{"Top", "Left", "Middle"}));
}

// An ad's canvas coming on top takes the ring along: no frozen copy stays behind.
TEST_F(KeyboardFocusTest, TheRingMovesToACanvasThatComesOnTop) {
    Key(Input::Key::Tab);
    MakeCanvas(999).SetName("Ad");
    Key(Input::Key::Tab);
    EXPECT_TRUE(Find::Require("Ad/FocusRing").activeSelf());
    EXPECT_EQ(Find::Object("Canvas/FocusRing"), nullptr);
}

TEST_F(KeyboardFocusTest, AFingersPressHidesTheRing) {
    Key(Input::Key::Tab);
    ASSERT_TRUE(Find::Require("Canvas/FocusRing").activeSelf());
    Tap({-500, -300});
    EXPECT_FALSE(KeyboardFocus::ringShown());
    EXPECT_FALSE(Find::Require("Canvas/FocusRing").activeSelf());
}

TEST_F(KeyboardFocusTest, ScanningStepsByItselfAndOneKeyPresses) {
    KeyboardFocus::SetScanSeconds(1.5f);
    Frames(89);
    EXPECT_EQ(Focused(), "");
    Frames(2);
    EXPECT_EQ(Focused(), "Top");
    Frames(91);
    EXPECT_EQ(Focused(), "Left");
    Key(Input::Key::Space);
    Frames(2);
    EXPECT_EQ(Log("Left").size(), 3u);
    // A finger does not hide the ring of a child who plays with a switch.
    Tap({-500, -300});
    EXPECT_TRUE(KeyboardFocus::ringShown());
}

}  // namespace
}  // namespace md::test
