// SPDX-License-Identifier: MIT
#include "games/fruitslice/Register.h"

#include "games/fruitslice/EffectLifetime.h"
#include "games/fruitslice/FruitDestroyer.h"
#include "games/fruitslice/FruitSliceManager.h"
#include "games/fruitslice/FruitSliceReactions.h"
#include "games/fruitslice/FruitSpawner.h"
#include "games/fruitslice/SparkleScript.h"
#include "games/fruitslice/StopwatchScript.h"
#include "games/fruitslice/slicer/SpriteCutter.h"

namespace md {

void RegisterFruitSliceComponents() {
    auto& r = Registry::Get();
    r.Register<FruitSliceManager>("FruitSliceManager");
    r.Register<FruitSpawner>("FruitSpawner");
    r.Register<FruitDestroyer>("FruitDestroyer");
    r.Register<StopwatchScript>("StopwatchScript");
    r.Register<SparkleScript>("SparkleScript");
    r.Register<EffectLifetime>("EffectLifetime");
    SpriteCutter::SetShatterReaction(ReactToShatter);
}

}  // namespace md
