// SPDX-License-Identifier: MIT
#include "engine/core/Component.h"

#include "engine/core/Lifecycle.h"
#include "engine/core/Registry.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneObject.h"

namespace md {

// The parts of a component that need its owner, its registered type or the engine's services.
// Enabling goes to Lifecycle, and routines and delayed calls go to RoutineScheduler with this
// component as their owner. Operations called by name are looked up in the registered type, so a
// component without one has none.
Component::~Component() = default;

Transform& Component::transform() const { return owner_->transform(); }

void Component::SetEnabled(bool enabled) { Lifecycle::SetEnabled(*this, enabled); }

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed() && owner_ && owner_->activeInHierarchy();
}

// Returns a reference, so the empty name has to be a static that outlives the call.
const std::string& Component::typeName() const {
    static const std::string none;
    return type_ ? type_->name() : none;
}

RoutineHandle Component::StartRoutine(Routine routine) { return RoutineScheduler::Start(*this, std::move(routine)); }

RoutineHandle Component::StartRoutine(std::string_view operation, std::vector<Value> args) {
    const OpInfo* op = type_ ? type_->FindOp(operation) : nullptr;
    if (!op) throw SceneError(typeName() + " has no routine named " + std::string(operation));
    // The operation runs before its result is known: one that is not a routine has already taken
    // effect when the error below is thrown.
    std::optional<Routine> r = op->call(*this, args);
    if (!r) throw SceneError(typeName() + "." + std::string(operation) + " is not a routine");
    return StartRoutine(std::move(*r));
}

void Component::StopRoutine(RoutineHandle handle) { RoutineScheduler::Stop(handle); }
void Component::StopAllRoutines() { RoutineScheduler::StopAll(*this); }

void Component::Invoke(std::string_view operation, float delay) { RoutineScheduler::Invoke(*this, operation, delay); }
void Component::CancelInvoke() { RoutineScheduler::CancelInvokes(*this); }
bool Component::IsInvoking(std::string_view operation) const { return RoutineScheduler::IsInvoking(*this, operation); }

bool Component::Call(std::string_view operation, std::span<const Value> args) {
    const OpInfo* op = type_ ? type_->FindOp(operation) : nullptr;
    if (!op) return false;
    // The result is dropped, so a routine returned here is not handed to the scheduler.
    op->call(*this, args);
    return true;
}

}  // namespace md
