// SPDX-License-Identifier: MIT
#include "games/fruitslice/slicer/Register.h"

#include "games/fruitslice/slicer/SlicedSprite.h"

namespace md {

// Enters the component that draws cut pieces in the registry, under its class name.
void RegisterSlicerComponents() { Registry::Get().Register<SlicedSprite>("SlicedSprite"); }

}  // namespace md
