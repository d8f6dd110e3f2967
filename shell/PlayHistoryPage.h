// SPDX-License-Identifier: MIT
#pragma once
// The parents' corner's page of what was played: the minutes of each of the last seven days as a
// small bar chart, and for each game its rounds, best stars and when it was last played. It reads
// the preferences each time it shows (PlayTimeBudget, PlayHistory).

#include <string>
#include <vector>

#include "engine/core/Registry.h"

namespace md {

class Image;
class Text;

class PlayHistoryPage : public Component {
public:
    // Set in the scene: seven bars, oldest day first, each with its minutes above and its day below.
    std::vector<Ref<Image>> bars;
    std::vector<Ref<Text>> minutes, days;
    // One row a game: its scene, then its labels and its three stars (pictures lit or dim).
    std::vector<std::string> games;
    std::vector<Ref<Text>> rounds, last;
    std::vector<Ref<SceneObject>> stars;

    static void Describe(TypeInfo<PlayHistoryPage>& t);
    void OnEnable() override;
    void Fill();
};

}  // namespace md
