// SPDX-License-Identifier: MIT
#pragma once
// The eating stage of the food maker: every tap on the finished food takes one more bite until it
// is gone, which stops the play clock, sets the stars and brings the win screen.
//
// The food sits at the bottom of a chain of holders: "EatTheFood" > holder N > ... > holder 1 >
// the food picture carrying this component. Every holder has a mask, off at the start, whose
// picture is the food with one more bite cut away; switching the masks on from holder 1 upwards
// shows the food with 1, 2, ... bites taken. The number of holders is the number of taps needed.

#include "engine/core/Events.h"
#include "engine/core/Registry.h"
#include "engine/core/Routine.h"
#include "engine/core/Language.h"

namespace md {

class BiteScript : public Component, public PointerDownHandler {
public:
    static constexpr const char* kStageName = "EatTheFood";
    static constexpr const char* kWinText = N_("Congratulations!\nPlay next level or try making another cake");

    static void Describe(TypeInfo<BiteScript>& t);
    void Start() override;
    void OnPointerDown(const PointerEvent&) override;
    // "maskHolder": the path of the holder the next bite switches on, or null once all is eaten.
    void DumpState(nlohmann::json& out) const override;

    // Removes the eating stage a moment after the last bite.
    Routine DeactivateEatTheFood(SceneObject* stage);

private:
    void LastBite(SceneObject& stage);

    // Empty once the food is eaten, so that taps in the moment before the stage goes do nothing.
    Ref<SceneObject> maskHolder;
};

}  // namespace md
