/*
 * Lists the shared drag fields for the registry and writes the part that changes during play into
 * a state dump.
 */
#include "games/everyday/DragSettings.h"

#include <nlohmann/json.hpp>

namespace md {

void DragSettings::Describe(FieldSet<DragSettings>& f) {
    // The strings are the names scene files use, so renaming a member must leave its string alone.
    f.field("draggingSpeed", &DragSettings::draggingSpeed)
        .field("isHoldingItem", &DragSettings::isHoldingItem)
        .field("scaleWhenGrabbed", &DragSettings::scaleWhenGrabbed)
        .field("returnToStartPosition", &DragSettings::returnToStartPosition)
        .field("startPosition", &DragSettings::startPosition)
        .field("offsetVector", &DragSettings::offsetVector)
        .field("scaleVector", &DragSettings::scaleVector)
        .field("returningToStartPosition", &DragSettings::returningToStartPosition);
}

void DragSettings::DumpMotion(nlohmann::json& out) const {
    // Only motion state goes out here; a component that derives from the struct adds its own keys
    // to the same object.
    out["isHoldingItem"] = isHoldingItem;
    out["startPosition"] = {startPosition.x, startPosition.y, startPosition.z};
    out["returningToStartPosition"] = returningToStartPosition;
}

}  // namespace md
