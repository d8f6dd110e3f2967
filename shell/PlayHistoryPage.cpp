// SPDX-License-Identifier: MIT
#include "shell/PlayHistoryPage.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Clock.h"
#include "engine/core/Language.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Palette.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/PlayHistory.h"
#include "shell/PlayTimeBudget.h"

namespace md {
namespace {

// Fills the history page from what was stored about play. Fill takes the time once, gets the days
// from PlayTimeBudget and the figures of each game from PlayHistory, and writes them into the
// bars, labels and stars set in the scene. Days and games are matched to these by index, and an
// index without an object is skipped. Nothing is kept between fills.
constexpr TextInContext kWeekdays[] = {
    NC_("a day of the week, short", "Mon"), NC_("a day of the week, short", "Tue"), NC_("a day of the week, short", "Wed"),
    NC_("a day of the week, short", "Thu"), NC_("a day of the week, short", "Fri"), NC_("a day of the week, short", "Sat"),
    NC_("a day of the week, short", "Sun")};
// A chart of short days still has some height to fill: an hour at the least.
constexpr double kLeastChartMinutes = 60;
constexpr Color kStarDim{0.55f, 0.55f, 0.6f, 0.35f};

// 0001-01-01 was a Monday. In the language in use.
std::string Weekday(const std::string& date) {
    // Ticks are tenths of a microsecond, so a day has 864000000000 of them and the division gives
    // whole days since 0001-01-01. For 2024-01-01 that is 738885, and 738885 % 7 is 0, "Mon". The
    // date must be one that parses, as the result is used without a check.
    const int64_t days = DateTime::ParseIso(date + "T00:00:00")->Ticks() / 864000000000LL;
    const TextInContext& day = kWeekdays[days % 7];
    return Language::Translate(day.english, day.context);
}

// "today 10:42", "yesterday 18:05", "Mon 03/01", or "not yet", in the language in use.
std::string WhenText(const std::string& iso, const DateTime& now) {
    // Sixteen characters reach just past the minutes: "2024-03-01T10:42" gives the day
    // "2024-03-01" and the time "10:42". Shorter text, the empty one included, counts as never
    // played.
    if (iso.size() < 16) return N_("not yet");
    const std::string day = iso.substr(0, 10), time = iso.substr(11, 5);
    const std::string today = PlayTimeBudget::DateOf(now);
    const std::string yesterday = PlayTimeBudget::DayBefore(today, 1);
    if (day == today) return FillIn(Tr("today {time}"), "time", time);
    if (day == yesterday) return FillIn(Tr("yesterday {time}"), "time", time);
    // TRANSLATORS: a day of the last week: its short weekday, day of the month and month number.
    std::string date = FillIn(Tr("{weekday} {day}/{month}"), "weekday", Weekday(day));
    // Cut by position from YYYY-MM-DD: "2024-03-01" gives day "01" and month "03", so "Fri 01/03".
    return FillIn(FillIn(std::move(date), "day", day.substr(8, 2)), "month", day.substr(5, 2));
}

template <class T>
T* At(const std::vector<Ref<T>>& list, size_t i) {
    // Null both past the end of the list and for a reference that leads nowhere, so callers need a
    // single test.
    return i < list.size() ? list[i].get() : nullptr;
}

}  // namespace

void PlayHistoryPage::Describe(TypeInfo<PlayHistoryPage>& t) {
    t.field("bars", &PlayHistoryPage::bars)
        .field("minutes", &PlayHistoryPage::minutes)
        .field("days", &PlayHistoryPage::days)
        .field("games", &PlayHistoryPage::games)
        .field("rounds", &PlayHistoryPage::rounds)
        .field("last", &PlayHistoryPage::last)
        .field("stars", &PlayHistoryPage::stars)
        .op("Fill", &PlayHistoryPage::Fill);
}

void PlayHistoryPage::OnEnable() { Fill(); }

void PlayHistoryPage::Fill() {
    // Read once, so that the chart and the game rows agree even when midnight passes during the
    // fill.
    const DateTime now = Clock::Now();
    const auto daysPlayed = PlayTimeBudget::LastDays(now);
    // The minutes that a full bar stands for: the largest of an hour, the limit and the longest
    // day. With a limit of 45 and no day above an hour, 30 minutes fill half a bar; a day of 90
    // minutes lowers that to a third.
    double most = std::max(kLeastChartMinutes, static_cast<double>(PlayTimeBudget::LimitMinutes()));
    for (const auto& d : daysPlayed) most = std::max(most, d.seconds / 60);
    for (size_t i = 0; i < daysPlayed.size(); ++i) {
        // The label rounds to the nearest minute (89 seconds show 1, 90 show 2), while the bar
        // uses the exact seconds.
        const int played = static_cast<int>(std::lround(daysPlayed[i].seconds / 60));
        if (Image* bar = At(bars, i)) bar->fillAmount = static_cast<float>(daysPlayed[i].seconds / 60 / most);
        if (Text* label = At(minutes, i)) label->text = std::to_string(played);
        // LastDays puts the counted day last, so the final label is the one for today.
        if (Text* label = At(days, i)) label->text = i + 1 == daysPlayed.size() ? N_("Today") : Weekday(daysPlayed[i].date);
    }
    const Color lit = PaletteColor("gold").value_or(Color{1, 0.8f, 0.2f, 1});
    for (size_t g = 0; g < games.size(); ++g) {
        const PlayHistory::Game game = PlayHistory::Of(games[g], now);
        if (Text* label = At(rounds, g)) label->text = FillIn(TrPlural("{count} round", "{count} rounds", static_cast<unsigned long>(game.rounds)), "count",
                                                               std::to_string(game.rounds));
        if (Text* label = At(last, g)) label->text = WhenText(game.last, now);
        // With 2 best stars, children 0 and 1 are lit and child 2 is dim. Children after the third
        // keep their colour.
        if (SceneObject* row = At(stars, g))
            for (int s = 0; s < row->transform().childCount() && s < 3; ++s)
                row->transform().GetChild(s).gameObject().Require<Image>().color = s < game.bestStars ? lit : kStarDim;
    }
}

}  // namespace md
