// SPDX-License-Identifier: MIT
#pragma once
// What a popup says without words: the big picture in its middle (a bomb for a sliced bomb, the
// clock for time up, a thinking face for "not yet") and, on an ending, the score beside the picture
// of what was counted, so a child who cannot read still sees what happened and how it went.

#include <string_view>

namespace md {

class SceneObject;

namespace PopUpPicture {

// Shows `sprite` as the popup's mascot ("AnimationHolder/Body/Mascot").
void SetMascot(SceneObject& popup, std::string_view sprite);
// Shows `sprite` on the win screen ("AnimationHolder/Mascot", hidden until then).
void SetWinScreenMascot(SceneObject& winHolder, std::string_view sprite);
// Shows `score` on the popup's score badge ("AnimationHolder/Body/ScoreBadge").
void ShowScore(SceneObject& popup, int score);
// An ending: what ended the round as the mascot, and the round's score.
void ShowEnding(SceneObject& popup, std::string_view sprite, int score);

}  // namespace PopUpPicture
}  // namespace md
