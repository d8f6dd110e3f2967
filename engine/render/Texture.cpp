#include <SDL.h>

#include <algorithm>
#include <mutex>
#include <unordered_set>

#include "engine/core/Log.h"
#include "engine/render/Sprite.h"

namespace md {
namespace {

// Every live texture, so that a renderer about to be destroyed can be forgotten by all of them.
// Guarded because the sprite library makes its atlases on worker threads.
struct LiveTextures {
    std::mutex mutex;
    std::unordered_set<Texture*> all;
};

LiveTextures& Live() {
    static LiveTextures live;
    return live;
}

}  // namespace

Texture::Texture(SDL_Surface* surface, std::string name) : surface_(surface), name_(std::move(name)) {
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
        std::lock_guard lock(Live().mutex);
        Live().all.erase(this);
    }
    for (const GpuCopy& copy : gpu_) SDL_DestroyTexture(copy.texture);
    SDL_FreeSurface(surface_);
}

SDL_Texture* Texture::GpuTexture(SDL_Renderer* renderer) {
    if (!renderer || !surface_) return nullptr;
    auto known = std::find_if(gpu_.begin(), gpu_.end(), [&](const GpuCopy& c) { return c.renderer == renderer; });
    if (known != gpu_.end()) return known->texture;

    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface_);
    if (!texture) {
        Log::Error("Texture \"" + name_ + "\" could not be uploaded: " + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    gpu_.push_back({renderer, texture});
    return texture;
}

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
