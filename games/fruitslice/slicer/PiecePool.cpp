// SPDX-License-Identifier: MIT
#include "games/fruitslice/slicer/PiecePool.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "games/fruitslice/slicer/SlicedSprite.h"

namespace md {

namespace {

constexpr size_t kPieceComponents = 5;

// A spare piece, with its components, in the order they were put aside: the same order as their
// holder's children. The last one put aside is used first, while its memory is still warm, and
// it is its holder's last child.
struct Spare {
    Ref<SceneObject> object;  // none once its scene has gone
    PiecePool::Piece piece;
};

std::vector<Spare>& Spares() {
    static std::vector<Spare> spares;
    return spares;
}

// The holders of the loaded scenes' spare pieces; a holder goes with its scene.
std::vector<Ref<SceneObject>>& Holders() {
    static std::vector<Ref<SceneObject>> holders;
    return holders;
}

SceneObject* HolderOf(const Scene& scene) {
    std::erase_if(Holders(), [](const Ref<SceneObject>& holder) { return !holder; });
    for (const Ref<SceneObject>& holder : Holders())
        if (holder->scene() == &scene) return holder.get();
    return nullptr;
}

SceneObject& MakeHolder(Scene& scene) {
    SceneObject& holder = SceneObject::Create("SparePieces", &scene);
    holder.SetActive(false);
    Holders().emplace_back(&holder);
    return holder;
}

// The piece's components when it is exactly what Take hands out, nothing added.
std::optional<PiecePool::Piece> AsPlainPiece(SceneObject& object) {
    if (object.components().size() != kPieceComponents || object.transform().childCount() != 0) return std::nullopt;
    auto* body = object.GetComponent<RigidBody2D>();
    auto* collider = object.GetComponent<PolygonCollider2D>();
    auto* sliced = object.GetComponent<SlicedSprite>();
    auto* filter = object.GetComponent<MeshFilter>();
    auto* renderer = object.GetComponent<MeshRenderer>();
    if (!body || !collider || !sliced || !filter || !renderer) return std::nullopt;
    return PiecePool::Piece{object, *body, *collider, *sliced, *filter, *renderer};
}

// The newest spare piece of the scene, taken from its holder, if there is one.
std::optional<PiecePool::Piece> TakeSpare(const Scene& scene, Transform* parent) {
    std::vector<Spare>& spares = Spares();
    // Spares of a scene that has gone went with it.
    while (!spares.empty() && !spares.back().object) spares.pop_back();
    if (spares.empty() || spares.back().object->scene() != &scene) return std::nullopt;
    const PiecePool::Piece piece = spares.back().piece;
    spares.pop_back();
    piece.object.transform().SetParent(parent, false);
    // Nothing of the spare is reachable from outside, so it still holds just these.
    if (piece.object.components().size() != kPieceComponents) {
        Destroy(piece.object);
        return std::nullopt;
    }
    // Ids newer than whatever it is now cut from, as a new object's would be.
    Renew(piece.object);
    piece.object.SetTag("Untagged");
    for (const auto& component : piece.object.components()) component->SetEnabled(true);
    return piece;
}

}  // namespace

PiecePool::Piece PiecePool::Take(Scene& scene, Transform* parent) {
    if (std::optional<Piece> spare = TakeSpare(scene, parent)) return *spare;
    SceneObject& object = parent ? SceneObject::Create("", *parent) : SceneObject::Create("", &scene);
    // Put together while inactive: the physics world builds the body and its shape once, with
    // every setting in place, when the piece comes to life.
    object.SetActive(false);
    auto& body = object.AddComponent<RigidBody2D>();
    auto& collider = object.AddComponent<PolygonCollider2D>();
    auto& sliced = object.AddComponent<SlicedSprite>();
    auto& filter = object.AddComponent<MeshFilter>();
    auto& renderer = object.AddComponent<MeshRenderer>();
    return {object, body, collider, sliced, filter, renderer};
}

void PiecePool::RemoveFromPlay(SceneObject& object) {
    if (object.destroyed()) return;
    Scene* scene = object.scene();
    SceneObject* holder = scene ? HolderOf(*scene) : nullptr;
    if (holder && object.transform().parent() == &holder->transform()) return;  // already spare
    const std::optional<Piece> piece = scene ? AsPlainPiece(object) : std::nullopt;
    if (!piece || (holder && SpareCount(*scene) >= kMostSpare)) {
        Destroy(object);
        return;
    }
    object.SetActive(false);
    Renew(object);
    object.SetName("SparePiece");
    object.transform().SetParent(&(holder ? *holder : MakeHolder(*scene)).transform(), false);
    Spares().push_back({Ref<SceneObject>(&object), *piece});
}

size_t PiecePool::SpareCount(const Scene& scene) {
    const SceneObject* holder = HolderOf(scene);
    return holder ? static_cast<size_t>(holder->transform().childCount()) : 0;
}

}  // namespace md
