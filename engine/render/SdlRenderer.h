// SPDX-License-Identifier: MIT
#pragma once
// The one implementation of the drawing surface: SDL's software renderer on an off-screen ARGB
// surface. Headless runs and screenshots draw on it, and so does a window (WindowSurface.h), which
// shows the surface's pixels. Between frames ReadPixels gives the last finished frame; during one,
// what is drawn so far.
//
// Masks work the same on every renderer, the software one included, which has no custom blend
// modes: an opaque axis-aligned rectangle becomes a clip rectangle; any other shape redirects
// drawing into a transparent layer texture, and EndMask multiplies that layer by the mask's
// coverage on the CPU and composites it onto whatever lies below. Only the mask picture's alpha
// counts, not the mask's vertex colours: a mask whose picture is not shown still masks.
//
// Off-screen, triangles and upright pictures that land on the frame surface itself are drawn by
// our own filler and scaled copy (TriangleFiller.h, ScaledCopy.h), far faster than SDL's software
// ones, queued and drawn in row bands on a few threads; inside a mask layer, which is SDL's own
// texture, SDL draws them.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/render/MaskShape.h"
#include "engine/render/Renderer.h"

struct SDL_Texture;
struct SDL_Vertex;

namespace md {

struct UprightQuad;  // an upright picture quad, drawn by a scaled copy
class BandWorkers;
class ScaledColourCache;
class ScaledCopy;
struct ScaledCopyJob;

class SdlRenderer final : public Renderer {
public:
    // Takes ownership of `renderer` and of `surface`, the target it draws on.
    SdlRenderer(SDL_Renderer* renderer, SDL_Surface* surface);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // nullptr (logged) when SDL cannot make it.
    static std::unique_ptr<SdlRenderer> CreateOffscreen(int width, int height);

    int width() const override { return width_; }
    int height() const override { return height_; }
    void BeginFrame(Color clear) override;
    // A frame drawn only within `region` (pixels, rows going down): the clear and every call are
    // kept inside it, and the pixels outside keep the last frame's.
    void BeginFrameIn(Color clear, const PixelBox& region);
    void EndFrame() override;
    void DrawTriangles(Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices) override;
    void BeginMask(Texture* maskTexture, std::span<const Vertex> vertices, std::span<const int> indices) override;
    void EndMask() override;
    SDL_Surface* ReadPixels() override;
    SDL_Renderer* sdl() override { return renderer_; }
    // Whether BeginMask with these makes a clip rectangle rather than a layer, on a target of that height.
    static bool MaskIsClipRectangle(Texture* maskTexture, std::span<const Vertex> vertices, std::span<const int> indices, int height);
    // Calls `changed(was, is)` with the corners of each piece of a list of triangles that draws
    // differently now than before (same indices, same picture, on a target of that height), piece
    // by piece as this renderer draws them: an upright quad that lands on the same whole pixels with
    // the same texture edges and colour draws the same pixels, however its corners moved within them.
    using PieceChange = std::function<void(std::span<const Vertex> was, std::span<const Vertex> is)>;
    static void ForEachChangedPiece(std::span<const Vertex> before, std::span<const Vertex> now, std::span<const int> indices,
                                    int height, const PieceChange& changed);
    // The target (ARGB8888).
    SDL_Surface* surface() const { return surface_; }

private:
    struct MaskLayer {
        PixelBox bounds;              // where drawing may land, already within the outer masks
        SDL_Texture* layer = nullptr; // the texture drawn into; nullptr for a clip rectangle
        Texture* picture = nullptr;
        std::vector<MaskVertex> vertices;
        std::vector<int> indices;
    };

    bool Prepare();  // the frame target and layers exist for the current output size
    void ReleaseTargets();
    SDL_Texture* LayerTexture(size_t depth);
    SDL_Texture* CurrentTarget() const;
    void ApplyTargetAndClip();
    void CompositeLayer(const MaskLayer& mask);
    void ToSdlVertices(std::span<const Vertex> vertices);
    bool DrawsWithoutSdl(Texture* texture) const;
    void QueueOwnTriangles(Texture* texture, std::span<const int> triangles);
    void QueueOwnCopy(const ScaledCopyJob& job);
    PixelBox ClipInForce() const;  // where drawing may land now
    // Our own drawing waits in a queue until SDL is to draw next, a mask begins or ends, or the
    // frame ends; the queue is then drawn in order, in row bands at once when it is large, so the
    // workers are woken once per queue rather than once per picture.
    void DrawQueued();
    void DrawUprightQuad(SDL_Texture* gpu, Texture* texture, const UprightQuad& quad, bool fillHere);
    void ReportFailure(const char* what);

    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;          // the target
    SDL_Texture* compositeTexture_ = nullptr; // masked layers on their way back to the GPU
    std::vector<SDL_Texture*> layerTextures_; // one per depth of nested non-rectangular masks
    int width_ = 0, height_ = 0;
    PixelBox region_;  // where the frame being drawn may draw
    bool inFrame_ = false;
    bool reported_ = false;  // drawing failures are logged once
    std::vector<MaskLayer> masks_;
    std::vector<SDL_Vertex> sdlVertices_;
    std::vector<int> sdlIndices_, pendingIndices_;
    std::vector<uint8_t> layerPixels_;
    std::vector<float> coverage_;
    struct QueuedDrawing;
    std::vector<QueuedDrawing> queued_;
    std::vector<SDL_Vertex> queuedVertices_;  // the queued triangles' corners
    std::vector<int> queuedIndices_;          // into queuedVertices_
    std::optional<size_t> callVerticesAt_;    // where the current call's vertices start there, once queued
    std::unique_ptr<BandWorkers> bands_;      // made for the first large queue
    std::vector<ScaledCopy> copies_;          // one per drawing thread (the first the calling thread's)
    std::unique_ptr<ScaledColourCache> colours_;  // the pictures' scaled colours, kept from frame to frame
};

}  // namespace md
