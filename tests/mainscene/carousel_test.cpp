// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cmath>

#include "app/App.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerDispatch.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiSystem.h"
#include "mainscene/ScrollRectSnapController.h"
#include "shell/GlobalVariables.h"

namespace md {
namespace {

// Drives the snap controller inside a real scene with a scroll view, a grid and two arrow buttons,
// at 60 frames a second. A test calls Make to build the scene and run its first frame, then Settle
// to let the opening glide end, and only then drags, presses arrows or moves the content by hand.
// Input is queued and takes effect in the next frame, so the helpers pair each queued event with a
// frame. The results are read back from the controller, the entry transforms and the images.
constexpr float kDt = 1.0f / 60;
// An arrow that can't step further differs from an active one in its opacity alone.
constexpr Color kShown{1, 1, 1, 1}, kGreyedOut{1, 1, 1, 0.3f};

// A carousel of 380 x 400 cards, 70 apart, on a 1280 x 720 screen: the pitch is 450, and with
// three cards the snap points are 450, 0 and -450.
class CarouselTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The static local runs its initialiser once per process, although SetUp runs before each
        // test and again inside several loops.
        static bool once = [] {
            RegisterGameComponents();
            RegisterRenderComponents();
            RegisterUiComponents();
            UiSystem::Install();
            return true;
        }();
        (void)once;
        // Some tests call SetUp themselves to begin another case, so it has to clear what the
        // preceding case built as well as what another test left.
        Engine::Reset();
        Input::Reset();
        PointerDispatch::Reset();
        Screen::SetSize(1280, 720);
        GlobalVariables::ResetForTests();
    }
    void TearDown() override {
        Engine::Reset();
        Input::Reset();
        Screen::Reset();
        GlobalVariables::ResetForTests();
    }

    // The transform is given its rect before a size is set on it. The returned reference belongs
    // to an object in the scene, so it must not be used after Engine::Reset.
    static SceneObject& Rect(const std::string& name, Transform& parent, Vec2 size) {
        auto& o = SceneObject::Create(name, parent);
        o.transform().EnsureRect();
        o.transform().SetSizeDelta(size);
        return o;
    }
    static SceneObject& Arrow(const std::string& name, Transform& canvas, float x) {
        auto& o = Rect(name, canvas, {112, 112});
        o.transform().SetAnchoredPosition({x, -300});
        o.AddComponent<Image>();
        // The button's own disabled tint is set to full white, so the opacity of 0.3 expected at
        // the ends of the list can't come from this tint.
        o.AddComponent<Button>().disabledColor = kShown;
        return o;
    }

    // Builds the carousel with the given entries and runs its first frame.
    void Make(std::vector<std::string> names, bool horizontal = true) {
        auto& cam = SceneObject::Create("Main Camera");
        cam.SetTag("MainCamera");
        cam.transform().SetPosition({0, 0, -10});
        cam.AddComponent<Camera>();
        auto& canvas = SceneObject::Create("Canvas");
        canvas.AddComponent<Canvas>();
        // The view and the content start at 100 x 100, a size no test expects, so the sizes
        // checked later must have been set during the first frame.
        auto& viewObject = Rect("ScrollView", canvas.transform(), {100, 100});
        viewObject.AddComponent<Image>().color = Color::Clear();
        view = &viewObject.AddComponent<ScrollView>();
        auto& content = Rect("Content", viewObject.transform(), {100, 100});
        view->content = Ref<SceneObject>(&content);
        auto& grid = content.AddComponent<GridLayout>();
        // The sides are swapped for a vertical list, so that a card measures 380 along the
        // scrolling axis either way and the pitch stays 380 + 70 = 450.
        grid.cellSize = horizontal ? Vec2{380, 400} : Vec2{400, 380};
        // The gap is left at zero in the grid and given to the controller instead, which has to
        // carry its 70 over to the grid.
        grid.spacing = {0, 0};
        grid.childAlignment = Alignment::MiddleCenter;
        snap = &content.AddComponent<ScrollRectSnapController>();
        snap->spacing = 70;
        snap->horizontalList = horizontal;
        snap->lerpingSpeed = 0.2f;
        snap->focusedElementScale = 1.2f;
        snap->unfocusedElementsScale = 0.8f;
        snap->shadeUnfocusedCharacters = true;
        snap->shadePercentage = 0.5f;
        for (const auto& n : names) {
            // The images are added in the order of the entries, because GreyOf and ScaleOf use one
            // index for two separate lists.
            auto& entry = Rect(n, content.transform(), {10, 10});
            snap->shadeImages.emplace_back(&entry.AddComponent<Image>());
        }
        snap->backwardButton = Ref<SceneObject>(&Arrow("Backward", canvas.transform(), -300));
        snap->forwardButton = Ref<SceneObject>(&Arrow("Forward", canvas.transform(), 300));
        // The snap points and the list of entries exist once this frame has run, so the fields
        // above must be filled in before it.
        Frames(1);
    }

    static void Frames(int n) {
        for (int i = 0; i < n; ++i) Engine::RunFrame(kDt);
    }
    void Settle() {
        // Both the glide and the leftover scroll speed must end, since a glide may start only
        // after the speed has dropped. The limit of 600 frames, ten seconds, turns a carousel that
        // does not come to rest into a failed expectation and not an endless loop.
        for (int i = 0; i < 600 && (snap->isLerping() || std::fabs(view->velocity.x) + std::fabs(view->velocity.y) > 0); ++i)
            Frames(1);
        Frames(1);  // the frame after the glide ends draws the entries at their resting sizes
    }
    // Turns an offset from the screen's centre into pixels: {600, 330} becomes {1240, 690}, close
    // to a corner and far from the cards.
    static Vec2 At(Vec2 fromCentre) { return {640 + fromCentre.x, 360 + fromCentre.y}; }
    // Press, move in `steps` frames, hold still `hold` frames, release.
    static void Drag(Vec2 from, Vec2 to, int steps, int hold) {
        Input::QueuePointer(Input::PointerAction::Down, At(from));
        Frames(1);
        for (int i = 1; i <= steps; ++i) {
            // The pointer moves by equal parts and lands exactly on `to` in the last step. A drag
            // of 300 in 40 steps is 7.5 pixels a frame, about 450 a second; in 3 steps it is 100 a
            // frame, about 6000 a second.
            Input::QueuePointer(Input::PointerAction::Move, At(from + (to - from) * (float(i) / steps)));
            Frames(1);
        }
        // Frames without movement let the scroll speed die down before the release. With a hold of
        // 0 the release keeps the speed of the drag.
        Frames(hold);
        Input::QueuePointer(Input::PointerAction::Up, At(to));
        Frames(1);
    }
    // Position along the scrolling axis, so that the same checks serve both list directions.
    float P() const {
        const Vec3 p = snap->transform().localPosition();
        return snap->horizontalList ? p.x : p.y;
    }
    float ScaleOf(int entry) const { return snap->entries().at(entry)->transform().localScale().x; }
    float GreyOf(int entry) const { return snap->shadeImages.at(entry)->color->r; }
    static Color ArrowColour(const char* name) { return Find::Require(name).Require<Image>().color; }
    static bool ArrowReacts(const char* name) { return Find::Require(name).Require<Button>().interactable; }

    ScrollView* view = nullptr;
    ScrollRectSnapController* snap = nullptr;
};

TEST_F(CarouselTest, SetsUpOneCellViewAndOpensOnTheSecondEntry) {
    Make({"A", "B", "C"});
    EXPECT_EQ(snap->snapPoints(), (std::vector<float>{450, 0, -450}));
    EXPECT_FLOAT_EQ(snap->halfPitch(), 225);
    EXPECT_EQ(view->transform().rectSize(), (Vec2{380, 400}));
    // Three cards and two gaps: 3 x 380 + 2 x 70 = 1280, from which the first snap point follows
    // as 1280 / 2 - 380 / 2 = 450.
    EXPECT_EQ(snap->transform().rectSize(), (Vec2{1280, 400}));
    EXPECT_TRUE(view->horizontal);
    EXPECT_FALSE(view->vertical);
    const GridLayout& grid = snap->gameObject().Require<GridLayout>();
    EXPECT_EQ(grid.spacing, (Vec2{70, 0}));
    EXPECT_EQ(grid.startAxis, GridLayout::Axis::Vertical);
    EXPECT_EQ(grid.constraint, GridLayout::Constraint::FixedRowCount);
    EXPECT_EQ(grid.constraintCount, 1);
    // The second entry is reached by a glide and not by a jump, so the resting values can be
    // checked only after Settle.
    EXPECT_TRUE(snap->isLerping());

    Settle();
    EXPECT_EQ(snap->current(), 1);
    EXPECT_FLOAT_EQ(P(), 0);
    EXPECT_FLOAT_EQ(ScaleOf(1), 1.2f);
    EXPECT_FLOAT_EQ(ScaleOf(0), 0.8f);
    EXPECT_FLOAT_EQ(ScaleOf(2), 0.8f);
    EXPECT_FLOAT_EQ(GreyOf(1), 1.0f);
    EXPECT_FLOAT_EQ(GreyOf(0), 0.5f);
    EXPECT_EQ(ArrowColour("Backward"), kShown);
    EXPECT_EQ(ArrowColour("Forward"), kShown);
}

// The edges lie half a pitch, 225, from each point. A drag to -300 has passed -225 and ends on the
// third entry, while -200 and 180 fall back to the middle one and 260 has crossed over to the
// first.
TEST_F(CarouselTest, ASlowReleaseGlidesToTheSnapPointWhoseIntervalHoldsThePosition) {
    struct Case {
        float dragTo;
        int want;
    } cases[] = {{-300, 2}, {-200, 1}, {180, 1}, {260, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dragTo);
        // Each case needs a carousel at rest on its second entry, so the scene is thrown away and
        // built anew.
        SetUp();
        Make({"A", "B", "C"});
        Settle();
        Drag({0, 0}, {c.dragTo, 0}, 40, 30);
        // Shows that the release really was a slow one; otherwise the content could travel on and
        // end in another interval.
        EXPECT_LT(std::fabs(view->velocity.x), ScrollRectSnapController::kSettleSpeed);
        Settle();
        EXPECT_EQ(snap->current(), c.want);
        EXPECT_FLOAT_EQ(P(), snap->snapPoints()[c.want]);
        EXPECT_FLOAT_EQ(ScaleOf(c.want), 1.2f);
    }
}

// Five cards give the snap points 900, 450, 0, -450 and -900, and the list opens at 450. The drag
// of 300 alone reaches no further than about 150, which is entry 2, so an index of 3 or more shows
// that the content went on after the release.
TEST_F(CarouselTest, AFastFlingKeepsScrollingWithTheIndexFollowingAndSnapsOnceSlow) {
    Make({"A", "B", "C", "D", "E"});
    Settle();
    ASSERT_EQ(snap->current(), 1);
    Drag({150, 0}, {-150, 0}, 3, 0);
    ASSERT_GT(std::fabs(view->velocity.x), 1000);
    bool followedWhileFlung = false;
    for (int i = 0; i < 600 && std::fabs(view->velocity.x) >= ScrollRectSnapController::kSettleSpeed; ++i) {
        Frames(1);
        // No glide may run while the speed is still at or above the limit, or the glide and the
        // fling would both move the content.
        EXPECT_FALSE(snap->isLerping() && std::fabs(view->velocity.x) >= ScrollRectSnapController::kSettleSpeed);
        if (snap->current() >= 3) followedWhileFlung = true;
    }
    EXPECT_TRUE(followedWhileFlung);
    Settle();
    EXPECT_FLOAT_EQ(P(), snap->snapPoints()[snap->current()]);
    EXPECT_GE(snap->current(), 3);
}

TEST_F(CarouselTest, ArrowsStepOneEntryAndAreLockedForFourTenthsOfASecond) {
    Make({"A", "B", "C"});
    Settle();
    snap->ForwardButtonPressed();
    EXPECT_TRUE(snap->arrowsLocked());
    EXPECT_EQ(snap->current(), 2);
    Frames(12);  // 0.2 s
    // Only 0.2 s have passed, so both presses must be dropped. The backward one is the telling
    // one: at the last entry a forward press would change nothing even without the lock.
    snap->ForwardButtonPressed();
    snap->BackwardButtonPressed();
    Settle();
    EXPECT_EQ(snap->current(), 2);
    EXPECT_FLOAT_EQ(P(), -450);
    // With the 12 frames before, these and at least one in Settle, 25 frames or more have passed
    // since the first press, which is longer than 0.4 s however short the glide was.
    Frames(12);
    EXPECT_FALSE(snap->arrowsLocked());
    EXPECT_EQ(ArrowColour("Forward"), kGreyedOut);
    EXPECT_FALSE(ArrowReacts("Forward"));
    EXPECT_EQ(ArrowColour("Backward"), kShown);
    EXPECT_TRUE(ArrowReacts("Backward"));

    snap->ForwardButtonPressed();  // at the last entry: nothing
    EXPECT_FALSE(snap->arrowsLocked());
    snap->BackwardButtonPressed();
    // Swallowed by the lock of the press just before, so the index goes from 2 to 1 and not to 0.
    // The press after the pause of 30 frames, half a second, makes the second step.
    snap->BackwardButtonPressed();
    Settle();
    Frames(30);
    snap->BackwardButtonPressed();
    Settle();
    EXPECT_EQ(snap->current(), 0);
    EXPECT_FLOAT_EQ(P(), 450);
    EXPECT_EQ(ArrowColour("Backward"), kGreyedOut);
    EXPECT_FALSE(ArrowReacts("Backward"));
    EXPECT_EQ(ArrowColour("Forward"), kShown);
}

TEST_F(CarouselTest, ATouchAnywhereStopsAGlideWhereItIs) {
    Make({"A", "B", "C"});
    Settle();
    Frames(30);
    // A quarter of the usual speed keeps the glide going for longer than the 0.4 s lock, so the
    // touch meets a glide that is still under way.
    snap->lerpingSpeed = 0.05f;
    snap->ForwardButtonPressed();
    Frames(30);  // the lock is over, the glide not
    ASSERT_TRUE(snap->isLerping());
    Input::QueuePointer(Input::PointerAction::Down, At({600, 330}));
    Frames(1);
    const float stopped = P();
    Frames(10);
    EXPECT_FALSE(snap->isLerping());
    EXPECT_FLOAT_EQ(P(), stopped);
    // Strictly between both snap points, so the content was halted on its way and had neither
    // stayed at the start nor arrived.
    EXPECT_LT(stopped, 0);
    EXPECT_GT(stopped, -450);
}

TEST_F(CarouselTest, HalfAPitchAwayAnEntryIsMidwayInSizeAndGrey) {
    Make({"A", "B", "C"});
    Settle();
    Input::QueuePointer(Input::PointerAction::Down, At({600, 330}));  // held: no glide starts
    Frames(1);
    // Entries 1 and 2 are now both 225 from the centre and share the same size and grey. The
    // position -225 lies in both intervals and the first one wins, so the index stays 1; entry 0
    // is 675 away, more than a pitch, and keeps the smallest size.
    snap->transform().SetLocalPosition({-225, 0, 0});
    Frames(1);
    EXPECT_EQ(snap->current(), 1);
    EXPECT_FLOAT_EQ(ScaleOf(1), 1.0f);
    EXPECT_FLOAT_EQ(ScaleOf(2), 1.0f);
    EXPECT_FLOAT_EQ(GreyOf(1), 0.75f);
    EXPECT_FLOAT_EQ(GreyOf(2), 0.75f);
    EXPECT_FLOAT_EQ(ScaleOf(0), 0.8f);
}

TEST_F(CarouselTest, BeyondBothEndsNoSnapPointMatchesAndNothingStarts) {
    Make({"A", "B", "C"});
    Settle();
    // Unrestricted movement keeps the scroll view from pulling the content back, which would bring
    // it into an interval again.
    view->movementType = ScrollView::MovementType::Unrestricted;
    // The first interval ends at 450 + 225 = 675, so 800 matches no entry and the index keeps its
    // last value. At 430 the content is inside again and the glide to 450 begins.
    snap->transform().SetLocalPosition({800, 0, 0});
    Frames(5);
    EXPECT_FALSE(snap->isLerping());
    EXPECT_EQ(snap->current(), 1);
    EXPECT_FLOAT_EQ(P(), 800);
    snap->transform().SetLocalPosition({430, 0, 0});
    Frames(1);
    EXPECT_TRUE(snap->isLerping());
    Settle();
    EXPECT_EQ(snap->current(), 0);
    EXPECT_FLOAT_EQ(P(), 450);
}

TEST_F(CarouselTest, AVerticalListRunsTheOtherWay) {
    Make({"A", "B", "C", "D"}, false);
    EXPECT_TRUE(view->vertical);
    EXPECT_FALSE(view->horizontal);
    // Four cards make 4 x 380 + 3 x 70 = 1730, and 1730 / 2 - 380 / 2 = 675 is the first point.
    EXPECT_EQ(snap->snapPoints(), (std::vector<float>{675, 225, -225, -675}));
    Settle();
    EXPECT_EQ(snap->current(), 1);
    // The content rests at the negative of the snap point: entry 1 has the point 225 and stands at
    // -225, entry 2 has -225 and stands at 225.
    EXPECT_FLOAT_EQ(P(), -225);
    snap->ForwardButtonPressed();
    Settle();
    EXPECT_EQ(snap->current(), 2);
    EXPECT_FLOAT_EQ(P(), 225);
    EXPECT_FLOAT_EQ(ScaleOf(2), 1.2f);
}

TEST_F(CarouselTest, WithoutAdsTheAdSlotGoesBeforeTheEntriesAreCollected) {
    struct Case {
        bool removeAds;
        std::vector<std::string> want;
    } cases[] = {
        {true, {"First", "Third", "Fourth"}},
        {false, {"First", "NativeAdHolderGS", "Third", "Fourth"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.removeAds);
        SetUp();
        // Has to stand between the two calls: SetUp resets the global variables, and Make runs the
        // frame in which the entries are collected.
        GlobalVariables::removeAds = c.removeAds;
        Make({"First", "NativeAdHolderGS", "Third", "Fourth"});
        std::vector<std::string> names;
        for (const auto& e : snap->entries()) names.push_back(e->name());
        EXPECT_EQ(names, c.want);
        Settle();
        // The opening entry is counted after the removal, so without ads the list opens on
        // "Third".
        EXPECT_EQ(snap->entries().at(snap->current())->name(), c.want[1]);
    }
}

}  // namespace
}  // namespace md
