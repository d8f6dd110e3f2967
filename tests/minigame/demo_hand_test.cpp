// A tutorial's demonstration: the hand presses, carries the picture along and lets it go, again
// and again, on real time.

#include "minigame/DemoHand.h"

#include <utility>

#include "tests/shell/GameTest.h"

namespace md::test {
namespace {

class DemoHandTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        DefineScene("MiniGameTest", [this] {
            SceneObject& root = SceneObject::Create("Demo");
            root.transform().EnsureRect();
            SceneObject& hand = SceneObject::Create("Hand", root.transform());
            hand.transform().EnsureRect();
            SceneObject& carried = SceneObject::Create("Carried", root.transform());
            carried.transform().EnsureRect();
            demo = &root.AddComponent<DemoHand>();
            demo->hand = Ref<SceneObject>(&hand);
            demo->carried = Ref<SceneObject>(&carried);
            demo->from = {-100, 50};
            demo->to = {100, -50};
            demo->seconds = 2;
        });
        Open("MiniGameTest");
    }
    static Transform& Part(const char* name) { return Object(std::string("Demo/") + name).transform(); }
    DemoHand* demo = nullptr;
};

TEST_F(DemoHandTest, TheHandPressesCarriesAndLetsGoAtTheEnd) {
    struct Case {
        float phase;
        Vec2 at;  // where the carried picture stands
        float carriedScale;
        bool handPressed;
    };
    const Case cases[] = {
        {0.0f, {-100, 50}, 1, false},   // the finger comes down on the picture
        {0.15f, {-100, 50}, 1, true},   // pressed, about to move
        {0.425f, {0, 0}, 1, true},      // half way
        {0.7f, {100, -50}, 1, true},    // arrived
        {0.85f, {100, -50}, 0, false},  // let go: the picture has gone in
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.phase);
        demo->Pose(c.phase);
        const Vec2 at = Part("Carried").anchoredPosition();
        EXPECT_NEAR(at.x, c.at.x, 0.01f);
        EXPECT_NEAR(at.y, c.at.y, 0.01f);
        EXPECT_NEAR(Part("Carried").localScale().x, c.carriedScale, 0.01f);
        EXPECT_EQ(Part("Hand").localScale().x < 0.9f, c.handPressed);
        // The fingertip stays on the picture: the hand keeps the same place relative to it.
        const Vec2 offset = Part("Hand").anchoredPosition() - at;
        demo->Pose(0);
        EXPECT_EQ(Part("Hand").anchoredPosition() - Part("Carried").anchoredPosition(), offset);
    }
}

TEST_F(DemoHandTest, ARubHoldsThePictureDownAndGoesToAndFro) {
    demo->rub = true;
    for (const auto& [phase, x] : {std::pair{0.0f, -100.0f}, {0.25f, 0.0f}, {0.5f, 100.0f}, {0.75f, 0.0f}, {0.9999f, -100.0f}}) {
        SCOPED_TRACE(phase);
        demo->Pose(phase);
        EXPECT_NEAR(Part("Carried").anchoredPosition().x, x, 0.1f);
        EXPECT_EQ(Part("Carried").localScale().x, 1);
        EXPECT_LT(Part("Hand").localScale().x, 0.9f);
    }
}

TEST_F(DemoHandTest, ItLoopsOnRealTimeEvenWhileTheGameIsPaused) {
    Time::SetTimeScale(0);
    Seconds(2.0f + 1.6f);  // one whole showing, then most of the second (phase 0.8)
    EXPECT_NEAR(Part("Carried").anchoredPosition().x, 100, 1.0f);
    Seconds(0.5f);  // the third showing has begun where it began
    EXPECT_NEAR(Part("Carried").anchoredPosition().x, -100, 1.0f);
    EXPECT_NEAR(Part("Carried").localScale().x, 1, 0.01f);
    Time::SetTimeScale(1);
}

}  // namespace
}  // namespace md::test
