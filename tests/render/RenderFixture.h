// SPDX-License-Identifier: MIT
#pragma once
// A clean engine, the drawing components registered, a small off-screen renderer that frames are
// drawn on and a screen of the same size, plus helpers to make textures and read pixels back.

#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Frame.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/WorldRenderer.h"

namespace md::test {

struct Rgba {
    int r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Rgba&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const Rgba& c) {
    return os << "(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}

inline Rgba ToRgba(Color c) {
    auto b = [](float v) { return static_cast<int>(Clamp01(v) * 255.0f + 0.5f); };
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

// Every channel within `tolerance` of the expected one.
inline ::testing::AssertionResult Near(Rgba actual, Rgba expected, int tolerance = 3) {
    auto off = [&](int a, int e) { return std::abs(a - e) > tolerance; };
    if (off(actual.r, expected.r) || off(actual.g, expected.g) || off(actual.b, expected.b) || off(actual.a, expected.a))
        return ::testing::AssertionFailure() << "got " << actual << ", expected " << expected;
    return ::testing::AssertionSuccess();
}

// An RGBA32 texture whose pixel (x, y) — y counted from the bottom row up, like texture
// coordinates — has the colour `paint` gives.
inline std::shared_ptr<Texture> MakeTexture(int w, int h, const std::function<Color(int x, int y)>& paint) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Rgba c = ToRgba(paint(x, y));
            uint8_t* p = static_cast<uint8_t*>(s->pixels) + (h - 1 - y) * s->pitch + x * 4;
            p[0] = static_cast<uint8_t>(c.r), p[1] = static_cast<uint8_t>(c.g), p[2] = static_cast<uint8_t>(c.b),
            p[3] = static_cast<uint8_t>(c.a);
        }
    return std::make_shared<Texture>(s, "test");
}

// The pixel at (x, y) of a read-back frame, y counted from the bottom like screen positions.
inline Rgba PixelAt(SDL_Surface* s, int x, int y) {
    const uint8_t* p = static_cast<const uint8_t*>(s->pixels) + (s->h - 1 - y) * s->pitch + x * 4;
    return {p[0], p[1], p[2], p[3]};
}

struct FrameDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Frame = std::unique_ptr<SDL_Surface, FrameDeleter>;

class RenderTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 160, kHeight = 90;

    void SetUp() override {
        Engine::Reset();
        Screen::Reset();
        Screen::SetSize(kWidth, kHeight);
        RegisterRenderComponents();
        renderer = Renderer::Offscreen(kWidth, kHeight);
        ASSERT_NE(renderer, nullptr);
        FrameDrawer::SetRenderer(renderer.get());
    }
    void TearDown() override {
        FrameDrawer::SetRenderer(nullptr);
        WorldRenderer::Uninstall();
        FrameDrawer::RemoveLayer(FrameDrawer::kCanvasOrder);
        Engine::Reset();
        Screen::Reset();
    }

    // A main camera at (x, y, -10): with the default size 5 the view is 10 units tall.
    Camera& MakeCamera(Vec3 position = {0, 0, -10}) {
        auto& o = SceneObject::Create("Main Camera");
        o.SetTag("MainCamera");
        o.transform().SetPosition(position);
        return o.AddComponent<Camera>();
    }

    Frame Read() { return Frame(renderer->ReadPixels()); }
    // Draws one frame of the world (and any other layers) and reads it back.
    Frame DrawWorldFrame() {
        WorldRenderer::Install();
        FrameDrawer::DrawFrame();
        return Read();
    }

    std::unique_ptr<Renderer> renderer;
};

}  // namespace md::test
