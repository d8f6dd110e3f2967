// SPDX-License-Identifier: MIT
#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <unordered_set>

#include "engine/core/ChangeStamp.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"

namespace md {
namespace {

// Every live texture, so that a renderer about to be destroyed can be forgotten by all of them.
// Guarded: nothing ties a texture to one thread.
struct LiveTextures {
    std::mutex mutex;
    // Plain pointers that own nothing: the constructor adds each texture and the destructor takes
    // it out.
    std::unordered_set<Texture*> all;
};

LiveTextures& Live() {
    static LiveTextures live;
    return live;
}

// One counter serves all textures, so no two changes share a stamp; the first is 1.
uint64_t NextStamp() {
    static std::atomic<uint64_t> last{0};
    return ++last;
}

}  // namespace

// Takes ownership of the surface. Other formats are converted to RGBA32, which Upload's four bytes
// per pixel rely on, and the original is freed. If conversion fails, surface_ is null and
// GpuTexture returns nullptr.
Texture::Texture(SDL_Surface* surface, std::string name) : surface_(surface), name_(std::move(name)), stamp_(NextStamp()) {
    if (surface_ && surface_->format->format != SDL_PIXELFORMAT_RGBA32) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface_, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(surface_);
        surface_ = converted;
    }
    if (surface_) {
        width_ = surface_->w;
        height_ = surface_->h;
    }
    std::lock_guard lock(Live().mutex);
    Live().all.insert(this);
}

Texture::~Texture() {
    {
        // Leaves the set before anything is freed, so ForgetRenderer cannot reach a half-destroyed
        // texture.
        std::lock_guard lock(Live().mutex);
        Live().all.erase(this);
    }
    for (const GpuCopy& copy : gpu_) SDL_DestroyTexture(copy.texture);
    SDL_FreeSurface(surface_);
}

void Texture::Changed(int x, int y, int width, int height) {
    // Cut to the texture: x = -5 with width 20 becomes 0 to 15. A box wholly outside ends up empty
    // and changes nothing.
    const PixelBox r{std::max(x, 0), std::max(y, 0), std::min(x + width, width_), std::min(y + height, height_)};
    if (r.empty()) return;
    stamp_ = NextStamp();
    ChangeStamp::Bump();
    for (GpuCopy& copy : gpu_) {
        PixelBox& s = copy.stale;
        // Each copy keeps one box around all its pending changes, so 0 to 10 and 50 to 60 become 0
        // to 60. Copies go stale separately, as each renderer catches up only when it asks.
        s = s.empty() ? r : PixelBox{std::min(s.x0, r.x0), std::min(s.y0, r.y0), std::max(s.x1, r.x1), std::max(s.y1, r.y1)};
    }
}

bool Texture::Upload(SDL_Texture* texture, PixelBox r) {
    const SDL_Rect rect{r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0};
    // The first byte of the box: with a pitch of 256, x0 = 3 and y0 = 2 give 2 * 256 + 12 = 524.
    const auto* first = static_cast<const uint8_t*>(surface_->pixels) + r.y0 * surface_->pitch + 4 * r.x0;
    if (SDL_UpdateTexture(texture, &rect, first, surface_->pitch) == 0) return true;
    Log::Error("Texture \"" + name_ + "\" could not be uploaded: " + SDL_GetError());
    return false;
}

SDL_Texture* Texture::GpuTexture(SDL_Renderer* renderer) {
    if (!renderer || !surface_) return nullptr;
    auto known = std::find_if(gpu_.begin(), gpu_.end(), [&](const GpuCopy& c) { return c.renderer == renderer; });
    if (known != gpu_.end()) {
        // After a failed upload the box stays stale, so the next call tries again; meanwhile the
        // copy is returned with its older pixels.
        if (!known->stale.empty() && Upload(known->texture, known->stale)) known->stale = {};
        return known->texture;
    }

    // Made in the surface's own format, so that changed regions upload as they are (SDL converts
    // to what the renderer keeps).
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width_, height_);
    if (!texture) {
        Log::Error("Texture \"" + name_ + "\" could not be uploaded: " + SDL_GetError());
        return nullptr;
    }
    if (!Upload(texture, {0, 0, width_, height_})) {
        SDL_DestroyTexture(texture);
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    // Recorded only after a full upload, so a failure above leaves no entry and the next call
    // starts afresh.
    gpu_.push_back({renderer, texture, {}});
    return texture;
}

// Must run while the renderer still exists, because SDL frees a renderer's textures along with it.
// Dropping the entries keeps the destructor from destroying them a second time.
void Texture::ForgetRenderer(SDL_Renderer* renderer) {
    std::lock_guard lock(Live().mutex);
    for (Texture* texture : Live().all) {
        auto& copies = texture->gpu_;
        for (const GpuCopy& copy : copies)
            if (copy.renderer == renderer) SDL_DestroyTexture(copy.texture);
        std::erase_if(copies, [&](const GpuCopy& c) { return c.renderer == renderer; });
    }
}

}  // namespace md
