// SPDX-License-Identifier: MIT
#include "games/feedanimal/Menu_FTA.h"

namespace md {

// Offers the shared panel's reset and disable operations under this type.
void Menu_FTA::Describe(TypeInfo<Menu_FTA>& t) {
    t.op("ResetObject", &Menu::ResetObject).op("DisableObject", &Menu::DisableObject);
}

}  // namespace md
