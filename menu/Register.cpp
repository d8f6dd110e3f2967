#include "menu/Register.h"

#include "menu/Menu.h"
#include "menu/MenuManager.h"

namespace md {

void RegisterMenuComponents() {
    auto& r = Registry::Get();
    r.Register<Menu>("Menu");
    r.Register<MenuManager>("MenuManager");
}

}  // namespace md
