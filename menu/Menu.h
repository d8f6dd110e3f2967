#pragma once
// An animated panel or popup: its animator's boolean "IsOpen" plays the open and close animations.

#include "engine/core/Registry.h"

namespace md {

class Animator;

class Menu : public Component {
public:
    static void Describe(TypeInfo<Menu>& t);
    void Awake() override;

    bool IsOpen() const;
    void SetIsOpen(bool open);
    void ResetObject();
    void DisableObject(std::string name);

private:
    Animator& Anim() const;
    mutable Ref<Animator> _animtor;
};

}  // namespace md
