// SPDX-License-Identifier: MIT
#pragma once
// What touching an object means in the fruit game, installed into the sprite cutter: a fruit
// scores and splashes, a bomb explodes and ends the round.

#include <string>
#include <string_view>

namespace md {

class SceneObject;

void ReactToShatter(SceneObject& shattered);

// The dialog that ends a round, after `delay` seconds: what ended it as its picture (the bomb, the
// clock) and the round's score on it, so the two endings differ at a glance.
void ShowEndingDialog(std::string title, std::string text, std::string_view picture, float delay);

}  // namespace md
