// SPDX-License-Identifier: MIT
#pragma once
// Every component type describes itself once: the fields scene files set and the operations that
// buttons, animation events, messages and delayed calls reach by name.
//
//   void MenuManager::Describe(TypeInfo<MenuManager>& t) {
//       t.field("pausePopUp", &MenuManager::pausePopUp).op("PauseGame", &MenuManager::PauseGame);
//   }

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/ChangeStamp.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Value.h"

namespace md {

// A fault in a data file: names the file, the place in it and what was expected.
struct DataError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// What a field reader needs while a file is read: where it is (for errors) and a way to resolve
// object paths once the whole file has been read.
struct LoadContext {
    std::string file;
    std::string where;             // JSON path of the value being read
    SceneObject* self = nullptr;   // the object whose component is being read
    // Resolves "@path" references; set by the loader.
    std::function<SceneObject*(std::string_view path, SceneObject* self)> resolve;
    // Work to do after the whole file is read (reference resolution).
    std::vector<std::function<void()>>* deferred = nullptr;

    [[noreturn]] void Fail(std::string_view expected) const {
        throw DataError(file + ": at " + (where.empty() ? std::string("top") : where) + ": expected " +
                        std::string(expected));
    }
    LoadContext At(std::string_view key) const {
        LoadContext c = *this;
        c.where = where.empty() ? std::string(key) : where + "." + std::string(key);
        return c;
    }
    LoadContext At(size_t index) const {
        LoadContext c = *this;
        c.where = where + "[" + std::to_string(index) + "]";
        return c;
    }
};

// When an object tree is copied, references into the copied tree move to the copies.
struct CopyMap {
    std::unordered_map<const SceneObject*, SceneObject*> objects;
    std::unordered_map<const Component*, Component*> components;
    SceneObject* Map(SceneObject* o) const {
        auto it = objects.find(o);
        return it == objects.end() ? o : it->second;
    }
    Component* Map(Component* c) const {
        auto it = components.find(c);
        return it == components.end() ? c : it->second;
    }
};

// Numbers in data files are finite and at most this far from zero: far beyond any position, size,
// speed or count a scene needs (the largest are a few thousand), and near enough that sums and
// products of a few of them stay finite in single precision and convert to whole pixels safely.
inline constexpr double kLargestDataNumber = 1e6;

// "a whole number from -1000000 to 1000000", say: what a number of the range must be.
std::string NumberRange(double lowest, double highest, bool whole);

// Reads a number for a value of type T: finite, within kLargestDataNumber of zero and T's own
// range, and whole for an integer type. Anything else fails at the value's place with what it is.
template <class T>
T ReadNumber(const nlohmann::json& j, const LoadContext& ctx, double lowest = -kLargestDataNumber,
             double highest = kLargestDataNumber) {
    static_assert(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>);
    constexpr bool kWhole = std::is_integral_v<T>;
    lowest = std::max(lowest, static_cast<double>(std::numeric_limits<T>::lowest()));
    highest = std::min(highest, static_cast<double>(std::numeric_limits<T>::max()));
    if (!j.is_number()) ctx.Fail(NumberRange(lowest, highest, kWhole));
    const double v = j.get<double>();
    if (!(v >= lowest && v <= highest) || (kWhole && v != std::trunc(v)))
        ctx.Fail(NumberRange(lowest, highest, kWhole) + ", but it is " + j.dump());
    return static_cast<T>(v);
}

// How a field's value is read from a file and copied. Other layers add specialisations for their
// own types (pictures, clips, ...).
template <class T, class Enable = void>
struct Codec;

template <class T>
struct Codec<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
    static void Read(const nlohmann::json& j, T& out, const LoadContext& ctx) { out = ReadNumber<T>(j, ctx); }
    static void Copy(const T& from, T& to, const CopyMap&) { to = from; }
};
template <>
struct Codec<bool> {
    static void Read(const nlohmann::json& j, bool& out, const LoadContext& ctx) {
        if (!j.is_boolean()) ctx.Fail("true or false");
        out = j.get<bool>();
    }
    static void Copy(const bool& from, bool& to, const CopyMap&) { to = from; }
};
template <>
struct Codec<std::string> {
    static void Read(const nlohmann::json& j, std::string& out, const LoadContext& ctx) {
        if (!j.is_string()) ctx.Fail("a string");
        out = j.get<std::string>();
    }
    static void Copy(const std::string& from, std::string& to, const CopyMap&) { to = from; }
};

void ReadFloats(const nlohmann::json& j, float* out, int n, const LoadContext& ctx, std::string_view what);

template <>
struct Codec<Vec2> {
    static void Read(const nlohmann::json& j, Vec2& o, const LoadContext& c) { ReadFloats(j, &o.x, 2, c, "[x, y]"); }
    static void Copy(const Vec2& f, Vec2& t, const CopyMap&) { t = f; }
};
template <>
struct Codec<Vec3> {
    static void Read(const nlohmann::json& j, Vec3& o, const LoadContext& c) {
        if (j.is_array() && j.size() == 2) {
            ReadFloats(j, &o.x, 2, c, "[x, y] or [x, y, z]");
            o.z = 0;
        } else {
            ReadFloats(j, &o.x, 3, c, "[x, y, z]");
        }
    }
    static void Copy(const Vec3& f, Vec3& t, const CopyMap&) { t = f; }
};
// Colours: [r, g, b] or [r, g, b, a] in 0..1, "#RRGGBB" / "#RRGGBBAA", or a palette name (the render
// layer installs the palette lookup).
template <>
struct Codec<Color> {
    static void Read(const nlohmann::json& j, Color& o, const LoadContext& c);
    static void Copy(const Color& f, Color& t, const CopyMap&) { t = f; }
    static inline std::function<std::optional<Color>(std::string_view)> namedColors;
};

// References: "@Path/From/Root", "@./Below/This", "@../Sibling", or null.
SceneObject* ResolveReference(const nlohmann::json& j, const LoadContext& ctx);
// Whether the value is an object reference, "@path".
inline bool IsReference(const nlohmann::json& j) { return j.is_string() && j.get_ref<const std::string&>().starts_with('@'); }

// Reads a reference field: null empties it at once, "@path" waits until the whole file is read and
// then stores what `pick` makes of the object it names.
template <class R, class Pick>
void ReadReference(const nlohmann::json& j, R& out, const LoadContext& ctx, Pick pick) {
    if (j.is_null()) {
        out.reset();
        return;
    }
    if (!IsReference(j)) ctx.Fail("an object reference \"@path\" or null");
    ctx.deferred->push_back([&out, j, ctx, pick] { out = pick(*ResolveReference(j, ctx), ctx); });
}

template <>
struct Codec<Ref<SceneObject>> {
    static void Read(const nlohmann::json& j, Ref<SceneObject>& out, const LoadContext& ctx) {
        ReadReference(j, out, ctx, [](SceneObject& o, const LoadContext&) { return Ref<SceneObject>(&o); });
    }
    static void Copy(const Ref<SceneObject>& f, Ref<SceneObject>& t, const CopyMap& m) {
        t = Ref<SceneObject>(m.Map(f.get()));
    }
};

template <class C>
struct Codec<Ref<C>, std::enable_if_t<std::is_base_of_v<Component, C>>> {
    static void Read(const nlohmann::json& j, Ref<C>& out, const LoadContext& ctx) {
        ReadReference(j, out, ctx, [](SceneObject& o, const LoadContext& at) {
            C* comp = o.GetComponent<C>();
            if (!comp) at.Fail("an object with a " + SceneObject::DemangledName(typeid(C)) + " component");
            return Ref<C>(comp);
        });
    }
    static void Copy(const Ref<C>& f, Ref<C>& t, const CopyMap& m) {
        C* c = f.get();
        t = Ref<C>(c ? static_cast<C*>(m.Map(static_cast<Component*>(c))) : nullptr);
    }
};

template <class T, class Allocator>
struct Codec<std::vector<T, Allocator>> {
    static void Read(const nlohmann::json& j, std::vector<T, Allocator>& out, const LoadContext& ctx) {
        if (!j.is_array()) ctx.Fail("a list");
        // A list read again (a scene overriding a template's list) still has references of the
        // first read waiting to resolve into its old elements: those stay alive until they have.
        if (!out.empty() && ctx.deferred)
            ctx.deferred->push_back([superseded = std::make_shared<std::vector<T, Allocator>>(std::move(out))] {});
        out.clear();
        out.reserve(j.size());  // references resolve into these elements later: no reallocation after
        out.resize(j.size());
        for (size_t i = 0; i < j.size(); ++i) Codec<T>::Read(j[i], out[i], ctx.At(i));
    }
    static void Copy(const std::vector<T, Allocator>& f, std::vector<T, Allocator>& t, const CopyMap& m) {
        t.resize(f.size());
        for (size_t i = 0; i < f.size(); ++i) Codec<T>::Copy(f[i], t[i], m);
    }
};

// A drawn field reads and copies as its value; setting it moves the change stamp when it differs.
template <class T>
struct Codec<Drawn<T>> {
    static void Read(const nlohmann::json& j, Drawn<T>& out, const LoadContext& ctx) {
        T value = out.get();
        Codec<T>::Read(j, value, ctx);
        out = std::move(value);
    }
    static void Copy(const Drawn<T>& from, Drawn<T>& to, const CopyMap& map) {
        T value = to.get();
        Codec<T>::Copy(from.get(), value, map);
        to = std::move(value);
    }
};

// The fields of a plain struct that several component types share, described once by the struct:
//
//   struct Reach { float radius = 0; static void Describe(FieldSet<Reach>& f) { f.field("radius", &Reach::radius); } };
//
// A component that derives from it takes them in with `t.fields<Reach>()`, one that holds it as a
// member with `t.fields(&Finder::reach)`; scene files name them as the component's own fields.
template <class S>
class FieldSet {
public:
    struct Entry {
        std::string name;
        std::function<void(S&, const nlohmann::json&, const LoadContext&)> read;
        std::function<void(const S&, S&, const CopyMap&)> copy;
    };

    template <class M, class C>
    FieldSet& field(std::string name, M C::*member) {
        static_assert(std::is_base_of_v<C, S>);
        entries_.push_back(Entry{
            std::move(name), [member](S& s, const nlohmann::json& j, const LoadContext& ctx) { Codec<M>::Read(j, s.*member, ctx); },
            [member](const S& from, S& to, const CopyMap& map) { Codec<M>::Copy(from.*member, to.*member, map); }});
        return *this;
    }
    const std::vector<Entry>& entries() const { return entries_; }

private:
    std::vector<Entry> entries_;
};

struct FieldInfo {
    std::string name;
    std::function<void(Component&, const nlohmann::json&, const LoadContext&)> read;
    std::function<void(const Component&, Component&, const CopyMap&)> copy;
};

struct OpInfo {
    std::string name;
    size_t arity = 0;
    // Calls the operation; returns the routine when the operation builds one.
    std::function<std::optional<Routine>(Component&, std::span<const Value>)> call;
};

class TypeInfoBase {
public:
    virtual ~TypeInfoBase() = default;
    const std::string& name() const { return name_; }
    const FieldInfo* FindField(std::string_view n) const;
    const OpInfo* FindOp(std::string_view n) const;
    const std::vector<FieldInfo>& fields() const { return fields_; }
    const std::vector<OpInfo>& ops() const { return ops_; }
    std::shared_ptr<Component> Create() const;
    // A new component of the same type with the described fields copied.
    std::shared_ptr<Component> Clone(const Component& from, const CopyMap& map) const;
    void CopyFields(const Component& from, Component& to, const CopyMap& map) const;
    std::type_index cppType() const { return cppType_; }
    // The per-frame hooks this type overrides (FrameHook bits); the engine calls no others.
    unsigned frameHooks() const { return frameHooks_; }
    // A number of its own, never given to another type description: what the engine keys its
    // per-type answers on (see SceneObject::GetComponent).
    int slot() const { return slot_; }

protected:
    TypeInfoBase(std::string name, std::type_index t, unsigned frameHooks);
    std::string name_;
    std::type_index cppType_;
    unsigned frameHooks_;
    int slot_;
    std::function<std::shared_ptr<Component>()> factory_;
    std::vector<FieldInfo> fields_;
    std::vector<OpInfo> ops_;
};

namespace detail {
template <class R>
std::optional<Routine> Wrap(std::function<R()> f) {
    if constexpr (std::is_same_v<R, Routine>) {
        return std::optional<Routine>(f());
    } else {
        f();
        return std::nullopt;
    }
}
}  // namespace detail

namespace detail {
// A member pointer of this type means the hook is Component's own empty one.
template <class Pointer>
constexpr bool DeclaredBelowComponent = !std::is_same_v<Pointer, void (Component::*)()>;
}  // namespace detail

// The FrameHook hooks T overrides. A hook T hides from outside or overloads counts as overridden.
template <class T>
constexpr unsigned FrameHooksOf() {
    unsigned hooks = 0;
    if constexpr (!requires { &T::Start; }) hooks |= FrameHook::kStart;
    else if constexpr (detail::DeclaredBelowComponent<decltype(&T::Start)>) hooks |= FrameHook::kStart;
    if constexpr (!requires { &T::FixedUpdate; }) hooks |= FrameHook::kFixedUpdate;
    else if constexpr (detail::DeclaredBelowComponent<decltype(&T::FixedUpdate)>) hooks |= FrameHook::kFixedUpdate;
    if constexpr (!requires { &T::Update; }) hooks |= FrameHook::kUpdate;
    else if constexpr (detail::DeclaredBelowComponent<decltype(&T::Update)>) hooks |= FrameHook::kUpdate;
    if constexpr (!requires { &T::LateUpdate; }) hooks |= FrameHook::kLateUpdate;
    else if constexpr (detail::DeclaredBelowComponent<decltype(&T::LateUpdate)>) hooks |= FrameHook::kLateUpdate;
    return hooks;
}

template <class T>
class TypeInfo : public TypeInfoBase {
public:
    explicit TypeInfo(std::string name) : TypeInfoBase(std::move(name), typeid(T), FrameHooksOf<T>()) {
        if constexpr (std::is_default_constructible_v<T>) factory_ = [] { return std::allocate_shared<T>(SmallBlockAllocator<T>{}); };
    }

    template <class M, class C>
    TypeInfo& field(std::string name, M C::*member) {
        static_assert(std::is_base_of_v<C, T>);
        fields_.push_back(FieldInfo{
            name,
            [member](Component& c, const nlohmann::json& j, const LoadContext& ctx) {
                Codec<M>::Read(j, static_cast<T&>(c).*member, ctx);
            },
            [member](const Component& from, Component& to, const CopyMap& map) {
                Codec<M>::Copy(static_cast<const T&>(from).*member, static_cast<T&>(to).*member, map);
            }});
        return *this;
    }

    // A field read through custom code (a setter that must run side effects, say).
    TypeInfo& field(std::string name, std::function<void(T&, const nlohmann::json&, const LoadContext&)> read,
                    std::function<void(const T&, T&, const CopyMap&)> copy) {
        fields_.push_back(FieldInfo{
            name, [read](Component& c, const nlohmann::json& j, const LoadContext& ctx) { read(static_cast<T&>(c), j, ctx); },
            [copy](const Component& f, Component& t, const CopyMap& m) { copy(static_cast<const T&>(f), static_cast<T&>(t), m); }});
        return *this;
    }

    // The fields a base class S of T describes (static void S::Describe(FieldSet<S>&)).
    template <class S>
    TypeInfo& fields() {
        static_assert(std::is_base_of_v<S, T>);
        return AddPart<S>([](auto& t) -> auto& { return t; });
    }
    // The fields a member struct of T describes, named as T's own.
    template <class S, class C>
    TypeInfo& fields(S C::*member) {
        static_assert(std::is_base_of_v<C, T>);
        return AddPart<S>([member](auto& t) -> auto& { return t.*member; });
    }

    template <class R, class C, class... A>
    TypeInfo& op(std::string name, R (C::*method)(A...)) {
        return AddOp<R, A...>(std::move(name), [method](T& t, auto&&... a) { return (t.*method)(std::forward<decltype(a)>(a)...); });
    }
    template <class R, class C, class... A>
    TypeInfo& op(std::string name, R (C::*method)(A...) const) {
        return AddOp<R, A...>(std::move(name), [method](T& t, auto&&... a) { return (t.*method)(std::forward<decltype(a)>(a)...); });
    }

private:
    // `part` finds the S inside a T, const or not.
    template <class S, class Part>
    TypeInfo& AddPart(Part part) {
        FieldSet<S> set;
        S::Describe(set);
        for (const auto& e : set.entries())
            fields_.push_back(FieldInfo{
                e.name,
                [part, read = e.read](Component& c, const nlohmann::json& j, const LoadContext& ctx) {
                    read(part(static_cast<T&>(c)), j, ctx);
                },
                [part, copy = e.copy](const Component& from, Component& to, const CopyMap& map) {
                    copy(part(static_cast<const T&>(from)), part(static_cast<T&>(to)), map);
                }});
        return *this;
    }

    template <class R, class... A, class F>
    TypeInfo& AddOp(std::string name, F f) {
        OpInfo info;
        info.name = name;
        info.arity = sizeof...(A);
        info.call = [f, name](Component& c, std::span<const Value> args) -> std::optional<Routine> {
            if (args.size() != sizeof...(A))
                throw ValueError(name + " takes " + std::to_string(sizeof...(A)) + " argument(s), got " +
                                 std::to_string(args.size()));
            return CallWith<R, A...>(f, static_cast<T&>(c), args, std::index_sequence_for<A...>{});
        };
        ops_.push_back(std::move(info));
        return *this;
    }
    template <class R, class... A, class F, size_t... I>
    static std::optional<Routine> CallWith(F& f, T& t, std::span<const Value> args, std::index_sequence<I...>) {
        return detail::Wrap<R>(std::function<R()>([&] { return f(t, args[I].template As<std::decay_t<A>>()...); }));
    }
};

class Registry {
public:
    static Registry& Get();

    template <class T>
    TypeInfo<T>& Register(std::string name) {
        auto info = std::make_unique<TypeInfo<T>>(name);
        if constexpr (requires(TypeInfo<T>& t) { T::Describe(t); }) T::Describe(*info);
        TypeInfo<T>& ref = *info;
        Add(std::move(info));
        return ref;
    }
    const TypeInfoBase* Find(std::string_view name) const;
    const TypeInfoBase* Find(std::type_index type) const;
    // Goes up with every registration: answers kept from earlier lookups may be out of date.
    uint64_t generation() const { return generation_; }
    std::shared_ptr<Component> Create(std::string_view name) const;
    std::vector<std::string> TypeNames() const;

private:
    void Add(std::unique_ptr<TypeInfoBase> info);
    std::map<std::string, std::unique_ptr<TypeInfoBase>, std::less<>> byName_;
    std::unordered_map<std::type_index, const TypeInfoBase*> byType_;
    uint64_t generation_ = 1;  // counts registrations
};

}  // namespace md
