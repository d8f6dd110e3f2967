// SPDX-License-Identifier: MIT
#pragma once
// Copies a rectangle of a straight-alpha RGBA32 picture onto an upright rectangle of an ARGB8888
// target, stretched with bilinear filtering the way SDL's software renderer draws a texture in
// SDL_ScaleModeLinear (texel centres map onto pixel centres, the edge texels of the source
// rectangle repeat outwards), optionally mirrored, modulated by a colour and blended "over".
//
// A copy may keep what it works out: the colour of each drawn pixel before it is blended depends
// only on the picture's content, the source rectangle, the drawn size, the mirroring and the
// tint, not on where the picture lands. For pictures drawn with a content stamp it keeps those
// colours, row by row as they are needed, and the next time the same picture is drawn at the same
// size and tint only the blend is left to do: a drifting cloud, or the backdrop redrawn around a
// turning sun, costs a fraction of filtering it again.

#include <SDL.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/render/PixelOps.h"

namespace md {

struct ScaledCopyJob {
    const SDL_Surface* picture = nullptr;  // CanFillFrom
    SDL_Rect src{};                        // texels, rows going down; within the picture
    SDL_Rect dst{};                        // target pixels
    bool flipX = false, flipY = false;
    SDL_Color tint{255, 255, 255, 255};
    uint64_t stamp = 0;  // the picture's content stamp (a new one whenever its pixels change); 0: never kept
};

class ScaledCopy {
public:
    // Where one destination row or column reads the source.
    struct Tap {
        int index = 0;    // first texel, from the source rectangle's start
        int next = 0;     // the texel after it, clamped
        uint32_t weight;  // of the next texel, 0..256
    };

    // `keptBytes`: how much memory the colours kept between calls may take; 0 keeps none. The
    // pictures used least lately are forgotten first.
    explicit ScaledCopy(size_t keptBytes = 0) : keptLimit_(keptBytes) {}

    // Draws the job's rows that lie in the target's clip. Scratch buffers are kept between calls.
    void Draw(const FillTarget& target, const ScaledCopyJob& job);

    size_t keptBytes() const { return keptBytes_; }

private:
    // One destination row's colours before blending, from the first visible pixel on.
    struct RowColours {
        bool uniform = false;              // all one colour
        uint32_t colour = 0;               // then, that colour
        const uint32_t* pixels = nullptr;  // otherwise, one a pixel
    };
    struct KeptRow {
        int begin = 0, end = 0;  // the destination columns worked out, from the drawn rectangle's left
        bool uniform = false;
        uint32_t colour = 0;
        std::vector<uint32_t> pixels;  // end - begin of them, unless uniform
    };
    struct Kept {
        std::vector<KeptRow> rows;  // one a destination row
        size_t bytes = 0;
        uint64_t lastUse = 0;
    };
    struct Key {
        uint64_t stamp;
        int srcX, srcY, srcW, srcH, dstW, dstH;
        bool flipX, flipY;
        uint32_t tint;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };

    // The taps of a run of destination columns, and which source columns they read.
    struct Columns {
        std::vector<Tap> taps;
        int first = 0, end = 0;    // the source columns read
        bool whole = true;         // every pixel reads a single source column: nothing to filter across
        void Set(int srcSize, int dstSize, int dstBegin, int dstEnd, bool flip);
    };

    static void Taps(int srcSize, int dstSize, int dstBegin, int dstEnd, bool flip, std::vector<Tap>& taps);
    // Works out the colours of the destination pixels `columns` of the row that reads `row`, into
    // `out`, or only `colour` when they are all one.
    bool Filter(const ScaledCopyJob& job, const Tap& row, const Columns& columns, std::vector<uint32_t>& out, uint32_t& colour);
    // The colours kept for the job's picture, made if need be; nullptr when it is not kept.
    Kept* Keep(const ScaledCopyJob& job);
    // Row `y` of the drawn rectangle, worked out at least over its columns begin..end (the visible
    // ones, whose taps columns_ holds).
    RowColours KeptColours(Kept& kept, const ScaledCopyJob& job, int y, const Tap& row, int begin, int end);
    void ForgetLeastUsed(const Kept& keep);

    Columns columns_, spanColumns_;  // the visible columns; those of a kept row worked out
    std::vector<Tap> rows_;
    std::vector<uint32_t> line_;     // one source row filtered down the column, ARGB
    std::vector<uint32_t> colours_;  // the visible pixels' colours of a row that is not kept
    size_t keptLimit_ = 0, keptBytes_ = 0;
    uint64_t uses_ = 0;
    std::unordered_map<Key, Kept, KeyHash> kept_;
};

}  // namespace md
