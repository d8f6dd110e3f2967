#include "engine/render/SpriteLibrary.h"

#include <chrono>
#include <cstdio>
#include <future>
#include <map>

#include "engine/core/Log.h"
#include "engine/render/EmojiAtlas.h"
#include "engine/render/Shapes.h"

namespace md {
namespace {

struct Library {
    std::map<std::string, SpriteRef, std::less<>> byName;
    std::vector<std::string> missing;
    double milliseconds = 0;
};

std::string Join(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& n : names) out += (out.empty() ? "" : ", ") + n;
    return out;
}

Library BuildLibrary() {
    const auto start = std::chrono::steady_clock::now();
    // The emoji take longest; paint the shapes meanwhile.
    auto emojiJob = std::async(std::launch::async, [] { return EmojiAtlas::Build(); });
    std::vector<SpriteRef> shapes = Shapes::Build();
    EmojiSprites emoji = emojiJob.get();

    Library lib;
    for (const auto* group : {&emoji.sprites, &shapes})
        for (const SpriteRef& sprite : *group)
            if (!lib.byName.emplace(sprite->name, sprite).second)
                Log::Warning("Sprite library: two pictures are called \"" + sprite->name + "\"; keeping the first");
    lib.missing = std::move(emoji.missing);
    lib.milliseconds = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();

    if (!emoji.error.empty()) Log::Error("Sprite library: no emoji pictures: " + emoji.error);
    else if (!lib.missing.empty()) Log::Warning("Sprite library: emoji missing from the font: " + Join(lib.missing));
    char line[128];
    std::snprintf(line, sizeof line, "Sprite library: %zu pictures (%zu emoji, %zu drawn) in %.1f ms", lib.byName.size(),
                  emoji.sprites.size(), shapes.size(), lib.milliseconds);
    Log::Info(line);
    return lib;
}

const Library& TheLibrary() {
    static const Library library = BuildLibrary();
    return library;
}

}  // namespace

SpriteRef SpriteLibrary::Find(std::string_view name) {
    const auto& byName = TheLibrary().byName;
    auto it = byName.find(name);
    return it == byName.end() ? nullptr : it->second;
}

bool SpriteLibrary::Has(std::string_view name) { return Find(name) != nullptr; }

std::vector<std::string> SpriteLibrary::Names() {
    std::vector<std::string> names;
    for (const auto& [name, sprite] : TheLibrary().byName) names.push_back(name);
    return names;
}

const std::vector<std::string>& SpriteLibrary::Missing() { return TheLibrary().missing; }

double SpriteLibrary::BuildMilliseconds() { return TheLibrary().milliseconds; }

}  // namespace md
