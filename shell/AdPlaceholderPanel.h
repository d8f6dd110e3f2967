// SPDX-License-Identifier: MIT
#pragma once
// The sample ad panel of the window build: a clearly marked "Advertisement (sample)" over the
// game. A short countdown runs, then a big close button appears; a rewarded video also fills a
// progress bar and reports whether it was watched to the end. It runs on real time, so a paused
// game can still close it, and it catches the pointer so no tap reaches the game below.

#include <functional>
#include <string>

#include "engine/core/Registry.h"

namespace md {

class Image;
class Text;

class AdPlaceholderPanel : public Component {
public:
    static constexpr const char* kTemplate = "AdPlaceholder";
    static constexpr const char* kAdvertiser = "Placeholder";
    // Real seconds of countdown before the close button shows: a child can close the panel
    // well within five seconds.
    static constexpr double kCloseDelay = 3;
    static constexpr double kVideoSeconds = 5;

    // Set in the template.
    Ref<SceneObject> countdown;  // the badge showing the seconds until the close button
    Ref<Text> countdownText;
    Ref<SceneObject> closeButton;
    Ref<SceneObject> videoBar;  // shown for rewarded videos only
    Ref<Image> videoFill;

    using VideoDone = std::function<void(bool completed, std::string advertiser)>;

    static void Describe(TypeInfo<AdPlaceholderPanel>& t);

    // A panel starts as an interstitial; this makes it a rewarded video that reports to `done`
    // once: (true, ...) at its end, (false, ...) when it is closed or removed before.
    void PlayAsRewardedVideo(VideoDone done);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // The close button.
    void Close();

    bool rewardedVideo() const { return rewarded_; }

private:
    double Elapsed() const;
    void ShowProgress();  // the countdown or the close button, and the video bar
    void Report(bool completed);

    double shownAt_ = 0;
    bool rewarded_ = false;
    VideoDone done_;
};

}  // namespace md
