#pragma once
// The game's pictures of things: colour emoji glyphs rendered once into one atlas texture.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Sprite.h"

namespace md {

struct EmojiPicture {
    std::string_view name;  // lower-case snake name scenes use
    char32_t codepoint;
};

// Every emoji picture the game knows, by name. Several names may share a glyph.
std::span<const EmojiPicture> EmojiPictures();

struct EmojiSprites {
    std::vector<SpriteRef> sprites;
    std::vector<std::string> missing;  // names whose glyph could not be rendered
    std::string error;                 // why nothing could be rendered at all, if so
};

class EmojiAtlas {
public:
    static constexpr const char* kFontPath = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
    static constexpr int kFontPixels = 109;  // the font's only bitmap size
    static constexpr int kCellPixels = 128;  // each picture is a square cell this big
    static constexpr int kPaddingPixels = 2;  // transparent gap around each cell
    static constexpr int kMaxAtlasWidth = 2048;
    static constexpr float kPixelsPerUnit = 100;

    // Renders every picture of EmojiPictures() on a few threads into one texture.
    // Safe to call on any one thread at a time; logs nothing (the caller reports `missing`).
    static EmojiSprites Build(std::string_view fontPath = kFontPath);
};

}  // namespace md
