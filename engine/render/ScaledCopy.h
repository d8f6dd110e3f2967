// SPDX-License-Identifier: MIT
#pragma once
// Copies a rectangle of a straight-alpha RGBA32 picture onto an upright rectangle of an ARGB8888
// target, stretched with bilinear filtering the way SDL's software renderer draws a texture in
// SDL_ScaleModeLinear (texel centres map onto pixel centres, the edge texels of the source
// rectangle repeat outwards), optionally mirrored, modulated by a colour and blended "over".
//
// The colour of each drawn pixel before it is blended depends only on the picture's content, the
// source rectangle, the drawn size, the mirroring and the tint, not on where the picture lands. A
// ScaledColourCache keeps those colours for pictures drawn with a content stamp, worked out once
// for the pixels that were drawn; while a picture keeps its size and tint, drawing it again (a
// drifting cloud, the backdrop redrawn around a turning sun, every frame of a game's sky) is only
// the blend.
//
//     ScaledColourCache cache(bytes);
//     job.kept = cache.Prepare(job, area);  // on one thread; any number of copies may then draw it
//     copy.Draw(target, job);
//     cache.EndOfUse();                     // what was prepared may now be forgotten

#include <SDL.h>

#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/render/PixelOps.h"

namespace md {

// A picture's colours at one drawn size, tint and mirroring, before blending.
struct ScaledColours {
    struct Row {
        int begin = 0, end = 0;  // the destination columns worked out, from the drawn rectangle's left
        bool uniform = false;    // all one colour
        bool opaque = false;     // every colour has alpha 255
        uint32_t colour = 0;     // when uniform
        std::vector<uint32_t> pixels;  // end - begin of them, unless uniform
        bool Holds(int from, int to) const { return begin < end && from >= begin && to <= end; }
    };
    std::vector<Row> rows;  // one a destination row
    size_t bytes = 0;
    uint64_t lastUse = 0;
};

struct ScaledCopyJob {
    const SDL_Surface* picture = nullptr;  // CanFillFrom
    SDL_Rect src{};                        // texels, rows going down; within the picture
    SDL_Rect dst{};                        // target pixels
    bool flipX = false, flipY = false;
    SDL_Color tint{255, 255, 255, 255};
    uint64_t stamp = 0;  // the picture's content stamp (a new one whenever its pixels change); 0: never kept
    const ScaledColours* kept = nullptr;  // worked out ahead (ScaledColourCache::Prepare); nullptr: filtered as drawn
};

class ScaledCopy {
public:
    // Where one destination row or column reads the source.
    struct Tap {
        int index = 0;    // first texel, from the source rectangle's start
        int next = 0;     // the texel after it, clamped
        uint32_t weight;  // of the next texel, 0..256
    };

    // Draws the job's rows that lie in the target's clip. Scratch buffers are kept between calls;
    // one copy serves one thread.
    void Draw(const FillTarget& target, const ScaledCopyJob& job);

private:
    friend class ScaledColourCache;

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

    Columns columns_;
    std::vector<Tap> rows_;
    std::vector<uint32_t> line_;     // one source row filtered down the column, ARGB
    std::vector<uint32_t> colours_;  // the visible pixels' colours of a row that is not kept
};

class ScaledColourCache {
public:
    // `budgetBytes`: how much memory the kept colours may take; 0 keeps none. One picture may take
    // at most half of it; the pictures used least lately are forgotten first.
    explicit ScaledColourCache(size_t budgetBytes = 0) : budget_(budgetBytes) {}

    void SetBudget(size_t bytes);
    // The job's colours over `area` (target pixels), worked out now where they are not kept yet;
    // nullptr when the picture is not kept (no stamp, past its share, or drawn so for the first
    // time: a size seen once, as in a swelling button, is seldom seen again). Valid until EndOfUse.
    const ScaledColours* Prepare(const ScaledCopyJob& job, const PixelBox& area);
    // The colours prepared so far are no longer read: they may be forgotten to make room.
    void EndOfUse();

    size_t keptBytes() const { return bytes_; }

private:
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

    // Whether `more` bytes fit in the budget, once pictures not in use are forgotten if need be.
    bool MakeRoom(size_t more);

    ScaledCopy filter_;                 // works out the colours
    ScaledCopy::Columns spanColumns_;  // the columns of a row being worked out
    size_t budget_ = 0, bytes_ = 0;
    uint64_t uses_ = 0, inUseFrom_ = 1;  // pictures prepared since EndOfUse have lastUse >= inUseFrom_
    std::unordered_map<Key, ScaledColours, KeyHash> kept_;
    std::unordered_set<Key, KeyHash> seenOnce_;  // drawn once and not kept
};

}  // namespace md
