#include "engine/render/SpriteLibrary.h"

#include <SDL.h>

#include <cstdio>
#include <map>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/render/Atlas.h"
#include "engine/render/EmojiFont.h"
#include "engine/render/Shapes.h"

namespace md {
namespace {

// A picture the library can give: painted into its atlas when it is first asked for, so that a
// scene pays only for the pictures it shows.
struct Entry {
    char32_t codepoint = 0;  // the emoji glyph; 0 for a drawn shape
    SpriteRef sprite;
    bool failed = false;     // tried once and could not be drawn
};

std::string Join(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& n : names) out += (out.empty() ? "" : ", ") + n;
    return out;
}

class Library {
public:
    Library() {
        size_t emoji = 0;
        for (const EmojiPicture& p : EmojiPictures()) {
            if (!font_.Provides(p.codepoint)) {
                missing_.emplace_back(p.name);
                continue;
            }
            byName_.emplace(std::string(p.name), Entry{p.codepoint});
            ++emoji;
        }
        for (std::string_view name : Shapes::Names())
            if (!byName_.emplace(std::string(name), Entry{}).second)
                Log::Warning("Sprite library: two pictures are called \"" + std::string(name) + "\"; keeping the emoji");

        if (!font_.error().empty()) Log::Error("Sprite library: no emoji pictures: " + font_.error());
        else if (!missing_.empty()) Log::Warning("Sprite library: emoji missing from the font: " + Join(missing_));
        char line[128];
        std::snprintf(line, sizeof line, "Sprite library: %zu pictures (%zu emoji, %zu drawn)", byName_.size(), emoji,
                      byName_.size() - emoji);
        Log::Info(line);
    }

    SpriteRef Find(std::string_view name) {
        std::lock_guard lock(mutex_);
        auto it = byName_.find(name);
        if (it == byName_.end()) return nullptr;
        Entry& entry = it->second;
        if (!entry.sprite && !entry.failed) {
            entry.sprite = entry.codepoint ? DrawEmoji(it->first, entry.codepoint) : DrawShape(it->first);
            entry.failed = !entry.sprite;
            if (entry.failed) Log::Warning("Sprite library: the picture \"" + it->first + "\" could not be drawn");
        }
        return entry.sprite;
    }

    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& [name, entry] : byName_) names.push_back(name);
        return names;
    }
    const std::vector<std::string>& Missing() const { return missing_; }

private:
    SpriteRef DrawEmoji(const std::string& name, char32_t codepoint) {
        // Names that share a glyph share its cell.
        if (auto drawn = glyphs_.find(codepoint); drawn != glyphs_.end()) {
            auto sprite = std::make_shared<Sprite>(*drawn->second);
            sprite->name = name;
            return sprite;
        }
        SurfacePtr picture = font_.Draw(codepoint);
        SpriteRef sprite = picture ? emojiPages_.Add(name, *picture, EmojiFont::kPixelsPerUnit) : nullptr;
        if (sprite) glyphs_.emplace(codepoint, sprite);
        return sprite;
    }

    SpriteRef DrawShape(const std::string& name) {
        std::optional<DrawnPicture> picture = Shapes::Paint(name);
        if (!picture || !picture->surface) return nullptr;
        return shapePages_.Add(name, *picture->surface, Shapes::kPixelsPerUnit, picture->borders, picture->pivot);
    }

    std::mutex mutex_;
    EmojiFont font_;
    AtlasPages emojiPages_{"emoji"};
    AtlasPages shapePages_{"shapes"};
    std::map<std::string, Entry, std::less<>> byName_;
    std::map<char32_t, SpriteRef> glyphs_;
    std::vector<std::string> missing_;
};

Library& TheLibrary() {
    static Library library;
    return library;
}

}  // namespace

SpriteRef SpriteLibrary::Find(std::string_view name) { return TheLibrary().Find(name); }

bool SpriteLibrary::Has(std::string_view name) { return Find(name) != nullptr; }

std::vector<std::string> SpriteLibrary::Names() { return TheLibrary().Names(); }

const std::vector<std::string>& SpriteLibrary::Missing() { return TheLibrary().Missing(); }

}  // namespace md
