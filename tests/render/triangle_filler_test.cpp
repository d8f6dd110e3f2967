// SPDX-License-Identifier: MIT
// Our own triangle filler and scaled copy against SDL's software renderer drawing the same thing
// on a tiny ARGB8888 target, and the cases SDL does not settle: shared edges, bad input, bands.

#include <SDL.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/BandWorkers.h"
#include "engine/render/ScaledCopy.h"
#include "engine/render/TriangleFiller.h"

namespace md::test {
namespace {

// Checks drawn pixels in two ways. The parameterised tests hand the same vertices or rectangles to
// SDL and to the engine, start both from the same Target, and allow a small difference per
// channel. The later tests hold the engine against itself or against a fixed rule: kept colours
// against fresh ones, bands against a single pass, and untouched pixels against the background,
// all exactly. Differences returns text that is empty when the pictures agree, so a failed
// comparison prints the first pixels that are off.
constexpr int kSize = 32;
constexpr uint32_t kBackground = 0xC0406080;  // a half-transparent blue-grey: blending shows

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

Surface Target() {
    Surface s(SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_ARGB8888));
    // SDL_FillRect stores the value as it is, without blending, so a pixel that still equals
    // kBackground was not painted, which several tests rely on.
    SDL_FillRect(s.get(), nullptr, kBackground);
    return s;
}

// A smooth RGBA32 picture whose neighbouring texels differ by `step`. The triangle cases use a
// gentle one: sampling a texel off (SDL squeezes its texture coordinates a little) stays within
// the tolerance.
Surface Gradient(int w, int h, bool halfTransparent, int step = 4) {
    Surface s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4;
            // The casts would wrap above 255. The sizes in use stay below that: 64 texels at step
            // 4 reach 252, and 16 texels at step 16 reach 240.
            p[0] = static_cast<uint8_t>(x * step), p[1] = static_cast<uint8_t>(y * step), p[2] = 200;
            p[3] = halfTransparent ? static_cast<uint8_t>(64 + x * 2) : 255;
        }
    return s;
}

// The pitch is in bytes, so dividing by 4 gives the row length in pixels; this holds only for
// 32-bit surfaces.
uint32_t At(const SDL_Surface* s, int x, int y) { return static_cast<const uint32_t*>(s->pixels)[y * s->pitch / 4 + x]; }

// The pixels that differ in a channel by more than `tolerance`, as "(x, y) a vs b" lines.
std::string Differences(const SDL_Surface* a, const SDL_Surface* b, int tolerance) {
    std::string out;
    int count = 0;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const uint32_t p = At(a, x, y), q = At(b, x, y);
            bool off = false;
            // The channels are compared as ints, so that a difference can go below zero before its
            // absolute value is taken. A tolerance of 0 asks for equal pixels.
            for (int shift = 0; shift < 32; shift += 8)
                off |= std::abs(int((p >> shift) & 255) - int((q >> shift) & 255)) > tolerance;
            // The count goes up for each differing pixel, but only the first eight are written
            // out, which keeps the message short when a whole picture is off.
            if (off && count++ < 8) {
                char line[64];
                std::snprintf(line, sizeof line, "(%d, %d) %08x vs %08x\n", x, y, p, q);
                out += line;
            }
        }
    return count ? std::to_string(count) + " pixels differ, e.g.\n" + out : "";
}

// Draws with SDL's own software renderer onto a target like ours.
Surface DrawnBySdl(const std::function<void(SDL_Renderer*, SDL_Texture*)>& draw, const SDL_Surface* picture,
                   SDL_ScaleMode scale = SDL_ScaleModeNearest) {
    Surface target = Target();
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(target.get());
    // This mode applies to drawing without a texture; a texture has its own, set below. Both must
    // blend, since the engine's side blends over the background too.
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    SDL_Texture* t = nullptr;
    if (picture) {
        // The cast is needed because SDL's parameter is not const.
        t = SDL_CreateTextureFromSurface(r, const_cast<SDL_Surface*>(picture));
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, scale);
    }
    // Without a picture t is null, which SDL_RenderGeometry takes as plain vertex colours.
    draw(r, t);
    // SDL may queue its drawing commands, so they are flushed to make sure the pixels are in the
    // target.
    SDL_RenderFlush(r);
    if (t) SDL_DestroyTexture(t);
    // A software renderer does not own the surface it draws on, so the target outlives it and can
    // be returned.
    SDL_DestroyRenderer(r);
    return target;
}

SDL_Vertex V(float x, float y, SDL_Color c = {255, 255, 255, 255}, float u = 0, float v = 0) {
    return {{x, y}, c, {u, v}};
}

// A square of half size h about (cx, cy) turned by `degrees`, corners on whole pixels (SDL cuts
// positions to whole pixels; ours keep 1/256, so only whole-pixel corners compare exactly).
std::vector<SDL_Vertex> TurnedSquare(float cx, float cy, float h, float degrees, SDL_Color c) {
    const float a = degrees * 3.14159265f / 180, cs = std::cos(a), sn = std::sin(a);
    const float corner[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    std::vector<SDL_Vertex> out;
    for (const auto& k : corner) {
        // The corner is turned first and rounded afterwards, so the shape is only nearly a square.
        // With centre (16, 16), h = 11 and 30 degrees, the corner (-1, -1) comes to (11.97, 0.97)
        // and is rounded to (12, 1).
        const float x = std::round(cx + h * (k[0] * cs - k[1] * sn)), y = std::round(cy + h * (k[0] * sn + k[1] * cs));
        // Maps -1..1 to texture coordinates 0..1, held just under 1 so that the far edge still
        // reads the last texel: 0.999 * 64 = 63.9, which is texel 63.
        out.push_back(V(x, y, c, (k[0] + 1) / 2 * 0.999f, (k[1] + 1) / 2 * 0.999f));
    }
    return out;
}

struct FillCase {
    std::string name;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    bool textured = false, halfTransparentPicture = false;
    // No value means the whole target.
    std::optional<PixelBox> clip;
};

// GoogleTest finds this by its name and uses it to print the parameter in a failure, in place of
// the raw bytes of the struct.
void PrintTo(const FillCase& c, std::ostream* os) { *os << c.name; }

class AgainstSdl : public ::testing::TestWithParam<FillCase> {};

TEST_P(AgainstSdl, DrawsTheSamePictureAsSdlRenderGeometry) {
    const FillCase& c = GetParam();
    const Surface picture = c.textured ? Gradient(64, 64, c.halfTransparentPicture) : nullptr;
    const Surface expected = DrawnBySdl(
        [&](SDL_Renderer* r, SDL_Texture* t) {
            if (c.clip) {
                // A PixelBox ends before x1 and y1, whereas SDL_Rect takes a position and a size.
                const SDL_Rect rect{c.clip->x0, c.clip->y0, c.clip->width(), c.clip->height()};
                SDL_RenderSetClipRect(r, &rect);
            }
            SDL_RenderGeometry(r, t, c.vertices.data(), static_cast<int>(c.vertices.size()), c.indices.data(),
                               static_cast<int>(c.indices.size()));
        },
        picture.get());
    const Surface ours = Target();
    FillTriangles(FillTargetOf(ours.get(), c.clip ? &*c.clip : nullptr), picture.get(), c.vertices, c.indices);
    // Gradient's default step is 4, so reading a neighbouring texel shifts red or green by 4, well
    // within the 10 allowed here.
    EXPECT_EQ(Differences(ours.get(), expected.get(), 10), "");
}

const SDL_Color kWhite{255, 255, 255, 255};
const SDL_Color kHalfRed{255, 40, 20, 128};

// The lambda at the end turns each case's name into the test's name, so the names must be unique
// and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, AgainstSdl,
    ::testing::Values(
        FillCase{"TexturedQuadTurned30Degrees", TurnedSquare(16, 16, 11, 30, kWhite), {0, 1, 2, 0, 2, 3}, true},
        FillCase{"TintedHalfTransparentPicture", TurnedSquare(15, 17, 12, -20, {200, 255, 120, 180}), {0, 1, 2, 0, 2, 3},
                 true, true},
        FillCase{"VertexColouredTriangle",
                 {V(3, 2, {255, 0, 0, 255}), V(29, 9, {0, 255, 0, 255}), V(9, 30, {0, 0, 255, 200})},
                 {0, 1, 2}},
        FillCase{"VertexColouredTexturedTriangle",
                 {V(2, 2, {255, 0, 0, 255}, 0, 0), V(30, 4, {0, 255, 0, 128}, 0.9f, 0.1f), V(6, 29, kWhite, 0.2f, 0.95f)},
                 {0, 1, 2}, true},
        FillCase{"HalfTransparentColourBlendsOver", {V(1, 1, kHalfRed), V(31, 1, kHalfRed), V(1, 31, kHalfRed)}, {0, 1, 2}},
        FillCase{"ClipRectangle", TurnedSquare(16, 16, 13, 30, kWhite), {0, 1, 2, 0, 2, 3}, true, false,
                 PixelBox{5, 7, 21, 19}},
        FillCase{"PartlyOffTheTarget",
                 {V(-12, -5, kHalfRed, 0, 0), V(45, 10, kHalfRed, 0.9f, 0), V(10, 50, kHalfRed, 0, 0.9f)},
                 {0, 1, 2}, true},
        FillCase{"TwoTrianglesSharingAnEdge",
                 {V(2, 3, kHalfRed), V(29, 5, kHalfRed), V(27, 30, kHalfRed), V(4, 26, kHalfRed)},
                 {0, 1, 2, 0, 2, 3}},
        FillCase{"BothWindings", {V(4, 4, kHalfRed), V(4, 28, kHalfRed), V(28, 16, kHalfRed)}, {0, 1, 2}}),
    [](const auto& info) { return info.param.name; });

// Triangles fanned about a point off the pixel grid, in a half-transparent colour: every pixel
// is either untouched or blended exactly once, so no seam is missed or drawn twice.
TEST(TriangleFiller, TrianglesSharingEdgesCoverEveryPixelOnce) {
    const SDL_Color c{255, 0, 0, 128};
    std::vector<SDL_Vertex> vertices{V(16.3f, 15.7f, c)};
    std::vector<int> indices;
    // The loop runs once more than there are spokes: vertex 0 is the centre, the rim takes 1 to 8,
    // and the seven triangles run from {0, 1, 2} to {0, 7, 8}.
    constexpr int kSpokes = 7;
    for (int k = 0; k <= kSpokes; ++k) {
        const float a = 2 * 3.14159265f * k / kSpokes + 0.1f;
        // A radius of 40 puts the fan's edges at least 36 pixels from its centre, while the
        // farthest corner of the target is about 23 away, so no pixel lies outside the fan.
        vertices.push_back(V(16.3f + 40 * std::cos(a), 15.7f + 40 * std::sin(a), c));
        if (k > 0) indices.insert(indices.end(), {0, k, k + 1});
    }
    // The last spoke closes the fan on the first one's exact position.
    vertices.back().position = vertices[1].position;
    const Surface ours = Target();
    FillTriangles(FillTargetOf(ours.get(), nullptr), nullptr, vertices, indices);
    // One pixel serves as the measure for all the others. A gap would leave the background and a
    // seam drawn twice would be redder, so either would differ from it.
    const uint32_t once = At(ours.get(), 16, 16);
    EXPECT_NE(once, kBackground);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) ASSERT_EQ(At(ours.get(), x, y), once) << x << ", " << y;
}

TEST(TriangleFiller, BadTrianglesDrawNothingAndHugeOnesStayInTheClip) {
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    const std::vector<SDL_Vertex> bad{
        V(2, 2), V(20, 20), V(11, 11),          // on one line
        V(5, 5), V(5, 5), V(5, 5),              // one point
        V(nan, 3), V(20, 3), V(3, 20),          // not a number
        V(3, 3), V(inf, 3), V(3, 20),           // infinitely far
        V(-1e9f, -1e9f), V(1e9f, 0), V(0, 1e9f),  // beyond the filler's range
    };
    std::vector<int> indices(bad.size());
    // Each triangle has three vertices of its own, so the indices simply count up from 0 to 14.
    for (size_t i = 0; i < indices.size(); ++i) indices[i] = static_cast<int>(i);
    const Surface ours = Target();
    FillTriangles(FillTargetOf(ours.get(), nullptr), nullptr, bad, indices);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) ASSERT_EQ(At(ours.get(), x, y), kBackground) << x << ", " << y;

    // A triangle a million pixels across, and NaN texture coordinates, within a clip box.
    const Surface picture = Gradient(8, 8, false);
    // This triangle contains the entire target, so the clip box alone decides what is painted. The
    // target from above can be used again because it was just shown to be untouched.
    const std::vector<SDL_Vertex> huge{V(-1e6f, -1e6f, kWhite, nan, 0), V(1e6f, -1e6f), V(0, 1e6f)};
    const PixelBox clip{4, 6, 20, 9};
    FillTriangles(FillTargetOf(ours.get(), &clip), picture.get(), huge, std::vector<int>{0, 1, 2});
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const bool inside = x >= clip.x0 && x < clip.x1 && y >= clip.y0 && y < clip.y1;
            // The picture is opaque, so a painted pixel has alpha 255 and cannot equal the
            // background with its alpha of 0xC0, whichever texel the NaN coordinate ends up
            // reading.
            ASSERT_EQ(At(ours.get(), x, y) != kBackground, inside) << x << ", " << y;
        }
}

struct CopyCase {
    std::string name;
    // src is in the picture's pixels and dst in the target's, both with a position and a size. dst
    // may reach past the target, but src has to lie within the picture.
    SDL_Rect src, dst;
    SDL_RendererFlip flip = SDL_FLIP_NONE;
    SDL_Color tint{255, 255, 255, 255};
    bool halfTransparentPicture = false;
};

void PrintTo(const CopyCase& c, std::ostream* os) { *os << c.name; }

class CopyAgainstSdl : public ::testing::TestWithParam<CopyCase> {};

TEST_P(CopyAgainstSdl, StretchesLikeSdlsLinearScaledCopy) {
    const CopyCase& c = GetParam();
    // A steep gradient, unlike the one for triangles: neighbouring texels differ by 16, more than
    // the tolerance of 6, so a copy that reads a whole texel off is noticed.
    const Surface picture = Gradient(16, 16, c.halfTransparentPicture, 16);
    const Surface expected = DrawnBySdl(
        [&](SDL_Renderer* r, SDL_Texture* t) {
            // SDL keeps the tint as a state of the texture, while ScaledCopy gets it with each
            // job.
            SDL_SetTextureColorMod(t, c.tint.r, c.tint.g, c.tint.b);
            SDL_SetTextureAlphaMod(t, c.tint.a);
            // The angle is 0, so this variant of the call is used only for its flip.
            SDL_RenderCopyEx(r, t, &c.src, &c.dst, 0, nullptr, c.flip);
        },
        picture.get(), SDL_ScaleModeLinear);
    const Surface ours = Target();
    ScaledCopy copy;
    copy.Draw(FillTargetOf(ours.get(), nullptr), {picture.get(), c.src, c.dst, (c.flip & SDL_FLIP_HORIZONTAL) != 0,
                                                  (c.flip & SDL_FLIP_VERTICAL) != 0, c.tint});
    EXPECT_EQ(Differences(ours.get(), expected.get(), 6), "");
}

// In PartlyOffTheTarget the destination spans x from -10 to 20 and y from 20 to 50, so only 20
// columns and 12 rows of it land on the target. The part cut off must not shift the sampling of
// the part that shows.
INSTANTIATE_TEST_SUITE_P(Cases, CopyAgainstSdl,
                         ::testing::Values(CopyCase{"OneToOne", {2, 3, 12, 10}, {5, 6, 12, 10}},
                                           CopyCase{"Magnified", {4, 4, 4, 6}, {1, 2, 29, 27}},
                                           CopyCase{"Shrunk", {0, 0, 16, 16}, {9, 3, 7, 11}},
                                           CopyCase{"TintedHalfTransparent", {1, 1, 8, 8}, {3, 3, 24, 20},
                                                    SDL_FLIP_NONE, {255, 128, 64, 160}, true},
                                           CopyCase{"PartlyOffTheTarget", {0, 0, 8, 8}, {-10, 20, 30, 30}},
                                           // One colour to a row, as a stretched sky gradient.
                                           CopyCase{"OneColumnStretchedWide", {3, 0, 1, 16}, {2, 2, 28, 25}},
                                           CopyCase{"OneColumnHalfTransparent", {5, 2, 1, 9}, {1, 4, 30, 20},
                                                    SDL_FLIP_NONE, {200, 255, 255, 128}, true},
                                           CopyCase{"Mirrored", {0, 0, 16, 16}, {4, 4, 16, 16},
                                                    static_cast<SDL_RendererFlip>(SDL_FLIP_HORIZONTAL | SDL_FLIP_VERTICAL)}),
                         [](const auto& info) { return info.param.name; });

TEST(ScaledCopy, KeepsToTheClipAndRefusesSourceRectanglesOutsideThePicture) {
    const Surface picture = Gradient(16, 16, false);
    const Surface ours = Target();
    ScaledCopy copy;
    const PixelBox clip{8, 8, 12, 30};
    copy.Draw(FillTargetOf(ours.get(), &clip), {picture.get(), {0, 0, 16, 16}, {0, 0, kSize, kSize}});
    // The source would reach to 26 in a picture of 16, so the whole job is dropped rather than
    // trimmed. It is drawn without a clip, so any pixel it did paint outside the first box would
    // show up below.
    copy.Draw(FillTargetOf(ours.get(), nullptr), {picture.get(), {10, 10, 16, 16}, {0, 0, kSize, kSize}});
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const bool inside = x >= clip.x0 && x < clip.x1 && y >= clip.y0 && y < clip.y1;
            ASSERT_EQ(At(ours.get(), x, y) != kBackground, inside) << x << ", " << y;
        }
}

// Colours kept from call to call draw exactly what filtering afresh draws: wherever the picture
// lands, whatever part of it shows, and as soon as its pixels, drawn size, tint or mirroring
// differ; the cache keeps within the memory it was given, and a picture past its share is drawn
// filtered.
TEST(ScaledCopy, KeptColoursDrawExactlyWhatFilteringAfreshDraws) {
    struct Step {
        const char* what;
        SDL_Rect dst;
        PixelBox clip;
        SDL_Color tint = {255, 255, 255, 255};
        bool flipX = false;
        bool repaint = false;  // the picture's pixels change, and with them its stamp
    };
    const PixelBox all{0, 0, kSize, kSize};
    const Step steps[] = {
        {"first drawn, partly clipped", {2, 1, 27, 29}, {0, 0, 12, kSize}},
        {"its right side showing", {2, 1, 27, 29}, {16, 0, kSize, kSize}},
        {"more of it showing", {2, 1, 27, 29}, all},
        {"moved by whole pixels", {5, 3, 27, 29}, all},
        {"seen through a narrow clip", {5, 3, 27, 29}, {10, 5, 14, 20}},
        {"drawn a pixel narrower", {5, 3, 26, 29}, all},
        {"drawn a pixel shorter", {5, 3, 26, 28}, all},
        {"tinted", {5, 3, 26, 28}, all, {255, 128, 64, 160}},
        {"tinted a little greener", {5, 3, 26, 28}, all, {255, 160, 64, 160}},
        {"mirrored", {5, 3, 26, 28}, all, {255, 160, 64, 160}, true},
        {"its pixels repainted", {5, 3, 26, 28}, all, {255, 160, 64, 160}, true, true},
        {"back to the first, partly clipped", {2, 1, 27, 29}, {0, 6, kSize, 20}},
    };
    for (const size_t limit : {size_t{1} << 20, size_t{20000}}) {
        SCOPED_TRACE("kept bytes " + std::to_string(limit));
        Surface picture = Gradient(16, 16, true, 16);
        uint64_t stamp = 1;
        ScaledColourCache cache(limit);
        ScaledCopy kept;
        for (const Step& step : steps) {
            SCOPED_TRACE(step.what);
            if (step.repaint) {
                static_cast<uint8_t*>(picture->pixels)[5 * picture->pitch + 7 * 4] ^= 0x5a;
                ++stamp;
            }
            ScaledCopyJob job{picture.get(), {3, 2, 11, 12}, step.dst, step.flipX, false, step.tint, stamp};
            const Surface fresh = Target();
            ScaledCopy().Draw(FillTargetOf(fresh.get(), &step.clip), job);
            // Drawn twice: a picture is kept from its second time at a size on.
            for (int time = 1; time <= 2; ++time) {
                const Surface ours = Target();
                job.kept = cache.Prepare(job, step.clip);
                kept.Draw(FillTargetOf(ours.get(), &step.clip), job);
                cache.EndOfUse();
                EXPECT_EQ(Differences(ours.get(), fresh.get(), 0), "") << "time " << time;
                EXPECT_LE(cache.keptBytes(), limit);
            }
            EXPECT_GT(cache.keptBytes(), 0u);  // it did keep
        }
    }
}

// A kept picture that grows (more of it shows) when the cache is full, and is itself the picture
// used least lately, makes room by forgetting the others, never itself.
TEST(ScaledColourCache, APictureThatGrowsInAFullCacheForgetsOthersNotItself) {
    const Surface picture = Gradient(16, 16, true, 16);
    ScaledColourCache cache(7000);
    auto job = [&](uint64_t stamp) {
        return ScaledCopyJob{picture.get(), {0, 0, 16, 16}, {0, 0, 20, 20}, false, false, {255, 255, 255, 255}, stamp};
    };
    const PixelBox left{0, 0, 10, 20}, all{0, 0, kSize, kSize};
    auto keep = [&](ScaledCopyJob j, const PixelBox& area) {
        cache.Prepare(j, area);
        cache.Prepare(j, area);
        cache.EndOfUse();
    };
    keep(job(1), left);  // the least used, half shown
    keep(job(2), all);
    keep(job(3), all);
    ScaledCopyJob grown = job(1);
    grown.kept = cache.Prepare(grown, all);
    ASSERT_NE(grown.kept, nullptr);
    const Surface ours = Target(), fresh = Target();
    ScaledCopy().Draw(FillTargetOf(ours.get(), nullptr), grown);
    ScaledCopy().Draw(FillTargetOf(fresh.get(), nullptr), job(1));
    EXPECT_EQ(Differences(ours.get(), fresh.get(), 0), "");
    EXPECT_LE(cache.keptBytes(), 7000u);
}

// Drawing in bands on the workers, from colours kept ahead, gives exactly the picture drawn in one go.
TEST(BandWorkers, BandsTogetherDrawTheWholePictureOnce) {
    const Surface picture = Gradient(64, 64, true);
    std::vector<SDL_Vertex> vertices = TurnedSquare(16, 16, 14, 25, {255, 255, 255, 200});
    vertices.push_back(V(0.5f, 30.25f, kHalfRed, 0.5f, 0.5f));
    const std::vector<int> indices{0, 1, 2, 0, 2, 3, 0, 1, 4};

    const Surface whole = Target();
    FillTriangles(FillTargetOf(whole.get(), nullptr), picture.get(), vertices, indices);
    ScaledCopy single;
    single.Draw(FillTargetOf(whole.get(), nullptr), {picture.get(), {3, 5, 20, 9}, {2, 1, 27, 29}});

    const Surface banded = Target();
    BandWorkers workers(3);
    std::vector<ScaledCopy> copies(static_cast<size_t>(workers.slots()));
    std::vector<int> rowsDrawn(kSize, 0);
    const FillTarget target = FillTargetOf(banded.get(), nullptr);
    // The bands read the scaled colours worked out ahead, together.
    ScaledColourCache cache(1 << 20);
    ScaledCopyJob copy{picture.get(), {3, 5, 20, 9}, {2, 1, 27, 29}, false, false, {255, 255, 255, 255}, 1};
    cache.Prepare(copy, target.clip);  // kept from its second time on
    copy.kept = cache.Prepare(copy, target.clip);
    ASSERT_NE(copy.kept, nullptr);
    workers.Run(target.clip, [&](const PixelBox& rows, int slot) {
        FillTarget part = target;
        part.clip = rows;
        FillTriangles(part, picture.get(), vertices, indices);
        copies[static_cast<size_t>(slot)].Draw(part, copy);
        for (int y = rows.y0; y < rows.y1; ++y) ++rowsDrawn[static_cast<size_t>(y)];
    });
    EXPECT_EQ(rowsDrawn, std::vector<int>(kSize, 1));
    EXPECT_EQ(Differences(banded.get(), whole.get(), 0), "");
}

// However the box compares with the number of threads and bands, its bands cover each of its
// pixels exactly once and nothing outside it, each drawn on a slot of its own at a time.
TEST(BandWorkers, BandsCoverEveryBoxExactlyOnce) {
    struct Case {
        const char* what;
        int threads;
        PixelBox box;
    };
    // The empty box has six rows but no columns, since x0 equals x1, so nothing may be counted for
    // it.
    const Case cases[] = {
        {"a box of many rows", 3, {2, 0, 30, kSize}},
        {"fewer rows than bands", 3, {0, 5, 7, 8}},
        {"a single row", 3, {4, 9, 5, 10}},
        {"no workers", 0, {1, 1, 31, 31}},
        {"an empty box", 3, {3, 3, 3, 9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BandWorkers workers(c.threads);
        // Covers the whole target and not just the box, so that a band reaching outside the box is
        // counted too.
        std::vector<int> drawn(kSize * kSize, 0);
        std::vector<std::atomic<int>> busy(static_cast<size_t>(workers.slots()));
        std::atomic<bool> slotShared = false, slotOutOfRange = false;
        workers.Run(c.box, [&](const PixelBox& band, int slot) {
            // Checked before the slot is used as an index. The result goes into an atomic flag,
            // because this runs on the workers and is judged after Run on the test's own thread.
            if (slot < 0 || slot >= workers.slots()) {
                slotOutOfRange = true;
                return;
            }
            // The increment returns the count from before it. A band alone on its slot sees 0; a
            // second one that enters before the first has left sees 1 and sets the flag.
            if (busy[static_cast<size_t>(slot)]++ != 0) slotShared = true;
            for (int y = band.y0; y < band.y1; ++y)
                for (int x = band.x0; x < band.x1; ++x) ++drawn[static_cast<size_t>(y * kSize + x)];
            // Comes after the pixels are counted, so the slot is marked busy for the band's whole
            // duration and can then be used for another band.
            --busy[static_cast<size_t>(slot)];
        });
        EXPECT_FALSE(slotOutOfRange);
        EXPECT_FALSE(slotShared);
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                const bool inside = x >= c.box.x0 && x < c.box.x1 && y >= c.box.y0 && y < c.box.y1;
                ASSERT_EQ(drawn[static_cast<size_t>(y * kSize + x)], inside ? 1 : 0) << x << ", " << y;
            }
    }
}

}  // namespace
}  // namespace md::test
