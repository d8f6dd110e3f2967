// SPDX-License-Identifier: MIT
#include "engine/physics/PhysicsComponents.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>

#include "engine/core/Registry.h"
#include "engine/physics/BoxCollider3D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "physics_scene.h"

namespace md::testing {
namespace {

// Checks that physics components can be built from scene data and copied. Load follows the data
// path: it finds the type in the registry, creates the component, and passes each JSON value to
// the reader of the field with that name, along with a context that records the place in the file.
// LoadError runs the same path for bad input and returns the message. Registration must come
// before any lookup, so SetUp does it.
class PhysicsComponentsTest : public PhysicsScene {
protected:
    void SetUp() override {
        PhysicsScene::SetUp();
        RegisterPhysicsComponents();
    }
    // Adds a component of the named type to `o` and reads `fields` into it, as a scene file would.
    static Component& Load(SceneObject& o, const std::string& type, const nlohmann::json& fields) {
        const TypeInfoBase* info = Registry::Get().Find(type);
        // Not a DataError, so LoadError doesn't catch it: a misspelt type or field in a test fails
        // that test instead of passing for a reader's error message.
        if (!info) throw std::runtime_error("unregistered " + type);
        Component& c = o.AddComponent(info->Create());
        LoadContext ctx;
        // File and place are the start of the path in error messages; At(key) extends it, which
        // gives for example "components[0].mass".
        ctx.file = "test.json";
        ctx.where = "components[0]";
        for (auto& [key, value] : fields.items()) {
            const FieldInfo* f = info->FindField(key);
            if (!f) throw std::runtime_error("no field " + key);
            f->read(c, value, ctx.At(key));
        }
        return c;
    }
    // If the values load without complaint, the returned "no error" contains none of the expected
    // texts, so the case fails.
    static std::string LoadError(const std::string& type, const nlohmann::json& fields) {
        SceneObject& o = SceneObject::Create("Bad");
        try {
            Load(o, type, fields);
        } catch (const DataError& e) {
            return e.what();
        }
        return "no error";
    }
};

TEST_F(PhysicsComponentsTest, EveryTypeIsRegisteredByItsName) {
    for (const char* name : {"RigidBody2D", "BoxCollider2D", "CircleCollider2D", "PolygonCollider2D", "BoxCollider3D"})
        EXPECT_NE(Registry::Get().Find(name), nullptr) << name;
    const TypeInfoBase* before = Registry::Get().Find("RigidBody2D");
    RegisterPhysicsComponents();
    // SetUp has already registered the types, and registering again must keep the same entry: the
    // pointer found earlier stays the current one.
    EXPECT_EQ(Registry::Get().Find("RigidBody2D"), before);
}

TEST_F(PhysicsComponentsTest, SceneFieldsReachTheComponents) {
    // Defined before loading because the box below refers to the material by name, and an unknown
    // name is an error.
    PhysicsMaterial2D::Define("Bouncy", 0.1f, 0.9f);
    SceneObject& o = SceneObject::Create("Fruit");
    o.SetActive(false);
    auto& rb = static_cast<RigidBody2D&>(Load(o, "RigidBody2D", {{"mass", 2.5}, {"drag", 0.5}, {"angularDrag", 1},
        {"gravityScale", 0.5}, {"fixedAngle", true}, {"isKinematic", false}, {"interpolation", "Interpolate"},
        {"sleepMode", "NeverSleep"}, {"collisionDetectionMode", "Continuous"}}));
    auto& box = static_cast<BoxCollider2D&>(Load(o, "BoxCollider2D", {{"size", {2, 3}}, {"offset", {0.5, 0}},
        {"isTrigger", true}, {"sharedMaterial", "Bouncy"}}));
    // A material may also be written in place, as an object with its own values, instead of by
    // name.
    auto& circle = static_cast<CircleCollider2D&>(Load(o, "CircleCollider2D", {{"radius", 0.75},
        {"sharedMaterial", {{"friction", 0.2}, {"bounciness", 0.3}}}}));
    auto& polygon = static_cast<PolygonCollider2D&>(Load(o, "PolygonCollider2D", {{"points", {{0, 0}, {1, 0}, {0, 1}}}}));
    auto& box3 = static_cast<BoxCollider3D&>(Load(o, "BoxCollider3D", {{"size", {1, 2, 3}}, {"center", {0, 0, 1}}}));
    EXPECT_EQ(rb.mass(), 2.5f);
    EXPECT_EQ(rb.drag(), 0.5f);
    EXPECT_EQ(rb.angularDrag(), 1.0f);
    EXPECT_EQ(rb.gravityScale(), 0.5f);
    EXPECT_TRUE(rb.fixedAngle());
    EXPECT_FALSE(rb.isKinematic());
    EXPECT_EQ(rb.interpolation(), RigidbodyInterpolation2D::Interpolate);
    EXPECT_EQ(rb.sleepMode(), RigidbodySleepMode2D::NeverSleep);
    EXPECT_EQ(rb.collisionDetectionMode(), CollisionDetectionMode2D::Continuous);
    EXPECT_EQ(box.size(), Vec2(2, 3));
    EXPECT_EQ(box.offset(), Vec2(0.5f, 0));
    EXPECT_TRUE(box.isTrigger());
    // The name leads to the very material that Find returns, not to a separate one with equal
    // values.
    EXPECT_EQ(box.sharedMaterial(), PhysicsMaterial2D::Find("Bouncy"));
    EXPECT_EQ(circle.radius(), 0.75f);
    ASSERT_TRUE(circle.sharedMaterial());
    // 0.2 and 0.3 have no exact binary form, so these allow for rounding; values such as 2.5 and
    // 0.75 are exact and can be compared directly.
    EXPECT_FLOAT_EQ(circle.sharedMaterial()->friction, 0.2f);
    EXPECT_FLOAT_EQ(circle.sharedMaterial()->bounciness, 0.3f);
    EXPECT_EQ(polygon.points(), (std::vector<Vec2>{{0, 0}, {1, 0}, {0, 1}}));
    EXPECT_EQ(box3.size(), Vec3(1, 2, 3));
    EXPECT_EQ(box3.center(), Vec3(0, 0, 1));
    // Read while inactive; the shapes are made when the object comes alive.
    o.SetActive(true);
    // Size (2, 3) with offset (0.5, 0) spans x -0.5 to 1.5 and y -1.5 to 1.5. Without the offset
    // the box would end at x 1 and miss this point, so size and offset are both proved to reach
    // the shape.
    EXPECT_TRUE(box.OverlapPoint({1.4f, 1.4f}));
}

TEST_F(PhysicsComponentsTest, BadValuesNameTheFieldAndWhatWasExpected) {
    // The expected texts are parts of the message. The paths must lead to the exact spot, down to
    // a key inside a material or one point of a list.
    const struct {
        const char* type;
        nlohmann::json fields;
        const char* expected;
    } cases[] = {
        {"RigidBody2D", {{"sleepMode", "Dozing"}}, "at components[0].sleepMode: expected one of \"NeverSleep\", \"StartAwake\", \"StartAsleep\""},
        {"RigidBody2D", {{"mass", "heavy"}}, "at components[0].mass: expected a number"},
        {"BoxCollider2D", {{"sharedMaterial", "Rubber"}}, "\"Rubber\" is none"},
        {"BoxCollider2D", {{"sharedMaterial", {{"grip", 1}}}}, "at components[0].sharedMaterial.grip: expected \"friction\" or \"bounciness\""},
        {"PolygonCollider2D", {{"points", {{0, 0}, {1}}}}, "at components[0].points[1]: expected [x, y]"},
    };
    for (const auto& c : cases) {
        std::string error = LoadError(c.type, c.fields);
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
        // The file name given to the load context must be in the message too.
        EXPECT_NE(error.find("test.json"), std::string::npos) << error;
    }
}

TEST_F(PhysicsComponentsTest, ACopyOfATemplateHasTheSameBodyAndShape) {
    SceneObject& original = SceneObject::Create("Melon");
    original.SetActive(false);
    auto& polygon = original.AddComponent<PolygonCollider2D>();
    // Two separate triangles, so that a copy keeping just the first path would be noticed.
    polygon.SetPathCount(2);
    polygon.SetPath(0, {{-1, -1}, {0, -1}, {0, 0}});
    polygon.SetPath(1, {{1, 1}, {2, 1}, {2, 2}});
    polygon.SetSharedMaterial(PhysicsMaterial2D::Define("Soft", 0.9f, 0));
    auto& rb = original.AddComponent<RigidBody2D>();
    rb.SetMass(3);
    rb.SetGravityScale(0);
    original.SetActive(true);
    // The copy lands at the original's position, which lets one test point probe both.
    SceneObject& copy = Instantiate(original);
    auto* copiedPolygon = copy.GetComponent<PolygonCollider2D>();
    auto* copiedBody = copy.GetComponent<RigidBody2D>();
    ASSERT_TRUE(copiedPolygon && copiedBody);
    EXPECT_EQ(copiedPolygon->pathCount(), 2);
    EXPECT_EQ(copiedPolygon->GetPath(1), polygon.GetPath(1));
    // The material is shared between the two, not duplicated.
    EXPECT_EQ(copiedPolygon->sharedMaterial(), polygon.sharedMaterial());
    EXPECT_EQ(copiedBody->mass(), 3.0f);
    EXPECT_EQ(copiedBody->gravityScale(), 0.0f);
    // Inside the second triangle, with x below 2 and y between 1 and x, so the copy's second path
    // has a working shape and not just stored points.
    EXPECT_TRUE(copiedPolygon->OverlapPoint({1.8f, 1.5f}));
    // One hit from the original and one from the copy: each has its own shape in the physics
    // world.
    EXPECT_EQ(Physics2D::OverlapPointAll({1.8f, 1.5f}).size(), 2u);
}

}  // namespace
}  // namespace md::testing
