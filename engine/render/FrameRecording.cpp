// SPDX-License-Identifier: MIT
#include "engine/render/FrameRecording.h"

#include <algorithm>
#include <cstring>

namespace md {
namespace {

const char* KindName(FrameRecording::Kind k) {
    switch (k) {
        case FrameRecording::Kind::Triangles: return "triangles";
        case FrameRecording::Kind::BeginMask: return "a mask";
        case FrameRecording::Kind::EndMask: return "the end of a mask";
    }
    return "?";
}

std::string TextureName(const Texture* t) {
    if (!t) return "no texture";
    return "texture \"" + t->name() + "\"";
}

}  // namespace

// Starts the recording over. The three lists are emptied together because each call holds offsets
// into the vertex and index lists, and a call left from the last frame would point at the wrong
// data.
void FrameRecording::Begin(Color clear, int width, int height) {
    clear_ = clear;
    width_ = width;
    height_ = height;
    calls_.clear();
    vertices_.clear();
    indices_.clear();
}

// Appends copies of the vertices and indices to the frame's shared lists, so the caller's spans
// need to last only for this call. The texture is kept as a bare pointer that the recording does
// not own.
void FrameRecording::Add(Kind kind, Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices) {
    // The offsets are the list sizes before the inserts below, so this step has to come first.
    // After a first call with 4 vertices and 6 indices, the second gets firstVertex 4 and
    // firstIndex 6. Index values are stored unshifted: they count from their own call's first
    // vertex.
    calls_.push_back({kind, texture, texture ? texture->contentStamp() : 0, static_cast<uint32_t>(vertices_.size()),
                      static_cast<uint32_t>(vertices.size()), static_cast<uint32_t>(indices_.size()),
                      static_cast<uint32_t>(indices.size())});
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    indices_.insert(indices_.end(), indices.begin(), indices.end());
}

// Textures are handed over through the recorded pointers, so they must still be alive, and they
// are drawn with whatever pixels they hold by now.
void FrameRecording::ReplayCalls(Renderer& target) const {
    for (const Call& c : calls_) {
        switch (c.kind) {
            case Kind::Triangles: target.DrawTriangles(c.texture, VerticesOf(c), IndicesOf(c)); break;
            case Kind::BeginMask: target.BeginMask(c.texture, VerticesOf(c), IndicesOf(c)); break;
            case Kind::EndMask: target.EndMask(); break;
        }
    }
}

std::optional<std::string> FrameRecording::FirstDifference(const FrameRecording& other) const {
    if (width_ != other.width_ || height_ != other.height_)
        return "the size (" + std::to_string(width_) + "x" + std::to_string(height_) + " against " +
               std::to_string(other.width_) + "x" + std::to_string(other.height_) + ")";
    if (!(clear_ == other.clear_)) return std::string("the clear colour");
    // Only the calls both frames have are compared in detail, so a differing call is reported
    // ahead of a differing count.
    const size_t common = std::min(calls_.size(), other.calls_.size());
    for (size_t k = 0; k < common; ++k) {
        const Call& a = calls_[k];
        const Call& b = other.calls_[k];
        // Calls are counted from 1 in the message, while the vertex number further down counts
        // from 0.
        const std::string at = "call " + std::to_string(k + 1) + " of " + std::to_string(calls_.size()) + " (" +
                               KindName(a.kind) + " on " + TextureName(a.texture) + ")";
        if (a.kind != b.kind) return at + ": it was " + KindName(b.kind);
        // Compares addresses only; the other frame's texture is never dereferenced.
        if (a.texture != b.texture) return at + ": it was on another texture";
        if (a.stamp != b.stamp) return at + ": the texture's pixels changed";
        const auto av = VerticesOf(a), bv = other.VerticesOf(b);
        const auto ai = IndicesOf(a), bi = other.IndicesOf(b);
        if (!std::equal(ai.begin(), ai.end(), bi.begin(), bi.end())) return at + ": its triangles";
        // The loop below indexes both spans by the length of the first, so unequal lengths have to
        // leave here.
        if (av.size() != bv.size()) return at + ": its number of vertices";
        // Equal values (a zero of either sign) or the same bits (a value that is not a number)
        // draw the same pixels.
        for (size_t v = 0; v < av.size(); ++v)
            if (!(av[v] == bv[v]) && std::memcmp(&av[v], &bv[v], sizeof(Vertex)) != 0)
                return at + ": vertex " + std::to_string(v) + " at (" + std::to_string(av[v].position.x) + ", " +
                       std::to_string(av[v].position.y) + ") was at (" + std::to_string(bv[v].position.x) + ", " +
                       std::to_string(bv[v].position.y) + ")" + (av[v].position == bv[v].position ? ", with another colour or texture place" : "");
    }
    // Reached only when all shared calls match, so the longer frame merely has extra calls at its
    // end.
    if (calls_.size() != other.calls_.size())
        return "the number of calls (" + std::to_string(calls_.size()) + " against " + std::to_string(other.calls_.size()) + ")";
    return std::nullopt;
}

}  // namespace md
