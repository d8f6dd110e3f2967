// SPDX-License-Identifier: MIT
#pragma once
// The list of all games: when it first wakes it makes one row per carousel card, in card order,
// from a row template, and gives each row its card's disc colour, picture, title and play button
// calls. A game added to the carousel is thus in the list too.

#include <string>

#include "engine/core/Registry.h"

namespace md {

class AllGamesList : public Component {
public:
    Ref<SceneObject> cards;   // the carousel's content: one child per game
    std::string rowTemplate;  // made below this object for each card

    static void Describe(TypeInfo<AllGamesList>& t);
    void Awake() override;

private:
    void AddRow(const SceneObject& card);
};

}  // namespace md
