// SPDX-License-Identifier: MIT
#include "engine/render/ScaledCopy.h"

#include <algorithm>
#include <cstring>

namespace md {

using namespace pixel;

namespace {
// One picture keeps at most half the memory allowed, so that one huge picture cannot push out
// everything else; forgetting goes down to three quarters, so that it happens seldom.
constexpr size_t kMostForOnePicture = 2;
constexpr double kForgetDownTo = 0.75;
// The pictures drawn once that are remembered, to be kept when drawn again.
constexpr size_t kMostSeenOnce = 4096;

bool AllOpaque(const std::vector<uint32_t>& colours) {
    return std::all_of(colours.begin(), colours.end(), [](uint32_t c) { return c >> 24 == 255; });
}
}  // namespace

// Destination pixel d (0..dstSize) samples the source at (d + 0.5) * srcSize / dstSize - 0.5,
// in 1/256 texel.
void ScaledCopy::Taps(int srcSize, int dstSize, int dstBegin, int dstEnd, bool flip, std::vector<Tap>& taps) {
    taps.clear();
    const int64_t last = srcSize - 1;
    for (int d = dstBegin; d < dstEnd; ++d) {
        const int64_t m = flip ? dstSize - 1 - d : d;
        // Doubling keeps the half-pixel centres in integers. Stretching 2 texels to 4 pixels gives
        // -64, 64, 192 and 320: the first is clamped to 0, the next two lie between texels 0 and 1
        // with weights 64 and 192, and the last reads texel 1 alone.
        const int64_t at = std::max<int64_t>(0, (2 * m + 1) * srcSize * 256 / (2 * int64_t{dstSize}) - 128);
        const int64_t index = at >> 8;
        // From the last texel on there is no neighbour inside the source rectangle, so the edge
        // texel repeats with weight 0. A source one texel wide takes this branch for each pixel.
        if (index >= last)
            taps.push_back({static_cast<int>(last), static_cast<int>(last), 0});
        else
            taps.push_back({static_cast<int>(index), static_cast<int>(index + 1), static_cast<uint32_t>(at & 255)});
    }
}

void ScaledCopy::Columns::Set(int srcSize, int dstSize, int dstBegin, int dstEnd, bool flip) {
    Taps(srcSize, dstSize, dstBegin, dstEnd, flip, taps);
    // Start values that the first tap replaces. Both ends are widened tap by tap because mirrored
    // taps run backwards through the source.
    first = srcSize, end = 0, whole = true;
    for (const Tap& t : taps) {
        first = std::min(first, t.index), end = std::max(end, t.next + 1);
        whole = whole && t.weight == 0;
    }
}

// Blends two source rows into line_, tints it, then blends across the columns. On true, `out` is
// left untouched and `colour` stands for the whole row. `columns` must hold at least one tap,
// since line_[first] is read unconditionally.
bool ScaledCopy::Filter(const ScaledCopyJob& job, const Tap& row, const Columns& columns, std::vector<uint32_t>& out,
                        uint32_t& colour) {
    const SDL_Rect& src = job.src;
    const SDL_Surface* pic = job.picture;
    // Only the source columns these pixels read are filtered down.
    const int first = columns.first, end = columns.end;
    // Sized for the full source width so that taps can index it directly; entries outside
    // first..end may be left over from an earlier row.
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
    // Tested on the source texels rather than the output: blending between equal colours cannot
    // produce another one, so the pass across the row can be skipped.
    if (std::all_of(line_.begin() + first, line_.begin() + end, [&](uint32_t c) { return c == colour; })) return true;
    out.resize(columns.taps.size());
    uint32_t* o = out.data();
    // At equal source and drawn width each weight is 0: for 4 texels on 4 pixels, pixel 1 lands at
    // 256, which is texel 1 exactly.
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

void ScaledCopy::Draw(const FillTarget& target, const ScaledCopyJob& job) {
    const SDL_Rect& src = job.src;
    const SDL_Rect& dst = job.dst;
    const SDL_Surface* pic = job.picture;
    if (src.w < 1 || src.h < 1 || dst.w < 1 || dst.h < 1 || job.tint.a == 0 || !pic) return;
    // Filter reads texels without bounds checks, so a source rectangle reaching outside the
    // picture is refused here.
    if (src.x < 0 || src.y < 0 || src.x + src.w > pic->w || src.y + src.h > pic->h) return;
    const PixelBox visible = PixelBox{dst.x, dst.y, dst.x + dst.w, dst.y + dst.h}.Intersect(target.clip);
    if (visible.empty()) return;

    const int from = visible.x0 - dst.x, to = visible.x1 - dst.x;
    const size_t width = static_cast<size_t>(to - from);
    // The taps are worked out at the first row that is not kept; a picture served wholly from kept
    // rows never needs them.
    bool columnsSet = false;
    const Tap* filtered = nullptr;  // the row tap colours_ holds
    bool uniform = false, opaque = false;
    uint32_t colour = 0;
    const uint32_t* colours = nullptr;
    for (int y = visible.y0; y < visible.y1; ++y) {
        const ScaledColours::Row* kept = job.kept ? &job.kept->rows[static_cast<size_t>(y - dst.y)] : nullptr;
        if (kept && kept->Holds(from, to)) {
            uniform = kept->uniform, opaque = kept->opaque, colour = kept->colour;
            // Kept pixels start at column kept->begin, not at the drawn rectangle's left: with
            // begin 10 and from 14, the first four are skipped.
            colours = uniform ? nullptr : kept->pixels.data() + (from - kept->begin);
            // The colour variables now describe a kept row, so the next row that is not kept must
            // be filtered even if its tap equals the last one filtered.
            filtered = nullptr;
        } else {
            if (!columnsSet) {
                columns_.Set(src.w, dst.w, from, to, job.flipX);
                Taps(src.h, dst.h, visible.y0 - dst.y, visible.y1 - dst.y, job.flipY, rows_);
                columnsSet = true;
            }
            const Tap& r = rows_[static_cast<size_t>(y - visible.y0)];
            // When a picture is stretched down the screen, neighbouring rows can share a tap; they
            // reuse the colours already filtered.
            if (!filtered || filtered->index != r.index || filtered->weight != r.weight) {
                uniform = Filter(job, r, columns_, colours_, colour);
                opaque = false;
                colours = colours_.data();
                filtered = &r;
            }
        }
        // The pitch is added to a pointer to 32-bit pixels, so it counts pixels, not bytes.
        uint32_t* out = target.pixels + static_cast<ptrdiff_t>(y) * target.pitch + visible.x0;
        if (!uniform) {
            if (opaque) std::memcpy(out, colours, width * sizeof(uint32_t));
            else for (size_t i = 0; i < width; ++i) BlendOver(out[i], colours[i]);
        } else if (colour >> 24 == 255) {
            std::fill_n(out, width, colour);
        } else {
            for (size_t i = 0; i < width; ++i) BlendOver(out[i], colour);
        }
    }
}

size_t ScaledColourCache::KeyHash::operator()(const Key& k) const {
    size_t h = std::hash<uint64_t>{}(k.stamp);
    // The two flips pack into 0..3. Multiplying before each xor makes the order of the fields
    // count, so 2 by 3 and 3 by 2 are mixed differently.
    for (int v : {k.srcX, k.srcY, k.srcW, k.srcH, k.dstW, k.dstH, int(k.flipX) << 1 | int(k.flipY), static_cast<int>(k.tint)})
        h = h * 1000003u ^ std::hash<int>{}(v);
    return h;
}

void ScaledColourCache::SetBudget(size_t bytes) {
    budget_ = bytes;
    // A smaller budget takes effect at once, except that pictures prepared since the last EndOfUse
    // stay, even if that leaves the total above it.
    MakeRoom(0);
}

bool ScaledColourCache::MakeRoom(size_t more) {
    if (bytes_ + more <= budget_) return true;
    std::vector<decltype(kept_)::iterator> unused;
    // Pictures in use are passed over because callers still hold pointers to them.
    for (auto it = kept_.begin(); it != kept_.end(); ++it)
        if (it->second.lastUse < inUseFrom_) unused.push_back(it);
    std::sort(unused.begin(), unused.end(), [](auto a, auto b) { return a->second.lastUse < b->second.lastUse; });
    const auto goal = static_cast<size_t>(static_cast<double>(budget_) * kForgetDownTo);
    for (auto it : unused) {
        // With a budget of 1000, 900 bytes kept and 200 more wanted, pictures go until at most 550
        // remain. Missing that goal is no failure: the result is judged against the full budget.
        if (bytes_ + more <= goal) break;
        bytes_ -= it->second.bytes;
        kept_.erase(it);
    }
    return bytes_ + more <= budget_;
}

const ScaledColours* ScaledColourCache::Prepare(const ScaledCopyJob& job, const PixelBox& area) {
    const SDL_Rect& d = job.dst;
    const SDL_Rect& src = job.src;
    const size_t share = budget_ / kMostForOnePicture;
    if (job.stamp == 0 || !job.picture || d.w < 1 || d.h < 1 || src.w < 1 || src.h < 1) return nullptr;
    if (size_t(d.h) * sizeof(ScaledColours::Row) > share) return nullptr;
    const PixelBox visible = PixelBox{d.x, d.y, d.x + d.w, d.y + d.h}.Intersect(area);
    if (visible.empty()) return nullptr;
    const int from = visible.x0 - d.x, to = visible.x1 - d.x;

    const SDL_Color& c = job.tint;
    const Key key{job.stamp, src.x, src.y, src.w, src.h, d.w, d.h, job.flipX, job.flipY,
                  uint32_t{c.r} << 24 | uint32_t{c.g} << 16 | uint32_t{c.b} << 8 | c.a};
    auto found = kept_.find(key);
    // A key's first request only records it. The second finds it in seenOnce_, where erase returns
    // 1, and goes on to keep the colours.
    if (found == kept_.end() && seenOnce_.erase(key) == 0) {
        if (seenOnce_.size() >= kMostSeenOnce) seenOnce_.clear();
        seenOnce_.insert(key);
        return nullptr;
    }
    const size_t rowsBytes = size_t(d.h) * sizeof(ScaledColours::Row);
    // What the rows still to work out may take at most (a uniform row takes nothing).
    size_t more = found == kept_.end() ? rowsBytes : 0;
    for (int y = visible.y0; y < visible.y1; ++y) {
        if (found == kept_.end()) {
            more += size_t(to - from) * sizeof(uint32_t);
            continue;
        }
        const ScaledColours::Row& r = found->second.rows[static_cast<size_t>(y - d.y)];
        if (r.Holds(from, to)) continue;
        // A row holds one unbroken span, so it grows to cover any gap as well: 20..30 held and
        // 0..10 wanted gives 0..30.
        const int a = r.begin < r.end ? std::min(from, r.begin) : from, b = r.begin < r.end ? std::max(to, r.end) : to;
        more += size_t(b - a) * sizeof(uint32_t);
    }
    // A new picture has at least its row table to pay for, so zero means that `found` is valid and
    // holds all the visible rows.
    if (more == 0) {
        found->second.lastUse = ++uses_;
        return &found->second;
    }
    const size_t had = found == kept_.end() ? 0 : found->second.bytes;
    // An upper bound: a row about to grow is counted with both its old pixels and its whole new
    // span.
    if (had + more > share) return nullptr;
    if (found != kept_.end()) found->second.lastUse = ++uses_;  // in use: making room must not forget it
    if (!MakeRoom(more)) return nullptr;
    if (found == kept_.end()) {
        found = kept_.try_emplace(key).first;
        found->second.rows.resize(static_cast<size_t>(d.h));
        found->second.bytes = rowsBytes;
        bytes_ += rowsBytes;
    }
    // Elements of an unordered_map stay where they are when others are added or erased, so
    // pointers returned earlier remain valid.
    ScaledColours& kept = found->second;
    kept.lastUse = ++uses_;

    // Borrows the filter's row scratch; Filter itself does not touch it, so the taps last through
    // the loop.
    std::vector<ScaledCopy::Tap>& rowTaps = filter_.rows_;
    ScaledCopy::Taps(src.h, d.h, visible.y0 - d.y, visible.y1 - d.y, job.flipY, rowTaps);
    for (int y = visible.y0; y < visible.y1; ++y) {
        ScaledColours::Row& r = kept.rows[static_cast<size_t>(y - d.y)];
        if (r.Holds(from, to)) continue;
        // Worked out again over what it held and what is wanted.
        const int a = r.begin < r.end ? std::min(from, r.begin) : from, b = r.begin < r.end ? std::max(to, r.end) : to;
        const size_t before = r.pixels.capacity() * sizeof(uint32_t);
        // Swapping with an empty vector really frees the buffer, which clear() would not, so a row
        // that turns out uniform costs no pixel memory.
        std::vector<uint32_t>().swap(r.pixels);
        // Set anew for each row, since rows may have held different spans.
        spanColumns_.Set(src.w, d.w, a, b, job.flipX);
        r.uniform = filter_.Filter(job, rowTaps[static_cast<size_t>(y - visible.y0)], spanColumns_, r.pixels, r.colour);
        r.opaque = r.uniform ? r.colour >> 24 == 255 : AllOpaque(r.pixels);
        r.begin = a, r.end = b;
        const size_t after = r.pixels.capacity() * sizeof(uint32_t);
        // Capacity is counted, not size, and the same change goes into both totals so that
        // MakeRoom can later subtract exactly what this picture added.
        kept.bytes = kept.bytes - before + after;
        bytes_ = bytes_ - before + after;
    }
    return &kept;
}

// Moves the mark past the last use handed out: after use 7 it becomes 8, so pictures up to 7 may
// go while the next one prepared is protected.
void ScaledColourCache::EndOfUse() { inUseFrom_ = uses_ + 1; }

}  // namespace md
