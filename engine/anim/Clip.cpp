// SPDX-License-Identifier: MIT
#include "engine/anim/Clip.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/anim/ReadHelpers.h"
#include "engine/core/Binding.h"
#include "engine/core/Registry.h"

namespace md {
namespace {

// Turns the JSON of a clip into a checked Clip and samples its tracks at a given time. Clip::Read
// works down through readers for tracks, keys and events, handing each a context narrowed to its
// place, so that a fault names where it lies. The readers go on as if each check had held, which
// relies on Fail throwing. Sample makes no checks of its own: it depends on ReadTrack for a known
// property, at least one key, keys in time order and equal value counts.
float ReadTime(const nlohmann::json& j, const LoadContext& ctx) {
    if (!j.contains("time")) ctx.Fail("a \"time\" in seconds");
    return ReadNumber<float>(j["time"], ctx.At("time"), 0);
}

AnimValue ReadValue(const nlohmann::json& j, AnimValueKind kind, const LoadContext& ctx) {
    AnimValue out;
    switch (kind) {
        case AnimValueKind::Float:
            out.v[0] = ReadNumber<float>(j, ctx);
            out.count = 1;
            break;
        case AnimValueKind::Vec2:
            ReadFloats(j, out.v.data(), 2, ctx, "[x, y]");
            out.count = 2;
            break;
        case AnimValueKind::Vec3:
            if (j.is_number()) {
                const float all = ReadNumber<float>(j, ctx);
                // A single number fills all three components alike, so 0.6 reads as 0.6, 0.6, 0.6.
                out.v = {all, all, all, 0};
                out.count = 3;
            } else {
                // A pair keeps its count of 2, so the track carries no third component instead of
                // a 0 in its place. Any other form is read as three numbers.
                out.count = j.is_array() && j.size() == 2 ? 2 : 3;
                ReadFloats(j, out.v.data(), out.count, ctx, "a number, [x, y] or [x, y, z]");
            }
            break;
        case AnimValueKind::Color: {
            Color c;
            Codec<Color>::Read(j, c, ctx);
            out.v = {c.r, c.g, c.b, c.a};
            out.count = 4;
            break;
        }
        case AnimValueKind::Bool:
            if (!j.is_boolean()) ctx.Fail("true or false");
            // Bools share the float array as 0 or 1, and Sample steps between them.
            out.v[0] = j.get<bool>() ? 1.0f : 0.0f;
            out.count = 1;
            break;
    }
    return out;
}

AnimKey ReadKey(const nlohmann::json& j, AnimValueKind kind, const LoadContext& ctx) {
    if (!j.is_object()) ctx.Fail("a key {\"time\": seconds, \"value\": ..., \"ease\": name}");
    CheckKeys(j, {"time", "value", "ease"}, ctx);
    AnimKey key;
    key.time = ReadTime(j, ctx);
    if (!j.contains("value")) ctx.Fail("a \"value\"");
    key.value = ReadValue(j["value"], kind, ctx.At("value"));
    if (j.contains("ease")) {
        // A value that is not a string and a name that is not known both end up as nullopt, so one
        // message covers the two.
        auto ease = j["ease"].is_string() ? EaseFromName(j["ease"].get<std::string>()) : std::nullopt;
        if (!ease) ctx.At("ease").Fail(std::string("an easing: ") + EaseNames());
        key.ease = *ease;
    }
    return key;
}

AnimTrack ReadTrack(const nlohmann::json& j, const LoadContext& ctx) {
    if (!j.is_object()) ctx.Fail("a track {\"path\": \"Child/Path\", \"property\": name, \"keys\": [...]}");
    CheckKeys(j, {"path", "property", "keys"}, ctx);
    AnimTrack track;
    if (j.contains("path")) {
        if (!j["path"].is_string()) ctx.At("path").Fail("a path below the animated object (\"\" for itself)");
        track.path = j["path"].get<std::string>();
    }
    if (!j.contains("property") || !j["property"].is_string()) ctx.At("property").Fail("a property name");
    std::string property = j["property"].get<std::string>();
    // Has to be resolved before the keys are read, because the property's kind decides which forms
    // a key's value may take.
    track.property = AnimProperties::Find(property);
    if (!track.property)
        ctx.At("property").Fail("a property (" + AnimProperties::Names() + "), but there is none named \"" + property + "\"");
    if (!j.contains("keys") || !j["keys"].is_array() || j["keys"].empty()) ctx.At("keys").Fail("a list of at least one key");
    const auto& keys = j["keys"];
    for (size_t i = 0; i < keys.size(); ++i) {
        LoadContext at = ctx.At("keys").At(i);
        AnimKey key = ReadKey(keys[i], track.property->kind, at);
        if (!track.keys.empty()) {
            // Equal times are let through, as they make a jump. A key that went back in time would
            // break the binary search in Sample.
            if (key.time < track.keys.back().time) at.At("time").Fail("a time no earlier than the key before");
            // Sample blends as many numbers as the earlier key has, so [1, 2] beside a plain 1
            // (counts 2 and 3) is refused.
            if (key.value.count != track.keys.back().value.count)
                at.At("value").Fail("as many numbers as in the other keys of the track");
        }
        track.keys.push_back(key);
    }
    return track;
}

// An event may name an operation of one type, or one that some component type has (a message).
void CheckEventCall(const ClipEvent& e, const LoadContext& ctx) {
    if (!e.type.empty()) {
        CheckOperation(e.type, e.operation, e.args.size(), ctx);
        return;
    }
    // Remembers that the name exists with another number of arguments, so the message can tell a
    // wrong count from an unknown operation.
    bool named = false;
    for (const std::string& typeName : Registry::Get().TypeNames()) {
        const OpInfo* op = Registry::Get().Find(typeName)->FindOp(e.operation);
        if (!op) continue;
        // One type that takes this many arguments is enough, even if others use the name with a
        // different count.
        if (op->arity == e.args.size()) return;
        named = true;
    }
    if (named)
        ctx.Fail("an operation \"" + e.operation + "\" that takes " + std::to_string(e.args.size()) + " argument(s)");
    ctx.Fail("\"Type.Operation\" or an operation some component type has, but none has \"" + e.operation + "\"");
}

ClipEvent ReadEvent(const nlohmann::json& j, const LoadContext& ctx) {
    if (!j.is_object()) ctx.Fail("an event {\"time\": seconds, \"call\": \"Type.Operation\", \"arg\": ...}");
    CheckKeys(j, {"time", "call", "arg", "args"}, ctx);
    ClipEvent e;
    e.time = ReadTime(j, ctx);
    if (!j.contains("call") || !j["call"].is_string() || j["call"].get<std::string>().empty())
        ctx.At("call").Fail("\"Type.Operation\" or \"Operation\"");
    std::string call = j["call"].get<std::string>();
    size_t dot = call.find('.');
    // Splits at the first dot, and any later dots stay in the operation.
    if (dot != std::string::npos) {
        e.type = call.substr(0, dot);
        e.operation = call.substr(dot + 1);
    } else {
        e.operation = call;
    }
    // A shorthand for a list of one; when both forms are given, this argument comes first. All are
    // gathered before CheckEventCall, which compares their count with the operation's.
    if (j.contains("arg")) e.args.push_back(ValueFromJson(j["arg"], ctx.At("arg")));
    if (j.contains("args")) {
        if (!j["args"].is_array()) ctx.At("args").Fail("a list of arguments");
        for (size_t i = 0; i < j["args"].size(); ++i) e.args.push_back(ValueFromJson(j["args"][i], ctx.At("args").At(i)));
    }
    CheckEventCall(e, ctx.At("call"));
    return e;
}

}  // namespace

AnimValue AnimTrack::Sample(float time) const {
    // Outside the keys the nearest end holds, so a track with one key is constant. With both ends
    // handled, the search below finds a key that is neither the first nor past the last, so it and
    // the one before it both exist.
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // Picks the first key later than time, which gives a.time <= time < b.time and a divisor above
    // 0 even where keys share a time. With keys at 0, 1, 1 and 2 and time 1, a is the second key
    // at 1 and b the key at 2.
    auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const AnimKey& k) { return t < k.time; });
    const AnimKey& b = *next;
    const AnimKey& a = *(next - 1);
    // A bool ignores the key's own ease, since blending would give values between 0 and 1.
    Ease ease = property->kind == AnimValueKind::Bool ? Ease::Step : b.ease;
    float w = ApplyEase(ease, (time - a.time) / (b.time - a.time));
    AnimValue out = a.value;
    // Unclamped because an ease such as backOut overshoots: from 0.6 to 1 a weight of 1.1 gives
    // 1.04.
    for (int i = 0; i < out.count; ++i) out.v[i] = LerpUnclamped(a.value.v[i], b.value.v[i], w);
    return out;
}

std::shared_ptr<Clip> Clip::Read(const nlohmann::json& j, std::string name, const LoadContext& ctx) {
    if (!j.is_object()) ctx.Fail("a clip {\"length\": seconds, \"loop\": false, \"tracks\": [...], \"events\": [...]}");
    CheckKeys(j, {"length", "loop", "tracks", "events"}, ctx);
    auto clip = std::make_shared<Clip>();
    clip->name = std::move(name);
    if (j.contains("loop")) {
        if (!j["loop"].is_boolean()) ctx.At("loop").Fail("true or false");
        clip->loop = j["loop"].get<bool>();
    }
    float last = 0;
    if (j.contains("tracks")) {
        if (!j["tracks"].is_array()) ctx.At("tracks").Fail("a list of tracks");
        for (size_t i = 0; i < j["tracks"].size(); ++i) {
            clip->tracks.push_back(ReadTrack(j["tracks"][i], ctx.At("tracks").At(i)));
            last = std::max(last, clip->tracks.back().keys.back().time);
        }
    }
    if (j.contains("events")) {
        if (!j["events"].is_array()) ctx.At("events").Fail("a list of events");
        for (size_t i = 0; i < j["events"].size(); ++i) {
            clip->events.push_back(ReadEvent(j["events"][i], ctx.At("events").At(i)));
            last = std::max(last, clip->events.back().time);
        }
        // Events may be listed in any order; a stable sort lets those at the same time keep the
        // order of the file.
        std::stable_sort(clip->events.begin(), clip->events.end(),
                         [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
    }
    clip->length = last;
    if (j.contains("length")) {
        clip->length = ReadNumber<float>(j["length"], ctx.At("length"), 0);
        // A shorter length would cut off keys or events. A longer one is fine: with the last key
        // at 0.35 and a length of 0.5, the final values hold for the last 0.15 seconds.
        if (clip->length < last)
            ctx.At("length").Fail("a length in seconds that covers every key and event (" + std::to_string(last) + " s or more)");
    }
    return clip;
}

}  // namespace md
