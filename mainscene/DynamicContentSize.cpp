// SPDX-License-Identifier: MIT
#include "mainscene/DynamicContentSize.h"

#include <vector>

namespace md {

void DynamicContentSize::Describe(TypeInfo<DynamicContentSize>& t) {
    t.field("isVertical", &DynamicContentSize::isVertical)
        .field("itemSpacing", &DynamicContentSize::itemSpacing)
        .op("SetSizeAndChildern", &DynamicContentSize::SetSizeAndChildern);
}

void DynamicContentSize::SetSizeAndChildern() { StartRoutine(Layout()); }

Routine DynamicContentSize::Layout() {
    co_await EndOfFrame{};
    Transform& content = transform();
    std::vector<Transform*> items;
    for (const auto& child : content.children())
        if (!child->destroyed()) items.push_back(&child->transform());
    if (items.empty()) co_return;
    // Every item needs its rect before the first one is measured and all are resized below.
    for (Transform* item : items) item->EnsureRect();

    const float n = static_cast<float>(items.size());
    const Vec2 size = content.rectSize();
    Transform& first = *items.front();
    first.SetLocalScale(Vec3::One());
    if (!isVertical) {
        // The content shrinks to 1 before the first child is measured, so a child that stretches
        // with it does not bring in the old width.
        content.SetSize({1, size.y});
        itemSize = first.rectSize().x;
        // There is a gap at both ends too: three items of 100 with spacing 10 give 4 * 10 + 300 =
        // 340.
        const float width = (n + 1) * itemSpacing + n * itemSize;
        content.SetSize({width, size.y});
        // Items run from right to left, the first child rightmost: at width 340 they sit at 110, 0
        // and -110.
        float x = width * 0.5f - itemSpacing - itemSize * 0.5f;
        for (Transform* item : items) {
            item->SetLocalScale(Vec3::One());
            item->SetSize({itemSize, size.y});
            item->SetLocalPosition({x, 0, 0});
            x -= itemSpacing + itemSize;
        }
    } else {
        content.SetSize({size.x, 1});
        itemSize = first.rectSize().y;
        // With three items of 100, spacing 10 and the pivot at the top, rectMin().y is -340, so
        // the items sit at -60, -170 and -280, the first child on top.
        const float height = (n + 1) * itemSpacing + n * itemSize;
        content.SetSize({size.x, height});
        // From the top of the content, wherever its pivot is.
        float y = content.rectMin().y + height - itemSpacing - itemSize * 0.5f;
        for (Transform* item : items) {
            item->SetLocalScale(Vec3::One());
            item->SetSize({size.x, itemSize});
            item->SetLocalPosition({0, y, 0});
            y -= itemSpacing + itemSize;
        }
    }
}

}  // namespace md
