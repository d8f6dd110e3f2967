// SPDX-License-Identifier: MIT
#pragma once
// Removes what has left the play for good: whatever falls into its trigger zone below the screen
// (fruit, bomb, piece), and whatever else has gone past the bottom or a side of the play area
// never to come back, as pieces thrown sideways pass beside the zone and would fall for ever.
// Pieces go back to the pool of spare pieces for the next break; everything else is destroyed.
// The zone keeps its distance below the bottom of the view, which a narrow screen moves down.

#include "engine/core/Registry.h"

namespace md {

class FruitDestroyer : public Component {
public:
    static void Describe(TypeInfo<FruitDestroyer>&) {}
    void Awake() override;
    void OnTriggerEnter2D(Collider2D& other) override;
    void Update() override;

private:
    float referenceHeight_ = 0;  // where the scene puts the zone, below the reference view
};

}  // namespace md
