// SPDX-License-Identifier: MIT
#include "engine/audio/SoundLibrary.h"

#include <map>
#include <string>

#include "engine/core/NameTable.h"
#include "engine/audio/SoundRecipes.h"

namespace md {
namespace {

struct Library {
    NameTable<SoundRecipe> recipes{"The sound"};
    std::map<std::string, AudioClipPtr, std::less<>> clips;
};

Library& TheLibrary() {
    static Library library;
    return library;
}

}  // namespace

void RegisterSoundRecipe(std::string_view name, SoundRecipe make) {
    Library& library = TheLibrary();
    if (!library.recipes.Add(name, make)) return;
    // Synthesised when first played, not when a scene names it.
    std::string clipName(name);
    library.clips.emplace(clipName, std::make_shared<const AudioClip>(clipName, synth::kSampleRate,
                                                                     [make] { return make().ToSamples(); }));
}

AudioClipPtr SoundLibrary::Get(std::string_view name) {
    const auto& clips = TheLibrary().clips;
    auto it = clips.find(name);
    return it != clips.end() ? it->second : nullptr;
}

const std::vector<std::string>& SoundLibrary::Names() { return TheLibrary().recipes.names(); }

}  // namespace md
