// SPDX-License-Identifier: MIT
#pragma once
// Pictures packed into texture pages as they are first painted, each placed for a sprite's frame.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Sprite.h"

struct SDL_Surface;

namespace md {

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const;
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// A new, fully transparent RGBA32 surface; nullptr only when memory runs out.
SurfacePtr MakeRgbaSurface(int width, int height);

// A sprite's texture rectangle (origin lower left, y up) for the picture whose top-left pixel is at
// column x, row y of a surface `textureHeight` rows tall.
constexpr Rect TextureRect(int x, int y, int width, int height, int textureHeight) {
    return {float(x), float(textureHeight - y - height), float(width), float(height)};
}

// Nine-slice borders in pixels of the picture.
struct SliceBorders {
    float left = 0, bottom = 0, right = 0, top = 0;
};

// Square pages filled shelf by shelf, left to right; a picture that does not fit on the newest
// shelf starts a shelf below it, or a new page. Pictures already placed never move, so their sprites stay
// valid while more are added.
class AtlasPages {
public:
    // padding: gap around each picture, filled by repeating the picture's edge pixels so that
    // filtered sampling at a picture's edge never picks up a neighbour.
    explicit AtlasPages(std::string name, int pageSize = 1024, int padding = 2)
        : name_(std::move(name)), pageSize_(pageSize), padding_(padding) {}

    // Copies `picture` (RGBA32, straight alpha) into a page and gives the frame that shows it;
    // nothing (logged with the picture's name) when it is larger than a page or there is no memory
    // for one. Clear texels beside visible ones take their colour (staying clear), so a magnified
    // picture's soft rim fades out in its own colour rather than darkening.
    std::optional<SpriteFrame> Add(std::string_view name, const SDL_Surface& picture, float pixelsPerUnit,
                                   SliceBorders borders = {}, Vec2 pivot = {0.5f, 0.5f});

    size_t pageCount() const { return pages_.size(); }

private:
    struct Page {
        std::shared_ptr<Texture> texture;
        int shelfTop = 0, shelfHeight = 0, shelfEnd = 0;  // the newest shelf, in surface pixels
    };
    bool Place(Page& page, int width, int height, int& x, int& y) const;

    std::string name_;
    int pageSize_;
    int padding_;
    std::vector<Page> pages_;
};

}  // namespace md
