// SPDX-License-Identifier: MIT
#pragma once
// A scene object: name, tag, layer, active flag, transform, components, children.
// Objects are owned by their scene (roots) or their parent; everything else holds Ref handles.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/ChangeStamp.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SmallBlocks.h"
#include "engine/core/Transform.h"

namespace md {

class Scene;

namespace detail {
// dynamic_cast<T*> of components, remembered per registered component type: the answer, and where
// the T sits inside the component, are the same for every component of one type. Components of
// unregistered types are cast each time.
template <class T>
struct ComponentCast {
    static T* Of(Component* c, int typeSlot) {
        if (typeSlot < 0) return dynamic_cast<T*>(c);
        if (static_cast<size_t>(typeSlot) >= offsets.size()) offsets.resize(static_cast<size_t>(typeSlot) + 1, kUnknown);
        std::ptrdiff_t& offset = offsets[static_cast<size_t>(typeSlot)];
        if (offset == kUnknown) {
            T* t = dynamic_cast<T*>(c);
            offset = t ? reinterpret_cast<char*>(t) - reinterpret_cast<char*>(c) : kNotA;
            return t;
        }
        return offset == kNotA ? nullptr : reinterpret_cast<T*>(reinterpret_cast<char*>(c) + offset);
    }

private:
    static constexpr std::ptrdiff_t kUnknown = std::numeric_limits<std::ptrdiff_t>::min();
    static constexpr std::ptrdiff_t kNotA = std::numeric_limits<std::ptrdiff_t>::max();
    static inline std::vector<std::ptrdiff_t> offsets;  // by type slot
};
}  // namespace detail

class SceneObject : public Destroyable, public std::enable_shared_from_this<SceneObject> {
public:
    // A new active object at the root of `scene` (the active scene when none is given).
    static SceneObject& Create(std::string name, Scene* scene = nullptr);
    // A new active object below `parent`.
    static SceneObject& Create(std::string name, Transform& parent);
    ~SceneObject();

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { ChangeStamp::Set(tag_, std::move(tag)); }  // the main camera goes by its tag
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer) { ChangeStamp::Set(layer_, layer); }
    int instanceId() const { return instanceId_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene* scene() const { return scene_; }
    // Slash path from the scene root ("Canvas/PopUps/PopUpPause").
    std::string path() const;

    // Components.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto c = std::allocate_shared<T>(SmallBlockAllocator<T>{}, std::forward<Args>(args)...);
        T& ref = *c;
        Attach(std::move(c), RegisteredType<T>());
        return ref;
    }
    Component& AddComponent(std::shared_ptr<Component> component) { return Attach(std::move(component)); }
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (!c->destroyed())
                if (auto* t = detail::ComponentCast<T>::Of(c.get(), c->typeSlot_)) return t;
        return nullptr;
    }
    // Like GetComponent, but a missing component is a fault of the scene.
    template <class T>
    T& Require() const {
        if (T* t = GetComponent<T>()) return *t;
        throw SceneError("\"" + path() + "\" has no " + DemangledName(typeid(T)) + " component");
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (!c->destroyed())
                if (auto* t = detail::ComponentCast<T>::Of(c.get(), c->typeSlot_)) out.push_back(t);
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (auto& child : transform_.children())
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    Component* GetComponentByTypeName(std::string_view typeName) const;
    // An object's components, in the order they were added. The list is a small block, as the
    // object and its components are.
    using Components = std::vector<std::shared_ptr<Component>, SmallBlockAllocator<std::shared_ptr<Component>>>;
    const Components& components() const { return components_; }

    // Calls the named operation on every component of this object that has it; none is fine.
    void SendMessage(std::string_view operation, std::span<const Value> args = {});
    void SendMessage(std::string_view operation, const Value& arg) { SendMessage(operation, std::span(&arg, 1)); }

    static std::string DemangledName(const std::type_info& t);

private:
    friend class Transform;
    friend class Scene;
    friend class Lifecycle;
    friend class SceneManager;
    SceneObject(std::string name, Scene* scene);
    // An object and its shared count in one allocation.
    static std::shared_ptr<SceneObject> Make(std::string name, Scene* scene);
    // `type` is the component's registered type when the caller knows it; else it is looked up.
    Component& Attach(std::shared_ptr<Component> component, const TypeInfoBase* type = nullptr);
    // Registry::Find(typeid(T)), remembered until the next registration.
    template <class T>
    static const TypeInfoBase* RegisteredType() {
        static const TypeInfoBase* found = nullptr;
        static uint64_t seenGeneration = 0;
        if (const uint64_t now = RegistryGeneration(); now != seenGeneration) {
            found = FindRegistered(typeid(T));
            seenGeneration = now;
        }
        return found;
    }
    static uint64_t RegistryGeneration();
    static const TypeInfoBase* FindRegistered(const std::type_info& type);
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (auto* t : GetComponents<T>()) out.push_back(t);
        for (auto& child : transform_.children()) child->CollectInChildren<T>(out, includeInactive);
    }

    static constexpr size_t kTypicalComponentCount = 8;

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    int instanceId_ = 0;
    bool activeSelf_ = true;
    Scene* scene_ = nullptr;
    Transform transform_{*this};
    Components components_;
};

// Destruction waits for the end of the frame; from now on handles to it compare equal to none.
void Destroy(SceneObject& object);
void Destroy(Component& component);
// For pools of objects that are used again: an inactive object and its components become new ones
// to everyone else. Handles made before compare equal to none, and each gets a new instance id;
// the components keep their fields, which the pool sets again. An active object is a SceneError.
void Renew(SceneObject& object);
// A copy of `original` and everything below it, with the described fields of every component.
// References into the copied tree point at the copies. With a parent, the copy keeps the
// original's local values below it; without, it becomes a root at the original's world place.
SceneObject& Instantiate(const SceneObject& original, Transform* parent = nullptr);

}  // namespace md
