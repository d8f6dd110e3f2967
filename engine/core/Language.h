// SPDX-License-Identifier: MIT
#pragma once
// The language the game speaks and writes: English, the language of every text as the scenes
// and the code write it, or one translation catalogue. Texts are looked up where they are shown
// and where they are spoken, so a scene, a template or a line of code keeps its English.
//   Language::Use("de", std::make_shared<Catalogue>(Catalogue::Parse(po, file)));
//   Tr("Paused");                                 // "Pause"
//   FillIn(Tr("Your score is: {score}"), "score", FormatNumber(12));
//
// Texts of the code that are looked up later, where they are shown, carry N_("...") so that the
// catalogues' template finds them; Tr and TrPlural mark and look up at once.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Catalogue.h"

namespace md {

inline constexpr const char* kEnglish = "en";

class Language {
public:
    // The code of the language in use ("en", "de", "pt_BR", ...).
    static const std::string& Code();
    // Uses `catalogue` for `code`; no catalogue is English. Tells the listener.
    static void Use(std::string code, std::shared_ptr<const Catalogue> catalogue);
    // Counts every change of language, for whatever keeps a looked-up text.
    static unsigned Generation();
    // Told after every change of language (one listener; empty stops it).
    static void SetListener(std::function<void()> listener);

    // The translation of `english` (in `context` when given), or `english` itself.
    static std::string Translate(std::string_view english, std::string_view context = {});
    // The translation of a counted text: `one` or `many` in English, by the language's rule.
    static std::string TranslatePlural(std::string_view one, std::string_view many, unsigned long count,
                                       std::string_view context = {});
};

inline std::string Tr(std::string_view english) { return Language::Translate(english); }
inline std::string TrContext(std::string_view context, std::string_view english) { return Language::Translate(english, context); }
inline std::string TrPlural(std::string_view one, std::string_view many, unsigned long count) {
    return Language::TranslatePlural(one, many, count);
}
// Marks an English text for the catalogues; it is looked up where it is shown.
constexpr const char* N_(const char* english) { return english; }
// The same for a text with a context, looked up with Language::Translate(english, context).
struct TextInContext {
    const char* context;
    const char* english;
};
constexpr TextInContext NC_(const char* context, const char* english) { return {context, english}; }

// `text` with every "{name}" replaced by `value`.
std::string FillIn(std::string text, std::string_view name, std::string_view value);
// A whole number as the language writes it: groups of three digits apart, as the language writes
// a thousand (English writes "1000", as the game always has).
std::string FormatNumber(long long value);

}  // namespace md
