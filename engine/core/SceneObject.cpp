// SPDX-License-Identifier: MIT
#include "engine/core/SceneObject.h"

#include <cxxabi.h>

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Registry.h"
#include "engine/core/Scene.h"

namespace md {

// Creates scene objects, attaches components to them, and answers for their activity, path and
// component lookups by type name. Both Create overloads build the object through Make, then hand
// the shared pointer to its owner, a scene's root list or a parent's child list, and return a
// plain reference. Attach gives a component its owner, id and type before it joins components_,
// the list SendMessage works from. Lifecycle is told of attachments and of activity changes.
SceneObject::SceneObject(std::string name, Scene* scene)
    : name_(std::move(name)), instanceId_(Lifecycle::NextInstanceId()), scene_(scene) {}

SceneObject::~SceneObject() = default;

std::shared_ptr<SceneObject> SceneObject::Make(std::string name, Scene* scene) {
    // allocate_shared needs a constructor it may call.
    ChangeStamp::Bump();
    // A local struct of a static member shares that member's access, so it reaches the private
    // constructor while offering a public one.
    struct Made : SceneObject {
        Made(std::string name, Scene* scene) : SceneObject(std::move(name), scene) {}
    };
    return std::allocate_shared<Made>(SmallBlockAllocator<Made>{}, std::move(name), scene);
}

SceneObject& SceneObject::Create(std::string name, Scene* scene) {
    if (!scene) scene = &SceneManager::GetActiveScene();
    std::shared_ptr<SceneObject> o = Make(std::move(name), scene);
    scene->roots_.push_back(o);
    return *o;
}

SceneObject& SceneObject::Create(std::string name, Transform& parent) {
    std::shared_ptr<SceneObject> o = Make(std::move(name), parent.gameObject().scene());
    SceneObject& ref = *o;
    parent.AttachChild(std::move(o));
    return ref;
}

bool SceneObject::activeInHierarchy() const {
    // One inactive ancestor is enough: for a/b/c with only a switched off, c reports false once
    // the walk reaches a.
    for (const SceneObject* o = this; o; o = o->transform_.parent() ? &o->transform_.parent()->gameObject() : nullptr)
        if (!o->activeSelf_) return false;
    return true;
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    ChangeStamp::Bump();
    // Read before the flag flips, because Lifecycle is handed the earlier state in the hierarchy.
    bool was = activeInHierarchy();
    activeSelf_ = active;
    Lifecycle::ActivityChanged(*this, was);
}

std::string SceneObject::path() const {
    std::string p = name_;
    // Grows from the front while climbing: "c", then "b/c", then "a/b/c".
    for (Transform* t = transform_.parent(); t; t = t->parent()) p = t->gameObject().name() + "/" + p;
    return p;
}

uint64_t SceneObject::RegistryGeneration() { return Registry::Get().generation(); }

const TypeInfoBase* SceneObject::FindRegistered(const std::type_info& type) { return Registry::Get().Find(std::type_index(type)); }

Component& SceneObject::Attach(std::shared_ptr<Component> component, const TypeInfoBase* type) {
    Component& c = *component;
    c.owner_ = this;
    c.instanceId_ = Lifecycle::NextInstanceId();
    // A type already on the component wins, then the caller's, then a lookup by dynamic type. An
    // unregistered type gets slot -1, which sends ComponentCast to a plain dynamic_cast.
    if (!c.type_) c.type_ = type ? type : FindRegistered(typeid(c));
    c.typeSlot_ = c.type_ ? c.type_->slot() : -1;
    // Most objects carry a handful of components: one allocation for all of them.
    if (components_.empty()) components_.reserve(kTypicalComponentCount);
    components_.push_back(std::move(component));
    Lifecycle::OnAttached(c);
    return c;
}

Component* SceneObject::GetComponentByTypeName(std::string_view typeName) const {
    for (auto& c : components_)
        if (!c->destroyed() && c->typeName() == typeName) return c.get();
    return nullptr;
}

void SceneObject::SendMessage(std::string_view operation, std::span<const Value> args) {
    // Loops over a copy that shares ownership, so an operation may add components without
    // upsetting the loop; those added meanwhile miss this message.
    Components comps = components_;
    for (auto& c : comps) {
        if (c->destroyed()) continue;
        const TypeInfoBase* t = c->typeInfo();
        if (!t || !t->FindOp(operation)) continue;
        Engine::SafeCall(c.get(), operation, [&] { c->Call(operation, args); });
    }
}

std::string SceneObject::DemangledName(const std::type_info& t) {
    int status = 0;
    char* d = abi::__cxa_demangle(t.name(), nullptr, nullptr, &status);
    std::string out = (status == 0 && d) ? d : t.name();
    // __cxa_demangle allocates with malloc, so its text is copied first and then released with
    // free.
    std::free(d);
    if (out.rfind("md::", 0) == 0) out = out.substr(4);
    return out;
}

}  // namespace md
