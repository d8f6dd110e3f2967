// SPDX-License-Identifier: MIT
#pragma once
// The feeding scene's animated panel: the shared panel under its own name, shown and hidden by
// the scene's own menu manager.

#include "menu/Menu.h"

namespace md {

class Menu_FTA : public Menu {
public:
    static void Describe(TypeInfo<Menu_FTA>& t);
};

}  // namespace md
