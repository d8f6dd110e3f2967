// SPDX-License-Identifier: MIT
// The countdown: its label second by second, the red last seconds, and the end of the game
// reported once.

#include "engine/ui/Image.h"
#include "tests/feedanimal/FeedTest.h"

namespace md::test {
namespace {

class CountdownTest : public FeedTest {
protected:
    // The scene with the countdown set to `minutes` and `seconds` before the game starts.
    void StartWith(float minutes, float seconds) {
        OpenFeeding();
        Countdown().minutes = minutes;
        Countdown().seconds = seconds;
        Tap("Canvas/PopUps/TapScreenToStart");
    }
    static bool Ended() { return Countdown().gameoverCalled; }
    static bool Red() {
        const Color c = Object("Timer").Require<Text>().color;
        return c.r == 1 && c.g == 0 && c.b == 0;
    }
};

TEST_F(CountdownTest, StandsStillUntilTheGameStartsShowingItsStartingSeconds) {
    OpenFeeding();
    Seconds(2);
    EXPECT_EQ(Label("Timer"), "30");
    EXPECT_TRUE(Countdown().gamePaused);
}

TEST_F(CountdownTest, CountsDownTheSecondsWithALeadingZeroAndEndsOneSecondAfterZero) {
    StartWith(0, 30);
    std::vector<std::string> shown;
    for (int frame = 0; frame < 40 * 60 && !Ended(); ++frame) {
        const std::string label = Label("Timer");
        if (shown.empty() || shown.back() != label) shown.push_back(label);
        Frames(1);
    }
    ASSERT_TRUE(Ended());
    std::vector<std::string> expected;
    for (int s = 29; s >= 1; --s) expected.push_back(s < 10 ? "0" + std::to_string(s) : std::to_string(s));
    expected.push_back("0");
    // The first running frame of the tap already took a second off.
    ASSERT_GE(shown.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(shown.end() - static_cast<long>(expected.size()), shown.end()), expected);
    EXPECT_TRUE(GlobalVariables::miniGameIsOver);
}

TEST_F(CountdownTest, EndsAfterTheTimeItWasSetTo) {
    struct Case {
        float minutes, seconds;
        int secondsToEnd;  // after the first running frame
    };
    const Case cases[] = {{0, 0, 0}, {-1, 30, 0}, {-3, 0, 0}, {0, 1, 1}, {0, 2, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.minutes) + ":" + std::to_string(c.seconds));
        OpenFeeding();
        Countdown().minutes = c.minutes;
        Countdown().seconds = c.seconds;
        Countdown().gamePaused = false;
        int frames = 0;
        while (!Ended() && frames < 400) {
            Frames(1);
            ++frames;
        }
        // A second is 60 frames of 1/60 s, give or take one for the rounding of the hundredths.
        EXPECT_NEAR(frames, 1 + 60 * c.secondsToEnd, 1 + c.secondsToEnd);
        EXPECT_EQ(Label("Timer"), "0");
    }
}

TEST_F(CountdownTest, TheLabelTurnsRedBelowFiveSecondsAndStaysRedIntoANewMinute) {
    StartWith(1, 7);
    Seconds(1.5f);
    EXPECT_FALSE(Red());
    Seconds(3);
    EXPECT_TRUE(Red());
    Seconds(4);
    EXPECT_EQ(Countdown().minutes, 0);
    EXPECT_EQ(Label("Timer"), "58");
    EXPECT_TRUE(Red());
}

TEST_F(CountdownTest, TheEndIsReportedOnceHoweverLongItRuns) {
    StartWith(0, 1);
    Seconds(2);
    ASSERT_TRUE(Ended());
    ASSERT_TRUE(Active("Canvas/PopUps/PopUpDialog"));
    // A second report would now show the win screen.
    ButtonsScript::playerScore = 30;
    Countdown().gamePaused = false;
    Seconds(3);
    EXPECT_FALSE(Active("Canvas/WinHolder"));
}

TEST_F(CountdownTest, AddedTimeStopsAtTheLimitAndColoursTheTimeBar) {
    OpenFeeding();
    Image& bar = Object("Canvas/TimerLifeBg/TimerBG").Require<Image>();
    Timer& t = Countdown();
    t.progressBar = Ref<Image>(&bar);
    t.reduceTimeRatio = 0.01f;
    t.maxTime = 40;
    struct Step {
        float add, fillBefore, seconds, r, g;
    };
    for (const Step& s : {Step{5, 0.0f, 35, 1, 0}, Step{5, 0.3f, 40, 1, 0.92f}, Step{5, 0.6f, 40, 0, 1}}) {
        bar.fillAmount = s.fillBefore;
        t.AddTime(s.add);
        EXPECT_EQ(t.seconds, s.seconds);
        EXPECT_NEAR(bar.fillAmount, s.fillBefore + 0.05f, 1e-5f);
        EXPECT_NEAR(bar.color->r, s.r, 1e-3f);
        EXPECT_NEAR(bar.color->g, s.g, 1e-3f);
    }
    EXPECT_EQ(t.minutes, 0);
}

}  // namespace
}  // namespace md::test
