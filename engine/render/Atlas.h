#pragma once
// Packs separately drawn pictures into one texture and names a sprite for each.

#include <memory>
#include <string>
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

class AtlasBuilder {
public:
    // padding: gap around each picture, filled by repeating the picture's edge pixels so
    // that filtered sampling at a picture's edge never picks up a neighbour.
    explicit AtlasBuilder(int padding = 2, int maxWidth = 2048) : padding_(padding), maxWidth_(maxWidth) {}

    // picture: RGBA32, straight alpha.
    void Add(std::string name, SurfacePtr picture, SliceBorders borders = {}, Vec2 pivot = {0.5f, 0.5f});

    // Packs everything into one texture (rows of pictures, tallest first). Sprites come out in
    // the order they were added.
    std::vector<SpriteRef> Build(const std::string& textureName, float pixelsPerUnit);

private:
    struct Entry {
        std::string name;
        SurfacePtr picture;
        SliceBorders borders;
        Vec2 pivot;
    };
    int padding_;
    int maxWidth_;
    std::vector<Entry> entries_;
};

}  // namespace md
