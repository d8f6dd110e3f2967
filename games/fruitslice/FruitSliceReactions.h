#pragma once
// What touching an object means in the fruit game, installed into the sprite cutter: a fruit
// scores and splashes, a bomb explodes and ends the round.

namespace md {

class SceneObject;

void ReactToShatter(SceneObject& shattered);

}  // namespace md
