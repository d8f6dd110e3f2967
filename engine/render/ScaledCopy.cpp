#include "engine/render/ScaledCopy.h"

#include <algorithm>

namespace md {

using namespace pixel;

// Destination pixel d (0..dstSize) samples the source at (d + 0.5) * srcSize / dstSize - 0.5,
// in 1/256 texel.
void ScaledCopy::Taps(int srcSize, int dstSize, int dstBegin, int dstEnd, bool flip, std::vector<Tap>& taps) {
    taps.clear();
    const int64_t last = srcSize - 1;
    for (int d = dstBegin; d < dstEnd; ++d) {
        const int64_t m = flip ? dstSize - 1 - d : d;
        const int64_t at = std::max<int64_t>(0, (2 * m + 1) * srcSize * 256 / (2 * int64_t{dstSize}) - 128);
        const int64_t index = at >> 8;
        if (index >= last)
            taps.push_back({static_cast<int>(last), static_cast<int>(last), 0});
        else
            taps.push_back({static_cast<int>(index), static_cast<int>(index + 1), static_cast<uint32_t>(at & 255)});
    }
}

void ScaledCopy::Draw(const FillTarget& target, const ScaledCopyJob& job) {
    const SDL_Rect& src = job.src;
    const SDL_Rect& dst = job.dst;
    const SDL_Surface* pic = job.picture;
    if (src.w < 1 || src.h < 1 || dst.w < 1 || dst.h < 1 || job.tint.a == 0 || !pic) return;
    if (src.x < 0 || src.y < 0 || src.x + src.w > pic->w || src.y + src.h > pic->h) return;
    const PixelBox visible = PixelBox{dst.x, dst.y, dst.x + dst.w, dst.y + dst.h}.Intersect(target.clip);
    if (visible.empty()) return;

    Taps(src.w, dst.w, visible.x0 - dst.x, visible.x1 - dst.x, job.flipX, columns_);
    Taps(src.h, dst.h, visible.y0 - dst.y, visible.y1 - dst.y, job.flipY, rows_);
    // Only the source columns the visible pixels read are filtered down.
    int first = src.w, end = 0;
    bool wholeColumns = true;  // every pixel reads a single source column: nothing to filter across
    for (const Tap& t : columns_) {
        first = std::min(first, t.index), end = std::max(end, t.next + 1);
        wholeColumns = wholeColumns && t.weight == 0;
    }
    line_.resize(static_cast<size_t>(src.w));

    const SDL_Color tint = job.tint;
    const bool white = IsOpaqueWhite(tint);
    const auto* pixels = static_cast<const uint8_t*>(pic->pixels);
    const Tap* filtered = nullptr;  // the row tap line_ holds
    bool uniform = false;           // line_ holds one colour throughout
    for (int y = visible.y0; y < visible.y1; ++y) {
        const Tap& r = rows_[static_cast<size_t>(y - visible.y0)];
        if (!filtered || filtered->index != r.index || filtered->weight != r.weight) {
            const uint8_t* row0 = pixels + static_cast<ptrdiff_t>(src.y + r.index) * pic->pitch + src.x * 4;
            const uint8_t* row1 = pixels + static_cast<ptrdiff_t>(src.y + r.next) * pic->pitch + src.x * 4;
            if (r.weight == 0)
                for (int i = first; i < end; ++i) line_[i] = LoadTexel(row0 + i * 4);
            else
                for (int i = first; i < end; ++i) line_[i] = Lerp(LoadTexel(row0 + i * 4), LoadTexel(row1 + i * 4), r.weight);
            // Tinting commutes with the filter: done once per source texel, not per pixel.
            if (!white)
                for (int i = first; i < end; ++i) line_[i] = Modulate(line_[i], tint.r, tint.g, tint.b, tint.a);
            uniform = std::all_of(line_.begin() + first, line_.begin() + end, [&](uint32_t c) { return c == line_[first]; });
            filtered = &r;
        }
        uint32_t* out = target.pixels + static_cast<ptrdiff_t>(y) * target.pitch + visible.x0;
        const size_t width = columns_.size();
        if (uniform) {
            // One colour across the row, as in a stretched gradient or the middle of a big round.
            const uint32_t c = line_[first];
            if (c >> 24 == 255)
                std::fill_n(out, width, c);
            else
                for (size_t i = 0; i < width; ++i) BlendOver(out[i], c);
        } else if (wholeColumns) {
            for (const Tap& t : columns_) BlendOver(*out++, line_[t.index]);
        } else {
            for (const Tap& t : columns_) {
                const uint32_t p = line_[t.index], q = line_[t.next];
                BlendOver(*out++, p == q ? p : Lerp(p, q, t.weight));
            }
        }
    }
}

}  // namespace md
