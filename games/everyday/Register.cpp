/*
 * Makes the everyday games known to the engine in one call: the art functions come first, then the
 * component types go into the shared Registry, each under a string.
 */
#include "games/everyday/Register.h"

#include "games/everyday/BiteScript.h"
#include "games/everyday/ClassificationArt.h"
#include "games/everyday/ClassificationDragController.h"
#include "games/everyday/ClassificationSceneManager.h"
#include "games/everyday/DropFeedback.h"
#include "games/everyday/FoodMakerArt.h"
#include "games/everyday/ItemDragFoodMaker.h"
#include "games/everyday/ItemDragShopping.h"
#include "games/everyday/MagicPotionManager.h"
#include "games/everyday/PotionScript.h"
#include "games/everyday/RoomCleanUpArt.h"
#include "games/everyday/RoomCleanUpDrag.h"
#include "games/everyday/RoomCleanUpTutorial.h"
#include "games/everyday/ToDoScript.h"

namespace md {

void RegisterEverydayComponents() {
    RegisterClassificationArt();
    RegisterFoodMakerArt();
    RegisterRoomCleanUpArt();
    RegisterDropFeedback();
    auto& r = Registry::Get();
    // The string is separate from the type: renaming a class leaves its registered name as it was
    // until the string is edited too.
    r.Register<ClassificationDragController>("ClassificationDragController");
    r.Register<ClassificationSceneManager>("ClassificationSceneManager");
    r.Register<ItemDragShopping>("ItemDragShopping");
    r.Register<ToDoScript>("ToDoScript");
    r.Register<RoomCleanUpDrag>("RoomCleanUpDrag");
    // The one type here whose name matches none of the included headers.
    r.Register<TutorialScript>("TutorialScript");
    r.Register<ItemDragFoodMaker>("ItemDragFoodMaker");
    r.Register<BiteScript>("BiteScript");
    r.Register<MagicPotionManager>("MagicPotionManager");
    r.Register<PotionScript>("PotionScript");
}

}  // namespace md
