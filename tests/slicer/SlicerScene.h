// SPDX-License-Identifier: MIT
#pragma once
// A clean engine without gravity for each cutter test, and builders for breakable objects: a
// picture of a small texture, a 2D rigid body and one collider.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "games/fruitslice/slicer/SlicedSprite.h"
#include "games/fruitslice/slicer/SpriteCutter.h"

namespace md {
inline void PrintTo(Vec2 v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ")"; }
}  // namespace md

namespace md::test {

using Points = std::vector<Vec2>;

class SlicerScene : public ::testing::Test {
protected:
    void SetUp() override {
        Clean();
        Log::ResetForTests();
        Log::OpenSink("none");
        Log::StartCapture();
    }
    void TearDown() override {
        SpriteCutter::SetDebugLoggingEnabled(true);
        SpriteCutter::SetShatterReaction(nullptr);
        Clean();
        Log::CloseSink();
        Log::ResetForTests();
    }
    static void Clean() {
        Engine::Reset();
        Input::Reset();
        SlicedSprite::ClearMaterials();
        Physics2D::SetGravity({0, 0});
    }

public:
    // Frames of 1/60 s until `steps` more physics steps have run.
    static void RunSteps(int steps) {
        const double until = Time::fixedTime() + steps * Time::fixedDeltaTime() - 1e-6;
        while (Time::fixedTime() < until) Engine::RunFrame(1 / 60.f);
    }

    // A plain texture of w x h pixels.
    static std::shared_ptr<Texture> MakeTexture(int w, int h, const std::string& name = "test") {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 80, 40, 255));
        return std::make_shared<Texture>(s, name);
    }
    // A picture covering `rect` of the texture, 100 pixels a unit, pivot in the middle.
    static SpriteRef MakeSprite(std::shared_ptr<Texture> texture, Rect rect) {
        return std::make_shared<Sprite>("picture", SpriteFrame{.texture = std::move(texture), .textureRect = rect});
    }
    // A 2 x 2 unit picture of its own 200 x 200 texture.
    static SpriteRef SquarePicture() { return MakeSprite(MakeTexture(200, 200), {0, 0, 200, 200}); }

    // An object showing `picture` with a rigid body of `mass`; add the collider with the helpers below.
    static SceneObject& Breakable(const std::string& name, Vec2 at, SpriteRef picture = SquarePicture(), float mass = 1) {
        SceneObject& o = SceneObject::Create(name);
        o.transform().SetPosition({at.x, at.y, 0});
        o.AddComponent<SpriteRenderer>().sprite = std::move(picture);
        o.AddComponent<RigidBody2D>().SetMass(mass);
        return o;
    }
    static SceneObject& WithPolygon(SceneObject& o, Points points) {
        o.AddComponent<PolygonCollider2D>().SetPoints(std::move(points));
        return o;
    }
    static SceneObject& WithBox(SceneObject& o, Vec2 size) {
        o.AddComponent<BoxCollider2D>().SetSize(size);
        return o;
    }
    static SceneObject& WithCircle(SceneObject& o, float radius) {
        o.AddComponent<CircleCollider2D>().SetRadius(radius);
        return o;
    }

    // Active pieces named `name` in the scene, in creation order.
    static std::vector<SceneObject*> Pieces(const std::string& name) {
        std::vector<SceneObject*> out;
        Find::ForEachObject(
            [&](SceneObject& o) {
                if (o.name() == name && o.activeInHierarchy()) out.push_back(&o);
            },
            false);
        return out;
    }
    static const Points& OutlineOf(const SceneObject& piece) { return piece.GetComponent<PolygonCollider2D>()->points(); }
    static float MassOf(const SceneObject& o) { return o.GetComponent<RigidBody2D>()->mass(); }
};

// The square of side 2 around the origin, counter-clockwise.
inline const Points kSquare{{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};

}  // namespace md::test
