// SPDX-License-Identifier: MIT
// Paints the desktop icon with the game's own pictures: the shopping cart on a round sunny button.
// Usage: marketday_icon OUTDIR SIZE... writes OUTDIR/SIZExSIZE/marketday.png for each size.

#include <SDL.h>
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "art/Art.h"
#include "engine/render/Atlas.h"
#include "engine/render/EmojiFont.h"
#include "engine/render/Palette.h"
#include "engine/render/Shapes.h"

namespace {

using md::SurfacePtr;
// Paints one master picture and scales every requested size down from it. PaintIcon tints the
// round button, lays the cart over it and hands back the master, or null with the reason in error.
// main registers the art first, then scales and writes each size in turn, stopping at the first
// that fails.
constexpr int kMaster = 512;  // the largest icon asked for: the web app's

// Gives null when the surface cannot be made or stretched, so callers must check. The stretch
// copies pixels, alpha included, without blending.
SurfacePtr Scaled(SDL_Surface* from, int size) {
    SurfacePtr to = md::MakeRgbaSurface(size, size);
    if (to && SDL_SoftStretchLinear(from, nullptr, to.get(), nullptr) != 0) to.reset();
    return to;
}

// Expects 8-bit pixels in R, G, B, A byte order, as the format tells libpng; the pitch is passed
// so that padded rows are stepped over correctly.
bool WritePng(SDL_Surface* s, const std::filesystem::path& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(s->w);
    image.height = static_cast<png_uint_32>(s->h);
    image.format = PNG_FORMAT_RGBA;
    const bool ok = png_image_write_to_file(&image, path.c_str(), 0, s->pixels, s->pitch, nullptr) != 0;
    png_image_free(&image);
    return ok;
}

// Pastes `picture` scaled to `size` pixels square, centred, over `onto`.
bool Paste(SDL_Surface* picture, int size, SDL_Surface* onto) {
    SurfacePtr scaled = Scaled(picture, size);
    if (!scaled) return false;
    // With blending, the clear parts of the picture let the button show through instead of cutting
    // a square out of it.
    SDL_SetSurfaceBlendMode(scaled.get(), SDL_BLENDMODE_BLEND);
    SDL_Rect at{(onto->w - size) / 2, (onto->h - size) / 2, size, size};
    return SDL_BlitSurface(scaled.get(), nullptr, onto, &at) == 0;
}

SurfacePtr PaintIcon(std::string& error) {
    SurfacePtr icon = md::MakeRgbaSurface(kMaster, kMaster);
    auto button = md::Shapes::Paint("button_round");
    const auto colour = md::PaletteColor("sunshine");
    char32_t cart = 0;
    for (const md::EmojiPicture& p : md::EmojiPictures())
        if (p.name == "shopping_cart") cart = p.value;
    md::EmojiFont font;
    // cart stays 0 when no picture has the name, and then nothing is drawn and the check below
    // reports it.
    SurfacePtr cartPicture = cart ? font.Draw(cart) : nullptr;
    if (!icon || !button || !colour || !cartPicture) {
        error = font.error().empty() ? "a picture of the icon is missing" : font.error();
        return nullptr;
    }
    SDL_Surface* face = button->surface.get();
    // Multiplies the button's own pixels by the colour, whose 0 to 1 parts become 0 to 255, cut
    // down to whole numbers: 0.5 gives 127.
    SDL_SetSurfaceColorMod(face, static_cast<Uint8>(colour->r * 255), static_cast<Uint8>(colour->g * 255),
                           static_cast<Uint8>(colour->b * 255));
    SDL_SetSurfaceBlendMode(face, SDL_BLENDMODE_BLEND);
    SDL_Rect whole{0, 0, kMaster, kMaster};
    // The cart is 512 * 5 / 8 = 320 pixels wide, which Paste centres with a margin of 96 on each
    // side. It goes on after the button, or the button would cover it.
    if (SDL_BlitScaled(face, nullptr, icon.get(), &whole) != 0 || !Paste(cartPicture.get(), kMaster * 5 / 8, icon.get())) {
        error = SDL_GetError();
        return nullptr;
    }
    return icon;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: marketday_icon OUTDIR SIZE...\n");
        return 2;
    }
    md::RegisterGameArt();
    std::string error;
    SurfacePtr icon = PaintIcon(error);
    if (!icon) {
        std::fprintf(stderr, "marketday_icon: %s\n", error.c_str());
        return 1;
    }
    for (int i = 2; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        // atoi gives 0 for text that is no number, so this range check refuses that too.
        if (size < 16 || size > kMaster) {
            std::fprintf(stderr, "marketday_icon: a size between 16 and %d, not \"%s\"\n", kMaster, argv[i]);
            return 2;
        }
        const std::string name = std::to_string(size) + "x" + std::to_string(size);
        const auto dir = std::filesystem::path(argv[1]) / name;
        std::filesystem::create_directories(dir);
        // Scaled from the master each time, not from the size before, so the order of the sizes
        // does not affect the result.
        SurfacePtr sized = Scaled(icon.get(), size);
        if (!sized || !WritePng(sized.get(), dir / "marketday.png")) {
            std::fprintf(stderr, "marketday_icon: cannot write %s\n", (dir / "marketday.png").c_str());
            return 1;
        }
    }
    return 0;
}
