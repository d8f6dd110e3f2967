// SPDX-License-Identifier: MIT
#include "engine/render/SdlRenderer.h"

#include <cmath>
#include <optional>

#include <SDL.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/BandWorkers.h"
#include "engine/render/ScaledCopy.h"
#include "engine/render/TriangleFiller.h"

namespace md {
namespace {

uint8_t ToByte(float v) { return static_cast<uint8_t>(Clamp01(v) * 255.0f + 0.5f); }

// SDL refuses a whole call when one texture coordinate leaves 0..1, and its software renderer
// reads exactly 1 as the first texel of the next row: keep them just inside.
constexpr float kLastUv = 1.0f - 1.0f / (1 << 20);
Vec2 ToSdlUv(Vec2 uv) { return {Clamp(uv.x, 0.0f, kLastUv), Clamp(1.0f - uv.y, 0.0f, kLastUv)}; }

SDL_Rect ToSdlRect(const PixelBox& b) { return {b.x0, b.y0, b.width(), b.height()}; }

std::vector<MaskVertex> ToMaskVertices(std::span<const Vertex> vertices, int height) {
    std::vector<MaskVertex> out;
    out.reserve(vertices.size());
    const float h = static_cast<float>(height);
    for (const Vertex& v : vertices) out.push_back({{v.position.x, h - v.position.y}, ToSdlUv(v.uv)});
    return out;
}

SDL_Texture* CreateTexture(SDL_Renderer* renderer, int access, int width, int height, SDL_BlendMode blend) {
    SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, access, width, height);
    if (t) {
        SDL_SetTextureBlendMode(t, blend);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
    }
    return t;
}

// A layer drawn onto transparent pixels holds premultiplied colour (SDL blends straight-alpha
// sources "over" it); the layer goes back onto the picture with straight alpha, its alpha
// multiplied by the mask's coverage.
void ApplyCoverage(uint8_t* pixels, const std::vector<float>& coverage) {
    for (size_t i = 0; i < coverage.size(); ++i) {
        uint8_t* p = pixels + i * 4;
        const int a = p[3];
        const float c = coverage[i];
        if (a == 0 || c <= 0) {
            p[0] = p[1] = p[2] = p[3] = 0;
            continue;
        }
        for (int k = 0; k < 3; ++k) p[k] = static_cast<uint8_t>(std::min(255, (p[k] * 255 + a / 2) / a));
        p[3] = static_cast<uint8_t>(a * std::min(c, 1.0f) + 0.5f);
    }
}

}  // namespace

// Triangles or an upright picture, drawn later into the frame surface.
struct SdlRenderer::QueuedDrawing {
    PixelBox area;  // the pixels it may touch: the clip in force cut to what it covers
    const SDL_Surface* picture = nullptr;  // of the triangles
    std::optional<ScaledCopyJob> copy;     // an upright picture; otherwise triangles
    size_t firstIndex = 0, indexCount = 0; // the triangles, in queuedIndices_
};

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, SDL_Surface* surface)
    : renderer_(renderer), surface_(surface), colours_(std::make_unique<ScaledColourCache>()) {
    SDL_GetRendererOutputSize(renderer_, &width_, &height_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

SdlRenderer::~SdlRenderer() {
    Texture::ForgetRenderer(renderer_);
    ReleaseTargets();
    SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

std::unique_ptr<SdlRenderer> SdlRenderer::CreateOffscreen(int width, int height) {
    if (width < 1 || height < 1) {
        Log::Error("An off-screen renderer needs a size of at least 1 x 1 pixels, not " + std::to_string(width) + " x " +
                   std::to_string(height));
        return nullptr;
    }
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    // SDL's software blitters have their fast paths for ARGB8888 targets; reading pixels back
    // converts to RGBA32 anyway.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!renderer) {
        Log::Error(std::string("No off-screen renderer: ") + SDL_GetError());
        if (surface) SDL_FreeSurface(surface);
        return nullptr;
    }
    return std::make_unique<SdlRenderer>(renderer, surface);
}

void SdlRenderer::ReleaseTargets() {
    SDL_SetRenderTarget(renderer_, nullptr);
    for (SDL_Texture* t : layerTextures_) SDL_DestroyTexture(t);
    layerTextures_.clear();
    if (compositeTexture_) SDL_DestroyTexture(compositeTexture_);
    compositeTexture_ = nullptr;
}

bool SdlRenderer::Prepare() {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    if (w != width_ || h != height_) {
        ReleaseTargets();
        width_ = w;
        height_ = h;
    }
    return surface_ != nullptr;
}

SDL_Texture* SdlRenderer::LayerTexture(size_t depth) {
    while (layerTextures_.size() <= depth) {
        SDL_Texture* t = CreateTexture(renderer_, SDL_TEXTUREACCESS_TARGET, width_, height_, SDL_BLENDMODE_BLEND);
        if (!t) return nullptr;
        layerTextures_.push_back(t);
    }
    return layerTextures_[depth];
}

SDL_Texture* SdlRenderer::CurrentTarget() const {
    for (auto it = masks_.rbegin(); it != masks_.rend(); ++it)
        if (it->layer) return it->layer;
    return nullptr;  // the surface itself
}

void SdlRenderer::ApplyTargetAndClip() {
    SDL_SetRenderTarget(renderer_, CurrentTarget());
    const PixelBox clip = ClipInForce();
    if (masks_.empty() && clip.x0 == 0 && clip.y0 == 0 && clip.x1 == width_ && clip.y1 == height_) {
        SDL_RenderSetClipRect(renderer_, nullptr);
    } else {
        const SDL_Rect rect = ToSdlRect(clip);
        SDL_RenderSetClipRect(renderer_, &rect);
    }
}

void SdlRenderer::ReportFailure(const char* what) {
    if (reported_) return;
    reported_ = true;
    Log::Error(std::string("Renderer: ") + what + " (further drawing problems are not logged): " + SDL_GetError());
}

void SdlRenderer::BeginFrame(Color clear) { BeginFrameIn(clear, {0, 0, width_, height_}); }

void SdlRenderer::BeginFrameIn(Color clear, const PixelBox& region) {
    if (inFrame_) EndFrame();
    const int oldWidth = width_, oldHeight = height_;
    if (!Prepare()) {
        ReportFailure("no frame target");
        return;
    }
    inFrame_ = true;
    const bool resized = oldWidth != width_ || oldHeight != height_;
    region_ = resized ? PixelBox{0, 0, width_, height_} : region.Intersect({0, 0, width_, height_});
    ApplyTargetAndClip();
    SDL_SetRenderDrawColor(renderer_, ToByte(clear.r), ToByte(clear.g), ToByte(clear.b), ToByte(clear.a));
    if (region_.width() == width_ && region_.height() == height_) {
        SDL_RenderClear(renderer_);
    } else {
        // A clear ignores the clip: the region is filled instead, its pixels replaced.
        const SDL_Rect box = ToSdlRect(region_);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_RenderFillRect(renderer_, &box);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    }
}

void SdlRenderer::EndFrame() {
    if (!inFrame_) return;
    DrawQueued();
    if (!masks_.empty()) {
        Log::Warning("Renderer: a frame ended with " + std::to_string(masks_.size()) + " mask(s) still open; closing them");
        while (!masks_.empty()) EndMask();
    }
    inFrame_ = false;
    SDL_RenderFlush(renderer_);
}

namespace {
void ToSdl(std::span<const Vertex> vertices, int height, std::vector<SDL_Vertex>& out) {
    out.resize(vertices.size());
    const float h = static_cast<float>(height);
    // Far beyond any window's pixels, near enough that every conversion to whole pixels (ours and
    // SDL's) holds: a picture scaled beyond it is drawn squeezed to it, never undefined.
    static constexpr float kFarthestPixel = 1 << 22;
    auto near = [](float p) { return std::clamp(p, -kFarthestPixel, kFarthestPixel); };
    for (size_t i = 0; i < vertices.size(); ++i) {
        const Vertex& v = vertices[i];
        const Vec2 uv = ToSdlUv(v.uv);
        // SDL's y and v point down.
        out[i] = SDL_Vertex{{near(v.position.x), near(h - v.position.y)},
                            {ToByte(v.color.r), ToByte(v.color.g), ToByte(v.color.b), ToByte(v.color.a)},
                            {uv.x, uv.y}};
    }
}
}  // namespace

void SdlRenderer::ToSdlVertices(std::span<const Vertex> vertices) { ToSdl(vertices, height_, sdlVertices_); }

// Two triangles that make an upright rectangle whose picture is not turned: SDL's scaled copy
// draws those exactly, where its triangle filler drifts at strong magnification (a sky stretched
// from a few texels) and would show stair steps and pixels of the neighbouring picture.
struct UprightQuad {
    SDL_FRect dst;
    float u0, u1, v0, v1;  // texture coordinates at the left, right, top and bottom edges (SDL's v)
    SDL_Color color;
};

namespace {

std::optional<UprightQuad> AsUprightQuad(const std::vector<SDL_Vertex>& v, const int* t) {
    int corners[4];
    int n = 0;
    for (int k = 0; k < 6; ++k) {
        bool seen = false;
        for (int j = 0; j < n; ++j) seen = seen || corners[j] == t[k];
        if (!seen) {
            if (n == 4) return std::nullopt;
            corners[n++] = t[k];
        }
    }
    if (n != 4) return std::nullopt;
    constexpr float kEps = 1e-3f;
    const SDL_Vertex& first = v[corners[0]];
    float x0 = first.position.x, x1 = x0, y0 = first.position.y, y1 = y0;
    for (int c : corners) {
        x0 = std::min(x0, v[c].position.x);
        x1 = std::max(x1, v[c].position.x);
        y0 = std::min(y0, v[c].position.y);
        y1 = std::max(y1, v[c].position.y);
    }
    if (!std::isfinite(x0) || !std::isfinite(x1) || !std::isfinite(y0) || !std::isfinite(y1) || x1 - x0 < kEps ||
        y1 - y0 < kEps)
        return std::nullopt;
    // Edges on whole pixels, each rounded on its own: neighbouring quads (the nine parts of a
    // sliced picture) share their edges exactly and leave no seam between them.
    const float rx0 = std::round(x0), rx1 = std::round(x1), ry0 = std::round(y0), ry1 = std::round(y1);
    UprightQuad q{{rx0, ry0, rx1 - rx0, ry1 - ry0}, 0, 0, 0, 0, first.color};
    bool hasLeft = false, hasRight = false, hasTop = false, hasBottom = false;
    for (int c : corners) {
        const SDL_Vertex& p = v[c];
        if (!SameColor(p.color, q.color)) return std::nullopt;
        bool left = std::fabs(p.position.x - x0) < kEps, right = std::fabs(p.position.x - x1) < kEps;
        bool top = std::fabs(p.position.y - y0) < kEps, bottom = std::fabs(p.position.y - y1) < kEps;
        if (left == right || top == bottom) return std::nullopt;  // not a corner of the rectangle
        // Each edge keeps one texture coordinate: the picture is neither turned nor skewed.
        auto agree = [&](bool& has, float& value, float uv) {
            if (has && std::fabs(value - uv) > 1e-6f) return false;
            has = true;
            value = uv;
            return true;
        };
        if (!agree(left ? hasLeft : hasRight, left ? q.u0 : q.u1, p.tex_coord.x)) return std::nullopt;
        if (!agree(top ? hasTop : hasBottom, top ? q.v0 : q.v1, p.tex_coord.y)) return std::nullopt;
    }
    // Both triangles must cover the rectangle: they share a diagonal, not a side.
    int shared[2], s = 0;
    for (int a = 0; a < 3; ++a)
        for (int b = 3; b < 6; ++b)
            if (t[a] == t[b] && s < 2) shared[s++] = t[a];
    if (s != 2) return std::nullopt;
    const SDL_FPoint& p = v[shared[0]].position;
    const SDL_FPoint& r = v[shared[1]].position;
    if (std::fabs(p.x - r.x) < kEps || std::fabs(p.y - r.y) < kEps) return std::nullopt;
    return q;
}

bool SameQuad(const UprightQuad& a, const UprightQuad& b) {
    return a.dst.x == b.dst.x && a.dst.y == b.dst.y && a.dst.w == b.dst.w && a.dst.h == b.dst.h && a.u0 == b.u0 &&
           a.u1 == b.u1 && a.v0 == b.v0 && a.v1 == b.v1 && SameColor(a.color, b.color);
}

bool SameCorner(const SDL_Vertex& a, const SDL_Vertex& b) {
    return a.position.x == b.position.x && a.position.y == b.position.y && SameColor(a.color, b.color) &&
           a.tex_coord.x == b.tex_coord.x && a.tex_coord.y == b.tex_coord.y;
}

}  // namespace

void SdlRenderer::ForEachChangedPiece(std::span<const Vertex> before, std::span<const Vertex> now, std::span<const int> indices,
                                      int height, const PieceChange& changed) {
    std::vector<SDL_Vertex> was, is;
    ToSdl(before, height, was);
    ToSdl(now, height, is);
    std::vector<int> order(indices.begin(), indices.end());
    if (indices.empty())
        for (int i = 0; i < static_cast<int>(now.size()); ++i) order.push_back(i);
    const int count = static_cast<int>(order.size()) / 3 * 3;
    const int vertexCount = static_cast<int>(std::min(before.size(), now.size()));
    if (std::any_of(order.begin(), order.begin() + count, [&](int i) { return i < 0 || i >= vertexCount; })) {
        changed(before, now);
        return;
    }
    std::vector<Vertex> wasCorners, isCorners;
    auto report = [&](int from, int to) {
        wasCorners.clear(), isCorners.clear();
        for (int k = from; k < to; ++k) {
            wasCorners.push_back(before[static_cast<size_t>(order[k])]);
            isCorners.push_back(now[static_cast<size_t>(order[k])]);
        }
        changed(wasCorners, isCorners);
    };
    // The pieces as DrawTriangles cuts them: six indices that make an upright quad, else a triangle.
    for (int i = 0; i < count;) {
        std::optional<UprightQuad> a, b;
        if (i + 6 <= count) a = AsUprightQuad(was, &order[i]), b = AsUprightQuad(is, &order[i]);
        if (a.has_value() != b.has_value()) {
            report(i, count);  // cut differently from here on
            return;
        }
        const int n = a ? 6 : 3;
        const bool same = a ? SameQuad(*a, *b) : std::all_of(order.begin() + i, order.begin() + i + 3, [&](int p) {
            return SameCorner(was[static_cast<size_t>(p)], is[static_cast<size_t>(p)]);
        });
        if (!same) report(i, i + n);
        i += n;
    }
}

void SdlRenderer::DrawUprightQuad(SDL_Texture* gpu, Texture* texture, const UprightQuad& q, bool fillHere) {
    if (!texture) {
        DrawQueued();
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer_, q.color.r, q.color.g, q.color.b, q.color.a);
        SDL_RenderFillRectF(renderer_, &q.dst);
        return;
    }
    const float w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());
    const float su0 = std::min(q.u0, q.u1) * w, su1 = std::max(q.u0, q.u1) * w;
    const float sv0 = std::min(q.v0, q.v1) * h, sv1 = std::max(q.v0, q.v1) * h;
    // Whole texels inside the texture; a rectangle squeezed to one coordinate reads that texel.
    const int tw = texture->width(), th = texture->height();
    SDL_Rect src{std::clamp(static_cast<int>(std::lround(su0)), 0, tw - 1), std::clamp(static_cast<int>(std::lround(sv0)), 0, th - 1), 0, 0};
    if (su1 - su0 < 0.5f) src.x = std::clamp(static_cast<int>(su0), 0, tw - 1);
    if (sv1 - sv0 < 0.5f) src.y = std::clamp(static_cast<int>(sv0), 0, th - 1);
    src.w = std::clamp(static_cast<int>(std::lround(su1)) - src.x, 1, tw - src.x);
    src.h = std::clamp(static_cast<int>(std::lround(sv1)) - src.y, 1, th - src.y);
    const bool flipX = q.u0 > q.u1, flipY = q.v0 > q.v1;
    if (fillHere) {
        const SDL_Rect dst{static_cast<int>(q.dst.x), static_cast<int>(q.dst.y), static_cast<int>(q.dst.w),
                           static_cast<int>(q.dst.h)};
        QueueOwnCopy({texture->surface(), src, dst, flipX, flipY, q.color, texture->contentStamp()});
        return;
    }
    DrawQueued();
    int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    SDL_SetTextureColorMod(gpu, q.color.r, q.color.g, q.color.b);
    SDL_SetTextureAlphaMod(gpu, q.color.a);
    SDL_RenderCopyExF(renderer_, gpu, &src, &q.dst, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
    SDL_SetTextureColorMod(gpu, 255, 255, 255);
    SDL_SetTextureAlphaMod(gpu, 255);
}

bool SdlRenderer::DrawsWithoutSdl(Texture* texture) const {
    return surface_ && !CurrentTarget() && (!texture || CanFillFrom(texture->surface()));
}


namespace {
// Pixels drawn (summed over the queue) below which the calling thread draws alone: about half a
// millisecond of work. Waking the workers costs more than it saves for the small boxes an idle
// window redraws each frame, and a busy machine may be slow to give them a core.
constexpr int64_t kBandedArea = 1 << 18;
// What the scaled copies may keep of the pictures they draw, in screens' worth of pixels, whatever
// the window's size: a game's backdrop and the larger pictures over it, drawn whole every frame,
// stay kept, so that a picture drawn again at the same size costs only its blend.
constexpr size_t kKeptScreens = 2;
}  // namespace

PixelBox SdlRenderer::ClipInForce() const { return masks_.empty() ? region_ : masks_.back().bounds; }

void SdlRenderer::QueueOwnCopy(const ScaledCopyJob& job) {
    const PixelBox clip = ClipInForce();
    const SDL_Rect& d = job.dst;
    const PixelBox area = PixelBox{d.x, d.y, d.x + d.w, d.y + d.h}.Intersect(clip);
    if (!area.empty()) queued_.push_back({area, nullptr, job});
}

void SdlRenderer::QueueOwnTriangles(Texture* texture, std::span<const int> triangles) {
    const PixelBox clip = ClipInForce();
    // The box the triangles' corners span: no pixel they cover lies outside it.
    float x0 = static_cast<float>(width_), y0 = static_cast<float>(height_), x1 = 0, y1 = 0;
    for (int i : triangles) {
        const SDL_FPoint& p = sdlVertices_[i].position;
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    auto pixel = [](float v, float limit) { return static_cast<int>(std::clamp(v, 0.0f, limit)); };
    const PixelBox area = PixelBox{pixel(std::floor(x0), float(width_)), pixel(std::floor(y0), float(height_)),
                                   pixel(std::ceil(x1) + 1, float(width_)), pixel(std::ceil(y1) + 1, float(height_))}
                              .Intersect(clip);
    if (area.empty()) return;
    if (!callVerticesAt_) {
        callVerticesAt_ = queuedVertices_.size();
        queuedVertices_.insert(queuedVertices_.end(), sdlVertices_.begin(), sdlVertices_.end());
    }
    const size_t first = queuedIndices_.size();
    for (int i : triangles) queuedIndices_.push_back(static_cast<int>(*callVerticesAt_) + i);
    queued_.push_back({area, texture ? texture->surface() : nullptr, std::nullopt, first, triangles.size()});
}

void SdlRenderer::DrawQueued() {
    if (queued_.empty()) return;
    SDL_RenderFlush(renderer_);  // what SDL drew before lies below
    const FillTarget whole = FillTargetOf(surface_, nullptr);
    PixelBox rows = queued_.front().area;
    int64_t work = 0;
    for (const QueuedDrawing& d : queued_) {
        rows = {0, std::min(rows.y0, d.area.y0), width_, std::max(rows.y1, d.area.y1)};
        work += int64_t{d.area.width()} * d.area.height();
    }
    auto drawBand = [&](const PixelBox& band, ScaledCopy& copy) {
        for (const QueuedDrawing& d : queued_) {
            FillTarget target = whole;
            target.clip = d.area.Intersect(band);
            if (target.clip.empty()) continue;
            if (d.copy)
                copy.Draw(target, *d.copy);
            else
                FillTriangles(target, d.picture, queuedVertices_, std::span<const int>(queuedIndices_).subspan(d.firstIndex, d.indexCount));
        }
    };
    // The kept colours are worked out here, on one thread, so that the bands only read them.
    colours_->SetBudget(kKeptScreens * size_t(width_) * size_t(height_) * sizeof(uint32_t));
    for (QueuedDrawing& d : queued_)
        if (d.copy) d.copy->kept = colours_->Prepare(*d.copy, d.area);
    if (work < kBandedArea) {
        copies_.resize(std::max<size_t>(copies_.size(), 1));
        drawBand(rows, copies_.front());
    } else {
        if (!bands_) {
            const int threads = std::clamp(static_cast<int>(std::thread::hardware_concurrency()) - 1, 0, 3);
            bands_ = std::make_unique<BandWorkers>(threads);
        }
        copies_.resize(static_cast<size_t>(bands_->slots()));
        bands_->Run(rows, [&](const PixelBox& band, int slot) { drawBand(band, copies_[static_cast<size_t>(slot)]); });
    }
    colours_->EndOfUse();
    queued_.clear();
    queuedVertices_.clear();
    queuedIndices_.clear();
    callVerticesAt_.reset();
}

void SdlRenderer::DrawTriangles(Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices) {
    if (!inFrame_) {
        ReportFailure("triangles drawn outside a frame");
        return;
    }
    if (vertices.empty() || (!masks_.empty() && masks_.back().bounds.empty())) return;
    // Pictures we draw ourselves are read straight from their pixels: no SDL copy is needed.
    const bool fillHere = DrawsWithoutSdl(texture);
    SDL_Texture* gpu = texture && !fillHere ? texture->GpuTexture(renderer_) : nullptr;
    if (texture && !fillHere && !gpu) return;  // the upload failure is logged by the texture
    ToSdlVertices(vertices);
    callVerticesAt_.reset();
    std::vector<int>& order = sdlIndices_;
    order.clear();
    if (indices.empty()) {
        for (int i = 0; i < static_cast<int>(vertices.size()); ++i) order.push_back(i);
    } else {
        order.assign(indices.begin(), indices.end());
    }
    // Upright quads go through the exact scaled copy; everything else stays triangles, in order.
    std::vector<int>& pending = pendingIndices_;
    pending.clear();
    auto flushTriangles = [&] {
        if (pending.empty()) return;
        if (fillHere) {
            QueueOwnTriangles(texture, pending);
        } else {
            DrawQueued();
            if (SDL_RenderGeometry(renderer_, gpu, sdlVertices_.data(), static_cast<int>(sdlVertices_.size()), pending.data(),
                                   static_cast<int>(pending.size())) != 0)
                ReportFailure("SDL refused triangles");
        }
        pending.clear();
    };
    const int count = static_cast<int>(order.size()) / 3 * 3;
    for (int i = 0; i < count;) {
        bool inRange = true;
        for (int k = i; k < std::min(i + 6, count); ++k)
            inRange = inRange && order[k] >= 0 && order[k] < static_cast<int>(sdlVertices_.size());
        if (!inRange) {
            ReportFailure("a triangle names a vertex that does not exist");
            i += 3;
            continue;
        }
        if (i + 6 <= count) {
            if (auto quad = AsUprightQuad(sdlVertices_, &order[i])) {
                flushTriangles();
                DrawUprightQuad(gpu, texture, *quad, fillHere);
                i += 6;
                continue;
            }
        }
        pending.insert(pending.end(), order.begin() + i, order.begin() + i + 3);
        i += 3;
    }
    flushTriangles();
}

void SdlRenderer::BeginMask(Texture* maskTexture, std::span<const Vertex> vertices, std::span<const int> indices) {
    if (!inFrame_) {
        ReportFailure("a mask begun outside a frame");
        return;
    }
    DrawQueued();
    MaskLayer mask;
    mask.picture = maskTexture;
    mask.vertices = ToMaskVertices(vertices, height_);
    mask.indices = TriangleIndices(vertices.size(), indices);
    mask.bounds = BoundingPixels(mask.vertices, mask.indices, width_, height_);
    mask.bounds = mask.bounds.Intersect(ClipInForce());

    const SDL_Surface* picture = maskTexture ? maskTexture->surface() : nullptr;
    if (!mask.bounds.empty() && !IsOpaqueRectangle(picture, mask.vertices, mask.indices)) {
        const auto open = std::count_if(masks_.begin(), masks_.end(), [](const MaskLayer& m) { return m.layer; });
        mask.layer = LayerTexture(static_cast<size_t>(open));
        if (!mask.layer) ReportFailure("no layer texture for a mask; clipping to its box instead");
    }
    masks_.push_back(std::move(mask));
    ApplyTargetAndClip();
    if (masks_.back().layer) {
        // Only the box is cleared: nothing can be drawn outside it.
        const SDL_Rect box = ToSdlRect(masks_.back().bounds);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
        SDL_RenderFillRect(renderer_, &box);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    }
}

bool SdlRenderer::MaskIsClipRectangle(Texture* maskTexture, std::span<const Vertex> vertices, std::span<const int> indices,
                                      int height) {
    return IsOpaqueRectangle(maskTexture ? maskTexture->surface() : nullptr, ToMaskVertices(vertices, height),
                             TriangleIndices(vertices.size(), indices));
}

void SdlRenderer::EndMask() {
    if (masks_.empty()) {
        if (inFrame_) ReportFailure("EndMask without BeginMask");
        return;
    }
    DrawQueued();
    MaskLayer mask = std::move(masks_.back());
    const bool composite = mask.layer && !mask.bounds.empty();
    if (composite) CompositeLayer(mask);
    masks_.pop_back();
    ApplyTargetAndClip();
    if (composite) {
        const SDL_Rect box = ToSdlRect(mask.bounds);
        SDL_RenderCopy(renderer_, compositeTexture_, &box, &box);
    }
}

// Reads the layer's box back, applies the mask's coverage and uploads the result for compositing.
void SdlRenderer::CompositeLayer(const MaskLayer& mask) {
    if (!compositeTexture_)
        compositeTexture_ = CreateTexture(renderer_, SDL_TEXTUREACCESS_STREAMING, width_, height_, SDL_BLENDMODE_BLEND);
    const SDL_Rect box = ToSdlRect(mask.bounds);
    const int pitch = box.w * 4;
    layerPixels_.resize(static_cast<size_t>(pitch) * box.h);
    if (!compositeTexture_ ||
        SDL_RenderReadPixels(renderer_, &box, SDL_PIXELFORMAT_RGBA32, layerPixels_.data(), pitch) != 0) {
        ReportFailure("a masked layer could not be read back");
        std::fill(layerPixels_.begin(), layerPixels_.end(), uint8_t{0});
    }
    RasterizeCoverage(mask.picture ? mask.picture->surface() : nullptr, mask.vertices, mask.indices, mask.bounds, coverage_);
    ApplyCoverage(layerPixels_.data(), coverage_);
    if (compositeTexture_) SDL_UpdateTexture(compositeTexture_, &box, layerPixels_.data(), pitch);
}

SDL_Surface* SdlRenderer::ReadPixels() {
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32);
    if (!out) return nullptr;
    DrawQueued();
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, nullptr);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, out->pixels, out->pitch) != 0)
        ReportFailure("the frame could not be read back");
    SDL_SetRenderTarget(renderer_, previous);
    if (inFrame_) ApplyTargetAndClip();
    return out;
}

}  // namespace md
