// SPDX-License-Identifier: MIT
#include <SDL.h>

#include <algorithm>

#include "art/ArtParts.h"
#include "art/Palette.h"
#include "engine/render/PaintKit.h"

// The coloured pictures that more than one scene shows. "hint_bubble" (white, tinted) stretches
// every way; "stopwatch_face" and "clock_hand" pivot on the watch's centre so that a hand placed on
// the face turns about it; "potion_liquid" (white, tinted) fits inside "potion_bottle", drawn under
// it. "hill" (white, tinted) is a wide oval painted nearly as large as the
// scenery shows it, so that its rim stays smooth on the biggest screens.

namespace md {
namespace {

using namespace raster;
using namespace paint;

using Picture = DrawnPicture;

// The ground of a hint: flat, without the shadow, lip and gloss that make a button look pressable,
// and ringed by a thin line, like a label. White, for tinting; stretches to any size.
Picture HintBubble() {
    constexpr float size = 128, edge = 3, radius = 30;
    Raster r(128, 128);
    auto body = Box(edge, edge, size - edge, size - edge, radius);
    r.Fill(body, Color::White().WithAlpha(0.9f));
    r.Fill([&](Vec2 p) { return std::fabs(body(p) + 2.5f) - 1.5f; }, Grey(0.45f, 0.8f));
    constexpr float border = edge + radius;
    return {r.ToSurface(), {border, border, border, border}};
}

Picture Hill() {
    // Painted at the oval's own shape, so it is never stretched more one way than the other; the
    // rim fades over two pixels, which bilinear scaling keeps a smooth curve well beyond this size.
    constexpr Vec2 size{1000, 352}, radii{496, 172};
    Raster r(static_cast<int>(size.x), static_cast<int>(size.y));
    r.Soft([&](Vec2 p) { return Ellipse(p, size * 0.5f, radii); }, 1, Color::White());
    SurfacePtr surface = r.ToSurface();
    // The clear texels around it are white too: scaled up, the rim then fades to clear instead of
    // through a dark seam, which showed where the hill lies on ground of its own colour.
    for (int y = 0; surface && y < surface->h; ++y) {
        uint8_t* row = static_cast<uint8_t*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < surface->w; ++x)
            if (row[4 * x + 3] == 0) std::fill_n(row + 4 * x, 3, uint8_t{255});
    }
    return {std::move(surface)};
}

Picture Curtain() {
    constexpr float h = 512, fold = 64;
    Raster r(256, 512);
    // Edges that wave: their distances are divided by their steepest slope, so they stay true
    // distances (never larger than the real one).
    auto hem = [](float x) { return 484 + 10 * std::cos(x * 2 * kPi / fold); };
    auto pelmet = [](float x) { return 44 + 10 * std::fabs(std::sin(x * kPi / fold)); };
    auto fringe = [](float x) { return 0.5f + 0.5f * std::cos(x * 2 * kPi / fold); };
    const Color dark = Shade(palette::cherry, 0.45f), bright = Color::Hex(0xF2545B);
    r.Fill([&](Vec2 p) { return (p.y - hem(p.x)) / 1.4f; }, [&](Vec2 p) {
        Color c = Color::Lerp(dark, bright, std::pow(fringe(p.x), 0.7f));
        return Shade(c, Lerp(1.0f, 0.8f, SmoothStep(0, h, p.y)));
    });
    r.Fill([&](Vec2 p) { return (std::fabs(p.y - (hem(p.x) - 9)) - 9) / 1.4f; },
           [&](Vec2 p) { return Shade(palette::gold, 0.7f + 0.3f * fringe(p.x)); });
    for (float x = 16; x < 256; x += 32) r.Fill([&](Vec2 p) { return Circle(p, {x, hem(x) + 3}, 6); }, palette::sunshine);
    r.Fill([&](Vec2 p) { return (p.y - pelmet(p.x)) / 1.12f; },
           [&](Vec2 p) { return Shade(palette::berry, Lerp(0.85f, 0.65f, SmoothStep(0, 54, p.y))); });
    r.Fill([&](Vec2 p) { return (std::fabs(p.y - pelmet(p.x)) - 3) / 1.12f; }, palette::gold);
    return {r.ToSurface()};
}

constexpr Vec2 kWatchCentre{96, 112};
constexpr float kWatchHeight = 208;

Picture StopwatchFace() {
    const Vec2 c = kWatchCentre, face = c - Vec2{0, 3};
    Raster r(192, 208);
    // crown and side button
    RaisedPart(r, Box(84, 4, 108, 24, 5), palette::berry, 4, 24, 3);
    r.Fill([](Vec2 p) { return RoundedBox(p, {96, 26}, {6, 6}, 2); }, palette::stone);
    r.Fill([&](Vec2 p) { return Capsule(p, Polar(c, 84, -45), Polar(c, 98, -45), 8); }, Shade(palette::berry, 0.85f));
    auto caseBody = [&](Vec2 p) { return Circle(p, c, 88); };
    DropShadow(r, caseBody, {0, 4}, 4, 0.3f);
    RaisedPart(r, caseBody, palette::tangerine, c.y - 88, c.y + 88, 6);
    r.Fill([&](Vec2 p) { return Circle(p, face, 72); },
           [&](Vec2 p) { return Shade(palette::snow, 1.0f - 0.12f * (1.0f - SmoothStep(0, 10, -Circle(p, face, 72)))); });
    for (int i = 0; i < 12; ++i) {
        const float a = i * 30.0f - 90.0f;
        const bool major = i % 3 == 0;
        r.Fill([&](Vec2 p) { return Capsule(p, Polar(face, major ? 50 : 56, a), Polar(face, 62, a), major ? 4.0f : 2.5f); },
               major ? palette::text_dark : palette::text_soft);
    }
    return {r.ToSurface(), {}, {face.x / 192.0f, (kWatchHeight - face.y) / kWatchHeight}};
}

Picture ClockHand() {
    constexpr float hub = 78, h = 96;
    Raster r(32, 96);
    auto hand = [](Vec2 p) { return SmoothUnion(Capsule(p, {16, 12}, {16, hub}, 4.5f), Circle(p, {16, hub}, 11), 4); };
    r.Fill(hand, palette::text_dark);
    r.Fill([&](Vec2 p) { return hand(p) + 2.5f; }, Color::White());
    r.Fill([](Vec2 p) { return Circle(p, {16, hub}, 4); }, palette::text_dark);
    return {r.ToSurface(), {}, {0.5f, (h - hub) / h}};
}

// The round flask the potions come in: body, neck and cork.
float Flask(Vec2 p) { return SmoothUnion(Circle(p, {64, 104}, 48), RoundedBox(p, {64, 46}, {16, 26}, 6), 6); }
float FlaskLiquid(Vec2 p) { return Intersect(Circle(p, {64, 104}, 43), (84 + 3 * std::sin(p.x * 0.2f) - p.y) / 1.2f); }

void PaintFlaskGlass(Raster& r) {
    r.Fill(Flask, palette::sky_light.WithAlpha(0.25f));
    r.Fill([](Vec2 p) { return std::fabs(Flask(p)) - 2.0f; }, Color::Hex(0xE8F7FF, 0.9f));
    r.Fill([](Vec2 p) { return Intersect(Ring(p, {64, 104}, 36, 6), (p.x + p.y - 150) * 0.7071f); }, Color::White().WithAlpha(0.75f));
    r.Fill([](Vec2 p) { return Capsule(p, {58, 30}, {58, 60}, 3); }, Color::White().WithAlpha(0.6f));
    r.Fill([](Vec2 p) { return RoundedBox(p, {64, 22}, {21, 6}, 5); }, Color::Hex(0xD7F0FF));
    RaisedPart(r, Box(51, 2, 77, 20, 4), palette::wood, 2, 20, 3);
}

Picture PotionBottle() {
    Raster r(128, 160);
    PaintFlaskGlass(r);
    return {r.ToSurface()};
}

Picture PotionLiquid() {
    Raster r(128, 160);
    r.Fill(FlaskLiquid, [](Vec2 p) { return Grey(Lerp(1.0f, 0.8f, SmoothStep(84, 150, p.y))); });
    return {r.ToSurface()};
}

Picture Potion() {
    Raster r(128, 160);
    r.Fill(FlaskLiquid, [](Vec2 p) { return Color::Lerp(palette::candy_pink, palette::grape, SmoothStep(84, 150, p.y)); });
    for (Vec2 c : {Vec2{50, 118}, Vec2{74, 104}, Vec2{66, 132}})
        r.Fill([&](Vec2 p) { return Ring(p, c, 4, 1.5f); }, Color::White().WithAlpha(0.8f));
    PaintFlaskGlass(r);
    return {r.ToSurface()};
}

// The list of all games: four game tiles in a grid, each with a play mark.
Picture GamesGrid() {
    Raster r(128, 128);
    const Color tiles[] = {palette::sunshine, palette::mint, palette::candy_pink, palette::sky};
    for (int i = 0; i < 4; ++i) {
        const Vec2 c{i % 2 == 0 ? 36.0f : 92.0f, i < 2 ? 36.0f : 92.0f};
        auto tile = [c](Vec2 p) { return RoundedBox(p, c, {25, 25}, 9); };
        DropShadow(r, tile, {0, 3}, 3, 0.3f);
        r.Fill(tile, tiles[i]);
        const Vec2 mark[] = {c + Vec2{-7, -10}, c + Vec2{11, 0}, c + Vec2{-7, 10}};
        r.Fill([&](Vec2 p) { return Polygon(p, mark); }, Color::White());
    }
    return {r.ToSurface()};
}

// Sound off: a white speaker and a red cross where its sound waves would be.
Picture SpeakerMuted() {
    Raster r(128, 128);
    static constexpr Vec2 cone[] = {{20, 48}, {42, 48}, {68, 24}, {68, 104}, {42, 80}, {20, 80}};
    auto speaker = [](Vec2 p) { return Polygon(p, cone) - 4; };
    auto cross = [](Vec2 p, float radius) {
        return Union(Capsule(p, {84, 48}, {112, 80}, radius), Capsule(p, {112, 48}, {84, 80}, radius));
    };
    DropShadow(r, [&](Vec2 p) { return Union(speaker(p), cross(p, 11)); }, {0, 4}, 3.5f, 0.35f);
    r.Fill(speaker, Color::White());
    r.Fill([&](Vec2 p) { return cross(p, 11); }, Color::White());
    r.Fill([&](Vec2 p) { return cross(p, 7); }, palette::cherry);
    return {r.ToSurface()};
}

}  // namespace

void RegisterProps() {
    Shapes::Register("curtain", Curtain);
    Shapes::Register("hill", Hill);
    Shapes::Register("hint_bubble", HintBubble);
    Shapes::Register("stopwatch_face", StopwatchFace);
    Shapes::Register("clock_hand", ClockHand);
    Shapes::Register("potion", Potion);
    Shapes::Register("potion_bottle", PotionBottle);
    Shapes::Register("potion_liquid", PotionLiquid);
    Shapes::Register("games_grid", GamesGrid);
    Shapes::Register("speaker_muted", SpeakerMuted);
}

}  // namespace md
