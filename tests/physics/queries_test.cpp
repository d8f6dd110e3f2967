// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "physics_scene.h"

namespace md::testing {
namespace {

using QueryTest = PhysicsScene;

// Checks point probes, rays and collider shapes against scenes small enough to work out by hand.
// The tests build their objects through the fixture and then ask Physics2D's static functions or a
// collider's own OverlapPoint, mostly without running a step first, so a query has to pick up new
// and changed objects by itself. Results are mostly compared by object name: the helper here turns
// a hit into the name of its collider's object and a miss into "none", which lets one expected
// value cover both outcomes.
std::string NameOf(const RaycastHit2D& hit) { return hit ? hit.collider->gameObject().name() : "none"; }

TEST_F(QueryTest, TheZeroLengthProbeFindsTheColliderUnderThePoint) {
    Box("Apple", {0, 0}, {2, 2});
    SceneObject& bomb = Box("Bomb", {3, 0});
    Body(bomb);  // a body does not change what the probe sees
    // Apple spans -1 to 1 on both axes and Bomb 2.5 to 3.5 in x. The exact corner (1, 1) still
    // counts as Apple, while x = 1.5 falls in the gap between the two.
    const struct {
        Vec2 point;
        const char* found;
    } cases[] = {{{0, 0}, "Apple"}, {{0.99f, -0.99f}, "Apple"}, {{1, 1}, "Apple"}, {{3.2f, 0.4f}, "Bomb"},
                 {{1.5f, 0}, "none"}, {{0, 5}, "none"}};
    for (const auto& c : cases) {
        // With no direction and no length the ray is a point test, so OverlapPoint has to give the
        // same answer for each point.
        EXPECT_EQ(NameOf(Physics2D::Raycast(c.point, {0, 0}, 0)), c.found) << c.point.x << "," << c.point.y;
        Collider2D* over = Physics2D::OverlapPoint(c.point);
        EXPECT_EQ(over ? over->gameObject().name() : "none", c.found);
    }
    // There is no surface crossing to report here, so the hit carries the probed point itself and
    // distance 0.
    RaycastHit2D hit = Physics2D::Raycast({3.2f, 0.4f}, {0, 0}, 0);
    EXPECT_EQ(hit.point, Vec2(3.2f, 0.4f));
    EXPECT_EQ(hit.distance, 0);
    EXPECT_EQ(hit.rigidbody, bomb.GetComponent<RigidBody2D>());
}

TEST_F(QueryTest, TheProbeSeesObjectsWhereCodeJustMovedThem) {
    SceneObject& apple = Box("Apple", {0, 0});
    RunSteps(1);
    // The step puts the apple into the physics world at the origin. No step follows the move, so
    // the query itself has to bring the new position over, and nothing may stay behind at the old
    // one.
    apple.transform().SetPosition({4, 4, 0});
    EXPECT_EQ(NameOf(Physics2D::Raycast({4, 4}, {0, 0}, 0)), "Apple");
    EXPECT_EQ(NameOf(Physics2D::Raycast({0, 0}, {0, 0}, 0)), "none");
}

TEST_F(QueryTest, IgnoreRaycastIsLeftOutUnlessTheMaskAsksForIt) {
    Box("Hidden", {0, 0}).SetLayer(Layers::IgnoreRaycast);
    Box("Shown", {0, 0}).SetLayer(Layers::UI);
    EXPECT_EQ(Physics2D::OverlapPointAll({0, 0}).size(), 1u);
    // AllLayers is already a mask and is passed as it is, while UI and Water are layer numbers and
    // must be shifted into a bit first.
    EXPECT_EQ(Physics2D::OverlapPointAll({0, 0}, Layers::AllLayers).size(), 2u);
    EXPECT_EQ(Physics2D::OverlapPointAll({0, 0}, 1u << Layers::UI).front()->gameObject().name(), "Shown");
    EXPECT_TRUE(Physics2D::OverlapPointAll({0, 0}, 1u << Layers::Water).empty());
}

TEST_F(QueryTest, OverlappingCollidersComeTopmostFirst) {
    SceneObject& back = Box("Back", {0, 0}, {4, 4});
    // A larger z lies further back. Front and Newer share z = 0, and between equals the one
    // created later comes first.
    back.transform().SetPosition({0, 0, 5});
    Box("Front", {0, 0});
    Box("Newer", {0, 0});
    std::vector<std::string> names;
    for (Collider2D* c : Physics2D::OverlapPointAll({0, 0})) names.push_back(c->gameObject().name());
    EXPECT_EQ(names, (std::vector<std::string>{"Newer", "Front", "Back"}));
}

// Two unit boxes at x = -2 and x = 2 on the x axis.
TEST_F(QueryTest, RaycastAllOrdersHitsByDistanceInBothDirections) {
    Box("Left", {-2, 0});
    Box("Right", {2, 0});
    // The box faces lie at x = -2.5, -1.5, 1.5 and 2.5, so a ray from -5 meets them after 2.5 and
    // 6.5. Direction (4, 0) gives the same distances, because they are in world units and not in
    // multiples of the direction. Length 5 ends at x = 0, before Right, and length 2 ends at -3,
    // before Left.
    const struct {
        Vec2 origin, direction;
        float distance;
        std::vector<std::string> names;
        std::vector<float> xs, distances;
    } cases[] = {
        {{-5, 0}, {1, 0}, 10, {"Left", "Right"}, {-2.5f, 1.5f}, {2.5f, 6.5f}},
        {{5, 0}, {-1, 0}, 10, {"Right", "Left"}, {2.5f, -1.5f}, {2.5f, 6.5f}},
        {{-5, 0}, {4, 0}, Physics2D::kInfinity, {"Left", "Right"}, {-2.5f, 1.5f}, {2.5f, 6.5f}},
        {{-5, 0}, {1, 0}, 5, {"Left"}, {-2.5f}, {2.5f}},
        {{-5, 0}, {1, 0}, 2, {}, {}, {}},
        {{0, 0}, {-1, 0}, 10, {"Left"}, {-1.5f}, {1.5f}},
    };
    for (const auto& c : cases) {
        std::vector<RaycastHit2D> hits = Physics2D::RaycastAll(c.origin, c.direction, c.distance);
        ASSERT_EQ(hits.size(), c.names.size()) << c.origin.x << " towards " << c.direction.x;
        for (size_t i = 0; i < hits.size(); ++i) {
            EXPECT_EQ(NameOf(hits[i]), c.names[i]);
            EXPECT_NEAR(hits[i].point.x, c.xs[i], 1e-4f);
            EXPECT_NEAR(hits[i].point.y, 0, 1e-6f);
            EXPECT_NEAR(hits[i].distance, c.distances[i], 1e-4f);
            // The normal faces back along the ray, which for these upright boxes is exactly the
            // reversed unit direction.
            EXPECT_NEAR(hits[i].normal.x, -c.direction.Normalized().x, 1e-5f);
            // The fraction is the distance over the ray's length, such as 2.5 / 10 = 0.25. An
            // endless ray has no such ratio to compare.
            if (c.distance < Physics2D::kInfinity) {
                EXPECT_NEAR(hits[i].fraction, c.distances[i] / c.distance, 1e-5f);
            }
        }
        // The single ray has to agree with the front of the sorted list, or miss when the list is
        // empty.
        EXPECT_EQ(NameOf(Physics2D::Raycast(c.origin, c.direction, c.distance)), c.names.empty() ? "none" : c.names[0]);
    }
}

TEST_F(QueryTest, ARayStartingInsideAColliderReportsItAtTheOrigin) {
    Box("Melon", {0, 0}, {2, 2});
    Box("Beyond", {4, 0});
    // The start at x = 0.5 is inside Melon, so no face is crossed on entry: the hit gets distance
    // 0 and the reversed direction as its normal. Beyond, whose near face is at 3.5, must still
    // follow.
    std::vector<RaycastHit2D> hits = Physics2D::RaycastAll({0.5f, 0}, {1, 0}, 10);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(NameOf(hits[0]), "Melon");
    EXPECT_EQ(hits[0].distance, 0);
    EXPECT_EQ(hits[0].point, Vec2(0.5f, 0));
    EXPECT_EQ(hits[0].normal, Vec2(-1, 0));
    EXPECT_EQ(NameOf(hits[1]), "Beyond");
}

TEST_F(QueryTest, ARotatedBoxIsHitOnItsTurnedEdge) {
    SceneObject& diamond = Box("Diamond", {0, 0}, {2, 2});
    diamond.transform().SetLocalEulerZ(45);
    // The upper left edge runs from (-sqrt 2, 0) to (0, sqrt 2).
    RaycastHit2D hit = Physics2D::Raycast({-5, 0.3f}, {1, 0}, 10);
    ASSERT_TRUE(hit);
    // On that edge y = x + sqrt 2, so the ray at y = 0.3 meets it at about x = -1.114. An unturned
    // box would be hit at x = -1 with normal (-1, 0).
    EXPECT_NEAR(hit.point.x, 0.3f - std::sqrt(2.0f), 1e-4f);
    EXPECT_NEAR(hit.normal.x, -std::sqrt(0.5f), 1e-4f);
    EXPECT_NEAR(hit.normal.y, std::sqrt(0.5f), 1e-4f);
}

std::vector<Vec2> Ring(int n, float r) {
    std::vector<Vec2> points;
    // Sine for x and cosine for y start the ring at (0, r) and go clockwise. With n = 32 the
    // points are 11.25 degrees apart, and k = 8 lands on (r, 0).
    for (int k = 0; k < n; ++k) points.push_back({r * std::sin(k * kPi * 2 / n), r * std::cos(k * kPi * 2 / n)});
    return points;
}

TEST_F(QueryTest, APolygonOf32PointsIsOneColliderForProbesAndRays) {
    SceneObject& orange = SceneObject::Create("Orange");
    auto& polygon = orange.AddComponent<PolygonCollider2D>();
    polygon.SetPoints(Ring(32, 1));  // clockwise, as the sprite cutter lists a circle
    EXPECT_EQ(polygon.points().size(), 32u);
    for (Vec2 inside : {Vec2{0, 0}, Vec2{0.9f, 0}, Vec2{0, -0.95f}, Vec2{-0.6f, 0.6f}})
        EXPECT_TRUE(polygon.OverlapPoint(inside)) << inside.x << "," << inside.y;
    // Two of these are only just outside: (1.01, 0) lies beyond the corner at (1, 0), and (0.72,
    // 0.72) is about 1.018 from the centre.
    for (Vec2 outside : {Vec2{1.01f, 0}, Vec2{0.72f, 0.72f}, Vec2{0, 3}})
        EXPECT_FALSE(polygon.OverlapPoint(outside)) << outside.x << "," << outside.y;
    // Through the middle, where the fan's pieces meet: still one hit each way.
    std::vector<RaycastHit2D> forward = Physics2D::RaycastAll({-3, 0.01f}, {1, 0}, 6);
    std::vector<RaycastHit2D> backward = Physics2D::RaycastAll({3, 0.01f}, {-1, 0}, 6);
    ASSERT_EQ(forward.size(), 1u);
    ASSERT_EQ(backward.size(), 1u);
    EXPECT_NEAR(forward[0].point.x, -1, 0.01f);
    EXPECT_NEAR(backward[0].point.x, 1, 0.01f);
    Bounds2D box = polygon.bounds();
    EXPECT_NEAR(box.min.x, -1, 1e-5f);
    EXPECT_NEAR(box.max.y, 1, 1e-5f);
}

TEST_F(QueryTest, AConcaveOutlineLeavesItsNotchEmpty) {
    SceneObject& arrow = SceneObject::Create("Arrow");
    auto& polygon = arrow.AddComponent<PolygonCollider2D>();
    // The inner corner (1, 1) cuts a notch with corners (0, 0), (1, 1) and (0, 2) out of the left
    // side. A convex hull of the four points would fill it.
    polygon.SetPoints({{0, 0}, {2, 1}, {0, 2}, {1, 1}});
    EXPECT_TRUE(polygon.OverlapPoint({1.5f, 1}));
    EXPECT_TRUE(polygon.OverlapPoint({0.3f, 0.2f}));
    EXPECT_FALSE(polygon.OverlapPoint({0.5f, 1}));  // in the notch
    // At y = 0.5 the notch reaches to x = 0.5, so 0.3 is empty; at y = 0.2 it ends at x = 0.2, so
    // the same x is solid above.
    EXPECT_FALSE(polygon.OverlapPoint({0.3f, 0.5f}));
    // At y = 0.4 the ray crosses the notch first and meets the outline at x = 0.4. A filled notch
    // would give a hit at x = 0.
    std::vector<RaycastHit2D> hits = Physics2D::RaycastAll({-1, 0.4f}, {1, 0}, 4);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_NEAR(hits[0].point.x, 0.4f, 1e-4f);
}

TEST_F(QueryTest, PathsAndOffsetFollowTheObjectsScale) {
    SceneObject& o = SceneObject::Create("Pair");
    o.transform().SetLocalScale({2, 2, 1});
    o.transform().SetPosition({10, 0, 0});
    auto& polygon = o.AddComponent<PolygonCollider2D>();
    polygon.SetPathCount(2);
    polygon.SetPath(0, {{-1, -1}, {0, -1}, {0, 0}, {-1, 0}});
    polygon.SetPath(1, {{1, 1}, {2, 1}, {2, 2}, {1, 2}});
    polygon.SetOffset({0.5f, 0});
    // World points are position + scale * (local + offset). Taking the offset 0.5 away again
    // leaves local (-0.7, -0.5) in the first path, (1.7, 1.5) in the second and (0.25, 0.5)
    // between them. Without the offset the second probe, at 2.2, would miss its path, which ends
    // at 2.
    EXPECT_TRUE(polygon.OverlapPoint({10 + 2 * -0.2f, 2 * -0.5f}));
    EXPECT_TRUE(polygon.OverlapPoint({10 + 2 * 2.2f, 2 * 1.5f}));
    EXPECT_FALSE(polygon.OverlapPoint({10 + 2 * 0.75f, 2 * 0.5f}));
    EXPECT_THROW(polygon.GetPath(2), SceneError);
}

TEST_F(QueryTest, ADisabledColliderIsNotFound) {
    SceneObject& apple = Box("Apple", {0, 0});
    apple.GetComponent<BoxCollider2D>()->SetEnabled(false);
    // No step runs after the switch, so both the scene query and the collider's own test have to
    // respect it at once, and again when it is turned back on.
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {0, 0}, 0));
    EXPECT_FALSE(apple.GetComponent<BoxCollider2D>()->OverlapPoint({0, 0}));
    apple.GetComponent<BoxCollider2D>()->SetEnabled(true);
    EXPECT_TRUE(Physics2D::Raycast({0, 0}, {0, 0}, 0));
}

TEST_F(QueryTest, ACircleUsesTheLargerScaleFactor) {
    SceneObject& o = SceneObject::Create("Plum");
    // The radius becomes 0.5 * 3 = 1.5 in every direction, so the circle stays round. With the x
    // factor 1 alone, the probe at 1.4 would miss.
    o.transform().SetLocalScale({1, 3, 1});
    auto& circle = o.AddComponent<CircleCollider2D>();
    circle.SetRadius(0.5f);
    EXPECT_TRUE(circle.OverlapPoint({1.4f, 0}));
    EXPECT_FALSE(circle.OverlapPoint({1.6f, 0}));
}

}  // namespace
}  // namespace md::testing
