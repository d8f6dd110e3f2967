// SPDX-License-Identifier: MIT
#include "engine/anim/ClipPlayer.h"

#include "engine/anim/AnimLibrary.h"
#include "engine/anim/ReadHelpers.h"

namespace md {
namespace {

// Plays one clip at a time, chosen by name from a list. Play points the playhead at a clip, and
// Advance moves it on, fires its events, applies the pose and ends the playing when the clip is
// finished. Play and Stop both move epoch_ on, so an Advance under way can tell that an event
// changed what plays. The playhead's clip is used only while playing_ is set.
void ReadClips(ClipPlayer& player, const nlohmann::json& j, const LoadContext& ctx) {
    if (!j.is_array()) ctx.Fail("a list of clip names");
    std::vector<std::shared_ptr<const Clip>> clips;
    for (size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_string()) ctx.At(i).Fail("a clip name");
        try {
            clips.push_back(AnimLibrary::LoadClip(j[i].get<std::string>()));
        } catch (const DataError& e) {
            FailWithin(ctx.At(i), e);
        }
    }
    player.SetClips(std::move(clips));
}

}  // namespace

void ClipPlayer::Describe(TypeInfo<ClipPlayer>& t) {
    t.field("clips", ReadClips, [](const ClipPlayer& from, ClipPlayer& to, const CopyMap&) { to.clips_ = from.clips_; })
        .field("playAutomatically", &ClipPlayer::playAutomatically)
        .op("Play", &ClipPlayer::PlayByName)
        .op("Stop", &ClipPlayer::Stop);
    DescribeShared(t);
}

void ClipPlayer::SetClips(const std::vector<std::string>& names) {
    // Loaded into a separate list first, so a name that fails to load leaves the current clips and
    // what plays untouched.
    std::vector<std::shared_ptr<const Clip>> loaded;
    for (const std::string& name : names) loaded.push_back(AnimLibrary::LoadClip(name));
    SetClips(std::move(loaded));
}

void ClipPlayer::SetClips(std::vector<std::shared_ptr<const Clip>> clips) {
    Stop();
    clips_ = std::move(clips);
}

bool ClipPlayer::HasClip(const std::string& name) const {
    for (auto& c : clips_)
        if (c->name == name) return true;
    return false;
}

const std::shared_ptr<const Clip>& ClipPlayer::Require(const std::string& name) const {
    // With duplicate names the first in the list wins.
    for (auto& c : clips_)
        if (c->name == name) return c;
    throw SceneError("the clip player of \"" + gameObject().path() + "\" has no clip \"" + name + "\"");
}

float ClipPlayer::ClipLength(const std::string& name) const { return Require(name)->length; }

void ClipPlayer::Play(const std::string& name) {
    // Require throws before any state changes, so an unknown name leaves the current clip running.
    playhead_.Start(Require(name));
    playing_ = true;
    ++epoch_;
}

void ClipPlayer::Play() {
    if (clips_.empty()) throw SceneError("the clip player of \"" + gameObject().path() + "\" has no clips");
    Play(clips_.front()->name);
}

void ClipPlayer::Stop() {
    playing_ = false;
    ++epoch_;
}

bool ClipPlayer::IsPlaying(const std::string& name) const { return playing_ && playhead_.clip()->name == name; }

void ClipPlayer::Advance(float seconds) {
    if (!playing_) return;
    const Clip* clip = playhead_.clip();
    const uint64_t epoch = epoch_;
    bool undisturbed = playhead_.Advance(seconds, [&](const ClipEvent& e) {
        CallEvent(*clip, e);
        return epoch_ == epoch && isActiveAndEnabled();
    });
    if (!playing_ || !isActiveAndEnabled()) return;
    // Asks the playhead again instead of using the clip from above, because an event may have
    // started another one.
    ApplyPose(*playhead_.clip(), playhead_.time());
    // The final pose is applied before playing ends, so the object comes to rest on it. If an
    // event interfered, the playhead may hold a newly started clip, which must go on.
    if (undisturbed && playhead_.finished()) playing_ = false;
}

void ClipPlayer::OnEnable() {
    AnimatedComponent::OnEnable();
    // The test for an empty list matters because Play throws on one.
    if (playAutomatically && !clips_.empty()) Play();
}

void ClipPlayer::OnDisable() {
    AnimatedComponent::OnDisable();
    Stop();
}

void ClipPlayer::DumpState(nlohmann::json& out) const {
    out["clip"] = playing_ ? nlohmann::json(playhead_.clip()->name) : nlohmann::json(nullptr);
}

}  // namespace md
