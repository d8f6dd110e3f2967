#include "menu/Register.h"

#include "menu/AnimationEvents.h"
#include "menu/Menu.h"
#include "menu/MenuManager.h"
#include "menu/Rate.h"

namespace md {

void RegisterMenuComponents() {
    auto& r = Registry::Get();
    r.Register<Menu>("Menu");
    r.Register<MenuManager>("MenuManager");
    r.Register<AnimationEvents>("AnimationEvents");
    r.Register<Rate>("Rate");
}

}  // namespace md
