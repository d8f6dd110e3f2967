#include "engine/render/Atlas.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numeric>

#include "engine/core/Log.h"

namespace md {

void SurfaceDeleter::operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }

SurfacePtr MakeRgbaSurface(int width, int height) {
    // SDL clears the pixels of every new surface.
    return SurfacePtr(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
}

void AtlasBuilder::Add(std::string name, SurfacePtr picture, SliceBorders borders, Vec2 pivot) {
    entries_.push_back({std::move(name), std::move(picture), borders, pivot});
}

namespace {

struct Slot {
    int x = 0, y = 0;  // top-left of the picture itself in surface pixels (rows go down)
};

uint32_t* Row(SDL_Surface* s, int y) { return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch); }

// Copies a picture into the atlas and repeats its outermost pixels into the padding around it.
void Blit(const SDL_Surface* picture, SDL_Surface* atlas, Slot slot, int padding) {
    const int w = picture->w, h = picture->h;
    for (int y = -padding; y < h + padding; ++y) {
        const int sy = std::clamp(y, 0, h - 1);
        const auto* src = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(picture->pixels) + sy * picture->pitch);
        uint32_t* dst = Row(atlas, slot.y + y) + slot.x;
        std::memcpy(dst, src, sizeof(uint32_t) * w);
        for (int x = 1; x <= padding; ++x) {
            dst[-x] = src[0];
            dst[w - 1 + x] = src[w - 1];
        }
    }
}

}  // namespace

std::vector<SpriteRef> AtlasBuilder::Build(const std::string& textureName, float pixelsPerUnit) {
    std::vector<SpriteRef> sprites;
    std::erase_if(entries_, [](const Entry& e) { return !e.picture; });
    if (entries_.empty()) return sprites;

    const int pad = padding_;
    auto slotW = [&](const Entry& e) { return e.picture->w + 2 * pad; };
    auto slotH = [&](const Entry& e) { return e.picture->h + 2 * pad; };

    // Aim for a roughly square texture, never narrower than the widest picture.
    double area = 0;
    int widest = 0;
    for (const Entry& e : entries_) {
        area += double(slotW(e)) * slotH(e);
        widest = std::max(widest, slotW(e));
    }
    const int width = std::max(widest, std::min(maxWidth_, int(std::ceil(std::sqrt(area) * 1.08))));

    std::vector<size_t> order(entries_.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return slotH(entries_[a]) > slotH(entries_[b]); });

    std::vector<Slot> slots(entries_.size());
    int x = 0, y = 0, rowHeight = 0;
    for (size_t i : order) {
        const Entry& e = entries_[i];
        if (x + slotW(e) > width) {
            x = 0;
            y += rowHeight;
            rowHeight = 0;
        }
        slots[i] = {x + pad, y + pad};
        x += slotW(e);
        rowHeight = std::max(rowHeight, slotH(e));
    }
    const int height = y + rowHeight;

    SurfacePtr atlas = MakeRgbaSurface(width, height);
    if (!atlas) {
        Log::Error("Atlas \"" + textureName + "\": no memory for " + std::to_string(width) + "x" + std::to_string(height));
        return sprites;
    }
    for (size_t i = 0; i < entries_.size(); ++i) Blit(entries_[i].picture.get(), atlas.get(), slots[i], pad);

    auto texture = std::make_shared<Texture>(atlas.release(), textureName);
    for (size_t i = 0; i < entries_.size(); ++i) {
        const Entry& e = entries_[i];
        auto sprite = std::make_shared<Sprite>();
        sprite->name = e.name;
        sprite->texture = texture;
        sprite->textureRect = TextureRect(slots[i].x, slots[i].y, e.picture->w, e.picture->h, height);
        sprite->pivot = e.pivot;
        sprite->pixelsPerUnit = pixelsPerUnit;
        sprite->borderLeft = e.borders.left;
        sprite->borderBottom = e.borders.bottom;
        sprite->borderRight = e.borders.right;
        sprite->borderTop = e.borders.top;
        sprites.push_back(std::move(sprite));
    }
    entries_.clear();
    return sprites;
}

}  // namespace md
