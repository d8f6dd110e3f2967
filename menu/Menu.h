// SPDX-License-Identifier: MIT
#pragma once
// An animated panel or popup: its animator's boolean "IsOpen" plays the open and close animations.
// Its words are read aloud while it shows, unless it is for the grown-ups (`spoken` false).

#include "engine/core/Registry.h"
#include "menu/SpokenWords.h"

namespace md {

class Animator;

class Menu : public Component {
public:
    // Set in the scene: false keeps the voice quiet for a panel a child is not asked to read.
    bool spoken = true;

    static void Describe(TypeInfo<Menu>& t);
    void Awake() override;
    void LateUpdate() override {
        if (spoken) words_.Follow(gameObject());
    }
    void OnDisable() override { words_.Gone(); }

    bool IsOpen() const;
    void SetIsOpen(bool open);
    // Goes up each time the panel is told to open or close, so a delayed close can tell whether
    // it is still the newest word on the panel.
    unsigned openingsAndClosings() const { return openingsAndClosings_; }
    void ResetObject();
    void DisableObject(std::string name);

private:
    Animator& Anim() const;
    mutable Ref<Animator> _animtor;
    unsigned openingsAndClosings_ = 0;
    ShownWords words_;
};

}  // namespace md
