// SPDX-License-Identifier: MIT
#include "menu/Menu.h"

#include "engine/anim/Animator.h"
#include "engine/core/Scene.h"

namespace md {

void Menu::Describe(TypeInfo<Menu>& t) {
    t.field("spoken", &Menu::spoken).op("ResetObject", &Menu::ResetObject).op("DisableObject", &Menu::DisableObject);
}

void Menu::Awake() {
    // The panel's edges sit exactly on its anchors.
    if (transform().hasRect()) {
        transform().SetOffsetMin({0, 0});
        transform().SetOffsetMax({0, 0});
    }
}

// A panel that was never switched on has not been awake yet; its animator is found on first use.
Animator& Menu::Anim() const {
    if (!_animtor) _animtor = Ref<Animator>(&gameObject().Require<Animator>());
    return *_animtor;
}

bool Menu::IsOpen() const { return Anim().GetBool("IsOpen"); }
void Menu::SetIsOpen(bool open) {
    Anim().SetBool("IsOpen", open);
    ++openingsAndClosings_;
}

void Menu::ResetObject() { gameObject().SetActive(false); }

void Menu::DisableObject(std::string name) {
    SceneObject* o = Find::Object(name);
    if (o && o->activeSelf()) o->SetActive(false);
}

}  // namespace md
