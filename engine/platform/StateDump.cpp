#include "engine/platform/StateDump.h"

#include <cstdio>
#include <fstream>
#include <iostream>

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace md {
namespace {

nlohmann::json Vec(Vec3 v) { return nlohmann::json::array({v.x, v.y, v.z}); }

nlohmann::json DumpObject(SceneObject& o, const std::string& path) {
    nlohmann::json j;
    j["name"] = o.name();
    j["path"] = path;
    j["active"] = o.activeSelf();
    j["activeInHierarchy"] = o.activeInHierarchy();
    j["tag"] = o.tag();
    j["layer"] = o.layer();
    j["position"] = Vec(o.transform().position());
    j["localScale"] = Vec(o.transform().localScale());
    std::vector<std::string> types;
    for (auto& c : o.components()) {
        if (c->destroyed()) continue;
        if (!c->typeName().empty()) types.push_back(c->typeName());
        c->DumpState(j);
    }
    j["components"] = types;
    nlohmann::json children = nlohmann::json::array();
    for (auto& child : o.transform().children())
        if (!child->destroyed()) children.push_back(DumpObject(*child, path + "/" + child->name()));
    j["children"] = std::move(children);
    return j;
}

}  // namespace

nlohmann::json DumpState() {
    nlohmann::json j;
    Scene& active = SceneManager::GetActiveScene();
    j["scene"] = active.name();
    j["buildIndex"] = active.buildIndex();
    j["frameCount"] = Time::frameCount();
    j["timeScale"] = Time::timeScale();
    j["timeSinceLoad"] = Time::timeSinceLevelLoad();
    nlohmann::json objects = nlohmann::json::array();
    for (Scene* s : SceneManager::LoadedScenes())
        for (auto& r : s->roots())
            if (!r->destroyed()) objects.push_back(DumpObject(*r, r->name()));
    j["objects"] = std::move(objects);
    nlohmann::json prefs;
    Prefs::Dump(prefs);
    j["prefs"] = std::move(prefs);
    return j;
}

bool WriteStateDump(const std::string& file) {
    std::string text = DumpState().dump(1) + "\n";
    if (file == "-") {
        std::fwrite(text.data(), 1, text.size(), stdout);
        std::fflush(stdout);
        return true;
    }
    std::ofstream out(file, std::ios::binary);
    out << text;
    if (!out) {
        Log::Error("Could not write the state dump to \"" + file + "\"");
        return false;
    }
    return true;
}

}  // namespace md
