// SPDX-License-Identifier: MIT
#include "shell/PlayHistory.h"

#include <algorithm>
#include <sstream>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "shell/PlayTimeBudget.h"

namespace md {
namespace {

struct Entry {
    std::string day, scene;
    int rounds = 0, stars = 0;
};

// The first day the history keeps at `now`.
std::string OldestDay(const DateTime& now) {
    // Today is one of the kept days, hence the minus one: with seven days kept, the 10th gives the
    // 4th, and the 4th to the 10th are seven days.
    return PlayTimeBudget::DayBefore(PlayTimeBudget::DateOf(now), PlayTimeBudget::kHistoryDays - 1);
}

// Entries are split at ";" and their fields at white space, so a scene name can contain neither.
// An empty or absent preference gives an empty list.
std::vector<Entry> ReadRounds() {
    std::vector<Entry> entries;
    std::stringstream in(Prefs::GetString(PlayHistory::kRoundsKey));
    std::string text;
    while (std::getline(in, text, ';')) {
        std::stringstream fields(text);
        Entry e;
        std::string rest;
        // The read into rest must fail: a fifth field makes the entry invalid. The day is checked
        // by adding midnight to it, since ParseIso takes a full time. A bad entry is skipped
        // alone, and the next WriteRounds drops it from the store.
        if (!(fields >> e.day >> e.scene >> e.rounds >> e.stars) || (fields >> rest) || e.rounds < 0 || e.stars < 0 || e.stars > 3 ||
            !DateTime::ParseIso(e.day + "T00:00:00")) {
            Log::Warning(std::string("preference ") + PlayHistory::kRoundsKey + ": \"" + text +
                         "\" is not DAY SCENE ROUNDS STARS; that entry is left out");
            continue;
        }
        entries.push_back(e);
    }
    return entries;
}

// This only sets the preference; RoundPlayed saves once, after both keys are set.
void WriteRounds(const std::vector<Entry>& entries) {
    std::string text;
    for (const Entry& e : entries) {
        if (!text.empty()) text += ';';
        text += e.day + " " + e.scene + " " + std::to_string(e.rounds) + " " + std::to_string(e.stars);
    }
    Prefs::SetString(PlayHistory::kRoundsKey, text);
}

std::vector<std::pair<std::string, std::string>> ReadLast() {
    std::vector<std::pair<std::string, std::string>> last;
    std::stringstream in(Prefs::GetString(PlayHistory::kLastKey));
    std::string text;
    while (std::getline(in, text, ';')) {
        const size_t eq = text.find('=');
        // The text is cut at the first "=", so a scene name cannot contain one.
        if (eq == std::string::npos || !DateTime::ParseIso(text.substr(eq + 1))) {
            Log::Warning(std::string("preference ") + PlayHistory::kLastKey + ": \"" + text + "\" is not SCENE=TIME; that entry is left out");
            continue;
        }
        last.emplace_back(text.substr(0, eq), text.substr(eq + 1));
    }
    return last;
}

}  // namespace

void PlayHistory::RoundPlayed(const std::string& scene, int stars, const DateTime& now) {
    const std::string today = PlayTimeBudget::DateOf(now), oldest = OldestDay(now);
    std::vector<Entry> entries = ReadRounds();
    // Days are compared as text, which gives the order of the calendar because they are written
    // year first with leading zeros.
    std::erase_if(entries, [&](const Entry& e) { return e.day < oldest; });
    auto it = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.day == today && e.scene == scene; });
    // A new entry goes to the front, which keeps the list newest first. It starts at 0 rounds and
    // 0 stars, and the lines below count this round for new and old entries alike.
    if (it == entries.end()) it = entries.insert(entries.begin(), {today, scene, 0, 0});
    ++it->rounds;
    // The best result of the day is kept: after a round with 3 stars, one with 2 leaves rounds at
    // 2 and stars at 3.
    it->stars = std::max(it->stars, std::clamp(stars, 0, 3));
    WriteRounds(entries);

    auto last = ReadLast();
    // The scene's former entry is removed before the new one goes in front, so each scene has one.
    // These entries are not dropped by age, which is why the last round is still known after its
    // day has left the other list.
    std::erase_if(last, [&](const auto& l) { return l.first == scene; });
    last.insert(last.begin(), {scene, now.Iso()});
    std::string text;
    for (const auto& [name, when] : last) text += (text.empty() ? "" : ";") + name + "=" + when;
    Prefs::SetString(kLastKey, text);
    Prefs::Save();
}

PlayHistory::Game PlayHistory::Of(const std::string& scene, const DateTime& now) {
    Game g;
    const std::string oldest = OldestDay(now);
    // Old entries are filtered here as well, because only RoundPlayed removes them: after a week
    // without play they are still in the store.
    for (const Entry& e : ReadRounds())
        if (e.scene == scene && e.day >= oldest) {
            g.rounds += e.rounds;
            g.bestStars = std::max(g.bestStars, e.stars);
        }
    for (const auto& [name, when] : ReadLast())
        if (name == scene) g.last = when;
    return g;
}

}  // namespace md
