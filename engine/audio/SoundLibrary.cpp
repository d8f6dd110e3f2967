#include "engine/audio/SoundLibrary.h"

#include <map>
#include <string>

#include "engine/audio/SoundRecipes.h"

namespace md {
namespace {

using ClipMap = std::map<std::string, AudioClipPtr, std::less<>>;

const ClipMap& Clips() {
    static const ClipMap clips = [] {
        ClipMap made;
        for (const SoundRecipe& recipe : GameSoundRecipes()) {
            std::string name(recipe.name);
            // Synthesised when first played, not when a scene names it.
            auto make = [recipe] { return recipe.make().ToSamples(); };
            made.emplace(name, std::make_shared<const AudioClip>(name, synth::kSampleRate, make));
        }
        return made;
    }();
    return clips;
}

}  // namespace

AudioClipPtr SoundLibrary::Get(std::string_view name) {
    const ClipMap& clips = Clips();
    auto it = clips.find(name);
    return it != clips.end() ? it->second : nullptr;
}

std::vector<std::string_view> SoundLibrary::Names() {
    std::vector<std::string_view> names;
    for (const SoundRecipe& recipe : GameSoundRecipes()) names.push_back(recipe.name);
    return names;
}

}  // namespace md
