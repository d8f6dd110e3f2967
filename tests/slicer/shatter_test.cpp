// SPDX-License-Identifier: MIT
#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "Coverage.h"
#include "SlicerScene.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "tests/support/LoggedFaults.h"

namespace md::test {
namespace {

using Collider = std::function<void(SceneObject&)>;

// The points are captured by value: the returned function is kept in the case tables and runs long
// after this parameter is gone.
Collider Polygon(Points points) {
    return [points](SceneObject& o) { o.AddComponent<PolygonCollider2D>().SetPoints(points); };
}
Collider Box(Vec2 size) {
    return [size](SceneObject& o) { o.AddComponent<BoxCollider2D>().SetSize(size); };
}
Collider Circle(float radius) {
    return [radius](SceneObject& o) { o.AddComponent<CircleCollider2D>().SetRadius(radius); };
}

// --- What a shatter leaves behind ----------------------------------------------------------

struct ShatterCase {
    const char* name;
    // Puts the collider on a fruit the test has already made, so a case can be described before
    // any scene exists.
    Collider collider;
    // Picks how a box is split: 0 and 1 along a diagonal, 2 across, 3 up and down. The cases with
    // other shapes leave it at 0.
    int vectorIndex;
    size_t pieces;
    bool sourceRemoved;
    // Whether the shatter adds a record. That does not depend on the number of pieces: the unknown
    // swipe has a record with none in it.
    bool recorded;
    std::vector<Points> outlines;  // of the pieces in order; empty: not checked
};

class ShatterOutcome : public SlicerScene, public ::testing::WithParamInterface<ShatterCase> {};

TEST_P(ShatterOutcome, PiecesSourceAndRecord) {
    const ShatterCase& c = GetParam();
    SceneObject& fruit = Breakable("Fruit", {0, 0});
    c.collider(fruit);
    // The handle turns null when the fruit is destroyed. No step runs before it is checked, so the
    // removal has to show as soon as ShatterSprite returns.
    Ref<SceneObject> source(&fruit);
    SpriteCutInfoList records;

    SpriteCutter::ShatterSprite(fruit, 60, true, &records, c.vectorIndex);

    const auto pieces = Pieces("Fruit_child");
    // This must stop the test on a mismatch, since the loops below index the pieces by the
    // expected counts.
    ASSERT_EQ(pieces.size(), c.pieces);
    EXPECT_EQ(!source, c.sourceRemoved);
    ASSERT_EQ(records.size(), c.recorded ? 1u : 0u);
    if (c.recorded) {
        const auto& children = records[0].ChildObjects();
        ASSERT_EQ(children.size(), pieces.size());
        // The record has to list the same objects in the same order as the scene does, not merely
        // as many.
        for (size_t i = 0; i < pieces.size(); ++i) EXPECT_EQ(children[i].get(), pieces[i]) << "piece " << i;
    }
    for (size_t i = 0; i < c.outlines.size(); ++i) EXPECT_EQ(OutlineOf(*pieces[i]), c.outlines[i]) << "piece " << i;
}

// The circle's outline has 32 points, and n points make n - 2 triangles, hence 30. A box of {2, 4}
// has corners at 1 and 2 from its centre. The diagonal swipes use those corners, while the other
// two use points beyond the edges: 1.16 is 1.16 times 1 and 2.32 is 1.16 times 2, with the side
// points at -0.4, which is -0.2 times 2. Both triangles of a split share the edge along the swipe.
INSTANTIATE_TEST_SUITE_P(
    Outlines, ShatterOutcome,
    ::testing::Values(
        ShatterCase{"CircleGivesThirtyTriangles", Circle(1), 0, 30, true, true, {}},
        ShatterCase{"SquareGivesTwoTrianglesLastEarFirst", Polygon(kSquare), 0, 2, true, true,
                    {{{-1, 1}, {1, 1}, {1, -1}}, {{1, -1}, {-1, -1}, {-1, 1}}}},
        ShatterCase{"BoxSwipedDiagonallyDown", Box({2, 4}), 0, 2, true, true,
                    {{{-1, 2}, {1, 2}, {1, -2}}, {{1, -2}, {-1, -2}, {-1, 2}}}},
        ShatterCase{"BoxSwipedDiagonallyUp", Box({2, 4}), 1, 2, true, true,
                    {{{1, 2}, {1, -2}, {-1, -2}}, {{-1, -2}, {-1, 2}, {1, 2}}}},
        ShatterCase{"BoxSwipedAcross", Box({2, 4}), 2, 2, true, true,
                    {{{-1.16f, -0.4f}, {0, 2.32f}, {1.16f, -0.4f}}, {{1.16f, -0.4f}, {0, -2.32f}, {-1.16f, -0.4f}}}},
        ShatterCase{"BoxSwipedUpAndDown", Box({2, 4}), 3, 2, true, true,
                    {{{0, 2.32f}, {1.16f, -0.4f}, {0, -2.32f}}, {{0, -2.32f}, {-1.16f, -0.4f}, {0, 2.32f}}}},
        // Four zero points make no triangles, yet the source is gone and the record stays empty.
        ShatterCase{"BoxWithUnknownSwipe", Box({2, 4}), 7, 0, true, true, {}},
        // Triangles are never broken again: no record, the object stays.
        ShatterCase{"TriangleStaysWhole", Polygon({{0, 0}, {1, 0}, {0, 1}}), 0, 0, false, false, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Masses by area ------------------------------------------------------------------------

struct MassCase {
    const char* name;
    Collider collider;
    float sourceMass;
    // When masses are listed there must be one for each piece, as at() throws beyond the end.
    std::vector<float> pieceMasses;  // empty: each by its share of the outline's area
};

class ShatterMasses : public SlicerScene, public ::testing::WithParamInterface<MassCase> {};

TEST_P(ShatterMasses, EachPieceWeighsItsShareOfTheArea) {
    const MassCase& c = GetParam();
    SceneObject& fruit = Breakable("Fruit", {0, 0}, SquarePicture(), c.sourceMass);
    c.collider(fruit);
    SpriteCutter::ShatterSprite(fruit, 60);

    const auto pieces = Pieces("Fruit_child");
    ASSERT_FALSE(pieces.empty());
    float total = 0;
    for (size_t i = 0; i < pieces.size(); ++i) {
        // The sum is taken in every case, so a case without listed masses still checks that no
        // mass is lost or added.
        total += MassOf(*pieces[i]);
        if (!c.pieceMasses.empty()) {
            EXPECT_FLOAT_EQ(MassOf(*pieces[i]), c.pieceMasses.at(i)) << "piece " << i;
        }
    }
    // The tolerance grows with the mass, as the rounding of the shares does: for the circle of 12
    // it is 0.0012.
    EXPECT_NEAR(total, c.sourceMass, 1e-4f * c.sourceMass);
}

// The trapezoid has parallel sides of 3 and 1 and a height of 1, so its area is 2. An ear with the
// short side as its base has area 0.5, a quarter, which makes 2 of the mass 8 and leaves 6 for the
// other piece.
INSTANTIATE_TEST_SUITE_P(
    Outlines, ShatterMasses,
    ::testing::Values(
        // The first ear of this trapezoid covers a quarter of it.
        MassCase{"TrapezoidQuarterAndThreeQuarters", Polygon({{0, 0}, {3, 0}, {2, 1}, {1, 1}}), 8, {2, 6}},
        MassCase{"SquareInHalves", Polygon(kSquare), 3, {1.5f, 1.5f}},
        MassCase{"BoxInHalves", Box({2, 1}), 5, {2.5f, 2.5f}},
        MassCase{"CircleInThirtyShares", Circle(1.5f), 12, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// --- The pieces ----------------------------------------------------------------------------

TEST_F(SlicerScene, PiecesTakeTheSourcesPlaceSettingsAndMotion) {
    SceneObject& holder = SceneObject::Create("Holder");
    // A holder away from the origin makes local and world positions differ. The fruit at (3, 1) in
    // the world sits at (2, -1) in the holder, so a piece that mixed up the two would land
    // elsewhere.
    holder.transform().SetPosition({1, 2, 0});
    SceneObject& fruit = Breakable("Fruit", {3, 1});
    fruit.transform().SetParent(&holder.transform());
    fruit.transform().SetRotation(Quat::FromZ(30));
    fruit.transform().SetLocalScale({1.5f, 1.5f, 1});
    fruit.SetLayer(4);
    fruit.GetComponent<SpriteRenderer>()->sortingLayerName = "Foreground";
    fruit.GetComponent<SpriteRenderer>()->sortingOrder = 7;
    auto& body = *fruit.GetComponent<RigidBody2D>();
    // Each setting gets a value of its own, so one copied into the place of another is noticed.
    body.SetDrag(0.5f);
    body.SetAngularDrag(0.25f);
    body.SetGravityScale(2);
    body.SetCollisionDetectionMode(CollisionDetectionMode2D::Continuous);
    body.SetVelocity({1, 4});
    // The pieces are expected to share this very material, not to have one with equal numbers.
    const auto surface = PhysicsMaterial2D::Define("JuicySurface", 0.1f, 0.6f);
    auto& collider = fruit.AddComponent<PolygonCollider2D>();
    collider.SetPoints(kSquare);
    collider.SetSharedMaterial(surface);

    // No push: the pieces keep exactly the source's motion.
    SpriteCutter::ShatterSprite(fruit, 0);

    const auto pieces = Pieces("Fruit_child");
    ASSERT_EQ(pieces.size(), 2u);
    for (SceneObject* piece : pieces) {
        EXPECT_EQ(piece->transform().parent(), &holder.transform());
        // This is the world position. All the pieces stand exactly where the source stood, and
        // their differing outlines keep them apart.
        const Vec3 at = piece->transform().position();
        EXPECT_NEAR(at.x, 3, 1e-5f);
        EXPECT_NEAR(at.y, 1, 1e-5f);
        EXPECT_NEAR(piece->transform().rotation().ZDegrees(), 30, 1e-3f);
        EXPECT_EQ(piece->transform().localScale(), Vec3(1.5f, 1.5f, 1));
        EXPECT_EQ(piece->layer(), 4);
        EXPECT_EQ(piece->tag(), "Untagged");

        const auto& pieceBody = *piece->GetComponent<RigidBody2D>();
        EXPECT_FLOAT_EQ(pieceBody.drag(), 0.5f);
        EXPECT_FLOAT_EQ(pieceBody.angularDrag(), 0.25f);
        EXPECT_FLOAT_EQ(pieceBody.gravityScale(), 2);
        EXPECT_EQ(pieceBody.collisionDetectionMode(), CollisionDetectionMode2D::Continuous);
        EXPECT_NEAR(pieceBody.velocity().x, 1, 1e-4f);
        EXPECT_NEAR(pieceBody.velocity().y, 4, 1e-4f);
        EXPECT_EQ(piece->GetComponent<PolygonCollider2D>()->sharedMaterial(), surface);

        const auto& sliced = *piece->GetComponent<SlicedSprite>();
        EXPECT_EQ(sliced.ParentInstanceID(), fruit.instanceId());
        // A shatter does not count as a cut. Only line slices raise this number.
        EXPECT_EQ(sliced.CutsSinceParentObject(), 0);
        ASSERT_NE(sliced.MeshRenderer(), nullptr);
        EXPECT_EQ(sliced.MeshRenderer()->sortingLayerName, "Foreground");
        EXPECT_EQ(sliced.MeshRenderer()->sortingOrder, 7);
    }
}

TEST_F(SlicerScene, PiecesFlyAwayFromTheSourcesCentre) {
    // The fruit stands away from the origin, so a push measured from the world's origin instead of
    // the fruit's centre would send some pieces the wrong way.
    SceneObject& fruit = Breakable("Fruit", {2, -1});
    WithCircle(fruit, 1);
    SpriteCutter::ShatterSprite(fruit, 60);
    const auto pieces = Pieces("Fruit_child");
    ASSERT_EQ(pieces.size(), 30u);
    // A push given as a force becomes velocity only when the physics steps.
    RunSteps(1);

    for (SceneObject* piece : pieces) {
        const Points& triangle = OutlineOf(*piece);
        // The corners are relative to the fruit's centre, so their sum is three times the
        // triangle's centre and points the same way. Dividing by three would not change the sign
        // below.
        const Vec2 outward = triangle[0] + triangle[1] + triangle[2];
        EXPECT_GT(Vec2::Dot(piece->GetComponent<RigidBody2D>()->velocity(), outward), 0.0f) << piece->instanceId();
    }
}

TEST_F(SlicerScene, ARecordNamesTheSourceOnlyWhenItIsKept) {
    SceneObject& kept = Breakable("Kept", {-3, 0});
    WithPolygon(kept, kSquare);
    SceneObject& removed = Breakable("Removed", {3, 0});
    WithPolygon(removed, kSquare);
    SpriteCutInfoList records;

    // Both calls write to one list, which is added to and not cleared. The kept fruit is therefore
    // record 0 and the removed one record 1.
    SpriteCutter::ShatterSprite(kept, 60, false, &records, 0);
    SpriteCutter::ShatterSprite(removed, 60, true, &records, 0);

    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].SlicedObject.get(), &kept);
    // Keeping the source means it still exists but is switched off, so it does not show together
    // with its pieces.
    EXPECT_FALSE(kept.activeSelf());
    EXPECT_FALSE(records[1].SlicedObject);
    for (const SpriteCutInfo& record : records) {
        // A shatter has no line that enters and leaves the object, so both positions stay zero.
        EXPECT_EQ(record.SliceEnterWorldPosition, Vec2());
        EXPECT_EQ(record.SliceExitWorldPosition, Vec2());
        EXPECT_EQ(record.ChildObjects().size(), 2u);
    }
}

TEST_F(SlicerScene, APieceOfAPieceRemembersItsAncestry) {
    SceneObject& fruit = Breakable("Fruit", {0, 0});
    WithPolygon(fruit, {{-2, -1}, {2, -1}, {2, 1}, {-2, 1}});
    SpriteCutInfoList records;
    // A vertical cut leaves two rectangles, which shatter again.
    SpriteCutter::SliceSprite({0, -3, 0}, {0, 3, 0}, &fruit, true, &records);
    ASSERT_EQ(records.size(), 1u);
    // Halves are numbered from 1 in their names, so this is Fruit_child1, and its own pieces add
    // another _child to that.
    SceneObject& half = *records[0].ChildObjects()[0].get();
    const SlicedSprite& halfSprite = *half.GetComponent<SlicedSprite>();

    SpriteCutter::ShatterSprite(half, 60);

    const auto pieces = Pieces("Fruit_child1_child");
    ASSERT_EQ(pieces.size(), 2u);
    for (SceneObject* piece : pieces) {
        const auto& sliced = *piece->GetComponent<SlicedSprite>();
        // The half was cut once, and its pieces carry that count on unchanged.
        EXPECT_EQ(sliced.CutsSinceParentObject(), 1);
        EXPECT_EQ(sliced.ParentInstanceID(), halfSprite.instanceId());
        EXPECT_EQ(sliced.MeshRenderer()->sharedMaterial(), halfSprite.MeshRenderer()->sharedMaterial());
    }
}

// --- Pieces of line slices ------------------------------------------------------------------

// A line through a corner can put that corner into a half twice (as the cut's exit and as a point
// on the line), and points on the line make straight runs. Halves and quarters cut through their
// own corners at random angles still triangulate into the whole of their area, so their shatter
// pieces weigh as much as they did.
TEST_F(SlicerScene, PiecesCutThroughTheirCornersShatterIntoTrianglesCoveringThem) {
    // Cuts through corners can leave slivers and doubled points, and the warnings about those are
    // expected here.
    AllowLoggedWarnings("Vertices rejected");
    AllowLoggedWarnings("too small or too flat for physics");
    Points circle;
    // The 32 points are a sixteenth of pi apart, starting at the top and going clockwise: k = 0 is
    // (0, 1) and k = 8 is (1, 0). They have to match the outline the slicer gives a circle, or the
    // cuts would miss its corners.
    for (int k = 0; k < 32; ++k) circle.emplace_back(std::sin(k * md::kPi / 16), std::cos(k * md::kPi / 16));
    const struct {
        const char* what;
        Collider collider;
        // Repeats the corners of the collider, which is only a function here and cannot be asked
        // for them.
        Points outline;
    } sources[] = {
        {"square", Polygon(kSquare), kSquare},
        {"hexagon", Polygon({{1, 0}, {0.5f, 0.875f}, {-0.5f, 0.875f}, {-1, 0}, {-0.5f, -0.875f}, {0.5f, -0.875f}}),
         {{1, 0}, {0.5f, 0.875f}, {-0.5f, 0.875f}, {-1, 0}, {-0.5f, -0.875f}, {0.5f, -0.875f}}},
        {"circle", Circle(1), circle},
    };
    // A fixed seed makes a failing cut come back on the next run.
    std::mt19937 generator(3);
    // Half a turn is enough, since a line turned by pi is the same line.
    std::uniform_real_distribution<float> turn(0, md::kPi);
    // A cut of 8 units at a random angle through `p`.
    auto cutThrough = [&](Vec2 p) {
        const float angle = turn(generator);
        // Four units to each side reach past the shapes. The farthest corners of the square are
        // about 2.83 apart, so the cut ends outside from whichever corner it starts.
        const Vec3 half{4 * std::cos(angle), 4 * std::sin(angle), 0};
        return std::pair{Vec3{p.x, p.y, 0} - half, Vec3{p.x, p.y, 0} + half};
    };
    int pieces = 0;
    for (const auto& source : sources)
        for (int trial = 0; trial < 24; ++trial) {
            SCOPED_TRACE(std::string(source.what) + ", cut " + std::to_string(trial));
            // Each trial starts from an empty scene, or SliceAllSprites would cut what earlier
            // trials left as well.
            Clean();
            SceneObject& fruit = Breakable("Fruit", {0, 0}, SquarePicture(), 4);
            source.collider(fruit);
            RunSteps(1);
            // The trials go round the corners: with 24 of them each corner of the square is used 6
            // times and each of the hexagon 4 times, while the circle uses 24 of its 32 points.
            const auto [start, end] = cutThrough(source.outline[trial % source.outline.size()]);
            SpriteCutInfoList sliced;
            SpriteCutter::SliceAllSprites(start, end, true, &sliced);
            std::vector<Ref<SceneObject>> cut;
            for (const SpriteCutInfo& record : sliced) cut.insert(cut.end(), record.ChildObjects().begin(), record.ChildObjects().end());
            // The number of halves is fixed before the loop because the loop adds the quarters to
            // the same list. Reading size() each time would cut the quarters again too.
            for (size_t h = 0, halves = cut.size(); h < halves; ++h) {
                const Points& outline = OutlineOf(*cut[h]);
                const auto [again, to] = cutThrough(outline[trial % outline.size()]);
                SpriteCutInfoList quarters;
                SpriteCutter::SliceSprite(again, to, cut[h].get(), true, &quarters);
                for (const SpriteCutInfo& record : quarters)
                    cut.insert(cut.end(), record.ChildObjects().begin(), record.ChildObjects().end());
            }
            for (const Ref<SceneObject>& piece : cut) {
                if (!piece->activeSelf()) continue;  // cut again
                const Points outline = OutlineOf(*piece);
                // Checks the triangulation by itself first, so a failure here tells a bad
                // triangulation from a bad sharing of mass below.
                EXPECT_TRUE(CoversOutline(outline, SpriteCutter::Triangulate(outline)));
                ++pieces;
                // Triangles are never broken again and leave no record, so the check for one
                // record would fail on them.
                if (outline.size() < 4) continue;
                // The mass is read now because the shatter below removes the piece.
                const float mass = MassOf(*piece);
                SpriteCutInfoList shattered;
                SpriteCutter::ShatterSprite(*piece, 0, true, &shattered, 0);
                ASSERT_EQ(shattered.size(), 1u);
                float total = 0;
                for (const Ref<SceneObject>& triangle : shattered[0].ChildObjects()) total += MassOf(*triangle);
                // A sliver's share may be raised to the least mass a body has.
                const float raised = RigidBody2D::kMinMass * shattered[0].ChildObjects().size();
                // The first part allows for rounding, a thousandth of the mass. The second allows
                // each triangle to have been raised to the least mass: a piece shattered into two
                // may be over by twice kMinMass.
                EXPECT_NEAR(total, mass, 1e-3f * mass + raised);
            }
        }
    // A fruit that is not cut adds nothing to the list, so without this the loops could pass
    // having checked nothing. There are 72 fruits, and each one cut through gives at least two
    // pieces.
    EXPECT_GT(pieces, 100) << "most cuts went through";
}

// --- Log lines, game reactions and refusals ------------------------------------------------

struct RefusalCase {
    const char* name;
    // Builds the object when the test runs, because the table is filled before any scene is there
    // to hold it.
    std::function<SceneObject&()> build;
    // The complete log in order. The same lines are also announced as allowed, so a warning that
    // is not listed fails the test.
    std::vector<std::string> log;
};

class ShatterRefusal : public SlicerScene, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(ShatterRefusal, ReactsLogsAndLeavesTheObjectAlone) {
    // The lines below are checked one by one; any other warning fails.
    for (const std::string& line : GetParam().log) AllowLoggedWarnings(line);
    int reactions = 0;
    // The reaction runs before the shatter finds out whether the object can be broken, so it is
    // called once even for an object that is then refused.
    SpriteCutter::SetShatterReaction([&](SceneObject& o) {
        EXPECT_EQ(o.tag(), "Fruits");
        ++reactions;
    });
    SceneObject& fruit = GetParam().build();
    // The tag is set before the shatter because both the reaction and the first log line use it.
    fruit.SetTag("Fruits");
    SpriteCutInfoList records;

    SpriteCutter::ShatterSprite(fruit, 60, true, &records, 0);

    EXPECT_EQ(reactions, 1);
    // Compared as a whole, so a missing, additional or reordered line fails.
    EXPECT_EQ(Log::TakeCaptured(), GetParam().log);
    EXPECT_TRUE(records.empty());
    EXPECT_FALSE(fruit.destroyed());
    EXPECT_TRUE(fruit.activeSelf());
    EXPECT_TRUE(Pieces("Fruit_child").empty());
}

// Only the missing rigid body has a log line of its own. The other refusals are silent apart from
// the line with the tag, which is written although the object stays.
INSTANTIATE_TEST_SUITE_P(
    Objects, ShatterRefusal,
    ::testing::Values(
        RefusalCase{"NoRigidBody",
                    [] () -> SceneObject& {
                        // Built by hand because Breakable would add the rigid body that has to be
                        // missing here.
                        SceneObject& o = SceneObject::Create("Fruit");
                        o.AddComponent<SpriteRenderer>().sprite = SlicerScene::SquarePicture();
                        o.AddComponent<CircleCollider2D>();
                        return o;
                    },
                    {"Destroyed: Fruits", "Could not shatter sprite - no attached rigidbody"}},
        RefusalCase{"NoPicture",
                    [] () -> SceneObject& {
                        // This one has a body and a collider but no SpriteRenderer, so there is no
                        // picture to take the pieces from.
                        SceneObject& o = SceneObject::Create("Fruit");
                        o.AddComponent<RigidBody2D>();
                        o.AddComponent<CircleCollider2D>();
                        return o;
                    },
                    {"Destroyed: Fruits"}},
        RefusalCase{"NoCollider", [] () -> SceneObject& { return SlicerScene::Breakable("Fruit", {0, 0}); },
                    {"Destroyed: Fruits"}},
        RefusalCase{"Triangle",
                    [] () -> SceneObject& {
                        return SlicerScene::WithPolygon(SlicerScene::Breakable("Fruit", {0, 0}), {{0, 0}, {1, 0}, {0, 1}});
                    },
                    {"Destroyed: Fruits"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Outlines come from scene files: one without a sound area (a figure eight, a point at infinity or
// not a number, coordinates whose area overflows) cannot share out the mass and is left whole
// with a warning, and the physics goes on.
TEST_F(SlicerScene, AnOutlineWithoutASoundAreaIsLeftWholeWithAWarning) {
    ExpectLoggedWarning("its outline has no area");
    AllowLoggedWarnings("too small or too flat for physics");
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // In both figure eights the signed areas of the loops cancel. For (0, 0), (2, 2), (2, 0), (0,
    // 2) the cross products of neighbouring points are 0, -4, 4 and 0, which add up to 0. In the
    // last case a product such as 1e20 times 1e20 is 1e40, beyond the largest float of about
    // 3.4e38.
    const struct {
        const char* what;
        Points outline;
    } cases[] = {
        {"a figure eight", {{0, 0}, {2, 2}, {2, 0}, {0, 2}}},
        {"a figure eight of six points", {{0, 0}, {3, 3}, {4, 2}, {3, 0}, {0, 3}, {-1, 2}}},
        {"a point at infinity", {{0, 0}, {1, 0}, {inf, 1}, {0, 1}}},
        {"a point that is not a number", {{0, 0}, {1, 0}, {1, nan}, {0, 1}}},
        {"an area too large for a float", {{-1e20f, -1e20f}, {1e20f, -1e20f}, {1e20f, 1e20f}, {-1e20f, 1e20f}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Clean();
        SceneObject& fruit = WithPolygon(Breakable("Fruit", {0, 0}), c.outline);
        // The physics runs with the odd outline before the shatter, as it would in a game that has
        // just loaded it.
        RunSteps(2);
        // Drops what making the fruit and these steps logged, so the check at the end of the loop
        // sees only what the shatter and the later steps write.
        Log::TakeCaptured();
        SpriteCutInfoList records;

        SpriteCutter::ShatterSprite(fruit, 60, true, &records, 0);
        // More steps follow the refusal to show that the fruit left behind does not upset the
        // physics.
        RunSteps(5);

        EXPECT_TRUE(Pieces("Fruit_child").empty());
        EXPECT_TRUE(records.empty());
        EXPECT_FALSE(fruit.destroyed());
        EXPECT_TRUE(Log::CapturedContaining("Could not shatter Fruit - its outline has no area"));
    }
}

TEST_F(SlicerScene, TheShortFormDestroysAndSplitsABoxAlongTheFirstDiagonal) {
    SceneObject& crate = Breakable("Crate", {0, 0});
    WithBox(crate, {2, 4});
    Ref<SceneObject> source(&crate);
    // With the last arguments left out, the source is destroyed, no record is written and the
    // swipe is number 0, which gives the same first triangle as the box swiped diagonally down.
    SpriteCutter::ShatterSprite(crate, 60);
    EXPECT_FALSE(source);
    const auto pieces = Pieces("Crate_child");
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(OutlineOf(*pieces[0]), (Points{{-1, 2}, {1, 2}, {1, -2}}));
    // The crate was given no tag, so the line shows the default one. It is the whole log: a
    // shatter that succeeds writes nothing more.
    EXPECT_EQ(Log::TakeCaptured(), std::vector<std::string>{"Destroyed: Untagged"});
}

}  // namespace
}  // namespace md::test
