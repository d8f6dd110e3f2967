// SPDX-License-Identifier: MIT
#include "engine/ui/UiComponents.h"

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

namespace md {

void RegisterUiComponents() {
    // The flag lives as long as the process and is set before the first Register call, so a second
    // call returns without touching the registry. A new interface component needs its own line
    // below, beside its name.
    static bool done = false;
    if (done) return;
    done = true;
    Registry& r = Registry::Get();
    r.Register<Canvas>("Canvas");
    r.Register<CanvasGroup>("CanvasGroup");
    r.Register<Image>("Image");
    r.Register<Text>("Text");
    r.Register<Mask>("Mask");
    r.Register<Button>("Button");
    r.Register<ScrollView>("ScrollView");
    r.Register<GridLayout>("GridLayout");
}

}  // namespace md
