#pragma once
// The game's pictures of things: colour emoji glyphs of the system's emoji font.

#include <span>
#include <string>
#include <string_view>

#include "engine/render/Atlas.h"

struct FT_LibraryRec_;
struct FT_FaceRec_;

namespace md {

struct EmojiPicture {
    std::string_view name;  // lower-case snake name scenes use
    char32_t codepoint;
};

// Every emoji picture the game knows, by name. Several names may share a glyph.
std::span<const EmojiPicture> EmojiPictures();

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

private:
    FT_LibraryRec_* library_ = nullptr;
    FT_FaceRec_* face_ = nullptr;
    std::string error_;
};

}  // namespace md
