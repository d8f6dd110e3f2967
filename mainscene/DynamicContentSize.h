// SPDX-License-Identifier: MIT
#pragma once
// Sizes a content object to its children and places them in one row or column, evenly spaced
// and centred, once the current frame has ended (so that the children have their sizes).
// A scene binding starts it.

#include "engine/core/Registry.h"

namespace md {

class DynamicContentSize : public Component {
public:
    bool isVertical = true;
    float itemSpacing = 10;
    float itemSize = 0;  // taken from the first child when the layout runs

    static void Describe(TypeInfo<DynamicContentSize>& t);
    void SetSizeAndChildern();

private:
    Routine Layout();
};

}  // namespace md
