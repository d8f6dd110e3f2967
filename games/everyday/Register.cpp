#include "games/everyday/Register.h"

#include "games/everyday/ItemDragShopping.h"
#include "games/everyday/ToDoScript.h"

namespace md {

void RegisterEverydayComponents() {
    auto& r = Registry::Get();
    r.Register<ItemDragShopping>("ItemDragShopping");
    r.Register<ToDoScript>("ToDoScript");
}

}  // namespace md
