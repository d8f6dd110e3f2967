// SPDX-License-Identifier: MIT
#include "engine/render/ScaledCopy.h"

#include <algorithm>

namespace md {

using namespace pixel;

namespace {
// One picture keeps at most half the memory allowed (the rest of a full-screen backdrop is drawn
// afresh rather than push out everything else), and forgetting goes down to three quarters, so
// that it happens seldom.
constexpr size_t kMostForOnePicture = 2;
constexpr double kForgetDownTo = 0.75;
}  // namespace

size_t ScaledCopy::KeyHash::operator()(const Key& k) const {
    size_t h = std::hash<uint64_t>{}(k.stamp);
    for (int v : {k.srcX, k.srcY, k.srcW, k.srcH, k.dstW, k.dstH, int(k.flipX) << 1 | int(k.flipY), static_cast<int>(k.tint)})
        h = h * 1000003u ^ std::hash<int>{}(v);
    return h;
}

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

void ScaledCopy::Columns::Set(int srcSize, int dstSize, int dstBegin, int dstEnd, bool flip) {
    Taps(srcSize, dstSize, dstBegin, dstEnd, flip, taps);
    first = srcSize, end = 0, whole = true;
    for (const Tap& t : taps) {
        first = std::min(first, t.index), end = std::max(end, t.next + 1);
        whole = whole && t.weight == 0;
    }
}

bool ScaledCopy::Filter(const ScaledCopyJob& job, const Tap& row, const Columns& columns, std::vector<uint32_t>& out,
                        uint32_t& colour) {
    const SDL_Rect& src = job.src;
    const SDL_Surface* pic = job.picture;
    // Only the source columns these pixels read are filtered down.
    const int first = columns.first, end = columns.end;
    line_.resize(static_cast<size_t>(src.w));
    const auto* pixels = static_cast<const uint8_t*>(pic->pixels);
    const uint8_t* row0 = pixels + static_cast<ptrdiff_t>(src.y + row.index) * pic->pitch + src.x * 4;
    const uint8_t* row1 = pixels + static_cast<ptrdiff_t>(src.y + row.next) * pic->pitch + src.x * 4;
    if (row.weight == 0)
        for (int i = first; i < end; ++i) line_[i] = LoadTexel(row0 + i * 4);
    else
        for (int i = first; i < end; ++i) line_[i] = Lerp(LoadTexel(row0 + i * 4), LoadTexel(row1 + i * 4), row.weight);
    // Tinting commutes with the filter: done once per source texel, not per pixel.
    const SDL_Color tint = job.tint;
    if (!IsOpaqueWhite(tint))
        for (int i = first; i < end; ++i) line_[i] = Modulate(line_[i], tint.r, tint.g, tint.b, tint.a);
    // One colour across the row, as in a stretched gradient or the middle of a big round.
    colour = line_[first];
    if (std::all_of(line_.begin() + first, line_.begin() + end, [&](uint32_t c) { return c == colour; })) return true;
    out.resize(columns.taps.size());
    uint32_t* o = out.data();
    if (columns.whole) {
        for (const Tap& t : columns.taps) *o++ = line_[t.index];
    } else {
        for (const Tap& t : columns.taps) {
            const uint32_t p = line_[t.index], q = line_[t.next];
            *o++ = p == q ? p : Lerp(p, q, t.weight);
        }
    }
    return false;
}

ScaledCopy::Kept* ScaledCopy::Keep(const ScaledCopyJob& job) {
    if (job.stamp == 0 || keptLimit_ == 0) return nullptr;
    if (size_t(job.dst.h) * sizeof(KeptRow) > keptLimit_ / kMostForOnePicture) return nullptr;
    const SDL_Color& c = job.tint;
    const Key key{job.stamp, job.src.x, job.src.y, job.src.w, job.src.h, job.dst.w, job.dst.h, job.flipX, job.flipY,
                  uint32_t{c.r} << 24 | uint32_t{c.g} << 16 | uint32_t{c.b} << 8 | c.a};
    auto [at, made] = kept_.try_emplace(key);
    Kept& kept = at->second;
    if (made) {
        kept.rows.resize(static_cast<size_t>(job.dst.h));
        kept.bytes = kept.rows.size() * sizeof(KeptRow);
        keptBytes_ += kept.bytes;
        ForgetLeastUsed(kept);
    }
    kept.lastUse = ++uses_;
    return &kept;
}

void ScaledCopy::ForgetLeastUsed(const Kept& keep) {
    if (keptBytes_ <= keptLimit_) return;
    std::vector<decltype(kept_)::iterator> byUse;
    for (auto it = kept_.begin(); it != kept_.end(); ++it)
        if (&it->second != &keep) byUse.push_back(it);
    std::sort(byUse.begin(), byUse.end(), [](auto a, auto b) { return a->second.lastUse < b->second.lastUse; });
    const auto goal = static_cast<size_t>(static_cast<double>(keptLimit_) * kForgetDownTo);
    for (auto it : byUse) {
        if (keptBytes_ <= goal) break;
        keptBytes_ -= it->second.bytes;
        kept_.erase(it);
    }
}

ScaledCopy::RowColours ScaledCopy::KeptColours(Kept& kept, const ScaledCopyJob& job, int y, const Tap& row, int begin,
                                               int end) {
    KeptRow& r = kept.rows[static_cast<size_t>(y)];
    if (r.begin >= r.end || begin < r.begin || end > r.end) {
        // Worked out again over what it held and what is wanted.
        const int from = r.begin < r.end ? std::min(begin, r.begin) : begin;
        const int to = r.begin < r.end ? std::max(end, r.end) : end;
        if (kept.bytes + size_t(to - from) * sizeof(uint32_t) > keptLimit_ / kMostForOnePicture) {
            // The picture has had its share: the row is worked out for this once.
            RowColours once;
            once.uniform = Filter(job, row, columns_, colours_, once.colour);
            once.pixels = colours_.data();
            return once;
        }
        spanColumns_.Set(job.src.w, job.dst.w, from, to, job.flipX);
        const size_t before = r.pixels.capacity() * sizeof(uint32_t);
        r.uniform = Filter(job, row, spanColumns_, r.pixels, r.colour);
        if (r.uniform) r.pixels = {};
        r.begin = from, r.end = to;
        const size_t after = r.pixels.capacity() * sizeof(uint32_t);
        kept.bytes = kept.bytes - before + after;
        keptBytes_ = keptBytes_ - before + after;
        ForgetLeastUsed(kept);
    }
    return {r.uniform, r.colour, r.uniform ? nullptr : r.pixels.data() + (begin - r.begin)};
}

void ScaledCopy::Draw(const FillTarget& target, const ScaledCopyJob& job) {
    const SDL_Rect& src = job.src;
    const SDL_Rect& dst = job.dst;
    const SDL_Surface* pic = job.picture;
    if (src.w < 1 || src.h < 1 || dst.w < 1 || dst.h < 1 || job.tint.a == 0 || !pic) return;
    if (src.x < 0 || src.y < 0 || src.x + src.w > pic->w || src.y + src.h > pic->h) return;
    const PixelBox visible = PixelBox{dst.x, dst.y, dst.x + dst.w, dst.y + dst.h}.Intersect(target.clip);
    if (visible.empty()) return;

    columns_.Set(src.w, dst.w, visible.x0 - dst.x, visible.x1 - dst.x, job.flipX);
    Taps(src.h, dst.h, visible.y0 - dst.y, visible.y1 - dst.y, job.flipY, rows_);
    Kept* kept = Keep(job);
    RowColours colours;
    const Tap* filtered = nullptr;  // the row tap colours_ holds
    for (int y = visible.y0; y < visible.y1; ++y) {
        const Tap& r = rows_[static_cast<size_t>(y - visible.y0)];
        if (kept) {
            colours = KeptColours(*kept, job, y - dst.y, r, visible.x0 - dst.x, visible.x1 - dst.x);
        } else if (!filtered || filtered->index != r.index || filtered->weight != r.weight) {
            colours.uniform = Filter(job, r, columns_, colours_, colours.colour);
            colours.pixels = colours_.data();
            filtered = &r;
        }
        uint32_t* out = target.pixels + static_cast<ptrdiff_t>(y) * target.pitch + visible.x0;
        const size_t width = columns_.taps.size();
        if (!colours.uniform) {
            for (size_t i = 0; i < width; ++i) BlendOver(out[i], colours.pixels[i]);
        } else if (colours.colour >> 24 == 255) {
            std::fill_n(out, width, colours.colour);
        } else {
            for (size_t i = 0; i < width; ++i) BlendOver(out[i], colours.colour);
        }
    }
}

}  // namespace md
