// SPDX-License-Identifier: MIT
#pragma once
// Base of every behaviour. The engine calls the hooks at fixed moments of the frame; a hook that
// raises an error is logged with the component and the call, and the game goes on.

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Value.h"

namespace md {

class SceneObject;
class Transform;
class Collider2D;
class TypeInfoBase;

// The hooks the engine calls on every component once or each frame. A type that keeps
// Component's empty version of one is left out of that hook's calls (and a type with none of them
// out of the start pass, whose only other work is to open the way to the frame hooks).
namespace FrameHook {
constexpr unsigned kStart = 1u << 0;
constexpr unsigned kFixedUpdate = 1u << 1;
constexpr unsigned kUpdate = 1u << 2;
constexpr unsigned kLateUpdate = 1u << 3;
constexpr unsigned kAll = kStart | kFixedUpdate | kUpdate | kLateUpdate;
}  // namespace FrameHook

class Component : public Destroyable, public std::enable_shared_from_this<Component> {
public:
    virtual ~Component();

    SceneObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    // The registered type name ("MenuManager"), or empty for unregistered helper types.
    const std::string& typeName() const;
    const TypeInfoBase* typeInfo() const { return type_; }
    int instanceId() const { return instanceId_; }

    // Lifecycle.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDestroy() {}
    // The app going to the background and back, and quitting: heard only once started.
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}
    // Collider hooks: another collider entered or left one of this object's triggers.
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
    // The pointer went down or up on this object's 2D collider.
    virtual void OnMouseDown() {}
    virtual void OnMouseUp() {}
    // What the state dump shows of this component (text, colour, fill, animator state ...).
    virtual void DumpState(nlohmann::json& /*out*/) const {}

    // Timed routines owned by this component: they end when it is destroyed or its object
    // deactivated. The routine runs at once up to its first wait.
    RoutineHandle StartRoutine(Routine routine);
    // Starts the routine returned by a registered operation of this component, by name.
    RoutineHandle StartRoutine(std::string_view operation, std::vector<Value> args = {});
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // Calls a registered operation of this component by name after `delay` seconds of scaled time.
    void Invoke(std::string_view operation, float delay);
    void CancelInvoke();
    bool IsInvoking(std::string_view operation) const;

    // Calls a registered operation of this component; false when the type has no such operation.
    bool Call(std::string_view operation, std::span<const Value> args = {});

protected:
    Component() = default;

private:
    friend class SceneObject;
    friend class Registry;
    friend class TypeInfoBase;
    friend class Lifecycle;
    SceneObject* owner_ = nullptr;
    const TypeInfoBase* type_ = nullptr;
    int typeSlot_ = -1;  // type_'s slot, -1 without one
    int instanceId_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false;  // OnEnable ran and OnDisable has not
};

}  // namespace md
