// SPDX-License-Identifier: MIT
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

#include "app/App.h"
#include "art/Art.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/platform/App.h"
#include "engine/render/Atlas.h"
#include "engine/render/Camera.h"
#include "engine/render/Frame.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Screen.h"
#include "engine/render/Shapes.h"
#include "engine/render/SpriteLibrary.h"

namespace {

using namespace md;

// One wedge of a fruit shattered into `wedges` pieces (the slicer cuts a round fruit into 30), as
// a mesh showing that part of the picture, flying a little away from the fruit's centre.
void AddWedge(const SpriteFrame& sprite, const MaterialRef& material, Vec3 centre, int wedge, int wedges) {
    const Bounds b = sprite.bounds();
    const float radius = b.extents.x;
    const float a0 = 2 * kPi * wedge / wedges, a1 = 2 * kPi * (wedge + 1) / wedges, mid = (a0 + a1) / 2;
    auto& o = SceneObject::Create("piece");
    o.transform().SetPosition(centre + Vec3{std::cos(mid), std::sin(mid), 0} * 0.3f);
    auto mesh = std::make_shared<Mesh>();
    const float w = static_cast<float>(sprite.texture->width()), h = static_cast<float>(sprite.texture->height());
    const Rect& r = sprite.textureRect;
    for (Vec2 p : {Vec2{0, 0}, Vec2{std::cos(a0), std::sin(a0)} * radius, Vec2{std::cos(a1), std::sin(a1)} * radius}) {
        mesh->vertices.push_back(Vec3(p));
        const float s = p.x / b.size().x + 0.5f, t = p.y / b.size().y + 0.5f;
        mesh->uv.push_back({(r.x + r.width * s) / w, (r.y + r.height * t) / h});
    }
    mesh->triangles = {0, 2, 1};
    mesh->colors.assign(3, Color::White());
    o.AddComponent<MeshFilter>().mesh = mesh;
    o.AddComponent<MeshRenderer>().material = material;
}

// One off-screen 1280 x 720 frame (clear, world, end) with 600 textured triangle pieces: fruit
// shattered into state.range(0) wedges each (30: the slicer's round fruit; 4: quarters, pieces
// bigger than the game makes), as many fruit as it takes.
void BM_OffscreenFrameOf600MeshPieces(benchmark::State& state) {
    const int wedges = static_cast<int>(state.range(0));
    // The engine's systems as the game has them (installed once a process, so left installed at
    // the end for the benchmarks that run after this one).
    RegisterEngineComponents();
    Engine::Reset();
    Screen::SetSize(1280, 720);
    auto renderer = Renderer::Offscreen(1280, 720);
    FrameDrawer::SetRenderer(renderer.get());
    auto& cam = SceneObject::Create("Main Camera");
    cam.SetTag("MainCamera");
    cam.transform().SetPosition({0, 0, -10});
    cam.AddComponent<Camera>();

    RegisterGameArt();
    const SpriteRef apple = SpriteLibrary::Find("apple");
    auto material = std::make_shared<Material>();
    material->mainTexture = apple->frame().texture;
    const int fruit = 600 / wedges;
    // Spread in a grid over the view (17.8 x 10 units).
    const int columns = std::max(1, static_cast<int>(std::lround(std::sqrt(fruit * 1.6f))));
    const int rows = (fruit + columns - 1) / columns;
    for (int f = 0; f < fruit; ++f) {
        const float u = (f % columns + 0.5f) / columns, v = (f / columns + 0.5f) / rows;
        for (int k = 0; k < wedges; ++k) AddWedge(apple->frame(), material, {-8 + 16 * u, -4.5f + 9 * v, 0}, k, wedges);
    }

    for (auto _ : state) FrameDrawer::DrawFrame();

    FrameDrawer::SetRenderer(nullptr);
    Engine::Reset();
    Screen::Reset();
}
BENCHMARK(BM_OffscreenFrameOf600MeshPieces)->Arg(30)->Arg(4)->Unit(benchmark::kMillisecond);

// Painting one drawn picture, as the frame that first shows it does: the frame that opens the
// biggest popup paints its "popup" and the "cross" of its close button; the main scene's first
// frame paints, among others, the cookie on its card.
void BM_PaintPicture(benchmark::State& state, const char* name) {
    RegisterGameComponents();  // the mini-games' pictures too
    for (auto _ : state) benchmark::DoNotOptimize(Shapes::Paint(name));
}
BENCHMARK_CAPTURE(BM_PaintPicture, popup, "popup")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PaintPicture, cross, "cross")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PaintPicture, cookie, "cookie_choco_chip")->Unit(benchmark::kMillisecond);

// Putting a painted picture into a fresh atlas page, as the frame that first shows it does after
// painting it: the copy, its edges repeated into the padding, its clear rim given its colour.
void BM_AddToAtlas(benchmark::State& state) {
    const std::optional<DrawnPicture> popup = Shapes::Paint("popup");
    for (auto _ : state) {
        AtlasPages atlas("bench", 512);
        benchmark::DoNotOptimize(atlas.Add("popup", *popup->surface, Shapes::kPixelsPerUnit));
    }
}
BENCHMARK(BM_AddToAtlas)->Unit(benchmark::kMillisecond);

}  // namespace
