// SPDX-License-Identifier: MIT
// The daily play-time limit over whole runs of the game: the goodbye comes once the minutes are
// used, a fresh start on the same day shows it again, and the next day plays again.

#include <gtest/gtest.h>

#include "menu/PlayTimeKeeper.h"
#include "shell/PlayTimeBudget.h"
#include "tests/app/AppRun.h"

namespace md::test {
namespace {

TEST(PlayTimeRuns, TheGoodbyeComesOnceTheMinutesAreUsedAndStaysForTheDay) {
    TempDir dir;
    dir.Write("prefs.json", R"({"ParentsDailyMinutes": 10, "PlayTimeDay": "2026-05-04", "PlayTimeSeconds": 570})");
    auto run = [&](const char* now, int frames) {
        RunResult r = RunGame(dir, {"--prefs", dir / "prefs.json", "--now", now, "--frames", std::to_string(frames)});
        EXPECT_EQ(r.status, 0) << r.log;
        return r;
    };
    const RunResult first = run("2026-05-04T18:00:00", 3000);
    EXPECT_EQ(first.dump["scene"], PlayTimeKeeper::kGoodbyeScene);
    EXPECT_EQ(first.dump["prefs"][PlayTimeBudget::kSecondsKey], 600);
    EXPECT_NE(first.log.find("today's 10 minutes are used"), std::string::npos);

    const RunResult again = run("2026-05-04T19:30:00", 600);
    EXPECT_EQ(again.dump["scene"], PlayTimeKeeper::kGoodbyeScene) << "a restart on the same day gives no more time";

    const RunResult backwards = run("2026-05-03T19:30:00", 600);
    EXPECT_EQ(backwards.dump["scene"], PlayTimeKeeper::kGoodbyeScene) << "a clock set back gives no more time";

    const RunResult nextDay = run("2026-05-05T08:00:00", 600);
    EXPECT_EQ(nextDay.dump["scene"], "MainScene");
    EXPECT_EQ(nextDay.dump["prefs"][PlayTimeBudget::kDayKey], "2026-05-05");
    EXPECT_EQ(nextDay.dump["prefs"][PlayTimeBudget::kHistoryKey], "2026-05-04=600");
}

}  // namespace
}  // namespace md::test
