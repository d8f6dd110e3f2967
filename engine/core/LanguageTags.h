// SPDX-License-Identifier: MIT
#pragma once
// Matching the languages a system or a person asks for to the languages the game has. Wishes come
// as the desktop writes them ("de_AT.UTF-8", "sr_RS@latin", "C") or as a browser does ("pt-BR",
// "sr-Latn-RS"); the game's languages are named as their catalogues are ("de", "pt_BR",
// "sr@latin"). A wish takes its own language and region first, then its language in another
// region.
//   MatchLanguage("de_AT.UTF-8", {"en", "de", "pt_BR"});  // "de"

#include <optional>
#include <string>
#include <vector>

namespace md {

// The language of `have` that serves `wish` best; none when `have` has nothing in its language
// (and for "C" and "POSIX", which ask for no language).
std::optional<std::string> MatchLanguage(const std::string& wish, const std::vector<std::string>& have);
// The first wish that `have` serves, in the order of the wishes; English when none is served.
std::string ChooseLanguage(const std::vector<std::string>& wishes, const std::vector<std::string>& have);

}  // namespace md
