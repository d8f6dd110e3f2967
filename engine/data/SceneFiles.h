// SPDX-License-Identifier: MIT
#pragma once
// Scene and template files (JSON) under the assets folder.
//
// A scene file:   {"scene": "MainScene", "objects": [OBJECT, ...]}
// A template file: OBJECT
// OBJECT: {"name", "tag", "layer" (name or number), "active", "position", "rotation" (z degrees or
//   [x, y, z]), "scale" (number or vector), "rect" {anchorMin, anchorMax, pivot, anchoredPosition,
//   size, offsetMin, offsetMax}, "components": [{"type": "Image", "enabled": true, FIELD: VALUE...}],
//   "children": [OBJECT...], "template": "Name" (start from a copy of that template; the other
//   keys then apply on top: components of a type it already has get their fields set, others are
//   added, children are added), "override": {"Child/Path": PARTIAL OBJECT}}
// A component's key "field/1/arg" changes one part of the value the field was given earlier (by a
// template), keeping the rest: {"type": "Button", "onClick/1/arg": "NextScene"}.
// References to objects are "@Path/From/Root", "@./Below/This" or "@../Sibling/Path", resolved
// after the whole file is read. In a template file, a path that starts with the template's own
// root name means the copy being made, wherever it is placed.

#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Registry.h"
#include "engine/core/Scene.h"

namespace md {

class SceneFiles : public SceneSource {
public:
    explicit SceneFiles(std::filesystem::path assetsDir);

    // Reads and builds the scene now (into a staging area, no hooks run); a bad file throws
    // DataError naming the file, the place and what was expected.
    Builder Prepare(const std::string& sceneName) override;
    // The same for a scene description already read from `file`.
    Builder PrepareDocument(const std::string& sceneName, const nlohmann::json& doc, const std::string& file);

    // A copy of the named template below `parent` (or at the root of the active scene), with its
    // hooks run as for any new object.
    SceneObject& Instantiate(const std::string& templateName, Transform* parent = nullptr);

    const std::filesystem::path& assetsDir() const { return assets_; }
    static SceneFiles* Current();  // the one the app uses
    static void SetCurrent(SceneFiles* files);

    // Reads a JSON file with errors that give line and column.
    static nlohmann::json ReadJson(const std::filesystem::path& file);
    // The same for text already read; `file` names it in errors.
    static nlohmann::json ParseJson(const std::string& text, const std::string& file);
    // The file `name`.json in `folder`. Names come from data files, so only plain names are taken
    // and a file can never be reached outside the folder; `what` names the kind in the error.
    static std::filesystem::path FileInFolder(const std::filesystem::path& folder, const std::string& name,
                                              std::string_view what);
    // Throws DataError unless `name` is a plain file name (no folders, not empty, not . or .., at
    // most 250 bytes).
    static void CheckPlainName(const std::string& name, std::string_view what);

    // A template's description, read once and kept.
    const nlohmann::json& TemplateJson(const std::string& name);

private:
    std::filesystem::path assets_;
    std::map<std::string, nlohmann::json> templates_;
};

// Builds objects from their description. Exposed for tests and for tools that build trees in code.
class ObjectBuilder {
public:
    ObjectBuilder(SceneFiles& files, std::string file);
    // Creates a new object (below `parent`, or a root of `scene`).
    SceneObject& Build(const nlohmann::json& spec, Transform* parent, Scene* scene, const LoadContext& ctx);
    // Runs the deferred reference resolution. References are looked up among `roots`.
    void Finish(const std::vector<SceneObject*>& roots);
    LoadContext Context() const;

private:
    void Apply(SceneObject& o, const nlohmann::json& spec, const LoadContext& ctx, bool fromTemplate);
    void ApplyComponent(SceneObject& o, const nlohmann::json& spec, const LoadContext& ctx);
    void ApplyRect(SceneObject& o, const nlohmann::json& spec, const LoadContext& ctx);
    // `whole` with the value at `pointer` ("/1/arg") replaced by `part`.
    static nlohmann::json Patched(const nlohmann::json& whole, const std::string& pointer, const nlohmann::json& part,
                                  const LoadContext& ctx);
    SceneFiles& files_;
    std::string file_;
    // The value each field was last given in a file, and where, so that a later key "field/1/arg"
    // can change a part of it (a template's list of button calls, say) and read the whole again.
    // The values point into the files being read or into patched_.
    struct FieldSource {
        const nlohmann::json* value = nullptr;
        LoadContext context;
    };
    std::map<std::pair<const Component*, std::string>, FieldSource> fieldSources_;
    std::deque<nlohmann::json> patched_;
    std::vector<std::function<void()>> deferred_;
    std::vector<SceneObject*> roots_;
    int templateDepth_ = 0;
    int nesting_ = 0;  // descriptions being applied, one inside the other
};

}  // namespace md
