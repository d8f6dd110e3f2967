// SPDX-License-Identifier: MIT
#include "games/everyday/drag/DragAndReturn.h"

#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "games/everyday/drag/DropFeedback.h"
#include "games/everyday/drag/TapToPlace.h"

namespace md::DragAndReturn {

// Moves a picture one frame at a time, in world space towards the pointer while held and in local
// space towards its resting place afterwards. Each step covers a share of the distance still left,
// so the motion slows as it nears its target. FollowPointer ends a running shake first, because
// the shake writes the position too and would hold StepHome back.
void FollowPointer(Transform& t, Vec3 offsetVector, float draggingSpeed) {
    DropShake::Stop(t.gameObject());
    const Camera* camera = Camera::main();
    if (!camera) throw SceneError("a dragged picture needs a main camera (an object tagged \"MainCamera\")");
    const Vec2 pointer = TapToPlace::GuidePoint(t.gameObject()) + offsetVector.xy();
    const Vec3 target = camera->ScreenToWorldPoint({pointer.x, pointer.y, Canvas::kPlaneDistance});
    t.SetPosition(Vec3::Lerp(t.position(), target, draggingSpeed * Time::deltaTime()));
}

bool StepHome(Transform& t, Vec3 startPosition, float draggingSpeed) {
    if (DropShake::IsShaking(t.gameObject())) return false;
    const Vec3 goal{startPosition.x, startPosition.y, kRestDepth};
    // With a speed of 9 and a frame of 1/60 s the share is 9 / 60 / 1.5 = 0.1, so 10 units from
    // the goal become 9.
    const Vec3 next = Vec3::Lerp(t.localPosition(), goal, draggingSpeed * Time::deltaTime() / kReturnSlowdown);
    if (Vec3::Distance(next, goal) < kSnapDistance) {
        t.SetLocalPosition(goal);
        return true;
    }
    t.SetLocalPosition(next);
    return false;
}

}  // namespace md::DragAndReturn
