// SPDX-License-Identifier: MIT
#include "engine/core/Registry.h"

#include <functional>
#include <iomanip>
#include <sstream>

#include "engine/core/Lifecycle.h"
#include "engine/core/Scene.h"

namespace md {

// Fifteen digits keep the limits in plain form: the stream's default of six would show 1000000 as
// 1e+06.
std::string NumberRange(double lowest, double highest, bool whole) {
    auto shown = [](double v) {
        std::ostringstream s;
        s << std::setprecision(15) << v;
        return s.str();
    };
    return std::string(whole ? "a whole number" : "a number") + " from " + shown(lowest) + " to " + shown(highest);
}

// The caller must pass the first of n floats that lie one after another, as the members of Vec2,
// Vec3 and Color are used here. Elements are written as they are read, so a failure part way
// leaves the earlier ones changed.
void ReadFloats(const nlohmann::json& j, float* out, int n, const LoadContext& ctx, std::string_view what) {
    if (!j.is_array() || static_cast<int>(j.size()) != n) ctx.Fail(what);
    for (int i = 0; i < n; ++i) {
        if (!j[i].is_number()) ctx.Fail(what);
        out[i] = ReadNumber<float>(j[i], ctx.At(static_cast<size_t>(i)));
    }
}

void Codec<Color>::Read(const nlohmann::json& j, Color& o, const LoadContext& c) {
    if (j.is_array()) {
        if (j.size() == 3) {
            ReadFloats(j, &o.r, 3, c, "[r, g, b] or [r, g, b, a]");
            o.a = 1;
        } else {
            // Lists of any length other than three come here, and ReadFloats refuses all but four.
            ReadFloats(j, &o.r, 4, c, "[r, g, b] or [r, g, b, a]");
        }
        return;
    }
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        if (!s.empty() && s[0] == '#' && (s.size() == 7 || s.size() == 9)) {
            try {
                uint32_t rgb = static_cast<uint32_t>(std::stoul(s.substr(1, 6), nullptr, 16));
                // The last two digits are the alpha: in "#FF800080" they are 80, which is 128 /
                // 255, about 0.5. Six digits alone give an opaque colour.
                float a = s.size() == 9 ? std::stoul(s.substr(7, 2), nullptr, 16) / 255.0f : 1.0f;
                o = Color::Hex(rgb, a);
                return;
            } catch (const std::exception&) {
            }
        }
        // The lookup is empty until one is installed, and calling an empty std::function would
        // throw. Text that stoul could not read as hex also gets its try here.
        if (namedColors)
            if (auto named = namedColors(s)) {
                o = *named;
                return;
            }
    }
    c.Fail("a colour: [r, g, b, a], \"#RRGGBB\" or a palette name");
}

// The value must already have passed IsReference, since the first character is cut off unchecked.
// ReadReference calls this from the deferred work, when objects further down the file can be found
// too. The result is not null: a path that names nothing fails, as does a context without a
// resolver.
SceneObject* ResolveReference(const nlohmann::json& j, const LoadContext& ctx) {
    std::string path = j.get<std::string>().substr(1);
    SceneObject* o = ctx.resolve ? ctx.resolve(path, ctx.self) : nullptr;
    if (!o) ctx.Fail("a reference to an existing object, but \"@" + path + "\" names none");
    return o;
}

TypeInfoBase::TypeInfoBase(std::string name, std::type_index t, unsigned frameHooks)
    : name_(std::move(name)), cppType_(t), frameHooks_(frameHooks) {
    static int nextSlot = 0;
    slot_ = nextSlot++;
}

// The first field of that name wins. The pointer leads into the vector, so describing another
// field afterwards may invalidate it.
const FieldInfo* TypeInfoBase::FindField(std::string_view n) const {
    for (auto& f : fields_)
        if (f.name == n) return &f;
    return nullptr;
}

const OpInfo* TypeInfoBase::FindOp(std::string_view n) const {
    for (auto& o : ops_)
        if (o.name == n) return &o;
    return nullptr;
}

std::shared_ptr<Component> TypeInfoBase::Create() const {
    // The factory is set only for types that can be default constructed.
    if (!factory_) throw DataError(name_ + " cannot be created from data");
    auto c = factory_();
    // CopyTree and Instantiate reach the description through this pointer; a component without it
    // is left out of copies.
    c->type_ = this;
    return c;
}

void TypeInfoBase::CopyFields(const Component& from, Component& to, const CopyMap& map) const {
    for (auto& f : fields_) f.copy(from, to, map);
}

std::shared_ptr<Component> TypeInfoBase::Clone(const Component& from, const CopyMap& map) const {
    auto c = Create();
    CopyFields(from, *c, map);
    c->enabled_ = from.enabled();
    return c;
}

Registry& Registry::Get() {
    static Registry r;
    return r;
}

void Registry::Add(std::unique_ptr<TypeInfoBase> info) {
    ++generation_;
    // This plain pointer stays good after the move below, which hands over ownership without
    // moving the description itself.
    byType_[info->cppType()] = info.get();
    std::string name = info->name();
    byName_[name] = std::move(info);
}

const TypeInfoBase* Registry::Find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second.get();
}

// Matches the exact type only; a base class does not find the types derived from it.
const TypeInfoBase* Registry::Find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

// An unknown name gives null, while a known type that has no factory throws a DataError.
std::shared_ptr<Component> Registry::Create(std::string_view name) const {
    const TypeInfoBase* t = Find(name);
    return t ? t->Create() : nullptr;
}

std::vector<std::string> Registry::TypeNames() const {
    std::vector<std::string> out;
    for (auto& [n, _] : byName_) out.push_back(n);
    return out;
}

// ---- Destroy and Instantiate ----

void Destroy(SceneObject& object) { Lifecycle::QueueDestroy(object); }
void Destroy(Component& component) { Lifecycle::QueueDestroy(component); }
void Renew(SceneObject& object) { Lifecycle::Renew(object); }

namespace {

// First pass of Instantiate: builds the objects and bare components, and notes each original with
// its copy in map and pairs. No described field is copied yet, because a reference may point to a
// part of the tree that has no copy so far.
SceneObject& CopyTree(const SceneObject& src, Transform* parent, Scene* scene, CopyMap& map,
                      std::vector<std::pair<const Component*, Component*>>& pairs) {
    SceneObject& dst = parent ? SceneObject::Create(src.name(), *parent) : SceneObject::Create(src.name(), scene);
    map.objects[&src] = &dst;
    dst.SetTag(src.tag());
    dst.SetLayer(src.layer());
    dst.SetActive(src.activeSelf());
    if (src.transform().hasRect()) {
        dst.transform().EnsureRect();
        dst.transform().SetRect(src.transform().rect());
    }
    dst.transform().SetLocalPosition(src.transform().localPosition());
    dst.transform().SetLocalRotation(src.transform().localRotation());
    dst.transform().SetLocalScale(src.transform().localScale());
    for (auto& c : src.components()) {
        if (c->destroyed()) continue;
        const TypeInfoBase* t = c->typeInfo();
        if (!t) continue;  // helper components that cannot be described are not copied
        auto copy = t->Create();
        Component& added = dst.AddComponent(copy);
        map.components[c.get()] = &added;
        pairs.emplace_back(c.get(), &added);
    }
    for (auto& child : src.transform().children())
        if (!child->destroyed()) CopyTree(*child, &dst.transform(), scene, map, pairs);
    return dst;
}

}  // namespace

// Copies in two passes. If a root component refers to a child, copying its fields before the child
// exists would leave CopyMap::Map without an entry, and the copy would still point at the
// original's child. With the map complete, references inside the tree move to the copies and those
// leading outside stay as they are.
SceneObject& Instantiate(const SceneObject& original, Transform* parent) {
    CopyMap map;
    std::vector<std::pair<const Component*, Component*>> pairs;
    Scene* scene = parent ? parent->gameObject().scene() : &SceneManager::GetActiveScene();
    SceneObject* copy = nullptr;
    {
        Lifecycle::BuildGuard guard;
        copy = &CopyTree(original, parent, scene, map, pairs);
        for (auto& [from, to] : pairs) {
            from->typeInfo()->CopyFields(*from, *to, map);
            if (!from->enabled()) to->SetEnabled(false);
        }
        // Without a parent the local values taken over by CopyTree no longer have the original's
        // parent beneath them. An original at local x 1 under an unturned, unscaled parent at x 10
        // stands at 11, and the copy is put there. Under a given parent the local values are kept,
        // so the copy is placed relative to that parent.
        if (!parent) {
            copy->transform().SetPosition(original.transform().position());
            copy->transform().SetRotation(original.transform().rotation());
        }
    }
    // Comes last, after the guard's scope has closed, so that the tree is activated with its
    // fields, references and enabled flags already in place.
    Lifecycle::ActivateTree(*copy);
    return *copy;
}

}  // namespace md
