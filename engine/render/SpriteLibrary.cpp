// SPDX-License-Identifier: MIT
#include "engine/render/SpriteLibrary.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/render/Atlas.h"
#include "engine/render/EmojiFont.h"
#include "engine/render/Shapes.h"

namespace md {
namespace {

// A picture the library can give: its sprite is made when the picture is first asked for and
// painted into its atlas when it is first drawn, so that a scene pays only for the pictures it shows.
struct Entry {
    char32_t codepoint = 0;  // the emoji glyph; 0 for a drawn shape
    SpriteRef sprite;
};

std::string Join(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& n : names) out += (out.empty() ? "" : ", ") + n;
    return out;
}

class Library {
public:
    Library() {
        if (!font_.error().empty()) Log::Error("Sprite library: no emoji pictures: " + font_.error());
        TakeInNewPictures();
    }

    SpriteRef Find(std::string_view name) {
        std::lock_guard lock(mutex_);
        auto it = byName_.find(name);
        if (it == byName_.end()) {
            TakeInNewPictures();
            it = byName_.find(name);
            if (it == byName_.end()) return nullptr;
        }
        Entry& entry = it->second;
        if (!entry.sprite) {
            const std::string& key = it->first;
            const char32_t codepoint = entry.codepoint;
            auto paint = [this, &key, codepoint] { return Paint(key, codepoint); };
            // An emoji shown larger than its cell is painted again at about the size it shows.
            entry.sprite = codepoint ? std::make_shared<Sprite>(key, paint, [this, &key, codepoint](int pixels) { return PaintLarger(key, codepoint, pixels); },
                                                                EmojiFont::kCellPixels)
                                     : std::make_shared<Sprite>(key, paint);
        }
        return entry.sprite;
    }

    bool Has(std::string_view name) {
        std::lock_guard lock(mutex_);
        TakeInNewPictures();
        return byName_.contains(name);
    }

    std::vector<std::string> Names() {
        std::lock_guard lock(mutex_);
        TakeInNewPictures();
        std::vector<std::string> names;
        for (const auto& [name, entry] : byName_) names.push_back(name);
        return names;
    }
    const std::vector<std::string>& Missing() {
        std::lock_guard lock(mutex_);
        TakeInNewPictures();
        return missing_;
    }

private:
    // Takes in the pictures registered since the last look (nothing is painted): a game registers
    // its own at start-up, which may come after the library was first asked for a picture.
    void TakeInNewPictures() {
        const std::vector<EmojiPicture>& emoji = EmojiPictures();
        const std::vector<std::string>& shapes = Shapes::Names();
        if (emoji.size() == emojiSeen_ && shapes.size() == shapesSeen_) return;
        std::vector<std::string> missing;
        for (; emojiSeen_ < emoji.size(); ++emojiSeen_) {
            const EmojiPicture& p = emoji[emojiSeen_];
            if (!font_.Provides(p.value)) {
                missing.push_back(p.name);
                continue;
            }
            byName_.emplace(p.name, Entry{p.value});
            ++emojiCount_;
        }
        for (; shapesSeen_ < shapes.size(); ++shapesSeen_)
            if (!byName_.emplace(shapes[shapesSeen_], Entry{}).second)
                Log::Warning("Sprite library: two pictures are called \"" + shapes[shapesSeen_] + "\"; keeping the emoji");

        if (font_.error().empty() && !missing.empty()) Log::Warning("Sprite library: emoji missing from the font: " + Join(missing));
        missing_.insert(missing_.end(), missing.begin(), missing.end());
        char line[128];
        std::snprintf(line, sizeof line, "Sprite library: %zu pictures (%zu emoji, %zu drawn)", byName_.size(), emojiCount_,
                      byName_.size() - emojiCount_);
        Log::Info(line);
    }

    // Runs when a sprite of the library is first used; a picture that cannot be drawn shows nothing.
    SpriteFrame Paint(const std::string& name, char32_t codepoint) {
        std::lock_guard lock(mutex_);
        std::optional<SpriteFrame> frame = codepoint ? DrawEmoji(name, codepoint) : DrawShape(name);
        if (frame) return *frame;
        Log::Warning("Sprite library: the picture \"" + name + "\" could not be drawn");
        return {};
    }

    std::optional<SpriteFrame> DrawEmoji(const std::string& name, char32_t codepoint) {
        // Names that share a glyph share its cell.
        if (auto drawn = glyphs_.find(codepoint); drawn != glyphs_.end()) return drawn->second;
        SurfacePtr picture = font_.Draw(codepoint);
        std::optional<SpriteFrame> frame = picture ? emojiPages_.Add(name, *picture, EmojiFont::kPixelsPerUnit) : std::nullopt;
        if (frame) glyphs_.emplace(codepoint, *frame);
        return frame;
    }

    SpriteFrame PaintLarger(const std::string& name, char32_t codepoint, int pixels) {
        std::lock_guard lock(mutex_);
        const std::pair<char32_t, int> key{codepoint, pixels};
        if (auto drawn = largerGlyphs_.find(key); drawn != largerGlyphs_.end()) return drawn->second;
        SurfacePtr picture = font_.Draw(codepoint, pixels);
        auto pages = largerPages_.find(pixels);
        if (pages == largerPages_.end())
            pages = largerPages_.try_emplace(pixels, "emoji" + std::to_string(pixels), std::max(kLargerPageSize, pixels + 2 * kPadding), kPadding)
                        .first;
        const float pixelsPerUnit = EmojiFont::kPixelsPerUnit * float(pixels) / float(EmojiFont::kCellPixels);
        std::optional<SpriteFrame> frame = picture ? pages->second.Add(name, *picture, pixelsPerUnit) : std::nullopt;
        if (!frame) return {};  // the picture keeps its first size
        largerGlyphs_.emplace(key, *frame);
        return *frame;
    }

    std::optional<SpriteFrame> DrawShape(const std::string& name) {
        std::optional<DrawnPicture> picture = Shapes::Paint(name);
        if (!picture || !picture->surface) return std::nullopt;
        return shapePages_.Add(name, *picture->surface, Shapes::kPixelsPerUnit, picture->borders, picture->pivot);
    }

    std::mutex mutex_;
    EmojiFont font_;
    AtlasPages emojiPages_{"emoji"};
    AtlasPages shapePages_{"shapes"};
    std::map<std::string, Entry, std::less<>> byName_;
    std::map<char32_t, SpriteFrame> glyphs_;
    // The emoji painted larger, a set of pages for each size.
    static constexpr int kLargerPageSize = 1024, kPadding = 2;
    std::map<int, AtlasPages> largerPages_;
    std::map<std::pair<char32_t, int>, SpriteFrame> largerGlyphs_;
    std::vector<std::string> missing_;
    size_t emojiSeen_ = 0, shapesSeen_ = 0, emojiCount_ = 0;
};

Library& TheLibrary() {
    static Library library;
    return library;
}

}  // namespace

SpriteRef SpriteLibrary::Find(std::string_view name) { return TheLibrary().Find(name); }

bool SpriteLibrary::Has(std::string_view name) { return TheLibrary().Has(name); }

std::vector<std::string> SpriteLibrary::Names() { return TheLibrary().Names(); }

const std::vector<std::string>& SpriteLibrary::Missing() { return TheLibrary().Missing(); }

}  // namespace md
