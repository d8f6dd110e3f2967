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

// Checks which objects hear trigger enter and exit calls, how often and in what order. Recorder
// components append one line per call to this shared log, and a test arranges colliders, runs
// steps or frames and takes the log with Calls. Taking it also empties it, so an expectation
// covers just what happened since the last take. The log outlives the scene, which is why it is
// cleared for each test. Expected lists are compared in sequence, so they also fix which side is
// told first.
std::vector<std::string> g_calls;

// Writes "<object> enter|exit <other object>" for every trigger call it hears.
class TriggerRecorder : public Component {
public:
    void OnTriggerEnter2D(Collider2D& other) override { Note("enter", other); }
    void OnTriggerExit2D(Collider2D& other) override { Note("exit", other); }

private:
    void Note(const char* what, Collider2D& other) {
        g_calls.push_back(gameObject().name() + " " + what + " " + other.gameObject().name());
    }
};

// Removes whatever enters its trigger, like the zone below the fruit game's screen.
class Remover : public Component {
public:
    // The whole object goes, not only the collider that touched the zone.
    void OnTriggerEnter2D(Collider2D& other) override { Destroy(other.gameObject()); }
};

class TriggerTest : public PhysicsScene {
protected:
    void SetUp() override {
        PhysicsScene::SetUp();
        // Clearing after the base setup also drops anything recorded while the fixture was
        // starting.
        g_calls.clear();
    }
    // Handing the same object back lets a creation be wrapped in place, as in Watched(Box(...)).
    static SceneObject& Watched(SceneObject& o) {
        o.AddComponent<TriggerRecorder>();
        return o;
    }
    static std::vector<std::string> Calls() {
        std::vector<std::string> out;
        // The swap leaves the log empty. Calling this without using the result is how tests
        // discard the enter calls they are not about.
        out.swap(g_calls);
        return out;
    }
};

using Strings = std::vector<std::string>;

// Static stands for an object with a collider and no rigid body at all.
enum class Kind { Static, Kinematic, Dynamic };

TEST_F(TriggerTest, FireBetweenAnyBodyTypesWhenOneSideIsATrigger) {
    struct Side {
        Kind kind;
        bool trigger;
    };
    // Box2D makes contacts only when at least one of the two bodies is dynamic, so the rows
    // without a dynamic side do not come from its ordinary contacts. The last row is the
    // counterpart: two solids overlap and nobody is told.
    struct Case {
        const char* name;
        Side a, b;
        bool fires;
    } cases[] = {
        {"static trigger, static solid", {Kind::Static, true}, {Kind::Static, false}, true},
        {"static trigger, static trigger", {Kind::Static, true}, {Kind::Static, true}, true},
        {"kinematic trigger, static solid", {Kind::Kinematic, true}, {Kind::Static, false}, true},
        {"kinematic solid, kinematic trigger", {Kind::Kinematic, false}, {Kind::Kinematic, true}, true},
        {"static solid, kinematic trigger", {Kind::Static, false}, {Kind::Kinematic, true}, true},
        {"dynamic trigger, static solid", {Kind::Dynamic, true}, {Kind::Static, false}, true},
        {"dynamic solid, static trigger", {Kind::Dynamic, false}, {Kind::Static, true}, true},
        {"dynamic solid, dynamic trigger", {Kind::Dynamic, false}, {Kind::Dynamic, true}, true},
        {"static solid, static solid", {Kind::Static, false}, {Kind::Static, false}, false},
    };
    auto make = [](const char* name, Vec2 at, Side side) -> SceneObject& {
        SceneObject& o = Watched(Box(name, at, {1, 1}, side.trigger));
        if (side.kind != Kind::Static) Body(o, 0, side.kind == Kind::Kinematic);
        return o;
    };
    for (const Case& c : cases) {
        Clean();
        // Removing the last case's objects may itself be recorded, so the log is emptied after
        // Clean.
        g_calls.clear();
        // A is made before B in each case, and the expected lists name A's call first whichever
        // side is the trigger.
        make("A", {0, 0}, c.a);
        SceneObject& b = make("B", {5, 0}, c.b);
        // The unit boxes are 4 units apart here, so any call now would be a false contact.
        RunSteps(2);
        EXPECT_EQ(Calls(), Strings{}) << c.name;
        b.transform().SetPosition({0.5f, 0.2f, 0});  // moved by code, as a drag does
        // The boxes now overlap by 0.5 x 0.8. Three steps with one enter on each side show that a
        // lasting overlap is not announced again.
        RunSteps(3);
        EXPECT_EQ(Calls(), c.fires ? Strings({"A enter B", "B enter A"}) : Strings{}) << c.name;
        b.transform().SetPosition({5, 0, 0});
        RunSteps(3);
        EXPECT_EQ(Calls(), c.fires ? Strings({"A exit B", "B exit A"}) : Strings{}) << c.name;
    }
}

// The canvas: 1280 x 720 reference units filling a view 10 units high, 100 units in front.
SceneObject& Canvas() {
    SceneObject& canvas = SceneObject::Create("Canvas");
    canvas.transform().SetPosition({0, 0, 100});
    // One canvas unit is 10 / 720, about 0.0139 world units, so 720 become 10 and 1280 about 17.8.
    canvas.transform().SetLocalScale({10 / 720.0f, 10 / 720.0f, 1});
    return canvas;
}

SceneObject& Picture(SceneObject& canvas, const std::string& name, Vec2 local, Vec2 size, bool trigger) {
    SceneObject& o = SceneObject::Create(name, canvas.transform());
    o.transform().SetLocalPosition({local.x, local.y, 0});
    auto& box = o.AddComponent<BoxCollider2D>();
    // The size is in canvas units, like the local position. The collider has to apply the parent's
    // scale, or a 100 unit picture would be 100 world units wide.
    box.SetSize(size);
    box.SetTrigger(trigger);
    o.AddComponent<TriggerRecorder>();
    return o;
}

TEST_F(TriggerTest, ADraggedPictureEntersAndLeavesTheBasketOnceInCanvasUnits) {
    SceneObject& canvas = Canvas();
    SceneObject& item = Picture(canvas, "Item", {-400, 0}, {100, 100}, true);
    Picture(canvas, "Basket", {300, 0}, {200, 200}, false);
    auto dragTo = [&](float x) {
        for (int i = 0; i < 20; ++i) {
            Vec3 p = item.transform().localPosition();
            // Each frame covers 30% of the way left. After 20 frames 0.7^20, about 0.0008, of it
            // remains, so the item comes within a unit of the target and never passes it.
            item.transform().SetLocalPosition({p.x + (x - p.x) * 0.3f, 0, 0});
            Engine::RunFrame(kFrame);
        }
    };
    // Edges 10 canvas units apart (0.14 world units): no contact, so the sizes were scaled.
    dragTo(300 - 100 - 50 - 10);
    EXPECT_EQ(Calls(), Strings{});
    dragTo(300);
    // The item overlaps the basket for many frames on its way to the middle, yet each side hears a
    // single enter.
    EXPECT_EQ(Calls(), Strings({"Item enter Basket", "Basket enter Item"}));
    dragTo(-400);
    EXPECT_EQ(Calls(), Strings({"Item exit Basket", "Basket exit Item"}));
}

TEST_F(TriggerTest, CanvasPicturesMeetWorldObjects) {
    SceneObject& canvas = Canvas();
    SceneObject& register_ = Picture(canvas, "Register", {0, 0}, {100, 100}, false);
    // This sets world coordinates, so the register is about 1.39 wide around (3, 1) and reaches up
    // to y = 1.69, past the list's lower edge at 1. The list stays at z = 0: a depth difference of
    // 100 does not keep them apart.
    register_.transform().SetPosition({3, 1, 100});
    Watched(Box("List", {3, 1.5f}, {1, 1}, true));
    RunSteps(1);
    EXPECT_EQ(Calls(), Strings({"Register enter List", "List enter Register"}));
}

TEST_F(TriggerTest, ShapesFollowAChangeOfScale) {
    SceneObject& canvas = Canvas();
    SceneObject& item = Picture(canvas, "Item", {0, 0}, {100, 100}, true);
    Picture(canvas, "Basket", {200, 0}, {100, 100}, false);
    RunSteps(1);
    EXPECT_EQ(Calls(), Strings{});
    item.transform().SetLocalScale({3.5f, 3.5f, 1});  // reaches 175 units out, the basket starts at 150
    RunSteps(1);
    EXPECT_EQ(Calls(), Strings({"Item enter Basket", "Basket enter Item"}));
    // The item's edge returns to 50 units, so the contact has to end although neither object has
    // moved.
    item.transform().SetLocalScale({1, 1, 1});
    RunSteps(1);
    EXPECT_EQ(Calls(), Strings({"Item exit Basket", "Basket exit Item"}));
}

TEST_F(TriggerTest, AFallingFruitReachesTheZoneBelowAndIsRemoved) {
    // The zone's top is at y = -5.5 and the fruit's lowest point starts at -4.4. The fall of 1.1
    // takes about 24 steps, well within the 60 run below.
    SceneObject& zone = Watched(Box("Zone", {0, -6}, {20, 1}, true));
    zone.AddComponent<Remover>();
    SceneObject& fruit = SceneObject::Create("Fruit");
    fruit.transform().SetPosition({0, -4, 0});
    fruit.AddComponent<CircleCollider2D>().SetRadius(0.4f);
    Body(fruit);
    // The handle turns false once the object is gone, whereas the plain reference must not be used
    // after the steps.
    Ref<SceneObject> handle(&fruit);
    RunSteps(60);
    EXPECT_FALSE(handle);
    // The exit comes when the fruit goes, at the end of the frame it entered.
    EXPECT_EQ(Calls(), Strings({"Zone enter Fruit", "Zone exit Fruit"}));
}

TEST_F(TriggerTest, EveryComponentOfBothObjectsHearsItEvenADisabledOne) {
    SceneObject& a = Watched(Box("A", {0, 0}, {1, 1}, true));
    // A now has two recorders, so it writes its line twice, and both come before B's single one.
    a.AddComponent<TriggerRecorder>().SetEnabled(false);
    Watched(Box("B", {0.5f, 0}));
    RunSteps(1);
    EXPECT_EQ(Calls(), Strings({"A enter B", "A enter B", "B enter A"}));
}

TEST_F(TriggerTest, DeactivatingAnObjectEndsItsContactsAndReactivatingStartsThemAgain) {
    Watched(Box("Basket", {0, 0}, {2, 2}, true));
    SceneObject& item = Watched(Box("Item", {0.5f, 0}));
    RunSteps(1);
    Calls();
    // The exits arrive inside this call, before any step, and the item hears its own although it
    // is being switched off. The step afterwards must not repeat them.
    item.SetActive(false);
    EXPECT_EQ(Calls(), Strings({"Basket exit Item", "Item exit Basket"}));
    RunSteps(1);
    EXPECT_EQ(Calls(), Strings{});
    // Unlike the end of a contact, its start is found by a step, so one has to run before the
    // enters are expected.
    item.SetActive(true);
    RunSteps(1);
    EXPECT_EQ(Calls(), Strings({"Basket enter Item", "Item enter Basket"}));
}

TEST_F(TriggerTest, TurningATriggerIntoASolidEndsItsContacts) {
    SceneObject& basket = Watched(Box("Basket", {0, 0}, {2, 2}, true));
    Watched(Box("Item", {0.5f, 0}));
    RunSteps(1);
    Calls();
    // The boxes still overlap, but with no trigger left in the pair there is nothing to report, so
    // the next step ends the contact with an exit on both sides.
    basket.GetComponent<BoxCollider2D>()->SetTrigger(false);
    RunSteps(1);
    EXPECT_EQ(Calls(), Strings({"Basket exit Item", "Item exit Basket"}));
}

TEST_F(TriggerTest, AnOutlineInManyPiecesMeetsAnotherColliderOnce) {
    SceneObject& star = SceneObject::Create("Star");
    std::vector<Vec2> outline;  // concave: ten points alternating between radius 2 and 0.8
    for (int k = 0; k < 10; ++k) {
        // Even k gives a tip and odd k an inner corner, 36 degrees apart. Box2D polygons are
        // convex, so this outline can only be built from several pieces.
        float r = k % 2 ? 0.8f : 2.0f, a = k * kPi / 5;
        outline.push_back({r * std::cos(a), r * std::sin(a)});
    }
    star.AddComponent<PolygonCollider2D>().SetPoints(outline);
    star.AddComponent<TriggerRecorder>();
    // The probe covers the star's middle and so overlaps several pieces at once. Counting contacts
    // per piece would announce the same pair repeatedly.
    Watched(Box("Probe", {0, 0}, {3, 3}, true));
    RunSteps(2);
    EXPECT_EQ(Calls(), Strings({"Star enter Probe", "Probe enter Star"}));
}

TEST_F(TriggerTest, UnloadingTheSceneMakesNoCalls) {
    Watched(Box("Basket", {0, 0}, {2, 2}, true));
    Watched(Box("Item", {0.5f, 0}));
    RunSteps(1);
    Calls();
    // The boxes still touch when the scene goes. Deactivating an object reports exits, but tearing
    // everything down must not call into components that are going away too.
    Engine::Reset();
    EXPECT_EQ(Calls(), Strings{});
}

}  // namespace
}  // namespace md::testing
