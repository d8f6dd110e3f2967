// SPDX-License-Identifier: MIT
#include "engine/core/LanguageTags.h"

#include <cctype>

#include "engine/core/Language.h"

namespace md {
namespace {

// Picks, from the languages on offer, the one that suits a list of wished-for language codes.
// ChooseLanguage tries the wishes in order through MatchLanguage, which has Read break the wish
// and each offered code into lower-case language, region and script, and scores the offers that
// share the language. Parts that a code does not name stay empty.
struct Tag {
    std::string language, region, script;  // "sr", "RS", "latn"
};

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

bool Letters(const std::string& s) {
    for (char c : s)
        if (!std::isalpha(static_cast<unsigned char>(c))) return false;
    return !s.empty();
}

// Reads "ll_RR.CODESET@modifier" and "ll-Ssss-RR" alike; what it cannot read gives no language.
Tag Read(std::string text) {
    Tag tag;
    // The modifier is taken off before the codeset: cutting at the dot first would lose the
    // "@latin" of "sr_RS.UTF-8@latin".
    if (const auto at = text.find('@'); at != std::string::npos) {
        if (Lower(text.substr(at + 1)) == "latin") tag.script = "latn";
        text.erase(at);
    }
    // This has to come before the split, because the hyphen in "UTF-8" would count as a separator.
    if (const auto dot = text.find('.'); dot != std::string::npos) text.erase(dot);
    std::vector<std::string> parts;
    for (size_t start = 0;;) {
        const auto end = text.find_first_of("-_", start);
        parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    // "C" is too short and "POSIX" too long to be a language here; an empty first part fails in
    // Letters.
    if (!Letters(parts[0]) || parts[0].size() < 2 || parts[0].size() > 3) return {};
    tag.language = Lower(parts[0]);
    for (size_t i = 1; i < parts.size(); ++i) {
        // Length tells the parts apart, whatever their order. A region may be digits, as in
        // "es-419".
        if (parts[i].size() == 4 && Letters(parts[i])) tag.script = Lower(parts[i]);
        else if (parts[i].size() == 2 || parts[i].size() == 3) tag.region = Lower(parts[i]);
    }
    return tag;
}

}  // namespace

std::optional<std::string> MatchLanguage(const std::string& wish, const std::vector<std::string>& have) {
    const Tag w = Read(wish);
    if (w.language.empty()) return std::nullopt;
    // The closest of the same language: same region and script, then the same script, then any.
    std::optional<std::string> best;
    int bestScore = -1;
    for (const std::string& code : have) {
        const Tag h = Read(code);
        if (h.language != w.language) continue;
        // Two empty parts count as equal: "pt-PT" scores 1 on "pt_BR" for the script neither
        // names, and "pt-BR" scores 3.
        const int score = (h.region == w.region ? 2 : 0) + (h.script == w.script ? 1 : 0);
        // On a tie the earlier entry of `have` stays. Starting from -1 lets a score of 0 still win
        // over no match.
        if (score > bestScore) {
            best = code;
            bestScore = score;
        }
    }
    return best;
}

std::string ChooseLanguage(const std::vector<std::string>& wishes, const std::vector<std::string>& have) {
    for (const std::string& wish : wishes)
        if (auto code = MatchLanguage(wish, have)) return *code;
    return kEnglish;
}

}  // namespace md
