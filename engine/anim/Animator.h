// SPDX-License-Identifier: MIT
#pragma once
// The animator of an object: a state machine (an AnimController) whose parameters the game sets
// and whose states play clips on the object and the objects below it.
//
// Scene fields: "controller" (a file name in assets/anim, or a controller written in place),
// "speed", "updateMode" ("normal" or "unscaledTime"; left out, the controller's choice, else normal).
// Scene bindings and animation events reach SetTrigger, ResetTrigger, SetBool, SetFloat, SetInteger
// and Play (a state name).
//
// Parameters keep their values while the object is switched off; switching it on again starts
// every layer at its default state, whose transitions then see the kept values (a popup whose
// "IsOpen" is still true opens again).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimatedComponent.h"
#include "engine/anim/Playhead.h"

namespace md {

class Animator : public AnimatedComponent {
public:
    float speed = 1;  // multiplies every state's speed; below 0 counts as 0

    static void Describe(TypeInfo<Animator>& t);

    // Parameters go back to their defaults and every layer to its default state.
    void SetController(std::shared_ptr<const AnimController> controller);
    // From assets/anim/<name>.json; DataError when the file is missing or bad.
    void SetController(const std::string& name);
    const AnimController* controller() const { return controller_.get(); }

    // Parameters. A name the controller lacks, or of another type, is a fault of the scene
    // (SceneError).
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    // Stays set until a transition that tests it fires (and consumes it) or it is reset.
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name) const;
    void SetInteger(const std::string& name, int value);
    int GetInteger(const std::string& name) const;
    bool HasParameter(const std::string& name) const;

    // Starts the state at `normalizedTime` (0 is its start, 1 its end). Layer -1: the first layer
    // that has a state of that name. An unknown state is a fault of the scene (SceneError).
    void Play(const std::string& stateName, int layer = -1, float normalizedTime = 0);
    // "" without a controller or for a layer it lacks.
    const std::string& GetCurrentStateName(int layer = 0) const;
    bool IsInState(const std::string& stateName, int layer = 0) const;
    // Passes of the current state so far: 0.5 halfway through, 2.25 in the third pass of a loop.
    float GetCurrentStateNormalizedTime(int layer = 0) const;
    // Layer -1: any layer.
    bool HasState(const std::string& stateName, int layer = -1) const;
    int layerCount() const { return static_cast<int>(layers_.size()); }

    void Advance(float seconds) override;
    void OnEnable() override;
    void OnDisable() override;
    void DumpState(nlohmann::json& out) const override;

protected:
    AnimUpdateMode DefaultUpdateMode() const override;

private:
    struct ParamValue {
        float value = 0;     // bools and triggers 0 or 1, ints whole
        uint64_t setAt = 0;  // when it was last set, on the animator's count of changes
    };
    struct LayerRun {
        int state = 0;
        Playhead playhead;
        uint64_t enteredAt = 0;
    };

    void PlayByName(const std::string& stateName) { Play(stateName); }
    std::string Who() const;  // for fault messages
    ParamValue& Param(const std::string& name, AnimParamType type);
    const ParamValue& Param(const std::string& name, AnimParamType type) const;
    void RestartLayers();
    void EnterState(size_t layer, int state, float seconds);
    void TakeTransition(size_t layer);
    bool Passes(const AnimTransition& t, size_t layer) const;
    float NormalizedTime(const LayerRun& run, const AnimLayer& layer) const;

    std::shared_ptr<const AnimController> controller_;
    std::vector<ParamValue> params_;
    std::vector<LayerRun> layers_;
    uint64_t changes_ = 0;  // counts parameter sets and state entries, to tell which came first
    uint64_t epoch_ = 0;    // moves on whenever what plays is replaced, so stale events stop
};

}  // namespace md
