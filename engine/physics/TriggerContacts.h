// SPDX-License-Identifier: MIT
#pragma once
// Which pairs of colliders (at least one of them a trigger) overlap, and the enter/exit calls when
// that changes. Overlaps are tested shape against shape every step, whatever the body types:
// Box2D itself pairs no two bodies that are both static or kinematic, and the user-interface
// pictures, dragged by their transforms, are exactly such bodies.
//
// Calls go to every component of each object (enabled or not), with the other collider.

#include <map>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"

class b2World;

namespace md {

class Collider2D;

class TriggerContacts {
public:
    struct Pair {
        Ref<Collider2D> a, b;
        bool entered = false;  // the enter calls have gone out
    };

    // Compares this step's overlaps with the last ones and makes the calls.
    void Update(b2World& world);
    // The collider leaves the world: its pairs end. Returns those whose enter calls went out;
    // the caller hands them to DeliverExits once the world is consistent again.
    std::vector<Pair> End(const Collider2D& collider);
    static void DeliverExits(const std::vector<Pair>& ended);
    void Clear() { pairs_.clear(); }

private:
    using Key = std::pair<int, int>;  // instance ids of the two colliders, lower first
    std::map<Key, Pair> pairs_;
};

}  // namespace md
