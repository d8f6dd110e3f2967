#pragma once
// A trigger zone below the screen: whatever falls into it (fruit, bomb, piece) is removed.

#include "engine/core/Registry.h"

namespace md {

class FruitDestroyer : public Component {
public:
    static void Describe(TypeInfo<FruitDestroyer>&) {}
    void OnTriggerEnter2D(Collider2D& other) override;
};

}  // namespace md
