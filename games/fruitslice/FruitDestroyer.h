#pragma once
// Removes what has left the play for good: whatever falls into its trigger zone below the screen
// (fruit, bomb, piece), and whatever else has gone past the bottom or a side of the play area
// never to come back, as pieces thrown sideways pass beside the zone and would fall for ever.

#include "engine/core/Registry.h"

namespace md {

class FruitDestroyer : public Component {
public:
    static void Describe(TypeInfo<FruitDestroyer>&) {}
    void OnTriggerEnter2D(Collider2D& other) override;
    void Update() override;
};

}  // namespace md
