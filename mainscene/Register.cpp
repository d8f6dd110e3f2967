// SPDX-License-Identifier: MIT
#include "mainscene/Register.h"

#include "mainscene/AllGamesList.h"
#include "mainscene/DailyRewards.h"
#include "mainscene/DynamicContentSize.h"
#include "mainscene/ScrollRectSnapController.h"

namespace md {

// Enters four component types into the shared registry, each under a string equal to its class
// name; a type left out here gets no entry from this function.
void RegisterMainSceneComponents() {
    auto& r = Registry::Get();
    r.Register<DailyRewards>("DailyRewards");
    r.Register<ScrollRectSnapController>("ScrollRectSnapController");
    r.Register<DynamicContentSize>("DynamicContentSize");
    r.Register<AllGamesList>("AllGamesList");
}

}  // namespace md
