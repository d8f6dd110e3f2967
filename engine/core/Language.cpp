// SPDX-License-Identifier: MIT
#include "engine/core/Language.h"

#include "engine/core/ChangeStamp.h"

namespace md {
namespace {

// Keeps the one language in use for the whole process and answers text lookups from it. Use
// replaces the code and the catalogue together; Translate and TranslatePlural ask that catalogue
// first and fall back to the English they were given. FormatNumber takes its digit grouping from a
// translated text, so it follows the same switch.
struct Chosen {
    std::string code = kEnglish;
    std::shared_ptr<const Catalogue> catalogue;
    unsigned generation = 0;
    std::function<void()> listener;
};

Chosen& TheLanguage() {
    static Chosen chosen;
    return chosen;
}

}  // namespace

const std::string& Language::Code() { return TheLanguage().code; }

void Language::Use(std::string code, std::shared_ptr<const Catalogue> catalogue) {
    Chosen& c = TheLanguage();
    c.code = std::move(code);
    c.catalogue = std::move(catalogue);
    // Code and catalogue are in place before the count, the stamp and the listener, so a listener
    // that looks its texts up again already gets the new language.
    ++c.generation;
    ChangeStamp::Bump();  // labels show the new language's texts
    if (c.listener) c.listener();
}

unsigned Language::Generation() { return TheLanguage().generation; }

void Language::SetListener(std::function<void()> listener) { TheLanguage().listener = std::move(listener); }

std::string Language::Translate(std::string_view english, std::string_view context) {
    const Chosen& c = TheLanguage();
    if (c.catalogue)
        if (const std::string* t = c.catalogue->Find(context, english)) return *t;
    return std::string(english);
}

std::string Language::TranslatePlural(std::string_view one, std::string_view many, unsigned long count, std::string_view context) {
    const Chosen& c = TheLanguage();
    if (c.catalogue)
        if (const std::string* t = c.catalogue->FindPlural(context, one, count)) return *t;
    // Without a translation the English rule holds: 1 takes `one`, and 0 takes `many` like the
    // higher counts.
    return std::string(count == 1 ? one : many);
}

std::string FillIn(std::string text, std::string_view name, std::string_view value) {
    const std::string placeholder = "{" + std::string(name) + "}";
    // The search goes on behind the inserted value, so a value that contains the placeholder
    // itself is not filled in again and cannot keep the loop going.
    for (auto at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at + value.size()))
        text.replace(at, placeholder.size(), value);
    return text;
}

std::string FormatNumber(long long value) {
    std::string digits = std::to_string(value < 0 ? -value : value);
    // TRANSLATORS: a thousand in digits, as your language writes a score of 1000 ("1.000",
    // "1 000"); what stands between the 1 and the 000 parts every group of three digits.
    const std::string thousand = TrContext("a thousand, as the language writes it", "1000");
    const bool grouped = thousand.size() > 4 && thousand.starts_with('1') && thousand.ends_with("000");
    if (grouped && digits.size() > 3) {
        const std::string separator = thousand.substr(1, thousand.size() - 4);
        // Working from the right keeps the positions still to come valid: with ".", 1234567
        // becomes 1234.567 at 4 and then 1.234.567 at 1.
        for (auto at = static_cast<long>(digits.size()) - 3; at > 0; at -= 3) digits.insert(static_cast<size_t>(at), separator);
    }
    return value < 0 ? "-" + digits : digits;
}

}  // namespace md
