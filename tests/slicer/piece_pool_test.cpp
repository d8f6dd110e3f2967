// SPDX-License-Identifier: MIT
// Pieces taken out of the play are used again by the next break: nothing of their first life may
// show, or move them, in the second.

#include <nlohmann/json.hpp>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "SlicerScene.h"
#include "engine/physics/World2D.h"
#include "engine/render/Mesh.h"
#include "games/fruitslice/slicer/PiecePool.h"

namespace md::test {
namespace {

// The Json overloads must stand above JsonList. Inside the template, ordinary lookup of Json(item)
// sees only what is declared before it, and the lookup by argument type searches the namespace of
// that type, not this unnamed one.
nlohmann::json Json(Vec2 v) { return {v.x, v.y}; }
nlohmann::json Json(Vec3 v) { return {v.x, v.y, v.z}; }
nlohmann::json Json(Color c) { return {c.r, c.g, c.b, c.a}; }
template <class List>
nlohmann::json JsonList(const List& list) {
    // An empty list has to come out as [] and not as null, which a json value is until something
    // is pushed into it.
    nlohmann::json out = nlohmann::json::array();
    for (const auto& item : list) out.push_back(Json(item));
    return out;
}

// Searches the root objects of the scene only, so an object with a parent gets the number of roots
// as its index.
int SiblingIndex(const SceneObject& object) {
    const auto& roots = object.scene()->roots();
    return static_cast<int>(std::find_if(roots.begin(), roots.end(), [&](const auto& r) { return r.get() == &object; }) -
                            roots.begin());
}

// Everything that shows of a piece, and everything that decides how it moves, in words that do
// not depend on which object it is (ids are told relative to its source).
nlohmann::json Portrait(const SceneObject& piece, const SceneObject& source) {
    nlohmann::json p;
    p["name"] = piece.name();
    p["tag"] = piece.tag();
    p["layer"] = piece.layer();
    p["active"] = piece.activeInHierarchy();
    // Told as a distance because each break adds a new source to the scene, which shifts plain
    // indexes. A source at 0 with a piece at 1 and a source at 3 with a piece at 4 both give 1.
    p["placeAfterItsSource"] = SiblingIndex(piece) - SiblingIndex(source);
    // Ids differ from break to break, so only their order is kept. A reused piece was built before
    // the second source, so it passes only if it has been given a newer id since.
    p["newerThanItsSource"] = piece.instanceId() > source.instanceId();
    p["position"] = Json(piece.transform().position());
    p["rotation"] = piece.transform().rotation().ZDegrees();
    p["scale"] = Json(piece.transform().localScale());
    for (const auto& component : piece.components()) {
        const Component& kind = *component;
        // typeid on a reference to a polymorphic object names its actual class, not Component.
        // Names and enabled flags are pushed in the order of the components, so a changed order
        // shows as well.
        p["components"].push_back(SceneObject::DemangledName(typeid(kind)));
        p["enabled"].push_back(component->enabled());
    }
    const auto& body = *piece.GetComponent<RigidBody2D>();
    p["body"] = {body.mass(), body.drag(), body.angularDrag(), body.gravityScale(), body.fixedAngle(), body.isKinematic(),
                 static_cast<int>(body.interpolation()), static_cast<int>(body.sleepMode()),
                 static_cast<int>(body.collisionDetectionMode()), Json(body.velocity()), body.angularVelocity()};
    const auto& collider = *piece.GetComponent<PolygonCollider2D>();
    // Whether the material is the source's own is stored as a yes or no, so that portraits of
    // pieces from two different sources can be equal.
    p["collider"] = {JsonList(collider.points()), collider.isTrigger(), Json(collider.offset()),
                     collider.sharedMaterial() == source.GetComponent<PolygonCollider2D>()->sharedMaterial()};
    const auto& sliced = *piece.GetComponent<SlicedSprite>();
    p["sliced"] = {Json(sliced.MinCoords()), Json(sliced.MaxCoords()), Json(sliced.SpriteBounds().size()),
                   sliced.ParentInstanceID() == source.instanceId(), sliced.CutsSinceParentObject()};
    const Mesh& mesh = *piece.GetComponent<MeshFilter>()->mesh;
    // The whole mesh is told, colours included, because Scribble fades the colours in the mesh
    // itself and that must not last into the next life.
    p["mesh"] = {mesh.name, JsonList(mesh.vertices), JsonList(mesh.uv), mesh.triangles, JsonList(mesh.colors),
                 JsonList(mesh.normals), Json(mesh.bounds.size())};
    const auto& renderer = *sliced.MeshRenderer();
    p["renderer"] = {renderer.sharedMaterial()->mainTexture == source.GetComponent<SpriteRenderer>()->sprite->frame().texture,
                     renderer.sortingLayerName.get(), renderer.sortingOrder.get()};
    return p;
}

// Where the pieces are after a few physics steps, and how they move then.
nlohmann::json Flight(const std::vector<SceneObject*>& pieces) {
    // Each entry is position, rotation, velocity and angular velocity in that order.
    // ExpectNearlyEqual reports places by these indexes.
    nlohmann::json f;
    for (const SceneObject* piece : pieces) {
        const auto& body = *piece->GetComponent<RigidBody2D>();
        f.push_back({Json(piece->transform().position()), piece->transform().rotation().ZDegrees(),
                     Json(body.velocity()), body.angularVelocity()});
    }
    return f;
}

// Walks both values together: floats may differ by 1e-4, arrays are compared entry by entry and
// the rest must be equal. The path grows on the way down, so "flight/0/2/1" is the vertical
// velocity of the first piece. A failed ASSERT leaves only the current call, and its callers go on
// with the next entry.
void ExpectNearlyEqual(const nlohmann::json& a, const nlohmann::json& b, const std::string& where) {
    ASSERT_EQ(a.type(), b.type()) << where;
    if (a.is_number_float()) {
        EXPECT_NEAR(a.get<double>(), b.get<double>(), 1e-4) << where;
    } else if (a.is_array()) {
        // The sizes must agree before the loop, which indexes b by the length of a.
        ASSERT_EQ(a.size(), b.size()) << where;
        for (size_t i = 0; i < a.size(); ++i) ExpectNearlyEqual(a[i], b[i], where + "/" + std::to_string(i));
    } else {
        EXPECT_EQ(a, b) << where;
    }
}

class PiecePoolTest : public SlicerScene {
protected:
    // A falling square fruit, spinning, broken where it stands.
    std::vector<SceneObject*> Break() {
        // A new fruit is made for each break, and source then points to the latest one. Layer,
        // sorting order, velocity and spin get distinct values, so a piece that misses one of them
        // shows in its portrait.
        source = &WithPolygon(Breakable("Fruit", {1, 2}), kSquare);
        source->SetLayer(3);
        source->GetComponent<SpriteRenderer>()->sortingOrder = 4;
        source->GetComponent<RigidBody2D>()->SetVelocity({0.5f, 3});
        source->GetComponent<RigidBody2D>()->SetAngularVelocity(45);
        SpriteCutInfoList records;
        // The source is kept (false) because Portrait compares the pieces with it afterwards. The
        // record gives the pieces in the order they were made.
        SpriteCutter::ShatterSprite(*source, 60, false, &records, 0);
        std::vector<SceneObject*> pieces;
        // Plain pointers are handed out because a Ref reads as null once its piece is put aside,
        // while the reuse test still has to compare the addresses.
        for (const Ref<SceneObject>& piece : records.at(0).ChildObjects()) pieces.push_back(piece.get());
        return pieces;
    }

    SceneObject* source = nullptr;
};

// Everything a game might do to a piece while it flies.
void Scribble(SceneObject& piece) {
    // The values differ from those Break sets up, such as layer 9 against 3 and sorting order -3
    // against 4, so whatever is not reset shows in the second portrait.
    piece.SetLayer(9);
    piece.SetTag("Fruits");
    piece.transform().SetLocalScale({2, 0.5f, 1});
    auto& body = *piece.GetComponent<RigidBody2D>();
    body.SetVelocity({-7, 7});
    body.SetAngularVelocity(-500);
    body.SetGravityScale(4);
    body.SetKinematic(true);
    // Portrait does not read forces. One left waiting on the body could show only in the flight of
    // the next life.
    body.AddForce({100, 100});
    auto& collider = *piece.GetComponent<PolygonCollider2D>();
    collider.SetTrigger(true);
    collider.SetOffset({1, 1});
    collider.SetEnabled(false);
    for (Color& colour : piece.GetComponent<MeshFilter>()->mesh->colors) colour = colour.WithAlpha(0.2f);
    auto& renderer = *piece.GetComponent<MeshRenderer>();
    renderer.sortingLayerName = "Effects";
    renderer.sortingOrder = -3;
    renderer.SetEnabled(false);
}

TEST_F(PiecePoolTest, AReusedPieceLooksAndBehavesLikeAFreshOne) {
    const std::vector<SceneObject*> fresh = Break();
    ASSERT_EQ(fresh.size(), 2u);
    std::vector<nlohmann::json> portraits;
    // The portraits are taken before any step, while the pieces are as the break left them. The
    // second portraits are taken at the same moment.
    for (SceneObject* piece : fresh) portraits.push_back(Portrait(*piece, *source));
    RunSteps(10);
    const nlohmann::json freshFlight = Flight(fresh);

    std::vector<Ref<SceneObject>> handles;
    for (SceneObject* piece : fresh) {
        Scribble(*piece);
        // The handle must be made while the piece is still in play, since the check below is that
        // it turns null by the removal.
        handles.emplace_back(piece);
        PiecePool::RemoveFromPlay(*piece);
    }
    for (const Ref<SceneObject>& handle : handles) EXPECT_EQ(handle, nullptr) << "a spare piece is gone to everyone else";
    EXPECT_EQ(PiecePool::SpareCount(*fresh[0]->scene()), 2u);
    EXPECT_TRUE(Pieces("Fruit_child").empty());
    RunSteps(1);

    const std::vector<SceneObject*> reused = Break();
    ASSERT_EQ(reused.size(), 2u);
    // The pieces were put aside as first, second, so they come back as second, first.
    EXPECT_EQ(reused, std::vector<SceneObject*>(fresh.rbegin(), fresh.rend())) << "the last put aside comes first";
    EXPECT_EQ(PiecePool::SpareCount(*reused[0]->scene()), 0u);
    // Portraits are matched by place in the break, not by object. The object that was the second
    // piece must now look exactly like the first.
    for (size_t i = 0; i < reused.size(); ++i)
        EXPECT_EQ(Portrait(*reused[i], *source), portraits[i]) << "piece " << i;
    RunSteps(10);
    // The looks must match exactly, but ten steps of physics are compared with a small tolerance.
    ExpectNearlyEqual(Flight(reused), freshFlight, "flight");
}

struct NotKeptCase {
    const char* name;
    // Picks among the pieces of a break and the source kept by it what to take out of the play.
    std::function<SceneObject&(const std::vector<SceneObject*>& pieces, SceneObject& source)> pick;
};

class NotKept : public PiecePoolTest, public ::testing::WithParamInterface<NotKeptCase> {};

TEST_P(NotKept, IsDestroyedAndTheNextBreakMakesNewPieces) {
    const std::vector<SceneObject*> pieces = Break();
    SceneObject& chosen = GetParam().pick(pieces, *source);
    Ref<SceneObject> handle(&chosen);
    PiecePool::RemoveFromPlay(chosen);
    RunSteps(1);
    // Handles to spare pieces are null as well, so this alone does not tell a destroyed object
    // from a kept one. The spare count settles that.
    EXPECT_EQ(handle, nullptr);
    EXPECT_EQ(PiecePool::SpareCount(*pieces[0]->scene()), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Objects, NotKept,
    ::testing::Values(NotKeptCase{"AWholeFruit", [](const std::vector<SceneObject*>&, SceneObject& source) -> SceneObject& { return source; }},
                      NotKeptCase{"APieceWithAnotherComponent",
                                  [](const std::vector<SceneObject*>& pieces, SceneObject&) -> SceneObject& {
                                      // The pool's pieces carry a fixed set of components, and an
                                      // extra one would stay on in the next life.
                                      pieces[0]->AddComponent<SpriteRenderer>();
                                      return *pieces[0];
                                  }},
                      NotKeptCase{"APieceWithAChild",
                                  [](const std::vector<SceneObject*>& pieces, SceneObject&) -> SceneObject& {
                                      // A child would come back with the piece, so a piece that
                                      // has one is not kept.
                                      SceneObject::Create("Sticker", pieces[0]->transform());
                                      return *pieces[0];
                                  }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PiecePoolTest, SparePiecesAreFewWhateverIsTakenOutOfThePlay) {
    std::vector<SceneObject*> pieces;
    // A circle breaks into 30 triangles, so five fruits give 150 pieces. The sources are removed
    // here, which the body count at the end relies on.
    for (int fruit = 0; fruit < 5; ++fruit) {
        SceneObject& round = WithCircle(Breakable("Round", {0, 0}), 1);
        SpriteCutInfoList records;
        SpriteCutter::ShatterSprite(round, 60, true, &records, 0);
        for (const Ref<SceneObject>& piece : records.at(0).ChildObjects()) pieces.push_back(piece.get());
    }
    // Without more pieces than the limit, the count below would say nothing about the limit.
    ASSERT_GT(pieces.size(), PiecePool::kMostSpare);
    // The scene is looked up before the removal, because the pieces beyond the limit are destroyed
    // and can no longer be asked.
    Scene& scene = *pieces[0]->scene();
    for (SceneObject* piece : pieces) PiecePool::RemoveFromPlay(*piece);
    RunSteps(1);
    EXPECT_EQ(PiecePool::SpareCount(scene), PiecePool::kMostSpare);
    EXPECT_EQ(World2D::Get().world().GetBodyCount(), 0) << "spare pieces have no bodies in play";
}

}  // namespace
}  // namespace md::test
