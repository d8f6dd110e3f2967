// SPDX-License-Identifier: MIT
#include "games/everyday/Register.h"

#include "games/everyday/classification/ClassificationArt.h"
#include "games/everyday/classification/ClassificationDragController.h"
#include "games/everyday/classification/ClassificationSceneManager.h"
#include "games/everyday/cleanup/RoomCleanUpArt.h"
#include "games/everyday/cleanup/RoomCleanUpDrag.h"
#include "games/everyday/cleanup/RoomCleanUpTutorial.h"
#include "games/everyday/drag/DropFeedback.h"
#include "games/everyday/drag/TapToPlace.h"
#include "games/everyday/foodmaker/BiteScript.h"
#include "games/everyday/foodmaker/FoodMakerArt.h"
#include "games/everyday/foodmaker/ItemDragFoodMaker.h"
#include "games/everyday/foodmaker/MagicPotionManager.h"
#include "games/everyday/foodmaker/PotionScript.h"
#include "games/everyday/shopping/ItemDragShopping.h"
#include "games/everyday/shopping/ShoppingArt.h"
#include "games/everyday/shopping/ToDoScript.h"

namespace md {

// Art and helper registrations run first, then the component types. Nothing here remembers an
// earlier call, so a second one repeats every registration.
void RegisterEverydayComponents() {
    // Supplies the sorting game's four drawn props by name. The pictures are registered as drawing
    // functions, so a prop is found by its string and not by its C++ function.
    RegisterClassificationArt();
    RegisterFoodMakerArt();
    RegisterRoomCleanUpArt();
    RegisterShoppingArt();
    RegisterDropFeedback();
    RegisterTapToPlace();
    auto& r = Registry::Get();
    // The string, not the C++ identifier, is the name the type is registered under. If a class is
    // renamed, keep its string, or data that refers to the old name no longer finds it. A new
    // component of these games needs a line here too.
    r.Register<ClassificationDragController>("ClassificationDragController");
    r.Register<ClassificationSceneManager>("ClassificationSceneManager");
    r.Register<ItemDragShopping>("ItemDragShopping");
    r.Register<ToDoScript>("ToDoScript");
    r.Register<RoomCleanUpDrag>("RoomCleanUpDrag");
    r.Register<TutorialScript>("TutorialScript");
    r.Register<ItemDragFoodMaker>("ItemDragFoodMaker");
    r.Register<BiteScript>("BiteScript");
    r.Register<MagicPotionManager>("MagicPotionManager");
    r.Register<PotionScript>("PotionScript");
}

}  // namespace md
