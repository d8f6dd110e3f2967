// SPDX-License-Identifier: MIT
#include "games/everyday/classification/ClassificationArt.h"

#include "art/Palette.h"
#include "engine/render/PaintKit.h"

// The sorting game's props. "fridge" and "fruit_bowl" carry their own colours; "drawer_front" and
// "cubby" are white and grey, made to be tinted by the colour of the Image that shows them, so
// that one picture serves the red, yellow and blue places.

namespace md {
namespace {

using namespace raster;
using namespace paint;

// A tall fridge with a freezer door on top, seen from the front.
DrawnPicture Fridge() {
    Raster r(256, 384);
    FloorShadow(r, {128, 372}, {116, 10});
    const Color body = Color::Hex(0xE4F4FF), door = Color::Hex(0xF7FCFF);
    RaisedPart(r, Box(8, 6, 248, 362, 30), Shade(body, 0.92f), 6, 362, 10);
    RaisedPart(r, Box(20, 18, 236, 118, 20), door, 18, 118, 6);
    RaisedPart(r, Box(20, 130, 236, 346, 20), door, 130, 346, 6);
    for (auto [top, bottom] : {std::pair{42.0f, 96.0f}, std::pair{160.0f, 250.0f}})
        RaisedPart(r, [top = top, bottom = bottom](Vec2 p) { return Capsule(p, {212, top}, {212, bottom}, 7); },
                   palette::silver, top - 7, bottom + 7, 3);
    // a frosty shine down the left of each door
    for (auto [top, bottom] : {std::pair{30.0f, 104.0f}, std::pair{144.0f, 330.0f}})
        r.Fill([top = top, bottom = bottom](Vec2 p) { return Capsule(p, {40, top}, {40, bottom}, 5); },
               Color::White().WithAlpha(0.8f));
    for (float x : {44.0f, 212.0f}) r.Fill([=](Vec2 p) { return RoundedBox(p, {x, 368}, {20, 8}, 4); }, palette::charcoal);
    return {r.ToSurface()};
}

// A round red bowl seen from the side, for fruit placed behind its rim to peek out of.
DrawnPicture FruitBowl() {
    Raster r(256, 144);
    FloorShadow(r, {128, 136}, {70, 7});
    auto bowl = [](Vec2 p) { return Intersect(Ellipse(p, {128, 24}, {120, 100}), 24 - p.y); };
    RaisedPart(r, [](Vec2 p) { return RoundedBox(p, {128, 122}, {44, 12}, 8); }, palette::berry, 110, 134, 4);
    r.Fill(bowl, [](Vec2 p) { return Shade(palette::cherry, Lerp(1.0f, 0.78f, SmoothStep(24, 124, p.y))); });
    r.Fill([&](Vec2 p) { return Intersect(std::fabs(p.y - 62) - 6, bowl(p)); }, palette::candy_pink);
    r.Fill([](Vec2 p) { return Ellipse(p, {128, 24}, {124, 14}); }, Shade(palette::candy_pink, 1.05f));
    r.Fill([](Vec2 p) { return Ellipse(p, {128, 24}, {110, 7}); }, Shade(palette::berry, 0.9f));
    r.Fill([](Vec2 p) { return Capsule(p, {46, 52}, {70, 90}, 5); }, Color::White().WithAlpha(0.45f));
    return {r.ToSurface()};
}

// The front of a drawer: a raised face with a dark gap above it where it slides in.
DrawnPicture DrawerFront() {
    Raster r(256, 192);
    DropShadow(r, Box(8, 10, 248, 186, 24), {0, 5}, 5, 0.35f);
    r.Fill(Box(8, 4, 248, 30, 12), Grey(0.35f));
    RaisedPart(r, Box(8, 14, 248, 186, 24), Color::White(), 14, 186, 10);
    r.Fill([](Vec2 p) { return Intersect(std::fabs(p.y - 40) - 2, RoundedBox(p, {128, 100}, {108, 74}, 18)); }, Grey(0.82f));
    return {r.ToSurface()};
}

// An open box on a shelf, seen from the front: its back and floor in shade, its sides slanting in.
DrawnPicture Cubby() {
    Raster r(256, 160);
    r.Fill(Box(2, 2, 254, 158, 20), Grey(0.78f));
    static constexpr Vec2 back[] = {{34, 24}, {222, 24}, {222, 116}, {34, 116}};
    static constexpr Vec2 floor[] = {{34, 116}, {222, 116}, {244, 148}, {12, 148}};
    r.Fill([](Vec2 p) { return Polygon(p, back); }, [](Vec2 p) { return Grey(Lerp(0.9f, 0.97f, SmoothStep(24, 116, p.y))); });
    r.Fill([](Vec2 p) { return Polygon(p, floor); }, Grey(1.0f));
    r.Fill([](Vec2 p) { return Intersect(std::fabs(p.y - 116) - 1.5f, Polygon(p, floor) - 2); }, Grey(0.7f));
    r.Fill([](Vec2 p) { return Ellipse(p, {128, 134}, {70, 8}); }, kShadowInk.WithAlpha(0.12f));
    return {r.ToSurface()};
}

}  // namespace

void RegisterClassificationArt() {
    Shapes::Register("fridge", Fridge);
    Shapes::Register("fruit_bowl", FruitBowl);
    Shapes::Register("drawer_front", DrawerFront);
    Shapes::Register("cubby", Cubby);
}

}  // namespace md
