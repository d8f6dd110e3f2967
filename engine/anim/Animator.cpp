// SPDX-License-Identifier: MIT
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimLibrary.h"
#include "engine/anim/ReadHelpers.h"

namespace md {
namespace {

// Runs one state machine per layer over a shared set of parameters and poses the object from the
// clips of the current states. Setters and state entries take stamps from the same counter, so a
// transition can tell whether a parameter was set before or after its state began. Advance takes
// the layers in order, lets each make at most one transition and moves its playhead, then applies
// the poses in a second pass. SetController has to size parameters and layers to the controller,
// because the rest indexes them by the controller's own numbers. Replacing what plays moves epoch_
// on, which is how a running Advance notices it.
void ReadController(Animator& a, const nlohmann::json& j, const LoadContext& ctx) {
    if (j.is_string()) {
        try {
            a.SetController(j.get<std::string>());
        } catch (const DataError& e) {
            FailWithin(ctx, e);
        }
    } else if (j.is_object()) {
        a.SetController(AnimController::Read(j, "controller of \"" + (ctx.self ? ctx.self->name() : std::string()) + "\"", ctx));
    } else {
        ctx.Fail("a controller file name or a controller {\"parameters\": ..., \"layers\": [...]}");
    }
}

}  // namespace

void Animator::Describe(TypeInfo<Animator>& t) {
    // A copied animator shares the controller but not the progress: going through SetController
    // gives it default parameters and freshly started layers.
    t.field("controller", ReadController,
            [](const Animator& from, Animator& to, const CopyMap&) { to.SetController(from.controller_); })
        .field("speed", &Animator::speed)
        .op("SetTrigger", &Animator::SetTrigger)
        .op("ResetTrigger", &Animator::ResetTrigger)
        .op("SetBool", &Animator::SetBool)
        .op("SetFloat", &Animator::SetFloat)
        .op("SetInteger", &Animator::SetInteger)
        .op("Play", &Animator::PlayByName);
    DescribeShared(t);
}

void Animator::SetController(std::shared_ptr<const AnimController> controller) {
    controller_ = std::move(controller);
    // Rebuilt in the order of controller_->params, so one index serves both lists. A default gets
    // stamp 0, older than any state entry, so it cannot satisfy a Becomes condition until a setter
    // runs.
    params_.clear();
    if (controller_)
        for (const AnimParam& p : controller_->params) params_.push_back(ParamValue{p.defaultValue, 0});
    RestartLayers();
}

void Animator::SetController(const std::string& name) { SetController(AnimLibrary::LoadController(name)); }

AnimUpdateMode Animator::DefaultUpdateMode() const {
    return controller_ && controller_->updateMode ? *controller_->updateMode : AnimUpdateMode::Normal;
}

// ---- parameters ----

std::string Animator::Who() const { return "the animator of \"" + gameObject().path() + "\""; }

Animator::ParamValue& Animator::Param(const std::string& name, AnimParamType type) {
    // The const overload holds the lookup and its checks; casting const away is allowed because
    // this overload is called on a non-const animator.
    return const_cast<ParamValue&>(std::as_const(*this).Param(name, type));
}

const Animator::ParamValue& Animator::Param(const std::string& name, AnimParamType type) const {
    if (!controller_) throw SceneError(Who() + " has no controller, so no parameter \"" + name + "\"");
    int i = controller_->FindParam(name);
    if (i < 0) throw SceneError(Who() + " has no parameter \"" + name + "\"");
    AnimParamType actual = controller_->params[i].type;
    if (actual != type)
        throw SceneError(Who() + ": \"" + name + "\" is a " + ParamTypeName(actual) + " parameter, not a " + ParamTypeName(type));
    return params_[i];
}

void Animator::SetBool(const std::string& name, bool value) {
    ParamValue& p = Param(name, AnimParamType::Bool);
    p.value = value ? 1.0f : 0.0f;
    // Stamped even when the value stays the same, so setting a bool to true again counts as a new
    // change for Becomes.
    p.setAt = ++changes_;
}
bool Animator::GetBool(const std::string& name) const { return Param(name, AnimParamType::Bool).value != 0; }

void Animator::SetTrigger(const std::string& name) {
    ParamValue& p = Param(name, AnimParamType::Trigger);
    p.value = 1;
    p.setAt = ++changes_;
}
void Animator::ResetTrigger(const std::string& name) { Param(name, AnimParamType::Trigger).value = 0; }

void Animator::SetFloat(const std::string& name, float value) {
    ParamValue& p = Param(name, AnimParamType::Float);
    p.value = value;
    p.setAt = ++changes_;
}
float Animator::GetFloat(const std::string& name) const { return Param(name, AnimParamType::Float).value; }

void Animator::SetInteger(const std::string& name, int value) {
    ParamValue& p = Param(name, AnimParamType::Int);
    // Kept as a float like the other parameters; whole numbers are exact up to 16,777,216 either
    // way from zero.
    p.value = static_cast<float>(value);
    p.setAt = ++changes_;
}
int Animator::GetInteger(const std::string& name) const {
    return static_cast<int>(std::lround(Param(name, AnimParamType::Int).value));
}

bool Animator::HasParameter(const std::string& name) const { return controller_ && controller_->FindParam(name) >= 0; }

// ---- states ----

void Animator::RestartLayers() {
    layers_.clear();
    if (controller_) layers_.resize(controller_->layers.size());
    for (size_t i = 0; i < layers_.size(); ++i) EnterState(i, controller_->layers[i].defaultState, 0);
    // Each EnterState has already moved epoch_ on; this step matters when there is no controller
    // or no layer to enter, since that too ends what was playing.
    ++epoch_;
}

void Animator::EnterState(size_t layer, int state, float seconds) {
    LayerRun& run = layers_[layer];
    run.state = state;
    run.playhead.Start(controller_->layers[layer].states[state].clip, seconds);
    // Drawn from the counter the setters use, so parameters set before this entry compare as older
    // than it.
    run.enteredAt = ++changes_;
    ++epoch_;
}

void Animator::Play(const std::string& stateName, int layer, float normalizedTime) {
    if (!controller_) throw SceneError(Who() + " has no controller, so no state \"" + stateName + "\"");
    if (layer >= static_cast<int>(controller_->layers.size()))
        throw SceneError(Who() + " has no layer " + std::to_string(layer));
    for (size_t i = 0; i < controller_->layers.size(); ++i) {
        if (layer >= 0 && static_cast<int>(i) != layer) continue;
        const AnimLayer& l = controller_->layers[i];
        int s = l.FindState(stateName);
        if (s < 0) continue;
        // Turns passes into seconds: 0.5 with a duration of 2 starts 1 second in, and a negative
        // time counts as 0.
        EnterState(i, s, std::max(0.0f, normalizedTime) * l.states[s].duration());
        return;
    }
    throw SceneError(Who() + " has no state \"" + stateName + "\"" +
                     (layer >= 0 ? " on layer " + std::to_string(layer) : std::string()));
}

const std::string& Animator::GetCurrentStateName(int layer) const {
    // Static because the name is returned by reference and has to outlive the call.
    static const std::string none;
    if (layer < 0 || layer >= layerCount()) return none;
    return controller_->layers[layer].states[layers_[layer].state].name;
}

bool Animator::IsInState(const std::string& stateName, int layer) const {
    // The range check is not redundant: a layer out of range yields an empty name, which would
    // match an empty stateName.
    return layer >= 0 && layer < layerCount() && GetCurrentStateName(layer) == stateName;
}

float Animator::GetCurrentStateNormalizedTime(int layer) const {
    if (layer < 0 || layer >= layerCount()) return 0;
    return NormalizedTime(layers_[layer], controller_->layers[layer]);
}

bool Animator::HasState(const std::string& stateName, int layer) const {
    for (int i = 0; i < layerCount(); ++i)
        if ((layer < 0 || i == layer) && controller_->layers[i].FindState(stateName) >= 0) return true;
    return false;
}

float Animator::NormalizedTime(const LayerRun& run, const AnimLayer& layer) const {
    return static_cast<float>(run.playhead.elapsed() / layer.states[run.state].duration());
}

// ---- transitions ----

bool Animator::Passes(const AnimTransition& t, size_t layer) const {
    const LayerRun& run = layers_[layer];
    // Exit time counts passes, not seconds: 0.75 with a duration of 2 holds the transition back
    // until 1.5 seconds have elapsed.
    if (t.hasExitTime && NormalizedTime(run, controller_->layers[layer]) < t.exitTime) return false;
    // All conditions must hold. With none listed the exit time alone decides, and without an exit
    // time either the transition passes at once.
    for (const AnimCondition& c : t.conditions) {
        const ParamValue& p = params_[c.param];
        bool holds = false;
        switch (c.mode) {
            case AnimCondition::Mode::Is: holds = p.value == c.value; break;
            // Wants the value set since the state was entered. A bool set at stamp 7 fails in a
            // state entered at 8, though Is would accept it; setting it again at 9 passes.
            case AnimCondition::Mode::Becomes: holds = p.value == c.value && p.setAt > run.enteredAt; break;
            case AnimCondition::Mode::Trigger: holds = p.value != 0; break;
            case AnimCondition::Mode::Greater: holds = p.value > c.value; break;
            case AnimCondition::Mode::Less: holds = p.value < c.value; break;
            case AnimCondition::Mode::Equals: holds = p.value == c.value; break;
            case AnimCondition::Mode::NotEqual: holds = p.value != c.value; break;
        }
        if (!holds) return false;
    }
    return true;
}

void Animator::TakeTransition(size_t layer) {
    const AnimLayer& l = controller_->layers[layer];
    const LayerRun& run = layers_[layer];
    const AnimTransition* chosen = nullptr;
    // Any-state transitions go before the state's own, and the first that passes wins, so list
    // order is priority. One that leads to the current state is skipped unless it allows that;
    // otherwise a condition that stays true would restart the state every frame.
    for (const AnimTransition& t : l.anyState)
        if ((t.canTransitionToSelf || t.target != run.state) && Passes(t, layer)) {
            chosen = &t;
            break;
        }
    if (!chosen)
        for (const AnimTransition& t : l.states[run.state].transitions)
            if (Passes(t, layer)) {
                chosen = &t;
                break;
            }
    if (!chosen) return;
    // Triggers are spent only by the transition that fires, so one whose other conditions failed
    // leaves them set. Layers share the parameters: a trigger spent by layer 0 already reads 0
    // when layer 1 tests it in the same frame.
    for (const AnimCondition& c : chosen->conditions)
        if (c.mode == AnimCondition::Mode::Trigger) params_[c.param].value = 0;
    EnterState(layer, chosen->target, 0);
}

// ---- the frame ----

void Animator::Advance(float seconds) {
    if (!controller_) return;
    for (size_t i = 0; i < layers_.size(); ++i) {
        // Comes before time moves on, so a newly entered state gets the whole of this frame's
        // seconds.
        TakeTransition(i);
        LayerRun& run = layers_[i];
        const AnimState& state = controller_->layers[i].states[run.state];
        const Clip* clip = run.playhead.clip();
        // Compared after each event, since an event can call Play, change the controller or switch
        // the object off. A difference means the remaining events belong to something that no
        // longer plays.
        const uint64_t epoch = epoch_;
        // A 0.1 second frame with speed 2 and a state speed of 1.5 moves the playhead by 0.3. A
        // speed of 0 or less holds the playhead still, yet transitions are tested all the same.
        bool undisturbed = run.playhead.Advance(seconds * std::max(0.0f, speed) * state.speed, [&](const ClipEvent& e) {
            CallEvent(*clip, e);
            return epoch_ == epoch && isActiveAndEnabled();
        });
        // An event replaced what plays or switched the object off: the rest waits for the next frame.
        if (!undisturbed) break;
    }
    if (!isActiveAndEnabled() || !controller_) return;
    // Also reached after the loop above broke off, so a state that an event entered shows its pose
    // in this frame. Where two layers have a track for the same property, the later layer is
    // applied last and wins.
    for (size_t i = 0; i < layers_.size(); ++i)
        if (const Clip* clip = layers_[i].playhead.clip()) ApplyPose(*clip, layers_[i].playhead.time());
}

void Animator::OnEnable() {
    AnimatedComponent::OnEnable();
    // The kept parameters are now older than the entry: an Is condition sees them at once, while a
    // Becomes waits for a new set.
    RestartLayers();
}

void Animator::OnDisable() {
    AnimatedComponent::OnDisable();
    // Testing isActiveAndEnabled alone would miss an event that switches the object off and on
    // again before it returns; the changed epoch_ does not.
    ++epoch_;
}

void Animator::DumpState(nlohmann::json& out) const { out["state"] = GetCurrentStateName(0); }

}  // namespace md
