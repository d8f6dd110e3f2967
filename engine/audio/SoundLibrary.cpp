// SPDX-License-Identifier: MIT
#include "engine/audio/SoundLibrary.h"

#include <map>
#include <string>

#include "engine/core/NameTable.h"
#include "engine/audio/SoundRecipes.h"

namespace md {
namespace {

// What a clip is made from: a recipe, or a file.
struct SoundSource {
    SoundRecipe recipe = nullptr;
    std::string file;
    float seconds = 0;
    // Compares recipe, file and length together, so the same file given with another length is a
    // different source.
    bool operator==(const SoundSource&) const = default;
};

struct Library {
    // `sources` keeps the names and what each was registered with, `clips` the playable objects. A
    // clip is added after its source was accepted, which keeps the two in step.
    NameTable<SoundSource> sources{"The sound"};
    std::map<std::string, AudioClipPtr, std::less<>> clips;
};

Library& TheLibrary() {
    // Built at the first call, so registering works even from code that runs while other globals
    // are still being set up.
    static Library library;
    return library;
}

}  // namespace

void RegisterSoundRecipe(std::string_view name, SoundRecipe make) {
    Library& library = TheLibrary();
    if (!library.sources.Add(name, {.recipe = make})) return;
    // Synthesised when first played, not when a scene names it.
    std::string clipName(name);
    // The lambda holds a plain function pointer, so keeping it in the clip for the whole run ties
    // it to no other object.
    library.clips.emplace(clipName, std::make_shared<const AudioClip>(clipName, synth::kSampleRate,
                                                                     [make] { return make().ToSamples(); }));
}

void RegisterSoundFile(std::string_view name, std::string_view file, float seconds) {
    Library& library = TheLibrary();
    if (!library.sources.Add(name, {.file = std::string(file), .seconds = seconds})) return;
    std::string clipName(name);
    // The length comes from the caller because the file is not opened here; it has to match the
    // file for timing to be right.
    library.clips.emplace(clipName, std::make_shared<const AudioClip>(clipName, std::string(file), seconds));
}

AudioClipPtr SoundLibrary::Get(std::string_view name) {
    const auto& clips = TheLibrary().clips;
    // std::less<> in the map's type lets this look up a string_view without building a string.
    auto it = clips.find(name);
    return it != clips.end() ? it->second : nullptr;
}

const std::vector<std::string>& SoundLibrary::Names() { return TheLibrary().sources.names(); }

}  // namespace md
