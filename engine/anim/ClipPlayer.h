// SPDX-License-Identifier: MIT
#pragma once
// Plays named clips on its object, one at a time, without a state machine.
//
// Scene fields: "clips" (clip file names in assets/anim; the first is the default clip),
// "playAutomatically" (the default clip starts whenever the object is switched on), "updateMode"
// ("normal" or "unscaledTime"). Scene bindings and animation events reach Play (a clip name) and
// Stop.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimatedComponent.h"
#include "engine/anim/Playhead.h"

namespace md {

class ClipPlayer : public AnimatedComponent {
public:
    bool playAutomatically = true;

    static void Describe(TypeInfo<ClipPlayer>& t);

    // From assets/anim/<name>.json; DataError when a file is missing or bad.
    void SetClips(const std::vector<std::string>& names);
    void SetClips(std::vector<std::shared_ptr<const Clip>> clips);
    bool HasClip(const std::string& name) const;
    // Seconds of one pass of the clip; a clip it does not hold is a fault of the scene (SceneError).
    float ClipLength(const std::string& name) const;

    // Starts the clip from its beginning; whatever played stops. A clip that does not loop stops
    // at its end and leaves its last pose. An unknown name is a fault of the scene (SceneError).
    void Play(const std::string& name);
    void Play();  // the default clip
    // Stops where it is; the pose stays.
    void Stop();
    bool IsPlaying() const { return playing_; }
    bool IsPlaying(const std::string& name) const;

    void Advance(float seconds) override;
    void OnEnable() override;
    void OnDisable() override;
    void DumpState(nlohmann::json& out) const override;

private:
    void PlayByName(const std::string& name) { Play(name); }
    const std::shared_ptr<const Clip>& Require(const std::string& name) const;

    std::vector<std::shared_ptr<const Clip>> clips_;
    Playhead playhead_;
    bool playing_ = false;
    uint64_t epoch_ = 0;  // moves on whenever what plays is replaced, so stale events stop
};

}  // namespace md
