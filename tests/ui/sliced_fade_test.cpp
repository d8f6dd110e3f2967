// SPDX-License-Identifier: MIT
// A sliced picture drawn half transparent, as popups are while they fade: its nine parts must meet
// without overlapping (a darker line) or leaving a gap (a lighter line), at any screen scale,
// size and place, under a parent that is being scaled or turned, and inside a mask.

#include <SDL.h>

#include <cmath>
#include <memory>
#include <string>

#include "UiFixture.h"
#include "engine/render/Frame.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"

namespace md::test {
namespace {

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Shot = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

constexpr Color kBackground = Color::Hex(0x202040);

struct Rgb {
    int c[3];
};
// The pixel at (x, y), pixels from the lower left.
Rgb PixelAt(const SDL_Surface& s, int x, int y) {
    const auto* p = static_cast<const uint8_t*>(s.pixels) + (s.h - 1 - y) * s.pitch + x * 4;
    return {{p[0], p[1], p[2]}};
}

// How far the middle pixel strays from the straight line through its neighbours: 0 on flat
// colour and on a smooth shade, large on a one-pixel line.
int Bend(Rgb before, Rgb at, Rgb after) {
    int most = 0;
    for (int k = 0; k < 3; ++k) most = std::max(most, std::abs(2 * at.c[k] - before.c[k] - after.c[k]));
    return most;
}

bool IsBackground(Rgb p) {
    const int bg[3] = {0x20, 0x20, 0x40};
    for (int k = 0; k < 3; ++k)
        if (std::abs(p.c[k] - bg[k]) > 8) return false;
    return true;
}

struct Case {
    int width, height;  // of the screen; the canvas scales to fit 1280 x 720
    Vec2 at, size;      // of the picture, canvas units from the centre
    float parentScale;  // a popup growing in
    float degrees;      // a popup turned a little: its parts are drawn as triangles
    bool masked;        // drawn inside a round mask, which composes a layer
    std::string Name() const {
        return std::to_string(width) + "x" + std::to_string(height) + ", " + std::to_string(int(size.x)) + "x" +
               std::to_string(int(size.y)) + ", scaled " + std::to_string(parentScale) + ", turned " +
               std::to_string(degrees) + (masked ? ", masked" : "");
    }
};

class SlicedFade : public UiTest {
protected:
    void TearDown() override {
        FrameDrawer::SetRenderer(nullptr);
        UiTest::TearDown();
    }
    // The picture alone on the background, its popup at `alpha`; also gives the screen pixels per
    // canvas unit.
    Shot Draw(const Case& c, const SpriteRef& picture, float alpha, float& pixelsPerUnit) {
        Engine::Reset();
        Screen::SetSize(c.width, c.height);
        MakeCamera().backgroundColor = kBackground;
        SceneObject& canvas = MakeCanvas();
        SceneObject* parent = &canvas;
        if (c.masked) {
            SceneObject& window = MakePicture("Window", canvas, {0, 0}, {1400, 1400});
            window.GetComponent<Image>()->sprite = SpriteLibrary::Find("circle");
            window.AddComponent<Mask>().showMaskGraphic = false;
            parent = &window;
        }
        SceneObject& popup = MakeRect("Popup", *parent, c.at, c.size);
        popup.transform().SetLocalScale({c.parentScale, c.parentScale, 1});
        popup.transform().SetLocalEulerZ(c.degrees);
        popup.AddComponent<CanvasGroup>().alpha = alpha;
        Image& image = *MakePicture("Body", popup, {0, 0}, c.size).GetComponent<Image>();
        image.sprite = picture;
        image.imageType = Image::Type::Sliced;
        renderer = Renderer::Offscreen(c.width, c.height);
        if (!renderer) return nullptr;
        FrameDrawer::SetRenderer(renderer.get());
        Frames();
        FrameDrawer::DrawFrame();
        pixelsPerUnit = canvas.GetComponent<Canvas>()->pixelsPerUnit();
        return Shot(renderer->ReadPixels());
    }
    std::unique_ptr<Renderer> renderer;
};

// Along every slice line, inside the middle band away from the rounded corners: the opaque picture
// leaves no gap, and the half transparent one shows no line that the opaque one does not have
// (the parts drawn over each other would show one).
TEST_F(SlicedFade, HalfTransparentSlicedPicturesShowNoLineWhereTheirPartsMeet) {
    const Case cases[] = {
        {1280, 720, {0, 0}, {520, 440}, 1, 0, false},
        {1280, 720, {0.5f, 0.25f}, {301, 177}, 1, 0, false},
        {800, 600, {-13.3f, 7.7f}, {520, 440}, 1, 0, false},
        {1920, 1080, {3.4f, -2.2f}, {333, 251}, 1, 0, false},
        {2560, 1440, {0, 0}, {640, 360}, 1, 0, false},
        {1280, 720, {10.3f, -4.6f}, {520, 440}, 0.93f, 0, false},
        {1024, 768, {0, 0}, {700, 300}, 0.8711f, 0, false},
        {720, 1280, {2.2f, 0}, {480, 600}, 1.07f, 0, false},
        {800, 600, {0.3f, 0.6f}, {410, 330}, 0.64f, 0, false},
        {1280, 720, {4.1f, 2.9f}, {520, 440}, 0.97f, 0.01f, false},
        {800, 600, {1.3f, -0.7f}, {520, 440}, 0.9f, 0, true},
        {1280, 720, {-2.6f, 1.1f}, {430, 350}, 1.03f, 0.01f, true},
    };
    for (const char* sprite : {"panel", "popup", "button", "bar_bg"}) {
        const SpriteRef picture = SpriteLibrary::Find(sprite);
        ASSERT_TRUE(picture && picture->frame().sliced()) << sprite;
        const SpriteFrame& frame = picture->frame();
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(sprite) + " at " + c.Name());
            float ppu = 1;
            const Shot opaque = Draw(c, picture, 1, ppu);
            const Shot half = Draw(c, picture, 0.5f, ppu);
            ASSERT_TRUE(opaque && half);

            // The slice lines and the middle band between them, in screen pixels.
            const float scale = ppu * c.parentScale, toUnits = 100 / frame.pixelsPerUnit;
            const Vec2 centre{c.width / 2.0f + c.at.x * ppu, c.height / 2.0f + c.at.y * ppu};
            const Vec2 half_size = c.size * (scale / 2);
            const float lineX[2] = {centre.x - half_size.x + frame.borderLeft * toUnits * scale,
                                    centre.x + half_size.x - frame.borderRight * toUnits * scale};
            const float lineY[2] = {centre.y - half_size.y + frame.borderBottom * toUnits * scale,
                                    centre.y + half_size.y - frame.borderTop * toUnits * scale};
            const int rowFrom = int(lineY[0]) + 4, rowTo = int(lineY[1]) - 4;
            const int columnFrom = int(lineX[0]) + 4, columnTo = int(lineX[1]) - 4;
            ASSERT_LT(rowFrom, rowTo);
            ASSERT_LT(columnFrom, columnTo);

            std::string fault;
            auto check = [&](int x, int y, int dx, int dy) {
                if (!fault.empty()) return;
                const std::string where = "column " + std::to_string(x) + ", row " + std::to_string(y);
                if (IsBackground(PixelAt(*opaque, x, y))) fault = "a gap at " + where;
                const int drawn = Bend(PixelAt(*opaque, x - dx, y - dy), PixelAt(*opaque, x, y), PixelAt(*opaque, x + dx, y + dy));
                const int faded = Bend(PixelAt(*half, x - dx, y - dy), PixelAt(*half, x, y), PixelAt(*half, x + dx, y + dy));
                if (faded > drawn / 2 + 3) fault = "a line at " + where + " (" + std::to_string(faded) + ")";
            };
            for (float line : lineX)
                for (int x = int(line) - 2; x <= int(line) + 2; ++x)
                    for (int y = rowFrom; y < rowTo; ++y) check(x, y, 1, 0);
            for (float line : lineY)
                for (int y = int(line) - 2; y <= int(line) + 2; ++y)
                    for (int x = columnFrom; x < columnTo; ++x) check(x, y, 0, 1);
            EXPECT_EQ(fault, "");
        }
    }
}

}  // namespace
}  // namespace md::test
