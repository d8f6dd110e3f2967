// SPDX-License-Identifier: MIT
#include "engine/render/RepeatedFrameFilter.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Frame.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/WindowSurface.h"

namespace md {
namespace {

// Past these, drawing the frame whole costs less than sorting out where it changed: boxes found
// (merging them takes time that grows fast with their number), boxes apart, share of the frame.
constexpr size_t kMostBoxesFound = 64;
constexpr size_t kMostBoxes = 12;
constexpr double kMostChangedShare = 0.6;

PixelBox Union(const PixelBox& a, const PixelBox& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

bool Overlap(const PixelBox& a, const PixelBox& b) { return !a.Intersect(b).empty(); }

bool Holds(const PixelBox& outer, const PixelBox& inner) {
    return inner.x0 >= outer.x0 && inner.y0 >= outer.y0 && inner.x1 <= outer.x1 && inner.y1 <= outer.y1;
}

// The pixels (rows going down) that triangles with these corners may touch, with pixels to spare
// on every side for rounding; nullopt when a corner is not finite.
std::optional<PixelBox> PixelsOf(std::span<const Vertex> corners, int width, int height) {
    if (corners.empty()) return PixelBox{};
    float x0 = corners[0].position.x, x1 = x0, y0 = corners[0].position.y, y1 = y0;
    for (const Vertex& v : corners) {
        if (!std::isfinite(v.position.x) || !std::isfinite(v.position.y)) return std::nullopt;
        x0 = std::min(x0, v.position.x), x1 = std::max(x1, v.position.x);
        y0 = std::min(y0, v.position.y), y1 = std::max(y1, v.position.y);
    }
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    auto at = [](float v, float limit) { return static_cast<int>(std::clamp(v, 0.0f, limit)); };
    // y is flipped here, so the highest corner gives the top row. On a 100 by 50 frame, corners
    // spanning x 10.5 to 20.2 and y 5 to 15 give x 8 to 23 and rows 33 to 47. A shape far off
    // screen clamps to a box with no width or height.
    return PixelBox{at(std::floor(x0) - 2, w), at(std::floor(h - y1) - 2, h), at(std::ceil(x1) + 2, w), at(std::ceil(h - y0) + 2, h)};
}

// Calls for `f(triangle)` with each triangle's three corners; false when an index is out of range.
template <typename F>
bool ForEachTriangle(std::span<const Vertex> vertices, std::span<const int> indices, F f) {
    const size_t corners = indices.empty() ? vertices.size() : indices.size();
    for (size_t t = 0; t + 3 <= corners; t += 3) {
        Vertex triangle[3];
        for (size_t k = 0; k < 3; ++k) {
            const size_t i = indices.empty() ? t + k : static_cast<size_t>(indices[t + k]);
            // A negative index turns into a huge size_t and is caught here too. Triangles before
            // the bad one have already gone to `f`, so callers must discard what they gathered.
            if (i >= vertices.size()) return false;
            triangle[k] = vertices[i];
        }
        f(t / 3, std::span<const Vertex>(triangle, 3));
    }
    return true;
}

// Merges boxes that overlap until all are apart.
void MergeOverlapping(std::vector<PixelBox>& boxes) {
    // The search starts again after each merge, since the larger box may now reach one that was
    // passed before. Each merge removes a box, so this ends.
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t i = 0; i < boxes.size() && !merged; ++i)
            for (size_t j = i + 1; j < boxes.size() && !merged; ++j)
                if (Overlap(boxes[i], boxes[j])) {
                    boxes[i] = Union(boxes[i], boxes[j]);
                    boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(j));
                    merged = true;
                }
    }
}

}  // namespace

RepeatedFrameFilter::RepeatedFrameFilter(std::unique_ptr<WindowSurface> shown) : shown_(std::move(shown)) {}
RepeatedFrameFilter::~RepeatedFrameFilter() = default;

int RepeatedFrameFilter::width() const { return shown_->width(); }
int RepeatedFrameFilter::height() const { return shown_->height(); }
SDL_Surface* RepeatedFrameFilter::ReadPixels() { return shown_->ReadPixels(); }
SDL_Renderer* RepeatedFrameFilter::sdl() { return shown_->sdl(); }

void RepeatedFrameFilter::ShowNextFrame() {
    showNext_ = true;
    FrameDrawer::RedrawNextFrame();
}

void RepeatedFrameFilter::BeginFrame(Color clear) {
    if (inFrame_) EndFrame();
    inFrame_ = true;
    if (!shown_->Fit()) showNext_ = true;
    frame_.Begin(clear, shown_->width(), shown_->height());
}

void RepeatedFrameFilter::DrawTriangles(Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices) {
    if (inFrame_) frame_.Add(Kind::Triangles, texture, vertices, indices);
}

void RepeatedFrameFilter::BeginMask(Texture* maskTexture, std::span<const Vertex> vertices, std::span<const int> indices) {
    if (inFrame_) frame_.Add(Kind::BeginMask, maskTexture, vertices, indices);
}

void RepeatedFrameFilter::EndMask() {
    if (inFrame_) frame_.Add(Kind::EndMask, nullptr, {}, {});
}

std::optional<std::vector<PixelBox>> RepeatedFrameFilter::ChangedBoxes() const {
    const FrameRecording& now = frame_;
    const FrameRecording& before = last_;
    if (showNext_ || now.width() != before.width() || now.height() != before.height() || !(now.clear() == before.clear()) ||
        now.calls().size() != before.calls().size())
        return std::nullopt;
    const int w = now.width(), h = now.height();

    std::vector<PixelBox> boxes;    // around what changed
    std::vector<PixelBox> inLayers;  // every triangle drawn inside a mask's layer
    std::vector<bool> layers;        // of the masks open: whether each draws into a layer
    bool whole = false;
    for (size_t k = 0; k < now.calls().size() && !whole && boxes.size() <= kMostBoxesFound; ++k) {
        const Call& a = now.calls()[k];
        const Call& b = before.calls()[k];
        if (a.kind != b.kind) return std::nullopt;
        const auto av = now.VerticesOf(a), bv = before.VerticesOf(b);
        const auto ai = now.IndicesOf(a), bi = before.IndicesOf(b);
        if (a.kind == Kind::BeginMask) layers.push_back(!SdlRenderer::MaskIsClipRectangle(a.texture, av, ai, h));
        if (a.kind == Kind::EndMask && !layers.empty()) layers.pop_back();
        const bool inLayer = std::find(layers.begin(), layers.end(), true) != layers.end();
        const bool samePicture = a.texture == b.texture && a.stamp == b.stamp;
        const bool sameShape = av.size() == bv.size() && std::equal(ai.begin(), ai.end(), bi.begin(), bi.end());
        if (a.kind == Kind::Triangles && inLayer) {
            whole = whole || !ForEachTriangle(av, ai, [&](size_t, std::span<const Vertex> t) {
                if (auto p = PixelsOf(t, w, h)) inLayers.push_back(*p);
                else whole = true;
            });
        }
        if (samePicture && sameShape && std::equal(av.begin(), av.end(), bv.begin())) continue;
        if (!samePicture || !sameShape || a.kind != Kind::Triangles) {
            // A changed mask, or a call that is not the same list of triangles: all of it.
            const auto pa = PixelsOf(av, w, h), pb = PixelsOf(bv, w, h);
            if (!pa || !pb) return std::nullopt;
            boxes.push_back(Union(*pa, *pb));
            continue;
        }
        // The same list of triangles on the same picture (a batch of pictures): only the pieces
        // that draw differently, at their old and new places.
        SdlRenderer::ForEachChangedPiece(bv, av, ai, h, [&](std::span<const Vertex> was, std::span<const Vertex> is) {
            const auto pa = PixelsOf(is, w, h), pb = PixelsOf(was, w, h);
            if (pa && pb) boxes.push_back(Union(*pa, *pb));
            else whole = true;
        });
    }
    if (whole || boxes.size() > kMostBoxesFound) return std::nullopt;

    std::erase_if(boxes, [](const PixelBox& b) { return b.empty(); });
    // Boxes grow until every triangle drawn in a layer lies wholly inside one of them or outside all.
    for (bool grown = true; grown;) {
        MergeOverlapping(boxes);
        grown = false;
        for (PixelBox& box : boxes)
            for (const PixelBox& t : inLayers)
                if (Overlap(box, t) && !Holds(box, t)) {
                    box = Union(box, t);
                    grown = true;
                }
        if (boxes.size() > kMostBoxes) return std::nullopt;
    }
    double area = 0;
    for (const PixelBox& b : boxes) area += double(b.width()) * b.height();
    if (area > kMostChangedShare * w * h) return std::nullopt;
    return boxes;
}

void RepeatedFrameFilter::EndFrame() {
    if (!inFrame_) return;
    inFrame_ = false;
    const std::optional<std::vector<PixelBox>> changed = ChangedBoxes();
    if (changed && changed->empty()) return;
    showNext_ = false;
    if (changed) {
        for (const PixelBox& box : *changed) Replay(box);
    } else {
        Replay({0, 0, frame_.width(), frame_.height()});
    }
    shown_->Present();
    std::swap(frame_, last_);
}

// The frame's calls, as they were made, drawn within `region`.
void RepeatedFrameFilter::Replay(const PixelBox& region) {
    shown_->BeginPart(frame_.clear(), region);
    frame_.ReplayCalls(*shown_);
    shown_->EndPart();
}

}  // namespace md
