// SPDX-License-Identifier: MIT
#include "engine/render/Fonts.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <map>
#include <span>

#include "engine/core/Log.h"
#include "engine/render/Atlas.h"

namespace md {
namespace {

// Turns UTF-8 text into wrapped lines, pixel sizes and finished RGBA surfaces, with SDL_ttf fonts
// that are opened on first request and cached by pixel size and weight. Measuring and drawing both
// wrap through WrapText and reserve room through EffectMargins. Drawing gathers the letters' alpha
// in one coverage mask, grows a copy of it for the outline and blends shadow, outline and letters
// into a new surface. The cache is shared and has no lock, so calls from different threads must
// not overlap. It keeps ownership of the fonts it hands out.
class FontCache {
public:
    FontCache() {
        // Our own reference to SDL_ttf, never given back, so the fonts kept here stay valid
        // whatever other users of SDL_ttf do.
        started_ = TTF_Init() == 0;
        if (!started_) Log::Error(std::string("Fonts: SDL_ttf could not start: ") + TTF_GetError());
    }
    ~FontCache() {
        for (auto& [key, font] : fonts_)
            if (font) TTF_CloseFont(font);
    }

    TTF_Font* Get(int pixelSize, bool bold) {
        // Sizes below 1 share the entry of size 1.
        pixelSize = std::max(1, pixelSize);
        // The null entry goes in before the font is opened, so a font that fails to open is
        // remembered and later calls return null without trying the file again.
        auto [it, added] = fonts_.emplace(std::pair{pixelSize, bold}, nullptr);
        if (!added || !started_) return it->second;
        const char* path = bold ? Fonts::kBoldPath : Fonts::kRegularPath;
        it->second = TTF_OpenFont(path, pixelSize);
        if (it->second) {
            TTF_SetFontHinting(it->second, TTF_HINTING_LIGHT);
        } else if (!reported_[bold]) {
            // One error per weight, however many sizes of it are asked for.
            reported_[bold] = true;
            Log::Error(std::string("Fonts: cannot open ") + path + ": " + TTF_GetError());
        }
        return it->second;
    }

private:
    bool started_ = false;
    bool reported_[2] = {false, false};
    std::map<std::pair<int, bool>, TTF_Font*> fonts_;
};

FontCache& Cache() {
    static FontCache cache;
    return cache;
}

int TextWidth(TTF_Font* font, const std::string& text) {
    int w = 0, h = 0;
    // Empty text, or text SDL_ttf cannot measure, counts as 0 wide.
    if (text.empty() || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0;
    return w;
}

size_t Utf8Length(std::string_view s, size_t at) {
    const auto lead = static_cast<unsigned char>(s[at]);
    // The lead byte gives the length: 0x41 is 1, 0xC3 is 2, 0xE2 is 3, 0xF0 is 4. A stray
    // continuation byte such as 0x80 counts as 1, so a caller's loop still advances.
    size_t n = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    // A sequence cut off by the end of the text is shortened to the bytes that are there.
    return std::min(n, s.size() - at);
}

// Splits one over-long word between letters, each piece as wide as fits (at least one letter).
void SplitWord(TTF_Font* font, std::string_view word, int width, std::vector<std::string>& lines, std::string& rest) {
    std::string piece;
    for (size_t i = 0; i < word.size();) {
        const size_t n = Utf8Length(word, i);
        std::string longer = piece + std::string(word.substr(i, n));
        // The test for an empty piece puts at least one letter on each line, even when the width
        // is less than a single letter.
        if (!piece.empty() && TextWidth(font, longer) > width) {
            lines.push_back(piece);
            piece = std::string(word.substr(i, n));
        } else {
            piece = std::move(longer);
        }
        i += n;
    }
    // The last piece is not pushed: it becomes the caller's current line, so the following word
    // can still join it.
    rest = piece;
}

void WrapParagraph(TTF_Font* font, std::string_view text, int width, std::vector<std::string>& lines) {
    std::string line;
    size_t i = 0;
    while (i < text.size()) {
        const size_t wordStart = text.find_first_not_of(' ', i);
        // With only spaces left, wordStart is npos and the min makes this run to the end of the
        // text.
        const std::string_view spaces = text.substr(i, std::min(wordStart, text.size()) - i);
        if (wordStart == std::string_view::npos) {
            line += spaces;  // trailing spaces stay on the line
            break;
        }
        const size_t wordEnd = std::min(text.find(' ', wordStart), text.size());
        const std::string_view word = text.substr(wordStart, wordEnd - wordStart);
        std::string candidate = line + std::string(spaces) + std::string(word);
        // A width of 0 or less turns wrapping off. The candidate is measured as a whole, including
        // the spaces between its words.
        if (width <= 0 || TextWidth(font, candidate) <= width) {
            line = std::move(candidate);
        } else {
            // The spaces before the word are dropped at the break. An empty line is not pushed, so
            // an over-long first word leaves no blank line above it.
            if (!line.empty()) lines.push_back(std::move(line));
            line.clear();
            if (TextWidth(font, std::string(word)) > width) SplitWord(font, word, width, lines, line);
            else line = std::string(word);
        }
        i = wordEnd;
    }
    // Runs for an empty paragraph too, so a blank line in the text keeps its place.
    lines.push_back(std::move(line));
}

struct Margins {
    int left, top, right, bottom;
};

Margins EffectMargins(const TextEffects& fx) {
    const int o = std::max(0, fx.outlinePx);
    const bool shadow = fx.shadowOffsetX != 0 || fx.shadowOffsetY != 0;
    const int sx = shadow ? fx.shadowOffsetX : 0, sy = shadow ? fx.shadowOffsetY : 0;
    // The shadow widens only the sides it moves towards; y grows downwards. Outline 2 with shadow
    // (3, -1) gives left 2, top 3, right 5, bottom 2.
    return {o + std::max(0, -sx), o + std::max(0, -sy), o + std::max(0, sx), o + std::max(0, sy)};
}

bool HasLetters(const std::vector<std::string>& lines) {
    // Only the space character counts as blank here. Text without letters has size zero in
    // MeasureText and no surface in RasterizeText.
    return std::any_of(lines.begin(), lines.end(), [](const std::string& l) { return l.find_first_not_of(' ') != std::string::npos; });
}

// Coverage of the letters, one float per pixel.
struct Mask {
    int width = 0, height = 0;
    std::vector<float> a;
    // Reads outside the mask give 0, so neighbour tests and shifted shadow reads need no bounds
    // checks of their own.
    float at(int x, int y) const { return x < 0 || y < 0 || x >= width || y >= height ? 0.0f : a[size_t(y) * width + x]; }
};

// Grows the letters by a round pen of the given radius, keeping the edge anti-aliased.
Mask Dilate(const Mask& m, int radius) {
    Mask out{m.width, m.height, std::vector<float>(m.a.size(), 0.0f)};
    struct Tap {
        int dx, dy;
        float weight;
    };
    std::vector<Tap> taps;
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx) {
            // The half pixel softens the rim. For radius 2, offset (1, 1) weighs 1, (2, 0) weighs
            // 0.5, (2, 1) about 0.26, and (2, 2) falls below 0 and is left out.
            const float w = Clamp01(radius + 0.5f - std::sqrt(float(dx * dx + dy * dy)));
            if (w > 0) taps.push_back({dx, dy, w});
        }
    // Each pixel is the largest of its neighbours' coverage times the pen's weight at their offset.
    // Worked out from the letters outwards: each covered pixel raises the pixels its pen reaches,
    // so the empty space around the letters costs nothing. A fully covered pixel whose four
    // neighbours are fully covered too raises only itself: for any other pixel its pen reaches, a
    // neighbour lies nearer and the pen weighs more there.
    const Tap centre{0, 0, Clamp01(radius + 0.5f)};
    auto full = [&](int x, int y) { return m.at(x, y) == 1.0f; };
    for (int y = 0; y < m.height; ++y)
        for (int x = 0; x < m.width; ++x) {
            const float v = m.a[size_t(y) * m.width + x];
            if (v <= 0) continue;
            const bool inside = v == 1.0f && full(x - 1, y) && full(x + 1, y) && full(x, y - 1) && full(x, y + 1);
            for (const Tap& t : inside ? std::span<const Tap>(&centre, 1) : std::span<const Tap>(taps)) {
                const int tx = x - t.dx, ty = y - t.dy;
                if (tx < 0 || ty < 0 || tx >= m.width || ty >= m.height) continue;
                float& o = out.a[size_t(ty) * m.width + tx];
                // Taking the maximum makes the result independent of the order in which pixels are
                // visited, and overlapping pens do not add up.
                o = std::max(o, v * t.weight);
            }
        }
    return out;
}

}  // namespace

TTF_Font* Fonts::Get(int pixelSize, bool bold) { return Cache().Get(pixelSize, bold); }

int Fonts::LineHeight(int pixelSize, bool bold) {
    TTF_Font* font = Get(pixelSize, bold);
    return font ? TTF_FontLineSkip(font) : 0;
}

std::vector<std::string> WrapText(std::string_view utf8, int pixelSize, bool bold, int wrapWidthPx) {
    std::vector<std::string> lines;
    TTF_Font* font = Fonts::Get(pixelSize, bold);
    // Without a font there are no lines at all, whereas empty text with a font gives one empty
    // line.
    if (!font) return lines;
    size_t start = 0;
    while (true) {
        const size_t end = utf8.find('\n', start);
        std::string_view paragraph = utf8.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        // Drops the carriage return of a CRLF line end, which would otherwise be measured and
        // drawn as a character.
        if (!paragraph.empty() && paragraph.back() == '\r') paragraph.remove_suffix(1);
        WrapParagraph(font, paragraph, wrapWidthPx, lines);
        if (end == std::string_view::npos) break;
        // Text that ends in a newline goes round once more with an empty paragraph, so "a\n" gives
        // two lines.
        start = end + 1;
    }
    return lines;
}

TextSize MeasureText(std::string_view utf8, int pixelSize, bool bold, int wrapWidthPx, const TextEffects& effects) {
    TTF_Font* font = Fonts::Get(pixelSize, bold);
    const std::vector<std::string> lines = WrapText(utf8, pixelSize, bold, wrapWidthPx);
    if (!font || !HasLetters(lines)) return {};
    int width = 0;
    for (const std::string& line : lines) width = std::max(width, TextWidth(font, line));
    const Margins m = EffectMargins(effects);
    // Line skips lie only between lines: three lines take two skips plus one font height.
    const int height = (int(lines.size()) - 1) * TTF_FontLineSkip(font) + TTF_FontHeight(font);
    return {width + m.left + m.right, height + m.top + m.bottom};
}

SDL_Surface* RasterizeText(std::string_view utf8, int pixelSize, bool bold, Color color, int wrapWidthPx, TextAlign align,
                           const TextEffects& effects) {
    TTF_Font* font = Fonts::Get(pixelSize, bold);
    const std::vector<std::string> lines = WrapText(utf8, pixelSize, bold, wrapWidthPx);
    if (!font || !HasLetters(lines)) return nullptr;

    // Each line's letters, as SDL_ttf renders them.
    std::vector<SurfacePtr> rendered;
    int textWidth = 0;
    for (const std::string& line : lines) {
        SurfacePtr s;
        // Rendered in white because only the alpha is used; the colour comes in when the layers
        // are blended. An empty line still adds a null entry below, so the index keeps matching
        // the line's row.
        if (!line.empty()) s.reset(TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{255, 255, 255, 255}));
        // The mask is read from the top byte of each 32-bit pixel, which is where ARGB8888 holds
        // alpha. The conversion finishes before reset frees the old surface.
        if (s && s->format->format != SDL_PIXELFORMAT_ARGB8888) s.reset(SDL_ConvertSurfaceFormat(s.get(), SDL_PIXELFORMAT_ARGB8888, 0));
        textWidth = std::max(textWidth, s ? s->w : 0);
        rendered.push_back(std::move(s));
    }
    const Margins m = EffectMargins(effects);
    const int lineSkip = TTF_FontLineSkip(font);
    Mask fill;
    fill.width = textWidth + m.left + m.right;
    fill.height = (int(lines.size()) - 1) * lineSkip + TTF_FontHeight(font) + m.top + m.bottom;
    fill.a.assign(size_t(fill.width) * fill.height, 0.0f);
    for (size_t i = 0; i < rendered.size(); ++i) {
        const SDL_Surface* s = rendered[i].get();
        if (!s) continue;
        const int x0 = m.left + (align == TextAlign::Left ? 0 : align == TextAlign::Center ? (textWidth - s->w) / 2 : textWidth - s->w);
        const int y0 = m.top + int(i) * lineSkip;
        for (int y = 0; y < s->h && y0 + y < fill.height; ++y) {
            const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
            for (int x = 0; x < s->w; ++x) {
                float& dst = fill.a[size_t(y0 + y) * fill.width + x0 + x];
                // A rendered line can be taller than the line skip and overlap the next, so the
                // stronger coverage wins and neither line erases the other.
                dst = std::max(dst, (row[x] >> 24) / 255.0f);
            }
        }
    }

    // Layers from the bottom: shadow, outline, letters.
    struct Layer {
        const Mask* mask;
        Color color;
        int dx, dy;
    };
    std::vector<Layer> layers;
    Mask outline;
    // The shadow is cast by the outlined shape when there is an outline, otherwise by the bare
    // letters.
    const Mask* body = &fill;
    if (effects.outlinePx > 0) {
        outline = Dilate(fill, effects.outlinePx);
        body = &outline;
    }
    if (effects.shadowOffsetX != 0 || effects.shadowOffsetY != 0) layers.push_back({body, effects.shadowColor, effects.shadowOffsetX, effects.shadowOffsetY});
    if (effects.outlinePx > 0) layers.push_back({&outline, effects.outlineColor, 0, 0});
    layers.push_back({&fill, color, 0, 0});

    SurfacePtr out = MakeRgbaSurface(fill.width, fill.height);
    if (!out) return nullptr;
    for (int y = 0; y < fill.height; ++y) {
        uint8_t* row = static_cast<uint8_t*>(out->pixels) + y * out->pitch;
        for (int x = 0; x < fill.width; ++x) {
            float r = 0, g = 0, b = 0, a = 0;  // premultiplied
            for (const Layer& l : layers) {
                // A layer moved by (dx, dy) shows at this pixel what its mask holds at (x - dx, y
                // - dy).
                const float k = l.mask->at(x - l.dx, y - l.dy) * l.color.a;
                r = l.color.r * k + r * (1 - k);
                g = l.color.g * k + g * (1 - k);
                b = l.color.b * k + b * (1 - k);
                // Each layer covers what lies below it: 0.5 over 0.5 gives 0.5 + 0.5 * 0.5 = 0.75.
                a = k + a * (1 - k);
            }
            // Alpha this low would round to 0 or barely reach 1, and skipping it also keeps the
            // divisions below away from zero.
            if (a <= 0.5f / 255.0f) continue;
            // Dividing by the alpha turns the premultiplied sum back into straight colour.
            row[4 * x + 0] = uint8_t(std::lround(Clamp01(r / a) * 255));
            row[4 * x + 1] = uint8_t(std::lround(Clamp01(g / a) * 255));
            row[4 * x + 2] = uint8_t(std::lround(Clamp01(b / a) * 255));
            row[4 * x + 3] = uint8_t(std::lround(Clamp01(a) * 255));
        }
    }
    // Ownership passes to the caller, who must free the surface.
    return out.release();
}

}  // namespace md
