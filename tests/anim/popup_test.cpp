// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "AnimTestSupport.h"

namespace md::test {
namespace {

// The ready-made popup controller of assets/anim, on a panel with a stand-in picture for alpha,
// built as the scenes build popups: a dim over the screen and the panel in an AnimationHolder.
class PopupTest : public AnimTest {
protected:
    void SetUp() override {
        AnimTest::SetUp();
        // Replaces the test data directory that the base SetUp has just set, so it must come after
        // it and before SetController.
        AnimLibrary::SetDirectory(std::string(MD_ASSETS_DIR) + "/anim");
        popup = &SceneObject::Create("PopUpPause");
        popup->transform().SetLocalScale({1, 1, 1});
        SceneObject::Create("Dim", popup->transform());
        // The popup's clips scale this child separately from the popup itself, so the dim can
        // cover the screen while the panel is still growing.
        holder = &SceneObject::Create("AnimationHolder", popup->transform());
        // Receives the alpha track through the setter registered in AnimTest::SetUp.
        fader = &popup->AddComponent<Fader>();
        animator = &popup->AddComponent<Animator>();
        animator->SetController("Popup");
        // Tests switch the popup on themselves, which starts the controller in its default state,
        // "Closed".
        popup->SetActive(false);
    }
    // The popup as a whole: nothing of it shows at 0.
    float ScaleX() const { return popup->transform().localScale().x; }
    // The panel, which grows and shrinks as the popup opens and closes.
    float PanelScaleX() const { return holder->transform().localScale().x; }
    // No frame runs between the two steps, so the first frame already goes from "Closed" to
    // "Open".
    void Show() {
        popup->SetActive(true);
        animator->SetBool("IsOpen", true);
    }

    SceneObject* popup = nullptr;
    SceneObject* holder = nullptr;
    Fader* fader = nullptr;
    Animator* animator = nullptr;
};

TEST_F(PopupTest, OpensWithABounceOfThePanelAndAFadeWhenShownAndOpenedInOneFrame) {
    Show();
    Frames(1);
    EXPECT_TRUE(animator->IsInState("Open"));
    EXPECT_GE(PanelScaleX(), 0.6f) << "never drawn at the closed pose";
    float highest = 0;
    // 30 frames are 0.5 s. The peak is collected on the way, since the panel is back at exactly 1
    // when the loop ends.
    for (int f = 0; f < 30; ++f) {
        Frames(1);
        highest = std::max(highest, PanelScaleX());
        EXPECT_EQ(ScaleX(), 1.0f) << "the dim covers the whole screen from the first frame";
    }
    EXPECT_GT(highest, 1.04f) << "a bounce past full size";
    EXPECT_EQ(holder->transform().localScale(), Vec3(1, 1, 1)) << "settles at full size; depth untouched";
    EXPECT_EQ(fader->alpha, 1.0f);
}

TEST_F(PopupTest, ClosesWellWithinTheTimeThePanelStaysActive) {
    Show();
    Seconds(0.5f);
    animator->SetBool("IsOpen", false);
    Frames(1);
    EXPECT_TRUE(animator->IsInState("Close"));
    // "Close" moves on to "Closed" by itself within these 24 frames; no parameter is changed.
    Seconds(0.4f);
    EXPECT_TRUE(animator->IsInState("Closed"));
    EXPECT_EQ(ScaleX(), 0.0f);
    EXPECT_EQ(fader->alpha, 0.0f);
}

TEST_F(PopupTest, ShownAgainWhileClosingItOpensAgain) {
    Show();
    Seconds(0.5f);
    animator->SetBool("IsOpen", false);
    // Six frames into closing, before "Closed" is reached, so the popup must turn back from
    // "Close".
    Seconds(0.1f);
    animator->SetBool("IsOpen", true);
    Frames(1);
    EXPECT_TRUE(animator->IsInState("Open"));
}

TEST_F(PopupTest, AnimatesWhileTheGameIsPaused) {
    // SetUp sets no update mode, so the popup's controller has to run on unscaled time by itself;
    // on scaled time the panel would not grow.
    Time::SetTimeScale(0);
    Show();
    Seconds(0.5f);
    EXPECT_EQ(PanelScaleX(), 1.0f);
}

TEST_F(PopupTest, PlayedOpenByNameItStaysOpenThoughIsOpenIsFalse) {
    popup->SetActive(true);
    animator->Play("Open");
    Seconds(1);
    EXPECT_TRUE(animator->IsInState("Open"));
    EXPECT_EQ(ScaleX(), 1.0f);
    // IsOpen was never set to true here, so this call leaves its value as it was and must still
    // start the closing. A transition that looked at the value alone would have closed the popup
    // during the second before.
    animator->SetBool("IsOpen", false);  // closing it the usual way still works
    Frames(1);
    EXPECT_TRUE(animator->IsInState("Close"));
}

TEST_F(PopupTest, MainMenuClosedHidesItEvenWhileIsOpenIsTrue) {
    Show();
    Seconds(0.5f);
    animator->Play("MainMenuClosed");
    // 30 frames in which IsOpen stays true show that this state does not lead back to "Open".
    Seconds(0.5f);
    EXPECT_TRUE(animator->IsInState("MainMenuClosed"));
    EXPECT_EQ(ScaleX(), 0.0f);
}

TEST_F(PopupTest, ReactivatedWithIsOpenStillTrueItOpensAgain) {
    Show();
    Seconds(0.5f);
    popup->SetActive(false);
    // The parameter outlives the switch while the state does not: "Closed" comes first, and the
    // next frame opens it with no new SetBool.
    popup->SetActive(true);
    EXPECT_TRUE(animator->IsInState("Closed"));
    Frames(1);
    EXPECT_TRUE(animator->IsInState("Open"));
}

TEST_F(PopupTest, ActivatedWithIsOpenFalseItStaysHidden) {
    popup->SetActive(true);
    // Time enough for a wrong transition out of "Closed" to show.
    Seconds(0.5f);
    EXPECT_TRUE(animator->IsInState("Closed"));
    EXPECT_EQ(ScaleX(), 0.0f);
}

}  // namespace
}  // namespace md::test
