// SPDX-License-Identifier: MIT
#include "engine/data/SceneFiles.h"

#include <fstream>
#include <sstream>

#include "engine/core/Layers.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"

namespace md {
namespace fs = std::filesystem;

namespace {
// Turns JSON scene and template files into trees of scene objects. A scene is built in a staging
// Scene and moved into its target later, by the function that Prepare returns; a template is built
// directly below a parent or in the active scene and then activated. Both go through
// ObjectBuilder, which creates objects and reads their fields first and leaves queued work, such
// as references to other objects, to Finish. Template documents are cached by name, and faults in
// a file surface as errors that tell where in the file they are.
SceneFiles*& CurrentFiles() {
    static SceneFiles* f = nullptr;
    return f;
}

// Layers are bits of 32-bit masks.
constexpr int kLastLayer = 31;

// Apply refuses any other key. A "comment" is accepted and ignored; a new key needs an entry here
// as well as code that reads it.
const char* const kObjectKeys[] = {"name", "tag", "layer", "active", "position", "rotation", "scale", "rect",
                                   "components", "children", "template", "override", "comment"};

bool IsObjectKey(const std::string& k) {
    for (const char* key : kObjectKeys)
        if (k == key) return true;
    return false;
}

std::string FieldList(const TypeInfoBase& t) {
    std::string s;
    for (auto& f : t.fields()) s += (s.empty() ? "" : ", ") + f.name;
    return s.empty() ? "no fields" : s;
}

// Finds the object a reference names. "." and "./A" start at self, "../A" at its parent, and any
// other path at a root's name. Null means that nothing matched.
SceneObject* ResolveAmong(std::string_view path, SceneObject* self, const std::vector<SceneObject*>& roots) {
    if (path == ".") return self;
    if (path.rfind("./", 0) == 0) {
        if (!self) return nullptr;
        Transform* t = self->transform().Find(path.substr(2));
        return t ? &t->gameObject() : nullptr;
    }
    if (path.rfind("../", 0) == 0) {
        SceneObject* at = self;
        // Each round removes one "../" and climbs one parent, so "../../Panel" looks for Panel
        // below the grandparent. Climbing above a root gives null.
        while (path.rfind("../", 0) == 0) {
            if (!at || !at->transform().parent()) return nullptr;
            at = &at->transform().parent()->gameObject();
            path = path.substr(3);
        }
        if (path.empty()) return at;
        Transform* t = at->transform().Find(path);
        return t ? &t->gameObject() : nullptr;
    }
    size_t slash = path.find('/');
    std::string_view rootName = path.substr(0, slash);
    for (SceneObject* r : roots) {
        if (r->name() != rootName) continue;
        if (slash == std::string_view::npos) return r;
        // Roots may share a name, so when the rest of the path is absent below this one the loop
        // tries the next.
        if (Transform* t = r->transform().Find(path.substr(slash + 1))) return &t->gameObject();
    }
    // A template may point at objects of the scene it is copied into.
    return Find::Object(path);
}

Vec3 ReadVec3(const nlohmann::json& j, const LoadContext& ctx) {
    Vec3 v;
    Codec<Vec3>::Read(j, v, ctx);
    return v;
}

}  // namespace

SceneFiles::SceneFiles(fs::path assetsDir) : assets_(std::move(assetsDir)) {}

SceneFiles* SceneFiles::Current() { return CurrentFiles(); }
// Keeps a bare pointer without owning it: the object must outlive its time as the current one, or
// be replaced here first.
void SceneFiles::SetCurrent(SceneFiles* files) { CurrentFiles() = files; }

nlohmann::json SceneFiles::ReadJson(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw DataError(file.string() + ": cannot be opened");
    std::stringstream buf;
    buf << in.rdbuf();
    return ParseJson(buf.str(), file.string());
}

// Parses text that may contain comments and turns the library's exceptions into DataError, so that
// callers have one kind of error to handle. The file name serves only the messages.
nlohmann::json SceneFiles::ParseJson(const std::string& text, const std::string& file) {
    try {
        return nlohmann::json::parse(text, nullptr, true, /*ignore_comments=*/true);
    } catch (const nlohmann::json::out_of_range& e) {
        // A number too large for any type.
        throw DataError(file + ": the file cannot be read (" + e.what() + ")");
    } catch (const nlohmann::json::parse_error& e) {
        size_t line = 1, col = 1;
        for (size_t i = 0; i + 1 < e.byte && i < text.size(); ++i) {
            if (text[i] == '\n') {
                line++;
                col = 1;
            } else {
                col++;
            }
        }
        std::string what = e.what();
        // Drops the library's own prefix, which repeats the position; a message without these
        // words is kept whole.
        size_t cut = what.find("syntax error");
        throw DataError(file + ":" + std::to_string(line) + ":" + std::to_string(col) +
                        ": the file is not valid JSON (" + (cut == std::string::npos ? what : what.substr(cut)) + ")");
    }
}

// Names come from data files and are joined to a folder, so separators and dot names are refused:
// a name can only mean a file directly in that folder. The longest one, 250 bytes, makes 255 with
// ".json".
void SceneFiles::CheckPlainName(const std::string& name, std::string_view what) {
    // With ".json" it must still fit the file system's longest file name.
    constexpr size_t kLongestName = 250;
    bool plain = !name.empty() && name.size() <= kLongestName && name != "." && name != "..";
    for (char c : name) plain = plain && c != '/' && c != '\\' && c != '\0';
    if (!plain) throw DataError(std::string(what) + " name \"" + name + "\" is not a plain file name");
}

fs::path SceneFiles::FileInFolder(const fs::path& folder, const std::string& name, std::string_view what) {
    CheckPlainName(name, what);
    return folder / (name + ".json");
}

// Reads a template's file on first use and then answers from the cache. Builders keep references
// and pointers into the returned document while nested templates are being added, so entries of
// templates_ must stay in place when it grows.
const nlohmann::json& SceneFiles::TemplateJson(const std::string& name) {
    auto it = templates_.find(name);
    if (it != templates_.end()) return it->second;
    fs::path p = FileInFolder(assets_ / "templates", name, "template");
    if (!fs::exists(p)) throw DataError("template \"" + name + "\" does not exist (looked for " + p.string() + ")");
    return templates_.emplace(name, ReadJson(p)).first->second;
}

SceneSource::Builder SceneFiles::Prepare(const std::string& sceneName) {
    fs::path p = FileInFolder(assets_ / "scenes", sceneName, "scene");
    if (!fs::exists(p)) throw DataError("scene \"" + sceneName + "\" has no file (looked for " + p.string() + ")");
    return PrepareDocument(sceneName, ReadJson(p), p.string());
}

// Checks the document and builds all its objects before the target scene is touched, so a faulty
// file leaves the target as it was. The staged objects wait in the returned function.
SceneSource::Builder SceneFiles::PrepareDocument(const std::string& sceneName, const nlohmann::json& doc,
                                                 const std::string& file) {
    LoadContext top{file, "", nullptr, nullptr, nullptr};
    if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array())
        top.Fail("{\"scene\": NAME, \"objects\": [...]}");
    for (auto& [k, _] : doc.items())
        if (k != "scene" && k != "objects" && k != "comment") top.At(k).Fail("the keys scene and objects");
    if (doc.contains("scene") && doc["scene"] != sceneName)
        top.At("scene").Fail("the scene name \"" + sceneName + "\" (the file's name)");

    auto staging = std::make_shared<Scene>(sceneName, -1);
    ObjectBuilder builder(*this, file);
    {
        // The guard spans Finish as well as Build, since the objects are not complete until their
        // queued references are filled in.
        Lifecycle::BuildGuard guard;
        std::vector<SceneObject*> roots;
        try {
            const auto& objs = doc["objects"];
            LoadContext ctx = builder.Context().At("objects");
            // The builder learns the roots only in Finish; a lookup by root name made during this
            // loop would find none of them.
            for (size_t i = 0; i < objs.size(); ++i) roots.push_back(&builder.Build(objs[i], nullptr, staging.get(), ctx.At(i)));
            builder.Finish(roots);
        } catch (...) {
            // The half-built objects go with the staging scene; nothing ran on them.
            throw;
        }
    }
    // The captured pointer keeps the staging scene alive until the objects are handed over. If the
    // function is dropped without being called, they go with it.
    return [staging](Scene& target) { target.AdoptRoots(*staging); };
}

// Makes a live copy of a template below the parent, or as a root of the active scene when there is
// none.
SceneObject& SceneFiles::Instantiate(const std::string& templateName, Transform* parent) {
    const nlohmann::json& spec = TemplateJson(templateName);
    std::string file = (assets_ / "templates" / (templateName + ".json")).string();
    ObjectBuilder builder(*this, file);
    SceneObject* o = nullptr;
    {
        Lifecycle::BuildGuard guard;
        o = &builder.Build(spec, parent, parent ? nullptr : &SceneManager::GetActiveScene(), builder.Context());
        // As the only root, the copy is searched first when a path starts with its name; other
        // names fall through to the wider search.
        builder.Finish({o});
    }
    // Activation waits until the guard has ended and Finish has run, so components start with
    // their references in place.
    Lifecycle::ActivateTree(*o);
    return *o;
}

// ---- ObjectBuilder ----

ObjectBuilder::ObjectBuilder(SceneFiles& files, std::string file) : files_(files), file_(std::move(file)) {}

// The context borrows the builder's queue and root list, so neither it nor a copy of it may be
// used after the builder is gone.
LoadContext ObjectBuilder::Context() const {
    LoadContext c;
    c.file = file_;
    c.deferred = const_cast<std::vector<std::function<void()>>*>(&deferred_);
    // Taken by address because the list is still empty now; lookups run from Finish see the roots
    // set there.
    const std::vector<SceneObject*>* roots = &roots_;
    c.resolve = [roots](std::string_view path, SceneObject* self) { return ResolveAmong(path, self, *roots); };
    return c;
}

// Creates one object with everything below it. A description with "template" first builds that
// template, which may itself name another, and then applies its own keys on top, so they win over
// the template's values.
SceneObject& ObjectBuilder::Build(const nlohmann::json& spec, Transform* parent, Scene* scene, const LoadContext& ctx) {
    if (!spec.is_object()) ctx.Fail("an object description {\"name\": ...}");
    SceneObject* o = nullptr;
    if (spec.contains("template")) {
        if (!spec["template"].is_string()) ctx.At("template").Fail("a template name");
        std::string name = spec["template"].get<std::string>();
        // Counts templates being built inside one another. Sixteen levels pass and the seventeenth
        // fails, which ends the recursion when a template contains itself.
        if (++templateDepth_ > 16) ctx.At("template").Fail("templates that do not contain themselves");
        fs::path tpath;
        try {
            tpath = SceneFiles::FileInFolder(files_.assetsDir() / "templates", name, "template");
        } catch (const DataError& e) {
            ctx.At("template").Fail(std::string("a template name, but the ") + e.what());
        }
        // TemplateJson checks this too, but here the error can point at the key that asked for the
        // template.
        if (!fs::exists(tpath))
            ctx.At("template").Fail("an existing template, but \"" + name + "\" has no file (" + tpath.string() + ")");
        const nlohmann::json& tspec = files_.TemplateJson(name);
        // Starts from a fresh context rather than ctx, so that positions in error messages are
        // counted from the top of the template's own file.
        LoadContext tctx = Context();
        tctx.file = tpath.string();
        // In a template file, "@Root/..." with the template's own root name means this copy of it,
        // wherever the copy is placed (below a scene's canvas, say).
        auto copy = std::make_shared<SceneObject*>(nullptr);
        const std::string rootName = tspec.is_object() ? tspec.value("name", std::string()) : std::string();
        // The pointer is shared because the copy does not exist yet; it is filled in after Build
        // returns, in time for the lookups in Finish. With a root named "Card", the path
        // "Card/Icon" searches this copy alone, and a missing Icon gives null instead of a match
        // in another Card.
        tctx.resolve = [copy, rootName, outer = tctx.resolve](std::string_view path, SceneObject* self) -> SceneObject* {
            const std::string_view first = path.substr(0, path.find('/'));
            if (*copy && !rootName.empty() && first == rootName) {
                if (first.size() == path.size()) return *copy;
                Transform* t = (*copy)->transform().Find(path.substr(first.size() + 1));
                return t ? &t->gameObject() : nullptr;
            }
            return outer(path, self);
        };
        o = &Build(tspec, parent, scene, tctx);
        *copy = o;
        templateDepth_--;
        Apply(*o, spec, ctx, true);
    } else {
        std::string name = spec.contains("name") && spec["name"].is_string() ? spec["name"].get<std::string>() : "";
        if (name.empty()) ctx.At("name").Fail("a non-empty object name");
        o = parent ? &SceneObject::Create(name, *parent) : &SceneObject::Create(name, scene);
        Apply(*o, spec, ctx, false);
    }
    return *o;
}

// Writes the keys present in the description and leaves everything else as it is. That lets the
// same code fill a new object, adjust a template's copy and carry out an override. The order
// matters: children come before overrides, so that an override can also reach children added by
// the same description.
void ObjectBuilder::Apply(SceneObject& o, const nlohmann::json& spec, const LoadContext& ctx, bool onTemplate) {
    if (!spec.is_object()) ctx.Fail("an object description");
    // Far deeper than any real scene, and shallow enough that the builder's stack never runs out.
    constexpr int kDeepest = 64;
    // Counts nested calls, from children and overrides alike: depth 64 passes and 65 fails. The
    // destructor lowers the count even when an error is thrown.
    struct Nesting {
        int& depth;
        explicit Nesting(int& d) : depth(++d) {}
        ~Nesting() { --depth; }
    } nesting(nesting_);
    if (nesting_ > kDeepest) ctx.Fail("objects nested at most " + std::to_string(kDeepest) + " deep");
    for (auto& [k, _] : spec.items())
        if (!IsObjectKey(k))
            ctx.At(k).Fail("one of name, tag, layer, active, position, rotation, scale, rect, components, children, "
                           "template, override");
    if (spec.contains("name")) {
        if (!spec["name"].is_string() || spec["name"].get<std::string>().empty()) ctx.At("name").Fail("a non-empty name");
        o.SetName(spec["name"].get<std::string>());
    }
    LoadContext here = ctx;
    // From here on, relative references such as "./Icon" start at this object.
    here.self = &o;
    if (spec.contains("tag")) {
        if (!spec["tag"].is_string()) here.At("tag").Fail("a tag name");
        o.SetTag(spec["tag"].get<std::string>());
    }
    if (spec.contains("layer")) {
        const auto& l = spec["layer"];
        if (l.is_number()) o.SetLayer(ReadNumber<int>(l, here.At("layer"), 0, kLastLayer));
        else if (l.is_string() && Layers::NameToLayer(l.get<std::string>())) o.SetLayer(*Layers::NameToLayer(l.get<std::string>()));
        else here.At("layer").Fail("a layer number or one of Default, TransparentFX, Ignore Raycast, Water, UI");
    }
    if (spec.contains("active")) {
        if (!spec["active"].is_boolean()) here.At("active").Fail("true or false");
        o.SetActive(spec["active"].get<bool>());
    }
    // Comes before the position because a rectangle determines the local x and y; a position given
    // as well is then set on an object that already has its rectangle.
    if (spec.contains("rect")) ApplyRect(o, spec["rect"], here.At("rect"));
    if (spec.contains("position")) o.transform().SetLocalPosition(ReadVec3(spec["position"], here.At("position")));
    if (spec.contains("rotation")) {
        const auto& r = spec["rotation"];
        // A single number is a turn about z in degrees, so 90 is a quarter turn in the plane;
        // otherwise three Euler angles are read.
        if (r.is_number()) o.transform().SetLocalEulerZ(ReadNumber<float>(r, here.At("rotation")));
        else {
            Vec3 e = ReadVec3(r, here.At("rotation"));
            o.transform().SetLocalRotation(Quat::Euler(e.x, e.y, e.z));
        }
    }
    if (spec.contains("scale")) {
        const auto& s = spec["scale"];
        // A single number scales all axes alike: 2 becomes (2, 2, 2).
        if (s.is_number()) {
            const float all = ReadNumber<float>(s, here.At("scale"));
            o.transform().SetLocalScale({all, all, all});
        } else {
            o.transform().SetLocalScale(ReadVec3(s, here.At("scale")));
        }
    }
    if (spec.contains("components")) {
        const auto& list = spec["components"];
        if (!list.is_array()) here.At("components").Fail("a list of components");
        for (size_t i = 0; i < list.size(); ++i) ApplyComponent(o, list[i], here.At("components").At(i));
    }
    if (spec.contains("children")) {
        const auto& list = spec["children"];
        if (!list.is_array()) here.At("children").Fail("a list of objects");
        // No scene is passed, since the parent already decides where a child belongs. On a
        // template's copy these children are added to those the template brought.
        for (size_t i = 0; i < list.size(); ++i) Build(list[i], &o.transform(), nullptr, here.At("children").At(i));
    }
    if (spec.contains("override")) {
        const auto& ov = spec["override"];
        if (!ov.is_object()) here.At("override").Fail("an object of \"Child/Path\": {...}");
        // Paths start below this object, and each partial description goes through Apply again, so
        // it can change components, add children or hold overrides of its own.
        for (auto& [path, partial] : ov.items()) {
            Transform* t = o.transform().Find(path);
            if (!t) here.At("override").At(path).Fail("a path below \"" + o.name() + "\", but it names no object");
            Apply(t->gameObject(), partial, here.At("override").At(path), true);
        }
    }
    (void)onTemplate;
}

// Changes only the rectangle values that are given; the others keep what a template set, or the
// defaults of RectData on an object that had no rectangle.
void ObjectBuilder::ApplyRect(SceneObject& o, const nlohmann::json& spec, const LoadContext& ctx) {
    if (!spec.is_object()) ctx.Fail("a rectangle {anchorMin, anchorMax, pivot, anchoredPosition, size}");
    o.transform().EnsureRect();
    RectData r = o.transform().rect();
    auto vec2 = [&](const char* key, Vec2& out) {
        if (spec.contains(key)) Codec<Vec2>::Read(spec[key], out, ctx.At(key));
    };
    for (auto& [k, _] : spec.items())
        if (k != "anchorMin" && k != "anchorMax" && k != "anchor" && k != "pivot" && k != "anchoredPosition" &&
            k != "size" && k != "offsetMin" && k != "offsetMax")
            ctx.At(k).Fail("one of anchor, anchorMin, anchorMax, pivot, anchoredPosition, size, offsetMin, offsetMax");
    // The shorthand sets both anchors and is read first, so that a separate key can refine it:
    // anchor [0, 1] with anchorMax [1, 1] leaves the minimum at (0, 1) and stretches the width
    // only.
    if (spec.contains("anchor")) {
        Vec2 a;
        Codec<Vec2>::Read(spec["anchor"], a, ctx.At("anchor"));
        r.anchorMin = r.anchorMax = a;
    }
    vec2("anchorMin", r.anchorMin);
    vec2("anchorMax", r.anchorMax);
    vec2("pivot", r.pivot);
    vec2("anchoredPosition", r.anchoredPosition);
    vec2("size", r.sizeDelta);
    // Stored before the offsets are applied, because those setters change the transform's own
    // rectangle; writing r after them would undo their work. Offsets therefore win over size and
    // anchoredPosition.
    o.transform().SetRect(r);
    if (spec.contains("offsetMin")) {
        Vec2 v;
        Codec<Vec2>::Read(spec["offsetMin"], v, ctx.At("offsetMin"));
        o.transform().SetOffsetMin(v);
    }
    if (spec.contains("offsetMax")) {
        Vec2 v;
        Codec<Vec2>::Read(spec["offsetMax"], v, ctx.At("offsetMax"));
        o.transform().SetOffsetMax(v);
    }
}

// Sets fields on the object's component of the given type, adding one only if there is none.
// Naming a type that a template already gave thus changes that component, and listing a type twice
// changes the same one twice.
void ObjectBuilder::ApplyComponent(SceneObject& o, const nlohmann::json& spec, const LoadContext& ctx) {
    if (!spec.is_object() || !spec.contains("type") || !spec["type"].is_string())
        ctx.Fail("a component {\"type\": \"Name\", field: value ...}");
    std::string type = spec["type"].get<std::string>();
    const TypeInfoBase* info = Registry::Get().Find(type);
    if (!info) ctx.At("type").Fail("a known component type, but \"" + type + "\" is unknown");
    Component* c = o.GetComponentByTypeName(type);
    if (!c) c = &o.AddComponent(info->Create());
    // The JSON library walks keys in sorted order, so a whole field such as "onClick" is read
    // before "onClick/1/arg" changes a part of it, whatever their order in the file.
    for (auto& [key, value] : spec.items()) {
        if (key == "type") continue;
        if (key == "enabled") {
            if (!value.is_boolean()) ctx.At(key).Fail("true or false");
            c->SetEnabled(value.get<bool>());
            continue;
        }
        // "onClick/1/arg" splits into the field onClick and the path "/1/arg"; a key without a
        // slash is the field name itself.
        const size_t slash = key.find('/');
        const std::string name = key.substr(0, slash);
        const FieldInfo* f = info->FindField(name);
        if (!f) ctx.At(key).Fail("a field of " + type + " (" + FieldList(*info) + "), but it has none named \"" + name + "\"");
        // Remembers for each component and field the JSON it was last read from, so that a later
        // description can change a part of it. Only a pointer is kept, so the documents must
        // outlive the builder's work.
        FieldSource& source = fieldSources_[{c, name}];
        if (slash == std::string::npos) {
            source = {&value, ctx};
            f->read(*c, value, ctx.At(name));
            continue;
        }
        if (!source.value) ctx.At(key).Fail("a part of a value given earlier, but " + name + " was given none in a file");
        // The change goes into a copy because the original may be a cached template that later
        // copies read again. The copy becomes the new source, so further changes add up. Its
        // address is kept, so patched_ must not move its elements as it grows.
        source.value = &patched_.emplace_back(Patched(*source.value, key.substr(slash), value, ctx.At(key)));
        // References in the value still mean what they meant where it was first given (a template's
        // own root, say); faults are reported at the key that changed it.
        LoadContext at = source.context.At(name);
        at.file = ctx.file;
        at.where = ctx.At(name).where;
        // The whole field is read again from the patched value, not just the changed part.
        f->read(*c, *source.value, at);
    }
}

// Returns a copy of the value with one part replaced. For [{"arg": 1}, {"arg": 2}], the path
// "/1/arg" and the part 5 give [{"arg": 1}, {"arg": 5}], while "/2" is refused because the list
// has two entries.
nlohmann::json ObjectBuilder::Patched(const nlohmann::json& whole, const std::string& pointer, const nlohmann::json& part,
                                      const LoadContext& ctx) {
    nlohmann::json::json_pointer at;
    try {
        // This is JSON Pointer syntax, where "~1" stands for a slash inside a key and "~0" for a
        // tilde; a malformed escape throws.
        at = nlohmann::json::json_pointer(pointer);
    } catch (const nlohmann::json::exception&) {
        ctx.Fail("a path of keys and list positions after the field name, like onClick/1/arg");
    }
    nlohmann::json result = whole;
    const nlohmann::json::json_pointer parent = at.parent_pointer();
    // The test for presence comes first because indexing a changeable JSON value by a missing path
    // would create it. For a path of one step the parent is the whole value.
    const bool parentHolds = result.contains(parent) && (result[parent].is_object() || result[parent].is_array());
    // A key may be added to an object; a list keeps its length.
    if (!parentHolds || (result[parent].is_array() && !result.contains(at)))
        ctx.Fail("a path into the value given earlier, but " + pointer + " is not in " + whole.dump());
    result[at] = part;
    return result;
}

// Runs the queued work once all objects exist. The roots are stored first because the lookups made
// by that work read them.
void ObjectBuilder::Finish(const std::vector<SceneObject*>& roots) {
    roots_ = roots;
    // Resolution may queue more work (a binding checks its target once the target is known).
    for (size_t i = 0; i < deferred_.size(); ++i) {
        // Moved out before the call: a step that queues more work can make the vector reallocate,
        // which would destroy the function while it is still running.
        auto step = std::move(deferred_[i]);
        step();
    }
    deferred_.clear();
}

}  // namespace md
