// SPDX-License-Identifier: MIT
#include "engine/ui/Text.h"

#include <SDL.h>

#include <cmath>

#include "engine/core/Language.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Fonts.h"

namespace md {
namespace {

// Texts typed into scene files may carry "\n" as two characters; they break the line too.
std::string WithLineBreaks(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        // A backslash at the very end, or before another character, is kept as it is.
        if (s[i] == '\\' && i + 1 < s.size() && s[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += s[i];
        }
    }
    return out;
}

// Relies on the alignments being numbered in rows of three, left to right: 5 % 3 is 2, which is
// Right.
TextAlign HorizontalAlign(Alignment a) {
    switch (static_cast<int>(a) % 3) {
        case 0: return TextAlign::Left;
        case 1: return TextAlign::Center;
        default: return TextAlign::Right;
    }
}

// Labels start in a dark violet ink, softer than black on bright colours.
constexpr Color kInk = Color::Hex(0x3D2C57);

// Rounds to the nearest pixel. The cache key is built from these values, so changes too small to
// alter a pixel do not rasterise again.
int Pixels(float units, float pixelsPerUnit) { return static_cast<int>(std::lround(units * pixelsPerUnit)); }

}  // namespace

Text::Text() {
    color = kInk;
    raycastTarget = false;  // labels let the pointer through to the picture or button below
}

void Text::Describe(TypeInfo<Text>& t) {
    t.field("text", &Text::text)
        .field("fontSize", &Text::fontSize)
        .field("bold", &Text::bold)
        .field("color", &Text::color)
        .field("alignment", &Text::alignment)
        .field("wordWrap", &Text::wordWrap)
        .field("bestFit", &Text::bestFit)
        .field("bestFitMinSize", &Text::bestFitMinSize)
        .field("bestFitMaxSize", &Text::bestFitMaxSize)
        .field("shrinkToFit", &Text::shrinkToFit)
        .field("outlineWidth", &Text::outlineWidth)
        .field("outlineColor", &Text::outlineColor)
        .field("shadowDistance", &Text::shadowDistance)
        .field("shadowColor", &Text::shadowColor)
        .field("raycastTarget", &Text::raycastTarget);
}

// Refills its cache when the text or the language generation differs from the last call. The
// returned reference is to a member, so it must not be kept across a change of either.
const std::string& Text::shownText() const {
    if (translatedFrom_ != text || translatedIn_ != Language::Generation()) {
        translatedFrom_ = text;
        translatedIn_ = Language::Generation();
        // The catalogues write line breaks as line breaks, whichever way the scene typed them.
        const std::string english = WithLineBreaks(text);
        translated_ = Language::Translate(english);
        hasTranslation_ = translated_ != english;
    }
    // The untranslated text goes out as typed, perhaps with "\n" still as two characters, which is
    // why BuildMesh converts the result once more.
    return hasTranslation_ ? translated_ : text.get();
}

// Finds the largest font size that fits by halving the range, which takes for granted that a size
// below a fitting one fits too. The last answer is kept with its inputs, because measuring is
// repeated for each size tried.
int Text::FittingFontSize(const std::string& shown, float pixelsPerUnit, Vec2 rectSize) {
    const int largest = bestFit ? bestFitMaxSize.get() : fontSize.get();
    FitKey key{shown, rectSize, pixelsPerUnit, bestFitMinSize, largest, bold, wordWrap, !bestFit};
    if (key == fitKey_ && fitSize_ > 0) return fitSize_;
    fitKey_ = std::move(key);
    const int wrapPx = wordWrap ? Pixels(rectSize.x, pixelsPerUnit) : 0;
    auto fits = [&](int size) {
        const int px = Pixels(float(size), pixelsPerUnit);
        const TextSize s = MeasureText(shown, px, bold, wrapPx);
        if (s.width > Pixels(rectSize.x, pixelsPerUnit)) return false;
        // Too tall is still accepted outside bestFit when the unwrapped text is just as tall:
        // shrinking is meant to save lines there, not to squeeze a single line into a low box.
        if (s.height <= Pixels(rectSize.y, pixelsPerUnit)) return true;
        return !bestFit && s.height <= MeasureText(shown, px, bold, 0).height;  // wrapping added no line
    };
    // A minimum above the largest size wins, as hi is raised to it.
    int lo = std::max(1, bestFitMinSize.get()), hi = std::max(lo, largest);
    // If even the smallest size does not fit, it is used anyway and the text runs over.
    if (fits(lo)) {
        while (lo < hi) {  // the largest size that fits
            // Rounds up so that the range shrinks: with 20 and 21 it tries 21, where rounding down
            // would try 20 again without end.
            const int mid = (lo + hi + 1) / 2;
            if (fits(mid)) lo = mid;
            else hi = mid - 1;
        }
    }
    fitSize_ = lo;
    return lo;
}

// Produces one textured quad, or an empty mesh when there is no texture. Fitting and rasterising
// are cached separately, so a call with unchanged inputs just places the quad again.
void Text::BuildMesh(UiMesh& out, float pixelsPerUnit) {
    out.Clear();
    drawnLetters_.reset();
    const Transform& t = transform();
    const Vec2 size = t.rectSize(), min = t.rectMin();
    const std::string shown = WithLineBreaks(shownText());
    shownFontSize_ = bestFit || shrinkToFit ? FittingFontSize(shown, pixelsPerUnit, size) : fontSize.get();

    // Letters are rasterised opaque; the colour's alpha is applied when drawing, so fading a
    // label does not rasterise it again.
    const Color c = drawColor();
    Key key{shown,
            Pixels(float(shownFontSize_), pixelsPerUnit),
            wordWrap ? Pixels(size.x, pixelsPerUnit) : 0,
            Pixels(outlineWidth, pixelsPerUnit),
            Pixels(shadowDistance->x, pixelsPerUnit),
            -Pixels(shadowDistance->y, pixelsPerUnit),
            bold,
            c.WithAlpha(1),
            outlineColor,
            shadowColor,
            static_cast<int>(alignment.get())};
    // The position is not part of the key, and the width counts only when wrapping, so moving a
    // label reuses its texture.
    if (!cachedKey_ || !(key == *cachedKey_)) {
        cachedKey_ = key;
        // Dropped before the attempt, so a failure shows no old letters. The key is already
        // stored, so the attempt is not repeated until something in it changes.
        texture_.reset();
        // The key holds the vertical shadow offset negated, as the rows of a surface run
        // downwards.
        const TextEffects effects{key.outlinePx, outlineColor, key.shadowX, key.shadowY, shadowColor};
        if (SDL_Surface* s = RasterizeText(shown, key.pixelSize, bold, key.color, key.wrapPx, HorizontalAlign(alignment), effects))
            texture_ = std::make_shared<Texture>(s, "text:" + gameObject().name());
    }
    if (!texture_) return;

    // Back from pixels to units: 300 pixels at 2 per unit are 150 units.
    const Vec2 textSize{texture_->width() / pixelsPerUnit, texture_->height() / pixelsPerUnit};
    // The share of the spare room left before the text: at 0.5, text of 150 in a width of 200
    // starts 25 in, and text wider than the rectangle sticks out equally on both sides.
    const Vec2 f = AlignmentFraction(alignment);
    // On whole pixels, so that the letters stay sharp.
    const Vec2 at{std::round((min.x + (size.x - textSize.x) * f.x) * pixelsPerUnit) / pixelsPerUnit,
                  std::round((min.y + (size.y - textSize.y) * f.y) * pixelsPerUnit) / pixelsPerUnit};
    // The mesh gets a plain pointer while texture_ keeps ownership, so the mesh must be rebuilt
    // once the texture is replaced.
    out.texture = texture_.get();
    drawnLetters_ = {at, at + textSize};
    // White, because the letters already carry their colour; a tint would apply it twice.
    out.AddQuad(at, at + textSize, {0, 0}, {1, 1}, Color::White().WithAlpha(c.a));
}

void Text::DumpState(nlohmann::json& out) const {
    Graphic::DumpState(out);
    out["text"] = shownText();
    // The source is written only when it differs, which shows that a translation is in use.
    if (shownText() != text) out["sourceText"] = text;
}

}  // namespace md
