// SPDX-License-Identifier: MIT
#include "menu/SpokenWords.h"

#include <algorithm>
#include <cctype>

#include "engine/audio/Speech.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "shell/SpokenForms.h"
#include "shell/Voice.h"

namespace md {
namespace {

// A text shrunk to nothing (a closed popup keeps its objects on at scale 0) is not seen.
bool Seen(const Text& text) {
    const Vec3 scale = text.transform().lossyScale();
    return text.enabled() && scale.x != 0 && scale.y != 0;
}

// Checks the text's own object and its direct parent; a label nested deeper under a button counts
// as ordinary text.
bool IsButtonLabel(const Text& text) {
    const Transform* parent = text.transform().parent();
    return text.gameObject().GetComponent<Button>() || (parent && parent->gameObject().GetComponent<Button>());
}

// Figures alone (a score, a countdown) are for looking at, not for reading out.
// Any byte of a letter beyond ASCII counts ("Üç", "Dziś"): the translations' letters are letters too.
bool HasLetters(const std::string& line) {
    return std::any_of(line.begin(), line.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte >= 0x80 || std::isalpha(byte);
    });
}

std::string Sentence(std::string line) {
    if (!HasLetters(line)) return {};
    for (char& c : line)
        if (c == '\n' || c == '\t') c = ' ';
    const auto first = line.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    line = line.substr(first, line.find_last_not_of(' ') - first + 1);
    // Only a stop in the last place counts: "Hi! Go" has its last one at 2, not 5, so it becomes
    // "Hi! Go."
    if (line.find_last_of(".!?") != line.size() - 1) line += '.';
    return line;
}

}  // namespace

void SpeakWhenShown::Describe(TypeInfo<SpeakWhenShown>& t) { t.field("only", &SpeakWhenShown::only); }

std::string WordsOf(const SceneObject& panel, const std::vector<std::string>& only) {
    std::string words;
    for (const Text* text : panel.GetComponentsInChildren<Text>()) {
        if (!Seen(*text) || IsButtonLabel(*text)) continue;
        if (!only.empty() && std::find(only.begin(), only.end(), text->gameObject().name()) == only.end()) continue;
        const std::string sentence = Sentence(text->shownText());
        if (sentence.empty()) continue;
        if (!words.empty()) words += ' ';
        words += sentence;
    }
    return words;
}

void ShownWords::Follow(const SceneObject& panel, const std::vector<std::string>& only) {
    // In its first frame a panel stands as its scene file has it: the animations that hide its
    // parts (a panel that has not arrived, a stage still to come) play only after this.
    if (!settled_) {
        settled_ = true;
        return;
    }
    std::string words = WordsOf(panel, only);
    if (words.empty()) {
        StopSaying();
        return;
    }
    if (words == spoken_) return;
    spoken_ = std::move(words);
    SayToChild(spoken_);
}

void ShownWords::Gone() {
    StopSaying();
    settled_ = false;
}

void ShownWords::StopSaying() {
    if (!spoken_.empty() && Speech::Saying() == SpokenForm(spoken_)) Speech::Stop();
    spoken_.clear();
}

}  // namespace md
