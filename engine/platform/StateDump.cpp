// SPDX-License-Identifier: MIT
#include "engine/platform/StateDump.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>
#include <vector>

#include "engine/audio/Speech.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiMesh.h"

namespace md {
namespace {

// Builds the state of the run as a JSON tree and writes it to a file or standard output. DumpState
// notes the active scene and the clocks, then hands the roots of the loaded scenes to DumpObject,
// which calls itself for the children and lets components add their own keys. The rectangle
// helpers take corners through the canvas or the main camera to screen pixels; where there is none
// they return nothing, and the key is left out.
nlohmann::json Vec(Vec3 v) { return nlohmann::json::array({v.x, v.y, v.z}); }

// The smallest screen rectangle around the points: [x, y, width, height] in pixels, origin at the
// lower left.
nlohmann::json ScreenRect(const std::vector<Vec2>& points) {
    // The list must not be empty, or front() has nothing to read. Points (10,20), (30,20), (30,5)
    // and (10,5) give [10, 5, 20, 15].
    Vec2 lo = points.front(), hi = points.front();
    for (Vec2 p : points) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return nlohmann::json::array({lo.x, lo.y, hi.x - lo.x, hi.y - lo.y});
}

// Where a drawn object shows on the screen: a picture or text by its rectangle, a sprite by its
// bounds; nothing for objects that draw nothing.
// The screen rectangle of a rectangle in an interface object's own units.
std::optional<nlohmann::json> ScreenRectOfLocal(const Transform& t, Vec2 min, Vec2 max) {
    const Canvas* canvas = CanvasOf(t);
    if (!canvas) return std::nullopt;
    const Mat4 toCanvas = LocalToCanvas(t);
    std::vector<Vec2> corners;
    // All four corners are mapped, since under a rotation min and max alone would no longer span
    // the rectangle.
    for (Vec2 c : {min, Vec2{max.x, min.y}, max, Vec2{min.x, max.y}})
        corners.push_back(canvas->CanvasToScreen(toCanvas.MultiplyPoint(Vec3(c)).xy()));
    return ScreenRect(corners);
}

std::optional<nlohmann::json> ScreenRectOf(SceneObject& o) {
    const Transform& t = o.transform();
    // A graphic with a rectangle wins over a sprite on the same object, even when it has no canvas
    // and so yields nothing. Being active is not asked here, unlike for the letters below.
    if (Graphic* g = o.GetComponent<Graphic>(); g && g->enabled() && t.hasRect())
        return ScreenRectOfLocal(t, t.rectMin(), t.rectMin() + t.rectSize());
    if (SpriteRenderer* r = o.GetComponent<SpriteRenderer>(); r && r->enabled() && r->sprite) {
        const Camera* camera = Camera::main();
        if (!camera) return std::nullopt;
        const Bounds b = r->bounds();
        const Vec3 lo = b.min(), hi = b.max();
        std::vector<Vec2> corners;
        for (Vec3 c : {lo, Vec3{hi.x, lo.y, lo.z}, hi, Vec3{lo.x, hi.y, hi.z}}) corners.push_back(camera->WorldToScreenPoint(c).xy());
        return ScreenRect(corners);
    }
    return std::nullopt;
}

// Where a shown text's letters stand, laid out as the canvas draws them, to hold against its box.
std::optional<nlohmann::json> LettersScreenRect(SceneObject& o) {
    Text* text = o.GetComponent<Text>();
    // Without a text the canvas is null as well, so the one test below guards both pointers.
    const Canvas* canvas = text ? CanvasOf(o.transform()) : nullptr;
    if (!canvas || !text->enabled() || !o.activeInHierarchy()) return std::nullopt;
    UiMesh mesh;
    // The layout has to run before drawnLetters is asked; the mesh it fills is thrown away.
    text->BuildMesh(mesh, canvas->pixelsPerUnit());
    const auto letters = text->drawnLetters();
    if (!letters) return std::nullopt;
    return ScreenRectOfLocal(o.transform(), letters->first, letters->second);
}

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
    if (auto rect = ScreenRectOf(o)) j["screenRect"] = std::move(*rect);
    if (auto letters = LettersScreenRect(o)) j["lettersScreenRect"] = std::move(*letters);
    std::vector<std::string> types;
    for (auto& c : o.components()) {
        if (c->destroyed()) continue;
        if (!c->typeName().empty()) types.push_back(c->typeName());
        // Components write into the object's own JSON, so they can replace the keys set above,
        // while "components" and "children" are set afterwards and replace theirs. A component
        // without a type name is not listed but still writes its state.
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
    j["seed"] = Random::CurrentSeed();
    j["frameCount"] = Time::frameCount();
    j["timeScale"] = Time::timeScale();
    j["timeSinceLoad"] = Time::timeSinceLevelLoad();
    nlohmann::json objects = nlohmann::json::array();
    // The objects come from every loaded scene, though the name and index above are the active
    // scene's alone.
    for (Scene* s : SceneManager::LoadedScenes())
        for (auto& r : s->roots())
            if (!r->destroyed()) objects.push_back(DumpObject(*r, r->name()));
    j["objects"] = std::move(objects);
    nlohmann::json prefs;
    Prefs::Dump(prefs);
    j["prefs"] = std::move(prefs);
    j["speech"] = {{"saying", Speech::Saying()}, {"said", Speech::Said()}};
    return j;
}

bool WriteStateDump(const std::string& file) {
    // The whole text is built before the file is opened, because opening it empties an older dump.
    std::string text = DumpState().dump(1) + "\n";
    if (file == "-") {
        std::fwrite(text.data(), 1, text.size(), stdout);
        std::fflush(stdout);
        return true;
    }
    std::ofstream out(file, std::ios::binary);
    out << text;
    // A failed opening leaves the stream in a failed state through the write, so this one test
    // catches it too.
    if (!out) {
        Log::Error("Could not write the state dump to \"" + file + "\"");
        return false;
    }
    return true;
}

}  // namespace md
