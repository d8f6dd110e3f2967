// SPDX-License-Identifier: MIT
#include "games/everyday/foodmaker/FoodMakerArt.h"

#include <array>

#include "art/Palette.h"
#include "engine/render/PaintKit.h"

// The potions are glass bottles of eight different shapes, each with its own colour of magic;
// the cookies are round, so that the same bite masks fit all five. The bite masks are the
// cookie's square with bites cut out of the rim, one more per mask ("cookie_bite_1" one bite,
// "cookie_bite_5" five); "cookie_bite_6" leaves only crumbs. The mixer comes in three pictures of
// the same frame, so that they stack: the jug on its stand, the white liquid (tinted) and the lid,
// whose picture is the lid alone with its hinge at the left. "mixer" is the plain one the
// cookie stage shows.

namespace md {
namespace {

using namespace raster;
using namespace paint;

// The bottle outlines below are signed distances in pixels, negative inside and positive outside.
// So subtracting a number grows a shape and rounds its corners, adding one shrinks it, and
// Intersect keeps what lies inside both shapes.
constexpr int kPotionWidth = 128, kPotionHeight = 176;

// --- potion bottles (raster 128 x 176, y down) ---

float RoundFlask(Vec2 p) { return SmoothUnion(Circle(p, {64, 120}, 46), RoundedBox(p, {64, 52}, {15, 30}, 6), 6); }
// The cone is given 6 pixels too small and grown back by the "- 6", which rounds its corners: its
// base at y 158 ends at 164, inside the 176 pixel raster.
float ConicalFlask(Vec2 p) {
    static constexpr Vec2 cone[] = {{50, 64}, {78, 64}, {116, 158}, {12, 158}};
    return SmoothUnion(Polygon(p, cone) - 6, RoundedBox(p, {64, 48}, {14, 26}, 5), 5);
}
// The last number of SmoothUnion is the width of the blend; the 8 here turns the step from neck to
// body into a soft shoulder.
float TallBottle(Vec2 p) { return SmoothUnion(RoundedBox(p, {64, 114}, {34, 52}, 18), RoundedBox(p, {64, 42}, {12, 24}, 5), 8); }
float SquareJar(Vec2 p) { return SmoothUnion(RoundedBox(p, {64, 118}, {50, 46}, 16), RoundedBox(p, {64, 54}, {24, 18}, 6), 6); }
// Two discs make the lobes. The triangle starts at y 112, below the disc centres at 104, so it
// fills the notch between their lower halves and tapers to the point.
float HeartBottle(Vec2 p) {
    static constexpr Vec2 tip[] = {{20, 112}, {108, 112}, {64, 162}};
    const float lobes = Union(Circle(p, {44, 104}, 27), Circle(p, {84, 104}, 27));
    return SmoothUnion(SmoothUnion(lobes, Polygon(p, tip) - 6, 6), RoundedBox(p, {64, 58}, {12, 24}, 5), 5);
}
float DropBottle(Vec2 p) {
    static constexpr Vec2 top[] = {{64, 34}, {28, 112}, {100, 112}};
    return SmoothUnion(Circle(p, {64, 124}, 40), Polygon(p, top) - 2, 10);
}
// A plain Union keeps a hard corner under the lip, unlike the blended necks above.
float TestTube(Vec2 p) { return Union(Capsule(p, {64, 48}, {64, 142}, 24), RoundedBox(p, {64, 34}, {30, 8}, 4)); }
// Six corners 60 degrees apart, starting at -90, put one corner straight under the neck and one at
// the foot.
float GemBottle(Vec2 p) {
    std::array<Vec2, 6> hex;
    for (int i = 0; i < 6; ++i) hex[i] = Polar({64, 116}, 50, -90.0f + 60.0f * i);
    return SmoothUnion(Polygon(p, hex) - 4, RoundedBox(p, {64, 52}, {13, 24}, 5), 5);
}

// One row of the table below: an outline plus the measures that PaintPotion cannot work out from
// it. neckTop has to agree with the outline; SquareJar's neck, for instance, is centred at y 54
// with a half height of 18, hence 36.
struct PotionLook {
    float (*body)(Vec2);
    float neckTop;      // where the cork sits
    float corkHalfWidth;
    float liquidLevel;  // the liquid's surface
    Color top, bottom;  // the liquid's colours
};

// A row's position is the N of Potion<N>, so reordering the rows would swap the pictures under the
// names in RegisterFoodMakerArt.
const std::array<PotionLook, 8> kPotions = {{
    {RoundFlask, 22, 14, 96, palette::cherry, Color::Hex(0xB0123A)},
    {ConicalFlask, 22, 14, 106, palette::sunshine, palette::tangerine},
    {TallBottle, 18, 12, 86, palette::lime, palette::grass_dark},
    {SquareJar, 36, 22, 92, palette::sky, palette::ocean},
    {HeartBottle, 34, 12, 96, palette::lavender, palette::grape},
    {DropBottle, 30, 10, 104, palette::bubblegum, palette::candy_pink},
    {TestTube, 26, 24, 78, palette::tangerine, Color::Hex(0xD9480F)},
    {GemBottle, 28, 12, 98, palette::aqua, Color::Hex(0x0B8F86)},
}};

// The layers go from back to front, so their order matters: the rim comes after the liquid to keep
// its line clear, and the cork after the rim so that it closes the neck.
DrawnPicture PaintPotion(const PotionLook& k) {
    Raster r(kPotionWidth, kPotionHeight);
    auto body = k.body;
    DropShadow(r, body, {0, 5}, 4, 0.3f);
    r.Fill(body, palette::sky_light.WithAlpha(0.35f));
    // the magic inside, with a brighter surface and bubbles
    auto liquid = [&](Vec2 p) { return Intersect(body(p) + 6, (k.liquidLevel + 3 * std::sin(p.x * 0.18f) - p.y) / 1.2f); };
    // The liquid ends 6 pixels inside the glass and below a wave that swings 3 pixels about
    // liquidLevel. A height difference overstates the distance to a sloping line; the wave's slope
    // is at most 3 * 0.18 = 0.54, and dividing by 1.2 makes up for it.
    r.Fill(liquid, [&](Vec2 p) { return Color::Lerp(k.top, k.bottom, SmoothStep(k.liquidLevel, 168, p.y)); });
    // A lighter band from 1 to 7 pixels below the level: for the round flask, level 96, that is y
    // 97 to 103. Intersecting with the liquid keeps it off the glass.
    r.Fill([&](Vec2 p) { return Intersect(liquid(p), std::fabs(p.y - k.liquidLevel - 4) - 3); }, Color::White().WithAlpha(0.35f));
    // The bubbles hang at fixed depths below the level, so they move with it from bottle to
    // bottle; cutting them with the liquid stops them showing outside it.
    for (Vec2 c : {Vec2{50, k.liquidLevel + 26}, Vec2{74, k.liquidLevel + 14}, Vec2{66, k.liquidLevel + 44}})
        r.Fill([&](Vec2 p) { return Intersect(Ring(p, c, 4, 1.8f), liquid(p)); }, Color::White().WithAlpha(0.85f));
    // the glass: rim and shine
    r.Fill([&](Vec2 p) { return std::fabs(body(p)) - 2.5f; }, Color::Hex(0xE8F7FF, 0.95f));
    // A strip from x 40 to 48, kept 9 pixels inside the outline so that it ends short of the rim
    // whatever the bottle's shape.
    r.Fill([&](Vec2 p) { return Intersect(body(p) + 9, std::fabs(p.x - 44) - 4); }, Color::White().WithAlpha(0.55f));
    // the cork
    RaisedPart(r, Box(64 - k.corkHalfWidth, k.neckTop - 16, 64 + k.corkHalfWidth, k.neckTop + 4, 4), palette::wood, k.neckTop - 16,
               k.neckTop + 4, 3);
    // a little star of magic on the glass
    const auto star = StarPoints({84, k.liquidLevel + 40}, 9, 4);
    r.Fill([&](Vec2 p) { return Polygon(p, star); }, Color::White().WithAlpha(0.9f));
    return {r.ToSurface()};
}

// Turns a row number into a function without parameters, which is what Shapes::Register is given.
// N must be 0 to 7.
template <int N>
DrawnPicture Potion() {
    return PaintPotion(kPotions[N]);
}

// --- cookies (raster 256 x 256, the cookie a disc of radius 100 in the middle) ---

constexpr Vec2 kCookieCentre{128, 128};
// The bites are placed from this radius too, so changing it moves the tooth marks along with the
// rim.
constexpr float kCookieRadius = 100;

float CookieDisc(Vec2 p) {
    // a slightly wavy edge, as baked
    const Vec2 d = p - kCookieCentre;
    // The rim swings between radius 97.5 and 102.5, nine times round. The count has to be whole:
    // atan2 jumps from pi to -pi at the left, and only whole waves meet there without a step.
    const float wave = 2.5f * std::sin(std::atan2(d.y, d.x) * 9.0f);
    return d.Length() - kCookieRadius - wave;
}

// Has to come first in a cookie painter, as it covers the whole disc. Its eight speckles are 47
// degrees apart at distances of 30 + a mod 50, so 30, 77, 74 and on down to 59: they look
// scattered but come out the same each time.
void PaintDough(Raster& r, Color dough) {
    DropShadow(r, CookieDisc, {0, 6}, 5, 0.3f);
    RaisedPart(r, CookieDisc, dough, kCookieCentre.y - kCookieRadius, kCookieCentre.y + kCookieRadius, 8);
    // baked speckles
    for (float a = 0; a < 360; a += 47)
        r.Fill([&](Vec2 p) { return Circle(p, Polar(kCookieCentre, 30 + std::fmod(a, 50.0f), a), 2.5f); }, Shade(dough, 0.8f));
}

DrawnPicture ChocolateChipCookie() {
    Raster r(256, 256);
    PaintDough(r, palette::wood_light);
    static constexpr Vec2 chips[] = {{92, 86}, {150, 78}, {176, 130}, {128, 132}, {84, 150}, {140, 180}, {196, 170}, {64, 112}};
    for (Vec2 c : chips) {
        r.Fill([&](Vec2 p) { return Circle(p, c, 11); }, palette::chocolate);
        // Shifted 3 pixels up and left, as if lit from there; with a radius of 3.5 it stays well
        // inside the chip's 11.
        r.Fill([&](Vec2 p) { return Circle(p, c - Vec2{3, 3}, 3.5f); }, Shade(palette::wood_light, 1.1f).WithAlpha(0.6f));
    }
    return {r.ToSurface()};
}

// Icing of a colour over most of the cookie, with a white glaze shine.
void PaintIcing(Raster& r, Color icing) {
    // The icing's edge swings between radius 69 and 79, inside the dough's smallest 97.5, so a
    // ring of bare cookie stays visible. Its six waves must be whole for the same reason as those
    // of CookieDisc.
    auto top = [](Vec2 p) {
        const Vec2 d = p - kCookieCentre;
        return d.Length() - 74 - 5 * std::sin(std::atan2(d.y, d.x) * 6.0f);
    };
    r.Fill(top, icing);
    r.Fill([&](Vec2 p) { return Intersect(top(p) + 10, Ring(p, kCookieCentre, 54, 10)); }, Color::White().WithAlpha(0.25f));
}

DrawnPicture PinkHeartCookie() {
    Raster r(256, 256);
    PaintDough(r, palette::wood_light);
    PaintIcing(r, palette::candy_pink);
    auto heart = [](Vec2 p) {
        static constexpr Vec2 tip[] = {{98, 130}, {158, 130}, {128, 168}};
        return SmoothUnion(Union(Circle(p, {112, 118}, 18), Circle(p, {144, 118}, 18)), Polygon(p, tip), 4);
    };
    r.Fill(heart, palette::cherry);
    static constexpr Vec2 dots[] = {{80, 100}, {176, 96}, {96, 176}, {170, 164}, {128, 78}};
    for (Vec2 c : dots) r.Fill([&](Vec2 p) { return Circle(p, c, 5); }, Color::White());
    return {r.ToSurface()};
}

DrawnPicture LemonStarCookie() {
    Raster r(256, 256);
    PaintDough(r, palette::sand);
    PaintIcing(r, palette::sunshine);
    const auto star = StarPoints(kCookieCentre, 48, 22);
    // The white star, grown by 3, goes first and the gold one, shrunk by 6, on top of it, which
    // leaves a white border about 9 pixels wide.
    r.Fill([&](Vec2 p) { return Polygon(p, star) - 3; }, Color::White());
    r.Fill([&](Vec2 p) { return Polygon(p, star) + 6; }, palette::gold);
    return {r.ToSurface()};
}

DrawnPicture JamFlowerCookie() {
    Raster r(256, 256);
    PaintDough(r, palette::wood_light);
    // Petal centres 60 degrees apart at distance 40 are also 40 from each other, less than two
    // radii of 26, so the petals overlap. They reach in only to 14 from the middle; the jam, of
    // radius 24, covers that gap and is therefore painted after them.
    for (int i = 0; i < 6; ++i) {
        const Vec2 c = Polar(kCookieCentre, 40, i * 60.0f);
        r.Fill([&](Vec2 p) { return Circle(p, c, 26); }, palette::lavender);
        r.Fill([&](Vec2 p) { return Circle(p, c - Vec2{4, 6}, 8); }, Color::White().WithAlpha(0.35f));
    }
    r.Fill([](Vec2 p) { return Circle(p, kCookieCentre, 24); }, palette::cherry);
    r.Fill([](Vec2 p) { return Circle(p, kCookieCentre - Vec2{7, 8}, 7); }, Color::White().WithAlpha(0.5f));
    return {r.ToSurface()};
}

DrawnPicture RainbowSprinkleCookie() {
    Raster r(256, 256);
    PaintDough(r, palette::chocolate);
    const Color colours[] = {palette::cherry, palette::sunshine, palette::lime, palette::sky, palette::bubblegum, palette::white};
    // Steps of 137.5 degrees, the golden angle, spread the sprinkles evenly without random
    // numbers. The distance runs from 18 to just under 82: for i = 3 it is 18 + (87 mod 64) = 41.
    // With the 10.5 of a sprinkle's own half length the outermost still stays on the dough.
    for (int i = 0; i < 26; ++i) {
        const float a = i * 137.5f, d = 18 + std::fmod(i * 29.0f, 64.0f);
        const Vec2 c = Polar(kCookieCentre, d, a);
        // Half the sprinkle's length. Its direction turns at a different rate from its position,
        // so the sprinkles do not all point outwards.
        const Vec2 along = Polar({0, 0}, 7, a * 1.7f);
        r.Fill([&](Vec2 p) { return Capsule(p, c - along, c + along, 3.5f); }, colours[i % 6]);
    }
    return {r.ToSurface()};
}

// --- bite masks (raster 256 x 256, opaque where the cookie is still there) ---

// Where the bites come, in order, round the rim.
constexpr std::array<float, 5> kBiteAngles = {-40, 50, 160, 235, 300};

// A bite: a big round with two smaller rounds beside it, as teeth leave it.
float Bite(Vec2 p, float degrees) {
    // The centre lies 6 pixels beyond the rim, so the big round of 40 reaches in to radius 66; the
    // side rounds start 4 inside the rim and reach in to 78.
    const Vec2 c = Polar(kCookieCentre, kCookieRadius + 6, degrees);
    const float main = Circle(p, c, 40);
    const float left = Circle(p, Polar(kCookieCentre, kCookieRadius - 4, degrees - 24), 18);
    const float right = Circle(p, Polar(kCookieCentre, kCookieRadius - 4, degrees + 24), 18);
    return Union(main, Union(left, right));
}

// BiteMask<3> takes out the first three angles, -40, 50 and 160. Each mask thus repeats the bites
// of the one before and adds its own, so with several masks on at once the food looks as the
// latest one has it. Bites can be at most 5, the length of kBiteAngles.
template <int Bites>
DrawnPicture BiteMask() {
    Raster r(256, 256);
    r.Fill([](Vec2 p) {
        // Covers the whole raster, so the cookie's wavy rim is trimmed nowhere but at the bites.
        float d = RoundedBox(p, kCookieCentre, {128, 128}, 0);
        for (int i = 0; i < Bites; ++i) d = Subtract(d, Bite(p, kBiteAngles[i]));
        return d;
    }, Color::White());
    return {r.ToSurface()};
}

// The last bite leaves a few crumbs.
DrawnPicture CrumbsMask() {
    // The crumbs lie within 31 pixels of the centre, while the bites stop at radius 66, so they
    // still show when the five earlier masks are on as well.
    Raster r(256, 256);
    static constexpr Vec2 crumbs[] = {{118, 122}, {142, 136}, {126, 148}, {104, 140}};
    static constexpr float sizes[] = {9, 7, 5, 4};
    for (int i = 0; i < 4; ++i) r.Fill([&](Vec2 p) { return Circle(p, crumbs[i], sizes[i]); }, Color::White());
    return {r.ToSurface()};
}

// --- the magic mixer (raster 256 x 320) ---

float MixerGlass(Vec2 p) {
    // Both the jug and the liquid are drawn from this outline in frames of the same size, which is
    // what makes them fit when stacked. Grown by 10, it runs from y 86 to 250.
    static constexpr Vec2 jug[] = {{40, 96}, {216, 96}, {196, 240}, {60, 240}};
    return Polygon(p, jug) - 10;
}

DrawnPicture MixerJug() {
    Raster r(256, 320);
    FloorShadow(r, {128, 308}, {100, 10});
    // the stand, with a golden star dial
    static constexpr Vec2 stand[] = {{66, 250}, {190, 250}, {212, 304}, {44, 304}};
    RaisedPart(r, [](Vec2 p) { return Polygon(p, stand) - 8; }, palette::grape, 242, 310, 8);
    const auto star = StarPoints({128, 278}, 16, 7);
    r.Fill([&](Vec2 p) { return Polygon(p, star) - 1; }, palette::sunshine);
    for (float x : {78.0f, 178.0f}) r.Fill([&](Vec2 p) { return Circle(p, {x, 280}, 6); }, palette::bubblegum);
    r.Fill([](Vec2 p) { return RoundedBox(p, {128, 246}, {70, 8}, 4); }, palette::lavender);
    // the glass jug
    r.Fill(MixerGlass, palette::sky_light.WithAlpha(0.3f));
    r.Fill([](Vec2 p) { return std::fabs(MixerGlass(p)) - 2.5f; }, Color::Hex(0xE8F7FF, 0.95f));
    r.Fill([](Vec2 p) { return Capsule(p, {62, 110}, {78, 226}, 6); }, Color::White().WithAlpha(0.55f));
    // The collar spans y 84 to 100 and so covers the jug's top edge at 86.
    r.Fill([](Vec2 p) { return RoundedBox(p, {128, 92}, {96, 8}, 6); }, Color::Hex(0xD7F0FF));
    // the blades
    r.Fill([](Vec2 p) { return Capsule(p, {100, 232}, {156, 222}, 4); }, palette::stone);
    r.Fill([](Vec2 p) { return Capsule(p, {100, 222}, {156, 232}, 4); }, palette::stone);
    r.Fill([](Vec2 p) { return Circle(p, {128, 227}, 6); }, palette::charcoal);
    return {r.ToSurface()};
}

DrawnPicture MixerLiquid() {
    Raster r(256, 320);
    // The glass shrunk by 7 and filled from a wave about y 150 downwards. It is painted in greys,
    // from white to 0.8 at y 240, so that the hue comes from the colour set on the image alone.
    r.Fill([](Vec2 p) { return Intersect(MixerGlass(p) + 7, (150 + 5 * std::sin(p.x * 0.09f) - p.y) / 1.2f); },
           [](Vec2 p) { return Grey(Lerp(1.0f, 0.8f, SmoothStep(150, 240, p.y))); });
    return {r.ToSurface()};
}

// The lid alone, at the top of the frame; its hinge is the left end.
DrawnPicture MixerLid() {
    Raster r(256, 96);
    // A disc of radius 108 about y 150, cut off below y 86, leaves a shallow dome from y 42 to 86.
    RaisedPart(r, [](Vec2 p) { return Intersect(Circle(p, {128, 150}, 108), p.y - 86); }, palette::grape, 42, 86, 6);
    r.Fill([](Vec2 p) { return RoundedBox(p, {128, 84}, {104, 8}, 5); }, palette::lavender);
    RaisedPart(r, [](Vec2 p) { return Circle(p, {128, 32}, 14); }, palette::sunshine, 18, 46, 3);
    const auto star = StarPoints({128, 64}, 11, 5);
    r.Fill([&](Vec2 p) { return Polygon(p, star); }, palette::sunshine);
    // The last pair is the hinge in fractions of the frame: 16 of 256 pixels from the left, just
    // outside the band, whose end is at 128 - 104 = 24.
    return {r.ToSurface(), {}, {16.0f / 256.0f, 0.1f}};
}

DrawnPicture Plate() {
    Raster r(320, 320);
    // Centred a little above the middle of the raster: the rim ends at y 304, which leaves room
    // for the shadow 8 pixels lower.
    auto rim = [](Vec2 p) { return Circle(p, {160, 156}, 148); };
    DropShadow(r, rim, {0, 8}, 8, 0.3f);
    r.Fill(rim, palette::snow);
    r.Fill([](Vec2 p) { return Ring(p, {160, 156}, 122, 4); }, palette::sky_light);
    r.Fill([](Vec2 p) { return Circle(p, {160, 160}, 114); }, [](Vec2 p) { return Grey(Lerp(0.96f, 0.9f, SmoothStep(40, 280, p.y))); });
    return {r.ToSurface()};
}

DrawnPicture Mixer() {
    Raster r(192, 288);
    FloorShadow(r, {96, 276}, {76, 9});
    // motor base with a dial
    static constexpr Vec2 base[] = {{44, 216}, {148, 216}, {162, 270}, {30, 270}};
    // The shading's ends, 208 and 278, are the polygon's y 216 and 270 moved out by its growth of
    // 8, so they have to change together.
    RaisedPart(r, [](Vec2 p) { return Polygon(p, base) - 8; }, palette::berry, 208, 278, 8);
    r.Fill([](Vec2 p) { return Circle(p, {96, 242}, 13); }, palette::cream);
    r.Fill([](Vec2 p) { return Capsule(p, {96, 242}, {102, 233}, 2.5f); }, palette::text_dark);
    for (float x : {62.0f, 130.0f}) r.Fill([&](Vec2 p) { return Circle(p, {x, 244}, 5); }, palette::sunshine);
    r.Fill([](Vec2 p) { return RoundedBox(p, {96, 210}, {50, 8}, 4); }, palette::stone);
    // glass jug with a handle, blades inside
    static constexpr Vec2 jug[] = {{40, 66}, {152, 66}, {138, 204}, {54, 204}};
    auto glass = [](Vec2 p) { return Polygon(p, jug) - 6; };
    // The handle is a 12 pixel line along a rounded box, kept only right of x 146. It is painted
    // before the glass so that its cut ends lie behind the jug's side.
    r.Fill([](Vec2 p) { return Intersect(std::fabs(RoundedBox(p, {150, 130}, {24, 44}, 18)) - 6, 146 - p.x); },
           Shade(palette::sky_light, 0.85f));
    r.Fill(glass, palette::sky_light.WithAlpha(0.55f));
    r.Fill([](Vec2 p) { return Capsule(p, {74, 196}, {118, 188}, 3); }, palette::stone);
    r.Fill([](Vec2 p) { return Capsule(p, {74, 188}, {118, 196}, 3); }, palette::stone);
    r.Fill([](Vec2 p) { return Circle(p, {96, 192}, 5); }, palette::charcoal);
    r.Fill([&](Vec2 p) { return std::fabs(glass(p)) - 1.5f; }, palette::sky_deep.WithAlpha(0.6f));
    r.Fill([](Vec2 p) { return Capsule(p, {58, 84}, {68, 186}, 5); }, Color::White().WithAlpha(0.7f));
    r.Fill([](Vec2 p) { return Capsule(p, {76, 84}, {80, 120}, 2.5f); }, Color::White().WithAlpha(0.6f));
    // lid and knob
    RaisedPart(r, Box(34, 52, 158, 74, 10), palette::berry, 52, 74, 5);
    RaisedPart(r, [](Vec2 p) { return Circle(p, {96, 42}, 11); }, palette::sunshine, 31, 53, 3);
    return {r.ToSurface()};
}


}  // namespace

// Hands over the painting functions themselves. The number in Potion<N> is a row of kPotions,
// while the one in BiteMask<N> is a count of bites.
void RegisterFoodMakerArt() {
    Shapes::Register("potion_ruby_flask", Potion<0>);
    Shapes::Register("potion_sun_cone", Potion<1>);
    Shapes::Register("potion_lime_bottle", Potion<2>);
    Shapes::Register("potion_sky_jar", Potion<3>);
    Shapes::Register("potion_grape_heart", Potion<4>);
    Shapes::Register("potion_pink_drop", Potion<5>);
    Shapes::Register("potion_orange_tube", Potion<6>);
    Shapes::Register("potion_aqua_gem", Potion<7>);
    Shapes::Register("cookie_choco_chip", ChocolateChipCookie);
    Shapes::Register("cookie_pink_heart", PinkHeartCookie);
    Shapes::Register("cookie_lemon_star", LemonStarCookie);
    Shapes::Register("cookie_jam_flower", JamFlowerCookie);
    Shapes::Register("cookie_rainbow", RainbowSprinkleCookie);
    Shapes::Register("cookie_bite_1", BiteMask<1>);
    Shapes::Register("cookie_bite_2", BiteMask<2>);
    Shapes::Register("cookie_bite_3", BiteMask<3>);
    Shapes::Register("cookie_bite_4", BiteMask<4>);
    Shapes::Register("cookie_bite_5", BiteMask<5>);
    // Needs a painter of its own, since a sixth bite would read past the five angles.
    Shapes::Register("cookie_bite_6", CrumbsMask);
    Shapes::Register("magic_mixer_jug", MixerJug);
    Shapes::Register("magic_mixer_liquid", MixerLiquid);
    Shapes::Register("magic_mixer_lid", MixerLid);
    Shapes::Register("food_plate", Plate);
    Shapes::Register("mixer", Mixer);
}

}  // namespace md
