// SPDX-License-Identifier: MIT
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "SlicerScene.h"
#include "tests/support/LoggedFaults.h"

namespace md::test {
namespace {

using Collider = std::function<void(SceneObject&)>;

// The same points in any order, each within `tolerance`.
::testing::AssertionResult SamePoints(Points actual, Points expected, float tolerance = 1e-4f) {
    // Orders by x, then by y. Values of x within 1e-3 count as equal, so rounding cannot swap the
    // two ends of a vertical edge: (0.5, -1) sorts before (0.49999, 1). Outlines compared this way
    // need distinct x values well over 1e-3 apart.
    auto byPlace = [](Vec2 a, Vec2 b) { return a.x < b.x - 1e-3f || (std::abs(a.x - b.x) <= 1e-3f && a.y < b.y); };
    std::sort(actual.begin(), actual.end(), byPlace);
    std::sort(expected.begin(), expected.end(), byPlace);
    // The size decides first. When the counts differ the loop never runs, so `expected[i]` cannot
    // be read past its end.
    bool same = actual.size() == expected.size();
    for (size_t i = 0; same && i < actual.size(); ++i)
        same = std::abs(actual[i].x - expected[i].x) <= tolerance && std::abs(actual[i].y - expected[i].y) <= tolerance;
    if (same) return ::testing::AssertionSuccess();
    auto print = [](const Points& p) {
        std::string s;
        for (Vec2 v : p) s += "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ") ";
        return s;
    };
    return ::testing::AssertionFailure() << "got " << print(actual) << "expected " << print(expected);
}

// Hears the slice message.
class SliceListener : public Component {
public:
    static void Describe(TypeInfo<SliceListener>& t) { t.op("OnSpriteSliced", &SliceListener::OnSpriteSliced); }
    // Records are kept in the order heard, so a test can check how many messages came as well as
    // what they held.
    void OnSpriteSliced(SpriteCutInfo record) { heard.push_back(std::move(record)); }
    std::vector<SpriteCutInfo> heard;
};

class LineSlice : public SlicerScene {
protected:
    // GoogleTest runs this once for each suite built on the fixture. The static local keeps the
    // registration to one run per program, and the comma expression gives it a value to initialise
    // from.
    static void SetUpTestSuite() {
        static const bool registered = (Registry::Get().Register<SliceListener>("SliceListener"), true);
        (void)registered;
    }
};

// --- The two halves ------------------------------------------------------------------------

struct HalvesCase {
    const char* name;
    // Adds the collider under test to the object; its points are in the object's own frame, before
    // `rotation`.
    Collider collider;
    float rotation;  // of the object, degrees
    Vec3 start, end;
    Points halfA, halfB;    // left and right of the cut direction, line points in B; empty: not checked
    bool coversOutline;     // the halves together are the whole outline, so their masses add up
};

class SliceHalves : public LineSlice, public ::testing::WithParamInterface<HalvesCase> {};

TEST_P(SliceHalves, SplitsAlongTheLine) {
    const HalvesCase& c = GetParam();
    // The 4 passed here is the total that the masses of the two pieces are checked against below.
    SceneObject& fruit = Breakable("Fruit", {0, 0}, SquarePicture(), 4);
    fruit.transform().SetRotation(Quat::FromZ(c.rotation));
    c.collider(fruit);

    SpriteCutter::SliceAllSprites(c.start, c.end);

    // Pieces are found by name: the source's name plus `_child1` for the half left of the cut
    // direction and `_child2` for the other. The size checks must be fatal, because element 0 of
    // both lists is read afterwards.
    const auto a = Pieces("Fruit_child1");
    const auto b = Pieces("Fruit_child2");
    ASSERT_EQ(a.size(), 1u);
    ASSERT_EQ(b.size(), 1u);
    if (!c.halfA.empty()) {
        EXPECT_TRUE(SamePoints(OutlineOf(*a[0]), c.halfA));
    }
    if (!c.halfB.empty()) {
        EXPECT_TRUE(SamePoints(OutlineOf(*b[0]), c.halfB));
    }
    // Not every case keeps the whole outline. The cut box gives an upper piece of area 0.58 and a
    // lower one of 0.6728, together 1.2528, while the full diamond has 2 x 1.16 x 0.58 = 1.3456.
    // The difference is the two slivers above the line between x = 1 and x = 1.16 on either side.
    if (c.coversOutline) {
        EXPECT_NEAR(MassOf(*a[0]) + MassOf(*b[0]), 4.0f, 1e-4f);
    }
    // The source is switched off by the cut, not left in place beside its pieces.
    EXPECT_FALSE(fruit.activeSelf());
}

// The points are captured by value because the returned function runs long after this parameter is
// gone.
Collider Polygon(Points points) {
    return [points](SceneObject& o) { o.AddComponent<PolygonCollider2D>().SetPoints(points); };
}

// Which half is A follows from the direction of the line. Going up at x = 0.5, the left side is
// the one with the smaller x. For the rectangle turned by 90 degrees, world (-3, 0) becomes local
// (0, 3) and (3, 0) becomes (0, -3), so the cut runs downwards there, enters at (0, 1), leaves at
// (0, -1), and has the +x side on its left.
INSTANTIATE_TEST_SUITE_P(
    Lines, SliceHalves,
    ::testing::Values(
        // The box is cut by its diamond; entry and exit are the hits on the box's own edges. The
        // diamond's side corners lie on the line and go to the second half.
        HalvesCase{"BoxAcrossTheMiddle", [](SceneObject& o) { o.AddComponent<BoxCollider2D>().SetSize({2, 1}); }, 0,
                   {-3, 0, 0}, {3, 0, 0}, {{-1, 0}, {1, 0}, {0, 0.58f}},
                   {{-1, 0}, {1, 0}, {0, -0.58f}, {1.16f, 0}, {-1.16f, 0}}, false},
        HalvesCase{"SquareOffCentre", Polygon(kSquare), 0, {0.5f, -3, 0}, {0.5f, 3, 0},
                   {{0.5f, -1}, {0.5f, 1}, {-1, -1}, {-1, 1}}, {{0.5f, -1}, {0.5f, 1}, {1, -1}, {1, 1}}, true},
        // The line is brought into the object's own turned frame.
        HalvesCase{"TurnedRectangle", Polygon({{-2, -1}, {2, -1}, {2, 1}, {-2, 1}}), 90, {-3, 0, 0}, {3, 0, 0},
                   {{0, 1}, {0, -1}, {2, -1}, {2, 1}}, {{0, 1}, {0, -1}, {-2, -1}, {-2, 1}}, true},
        // Entry and exit lie on the round shape, a little outside the outline's edges.
        HalvesCase{"CircleBelowItsCentre", [](SceneObject& o) { o.AddComponent<CircleCollider2D>().SetRadius(1); }, 0,
                   {-2, -0.3f, 0}, {2, -0.3f, 0}, {}, {}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// SamePoints ignores order, so the order of the outline points is pinned here. The diamond's
// corners are 1.16 times the box's half sizes: 1 x 1.16 = 1.16 across and 0.5 x 1.16 = 0.58 up.
TEST_F(LineSlice, TheBoxsUpperHalfComesInOrder) {
    SceneObject& crate = Breakable("Crate", {0, 0});
    WithBox(crate, {2, 1});
    SpriteCutter::SliceAllSprites({-3, 0, 0}, {3, 0, 0});
    const auto upper = Pieces("Crate_child1");
    const auto lower = Pieces("Crate_child2");
    ASSERT_EQ(upper.size(), 1u);
    ASSERT_EQ(lower.size(), 1u);
    const Points& a = OutlineOf(*upper[0]);
    ASSERT_EQ(a.size(), 3u);
    // Entry, exit, then the top corner, which runs counter-clockwise. The two cut points are
    // compared with a tolerance, the corner exactly.
    EXPECT_NEAR(a[0].x, -1, 1e-5f);
    EXPECT_NEAR(a[1].x, 1, 1e-5f);
    EXPECT_EQ(a[2], Vec2(0, 0.58f));
    // From the diamond's left corner along the bottom, back along the line.
    const Points& b = OutlineOf(*lower[0]);
    ASSERT_EQ(b.size(), 5u);
    EXPECT_EQ(b[0], Vec2(-1.16f, 0));
    EXPECT_EQ(b[1], Vec2(0, -0.58f));
    EXPECT_EQ(b[2], Vec2(1.16f, 0));
    EXPECT_NEAR(b[3].x, 1, 1e-5f);
    EXPECT_NEAR(b[4].x, -1, 1e-5f);
}

// --- Records and the message ---------------------------------------------------------------

TEST_F(LineSlice, RecordsTellWhereTheLineEnteredAndLeft) {
    // The flag changes only what the caller's record says about the source. The pieces, the
    // message and the fate of the source are the same in both passes.
    for (bool destroy : {false, true}) {
        SCOPED_TRACE(destroy ? "destroying" : "keeping");
        // Both passes build an object called Fruit and look at its pieces, so each starts from a
        // reset engine.
        Engine::Reset();
        SceneObject& fruit = Breakable("Fruit", {1, 2});
        WithPolygon(fruit, kSquare);
        auto& listener = fruit.AddComponent<SliceListener>();
        SpriteCutInfoList records;

        SpriteCutter::SliceAllSprites({-2, 2.5f, 0}, {4, 2.5f, 0}, destroy, &records);

        ASSERT_EQ(records.size(), 1u);
        const SpriteCutInfo& record = records[0];
        // With `destroy` set the record's reference to the source is empty, although the object
        // itself still exists, as the checks after the step show.
        EXPECT_EQ(record.SlicedObject.get(), destroy ? nullptr : &fruit);
        // The positions are in world space. The square around (1, 2) covers x from 0 to 2 and y
        // from 1 to 3, so the line at y = 2.5 enters at (0, 2.5) and leaves at (2, 2.5).
        EXPECT_NEAR(record.SliceEnterWorldPosition.x, 0, 1e-5f);
        EXPECT_NEAR(record.SliceEnterWorldPosition.y, 2.5f, 1e-5f);
        EXPECT_NEAR(record.SliceExitWorldPosition.x, 2, 1e-5f);
        EXPECT_NEAR(record.SliceExitWorldPosition.y, 2.5f, 1e-5f);
        ASSERT_EQ(record.ChildObjects().size(), 2u);
        EXPECT_EQ(record.ChildObjects()[0]->name(), "Fruit_child1");
        EXPECT_EQ(record.ChildObjects()[1]->name(), "Fruit_child2");
        // A line slice never destroys its source.
        RunSteps(1);
        EXPECT_FALSE(fruit.destroyed());
        EXPECT_FALSE(fruit.activeSelf());

        // The message names the source whatever the caller keeps.
        ASSERT_EQ(listener.heard.size(), 1u);
        EXPECT_EQ(listener.heard[0].SlicedObject.get(), &fruit);
        EXPECT_EQ(listener.heard[0].ChildObjects().size(), 2u);
    }
}

TEST_F(LineSlice, EveryObjectOnTheLineIsCutOnceAndItsPiecesNotAgain) {
    WithPolygon(Breakable("Left", {-2, 0}), kSquare);
    WithPolygon(Breakable("Right", {2, 0}), kSquare);
    SpriteCutInfoList records;
    // The squares cover x from -3 to -1 and from 1 to 3, so one line crosses both. The new pieces
    // touch that same line, and cutting them within the call would give more than two records.
    SpriteCutter::SliceAllSprites({-4, 0.2f, 0}, {4, 0.2f, 0}, true, &records);
    EXPECT_EQ(records.size(), 2u);
    EXPECT_EQ(Pieces("Left_child1").size() + Pieces("Left_child2").size(), 2u);
    EXPECT_EQ(Pieces("Right_child1").size() + Pieces("Right_child2").size(), 2u);
}

// --- Which objects are cut -----------------------------------------------------------------

struct EligibilityCase {
    const char* name;
    // Changes the object before the cut, for example by removing a component the cutter needs.
    std::function<void(SceneObject& fruit)> prepare;
    std::function<void(SceneObject& fruit)> slice;
    bool cut;
};

class SliceEligibility : public LineSlice, public ::testing::WithParamInterface<EligibilityCase> {};

TEST_P(SliceEligibility, OnlyWhatTheCallNamesIsCut) {
    SceneObject& fruit = Breakable("Fruit", {0, 0});
    WithPolygon(fruit, kSquare);
    // Tag and layer are the same in every case; the cases differ in what the slice call asks for
    // or in what `prepare` alters.
    fruit.SetTag("Fruits");
    fruit.SetLayer(4);
    GetParam().prepare(fruit);
    // A step passes between the preparation and the cut, so a component removed with Destroy has
    // had its step to go.
    RunSteps(1);
    GetParam().slice(fruit);
    EXPECT_EQ(!fruit.activeSelf(), GetParam().cut);
    EXPECT_EQ(Pieces("Fruit_child1").size(), GetParam().cut ? 1u : 0u);
    // An object that does not qualify is passed over in silence, unlike the refusals further down,
    // which give a reason.
    if (!GetParam().cut) {
        EXPECT_TRUE(Log::TakeCaptured().empty());
    }
}

// Both ends lie well outside the square, which spans -1 to 1, and y = 0.1 keeps the line away from
// its corners and its centre.
const Vec3 kFrom{-3, 0.1f, 0}, kTo{3, 0.1f, 0};
// Stands in where a case needs no preparation: calling an empty std::function would throw.
void Nothing(SceneObject&) {}

// The tag is written as a std::string because a bare literal would rather convert to bool, and
// other calls pass a bool in that same place. Layers are chosen by bit: the object is on layer 4,
// so `1u << 4` includes it and `1u << 3` does not. LineStopsShort ends at x = -2, one unit before
// the square's left edge at -1.
INSTANTIATE_TEST_SUITE_P(
    Objects, SliceEligibility,
    ::testing::Values(
        EligibilityCase{"AnyObject", Nothing, [](SceneObject&) { SpriteCutter::SliceAllSprites(kFrom, kTo); }, true},
        EligibilityCase{"MatchingTag", Nothing, [](SceneObject&) { SpriteCutter::SliceAllSprites(kFrom, kTo, std::string("Fruits")); }, true},
        EligibilityCase{"OtherTag", Nothing, [](SceneObject&) { SpriteCutter::SliceAllSprites(kFrom, kTo, std::string("Bomb")); }, false},
        EligibilityCase{"LayerInMask", Nothing, [](SceneObject&) { SpriteCutter::SliceAllSprites(kFrom, kTo, 1u << 4); }, true},
        EligibilityCase{"LayerOutsideMask", Nothing, [](SceneObject&) { SpriteCutter::SliceAllSprites(kFrom, kTo, 1u << 3); }, false},
        EligibilityCase{"TheNamedSprite", Nothing, [](SceneObject& f) { SpriteCutter::SliceSprite(kFrom, kTo, &f); }, true},
        EligibilityCase{"AnotherSprite", Nothing,
                        [](SceneObject&) {
                            // Fruit lies on the line but is not the sprite named in the call, so
                            // it must stay whole.
                            SceneObject& other = SlicerScene::Breakable("Other", {0, 3});
                            SpriteCutter::SliceSprite(kFrom, kTo, &other);
                        },
                        false},
        EligibilityCase{"NoSpriteGiven", Nothing, [](SceneObject&) { SpriteCutter::SliceSprite(kFrom, kTo, nullptr); }, false},
        EligibilityCase{"KinematicBody", [](SceneObject& f) { f.GetComponent<RigidBody2D>()->SetKinematic(true); },
                        [](SceneObject&) { SpriteCutter::SliceAllSprites(kFrom, kTo); }, false},
        EligibilityCase{"NoRigidBody", [](SceneObject& f) { Destroy(*f.GetComponent<RigidBody2D>()); },
                        [](SceneObject&) { SpriteCutter::SliceAllSprites(kFrom, kTo); }, false},
        EligibilityCase{"NoPicture", [](SceneObject& f) { Destroy(*f.GetComponent<SpriteRenderer>()); },
                        [](SceneObject&) { SpriteCutter::SliceAllSprites(kFrom, kTo); }, false},
        EligibilityCase{"LineStopsShort", Nothing, [](SceneObject&) { SpriteCutter::SliceAllSprites({-3, 0.1f, 0}, {-2, 0.1f, 0}); }, false}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Refusals with a reason ----------------------------------------------------------------

struct RefusalCase {
    const char* name;
    Points outline;
    Vec3 start, end;
    bool namedSprite;  // SliceSprite rather than SliceAllSprites
    // The exact lines expected, in order, while logging is on. An empty list means the refusal is
    // silent even then.
    std::vector<std::string> warnings;
};

class SliceRefusal : public LineSlice, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(SliceRefusal, LeavesTheObjectWholeAndSaysWhyWhileLogging) {
    // Expected warnings are announced before any cut is made.
    for (const std::string& line : GetParam().warnings) ExpectLoggedWarning(line);
    const RefusalCase& c = GetParam();
    // Turning logging off may silence the reason but must not change the outcome: the object stays
    // whole in both passes.
    for (bool logging : {true, false}) {
        SCOPED_TRACE(logging ? "logging" : "quiet");
        Engine::Reset();
        SpriteCutter::SetDebugLoggingEnabled(logging);
        SceneObject& fruit = Breakable("Fruit", {0, 0});
        WithPolygon(fruit, c.outline);
        // Throws away whatever the setup logged, so the comparison below sees only the lines from
        // the cut.
        Log::TakeCaptured();

        if (c.namedSprite)
            SpriteCutter::SliceSprite(c.start, c.end, &fruit);
        else
            SpriteCutter::SliceAllSprites(c.start, c.end);

        EXPECT_TRUE(fruit.activeSelf());
        EXPECT_TRUE(Pieces("Fruit_child1").empty());
        EXPECT_EQ(Log::TakeCaptured(), logging ? c.warnings : std::vector<std::string>{});
    }
}

// The notch at (1, 1) makes this outline concave. The line at x = 1.5 misses it, entering at y =
// 0.75 and leaving at y = 1.25, so the refusal depends on the whole outline and not on where the
// cut runs.
const Points kArrowHead{{0, 0}, {2, 1}, {0, 2}, {1, 1}};

// In the sliver case the line leaves a strip about 0.00001 wide and 2 high on the right, an area
// of roughly 0.00002. One half being too small is enough to refuse the whole cut.
INSTANTIATE_TEST_SUITE_P(
    Cuts, SliceRefusal,
    ::testing::Values(
        RefusalCase{"StartsInsideTheNamedSprite", kSquare, {0, 0.2f, 0}, {3, 0.2f, 0}, true,
                    {"Failed to slice Fruit - start or end cut point is inside the collision mesh"}},
        RefusalCase{"EndsInsideTheNamedSprite", kSquare, {-3, 0.2f, 0}, {0.5f, 0.2f, 0}, true,
                    {"Failed to slice Fruit - start or end cut point is inside the collision mesh"}},
        // Said only when the caller named the object.
        RefusalCase{"StartsInsideAnyObject", kSquare, {0, 0.2f, 0}, {3, 0.2f, 0}, false, {}},
        RefusalCase{"ConcaveOutline", kArrowHead, {1.5f, -1, 0}, {1.5f, 3, 0}, false,
                    {"Failed to slice Fruit - original shape is not convex"}},
        RefusalCase{"SliverBelowTheMinimumArea", kSquare, {0.99999f, -3, 0}, {0.99999f, 3, 0}, false,
                    {"Vertices rejected - below minimum area"}}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Cutting pieces again ------------------------------------------------------------------

struct DepthCase {
    // A piece is cut only while its own cut count is below this number; a negative number sets no
    // limit.
    int maxCutDepth;
    // After cutting the source, then its halves, then two of its quarters.
    size_t piecesLeft;
    // Total over all three calls, since they append to the same list.
    size_t records;
};

class SliceDepth : public LineSlice, public ::testing::WithParamInterface<DepthCase> {};

// The first line makes 2 halves with count 0. The second crosses both, giving 4 quarters with
// count 1 and 3 records in total. The third, at x = -0.5, crosses only the two quarters left of
// 0.3, giving 6 pieces and 5 records. Depth 0 stops after the first line and depth 1 after the
// second; depth 2 and no limit allow all three.
TEST_P(SliceDepth, PiecesAreCutUntilTheirDepth) {
    const int depth = GetParam().maxCutDepth;
    SceneObject& fruit = Breakable("Fruit", {0, 0});
    WithPolygon(fruit, kSquare);
    SpriteCutInfoList records;

    SpriteCutter::SliceAllSprites({0.3f, -3, 0}, {0.3f, 3, 0}, true, depth, &records);
    SpriteCutter::SliceAllSprites({-3, 0.3f, 0}, {3, 0.3f, 0}, true, depth, &records);
    SpriteCutter::SliceAllSprites({-0.5f, -3, 0}, {-0.5f, 3, 0}, true, depth, &records);

    // Pieces that were themselves cut must not turn up here, or the counts would be higher than
    // the 2, 4 and 6 expected.
    const auto pieces = Find::ComponentsOfType<SlicedSprite>();
    EXPECT_EQ(pieces.size(), GetParam().piecesLeft);
    EXPECT_EQ(records.size(), GetParam().records);
}

INSTANTIATE_TEST_SUITE_P(Depths, SliceDepth,
                         ::testing::Values(DepthCase{0, 2, 1}, DepthCase{1, 4, 3}, DepthCase{2, 6, 5},
                                           DepthCase{-1, 6, 5}),
                         [](const auto& info) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so the minus sign of -1 cannot appear.
                             return info.param.maxCutDepth < 0 ? std::string("Unlimited")
                                                               : "Depth" + std::to_string(info.param.maxCutDepth);
                         });

TEST_F(LineSlice, APieceCutAgainCountsOneMoreCut) {
    SceneObject& fruit = Breakable("Fruit", {0, 0});
    WithPolygon(fruit, kSquare);
    SpriteCutInfoList records;
    SpriteCutter::SliceSprite({0, -3, 0}, {0, 3, 0}, &fruit, true, &records);
    ASSERT_EQ(records.size(), 1u);
    // The line runs upwards, so the second child is the right half, x from 0 to 1. The next line,
    // at y = 0.5, crosses it.
    SceneObject& half = *records[0].ChildObjects()[1].get();
    const SlicedSprite& halfSprite = *half.GetComponent<SlicedSprite>();
    // Pieces cut straight from a picture start at 0; the count grows only when a piece is cut.
    EXPECT_EQ(halfSprite.CutsSinceParentObject(), 0);

    SpriteCutter::SliceSprite({-3, 0.5f, 0}, {3, 0.5f, 0}, &half, true, &records);

    ASSERT_EQ(records.size(), 2u);
    for (const Ref<SceneObject>& piece : records[1].ChildObjects()) {
        const SlicedSprite& sliced = *piece->GetComponent<SlicedSprite>();
        EXPECT_EQ(sliced.CutsSinceParentObject(), 1);
        // For a piece of a piece, the parent id is that of the SlicedSprite component, not of the
        // object carrying it.
        EXPECT_EQ(sliced.ParentInstanceID(), halfSprite.instanceId());
    }
    EXPECT_FALSE(half.activeSelf());
}

}  // namespace
}  // namespace md::test
