// SPDX-License-Identifier: MIT
#pragma once
// What each game was played over the last seven days, kept in the preference store on this
// computer only (never sent anywhere):
//   PlayedRounds  one entry a game and day, newest first: "YYYY-MM-DD SCENE ROUNDS BESTSTARS;..."
//   PlayedLast    when each game's last round ended: "SCENE=YYYY-MM-DDTHH:MM:SS;..."
// Entries older than the seven days are dropped as new ones are written.

#include <string>

#include "engine/core/Clock.h"

namespace md {

class PlayHistory {
public:
    static constexpr const char* kRoundsKey = "PlayedRounds";
    static constexpr const char* kLastKey = "PlayedLast";

    // A round of `scene` ended at `now` with `stars` (0 to 3; 0 when it gives none).
    static void RoundPlayed(const std::string& scene, int stars, const DateTime& now);

    struct Game {
        int rounds = 0;     // over the last seven days
        int bestStars = 0;  // the best of those rounds
        std::string last;   // "YYYY-MM-DDTHH:MM:SS" of the last round ever, empty if none
    };
    static Game Of(const std::string& scene, const DateTime& now);
};

}  // namespace md
