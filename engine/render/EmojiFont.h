// SPDX-License-Identifier: MIT
#pragma once
// Pictures of things as colour emoji glyphs of the system's emoji font, by the names a game
// registers for them.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/NameTable.h"
#include "engine/render/Atlas.h"

struct FT_LibraryRec_;
struct FT_FaceRec_;

namespace md {

// A name scenes use for a picture (lower-case snake name) and the glyph's codepoint.
using EmojiPicture = Named<char32_t>;

// Adds an emoji picture; call at start-up, before anything is drawn. Several names may share a
// glyph. A name is registered once: the same glyph again changes nothing, another one is refused
// with an error in the log.
void RegisterEmoji(std::string_view name, char32_t codepoint);

// Every emoji picture registered, in the order they came.
const std::vector<EmojiPicture>& EmojiPictures();

// The colour emoji font, opened once and asked for one picture at a time.
class EmojiFont {
public:
    static constexpr const char* kFontPath = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
    static constexpr int kCellPixels = 128;  // each picture is a square this big
    static constexpr float kPixelsPerUnit = 100;

    explicit EmojiFont(std::string_view fontPath = kFontPath);
    ~EmojiFont();
    EmojiFont(const EmojiFont&) = delete;
    EmojiFont& operator=(const EmojiFont&) = delete;

    // Why the font could not be opened; empty when it was.
    const std::string& error() const { return error_; }
    bool Provides(char32_t codepoint) const;
    // The glyph as a picture kCellPixels square (RGBA32, straight alpha), or nullptr when the font
    // has no colour picture for it. One thread at a time per font.
    SurfacePtr Draw(char32_t codepoint);
    // The same picture `cellPixels` square: a larger cell is the same picture resampled from the
    // font's bitmap with a sharp filter, its outline kept as crisp as a cell drawn at that size
    // would have it, for a picture shown larger than kCellPixels.
    SurfacePtr Draw(char32_t codepoint, int cellPixels);

private:
    FT_LibraryRec_* library_ = nullptr;
    FT_FaceRec_* face_ = nullptr;
    std::string error_;
};

}  // namespace md
