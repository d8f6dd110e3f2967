// SPDX-License-Identifier: MIT
// The rate prompt: every third start until the player rates or declines.

#include "tests/menu/MenuTest.h"

namespace md::test {
namespace {

// Checks when the rating prompt appears and what ends it, using a start count and a rating mark
// that are both kept in the prefs. StartApp raises the count and opens the main scene, where the
// prompt is decided; OpenMain alone is a return to that scene within the same run. A prompt that
// appears sets the count back to 0, so the next is due three starts later, unless a rating or a
// refusal has been stored.
class RateTest : public MenuTest {
protected:
    // One app start as the splash scene counts it, then the main scene.
    void StartApp() {
        // Without a stored count the first start is 1, so the third one reads 3.
        Prefs::SetInt("appStartedNumber", Prefs::HasKey("appStartedNumber") ? Prefs::GetInt("appStartedNumber") + 1 : 1);
        OpenMain();
    }
    // The main scene, the frame after its start, where a prompt that is due opens, and the
    // prompt's own start.
    void OpenMain() {
        Open("MainScene");
        Frames(2);
    }
    static bool PromptShown() { return Active("Canvas/PopUps/PopUpRate") && IsOpen("Canvas/PopUps/PopUpRate"); }
    static Rate& Prompt() { return Object("Canvas/PopUps/PopUpRate").Require<Rate>(); }
};

TEST_F(RateTest, AFreshInstallAsksOnTheThirdStartAndThenEveryThird) {
    const bool expected[] = {false, false, true, false, false, true};
    for (int start = 1; start <= 6; ++start) {
        StartApp();
        EXPECT_EQ(PromptShown(), expected[start - 1]) << "start " << start;
        // The count reads 1, 2, 0, 1, 2, 0 over the six starts: showing the prompt clears it at
        // once, before the player answers.
        EXPECT_EQ(Prefs::GetInt("appStartedNumber"), expected[start - 1] ? 0 : start % 3) << "start " << start;
    }
    EXPECT_TRUE(Log::Captured("AllreadyRated set to 0"));
    EXPECT_TRUE(Log::Captured("appStartedNumber 3"));
    EXPECT_TRUE(Log::Captured("Rate Shown"));
}

TEST_F(RateTest, ReturningFromAMiniGameDoesNotAskAgainInTheSameRun) {
    StartApp();
    StartApp();
    StartApp();
    ASSERT_TRUE(PromptShown());
    // No start is counted here and the prompt has already set the count to 0, so coming back finds
    // nothing due.
    OpenMain();
    EXPECT_FALSE(PromptShown());
}

TEST_F(RateTest, AnyStoredRatingStopsTheQuestionsWithoutTouchingTheCount) {
    for (int rated : {1, 7}) {
        // 7 shows that the mark is not compared with 1 alone. The count of 3 would otherwise make
        // the prompt due.
        Prefs::SetInt("alreadyRated", rated);
        Prefs::SetInt("appStartedNumber", 3);
        // A marker value: had the stored count been read, this would have become 3.
        Rate::appStartedNumber = 42;
        OpenMain();
        EXPECT_FALSE(PromptShown()) << rated;
        EXPECT_EQ(Rate::alreadyRated, rated);
        EXPECT_EQ(Rate::appStartedNumber, 42);
        EXPECT_EQ(Prefs::GetInt("appStartedNumber"), 3);
        EXPECT_TRUE(Log::Captured("Entered AllreadyRated"));
    }
}

TEST_F(RateTest, AStarOpensTheRatingPageOnceThenClosesAndRemembers) {
    Prefs::SetInt("appStartedNumber", 3);
    OpenMain();
    ASSERT_TRUE(PromptShown());
    Prompt().RateClicked(5);
    // A second tap before the prompt closes must not ask for the page again; one address in the
    // list at the end proves it.
    Prompt().RateClicked(4);
    EXPECT_EQ(Prefs::GetInt("alreadyRated"), 1);
    ASSERT_NE(ParentalGate::Current(), nullptr);
    ParentalGate::Current()->Submit(ParentalGate::Current()->answer());
    EXPECT_EQ(*opened, std::vector<std::string>{"https://play.google.com/store/apps/details?id=com.marketday.game"});

    Prefs::DeleteKey("alreadyRated");  // to see the second write
    // Measured from the taps, the prompt is still open at 0.45 s and closed at 0.55 s. The mark is
    // still missing at 0.95 s and written again by 1.05 s, so closing and the second write are
    // separate steps.
    Seconds(0.45f);
    EXPECT_TRUE(IsOpen("Canvas/PopUps/PopUpRate"));
    Seconds(0.1f);
    EXPECT_FALSE(IsOpen("Canvas/PopUps/PopUpRate"));
    Seconds(0.4f);
    EXPECT_FALSE(Prefs::HasKey("alreadyRated"));
    Seconds(0.1f);
    EXPECT_EQ(Prefs::GetInt("alreadyRated"), 1);
    EXPECT_EQ(opened->size(), 1u);
}

TEST_F(RateTest, AFailedGateOpensNothingButTheStarStillEndsTheQuestions) {
    Prefs::SetInt("appStartedNumber", 3);
    OpenMain();
    Prompt().RateClicked(3);
    // The numbers asked start at 21, so "00" is wrong whatever was drawn. The mark was stored when
    // the star was tapped and does not wait for the gate.
    ParentalGate::Current()->Submit("00");
    EXPECT_TRUE(opened->empty());
    EXPECT_EQ(Prefs::GetInt("alreadyRated"), 1);
}

TEST_F(RateTest, NoThanksEndsTheQuestionsForGood) {
    StartApp();
    StartApp();
    StartApp();
    Prompt().NoThanks();
    EXPECT_EQ(Prefs::GetInt("alreadyRated"), 1);
    EXPECT_FALSE(IsOpen("Canvas/PopUps/PopUpRate"));
    // On the usual rhythm the prompt would come back at starts 6 and 9, so this range covers two
    // chances.
    for (int start = 4; start <= 9; ++start) {
        StartApp();
        EXPECT_FALSE(PromptShown()) << "start " << start;
    }
}

TEST_F(RateTest, ClosingThePromptWithTheBackKeyAsksAgainThreeStartsLater) {
    StartApp();
    StartApp();
    StartApp();
    // The back key closes the prompt without quitting and stores no rating. The count was cleared
    // when the prompt appeared, so three more starts bring it back.
    PressBack();
    EXPECT_FALSE(IsOpen("Canvas/PopUps/PopUpRate"));
    EXPECT_FALSE(Engine::quitRequested());
    const bool expected[] = {false, false, true};
    for (bool shown : expected) {
        StartApp();
        EXPECT_EQ(PromptShown(), shown);
    }
}

}  // namespace
}  // namespace md::test
