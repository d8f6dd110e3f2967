// SPDX-License-Identifier: MIT
#include "shell/AdPlaceholderPanel.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace md {

// Drives a sample ad panel from one figure, the real time since Awake, from which every Update
// redraws the countdown, close button and video bar. PlayAsRewardedVideo stores a callback. The
// video's end, Close and OnDestroy all go through Report, which lets only the first of them reach
// it.
void AdPlaceholderPanel::Describe(TypeInfo<AdPlaceholderPanel>& t) {
    t.field("countdown", &AdPlaceholderPanel::countdown)
        .field("countdownText", &AdPlaceholderPanel::countdownText)
        .field("closeButton", &AdPlaceholderPanel::closeButton)
        .field("videoBar", &AdPlaceholderPanel::videoBar)
        .field("videoFill", &AdPlaceholderPanel::videoFill)
        .op("Close", &AdPlaceholderPanel::Close);
}

void AdPlaceholderPanel::Awake() {
    shownAt_ = Time::unscaledTime();
    ShowProgress();
}

// The clock is not restarted: the video's seconds count from Awake.
void AdPlaceholderPanel::PlayAsRewardedVideo(VideoDone done) {
    rewarded_ = true;
    done_ = std::move(done);
    ShowProgress();
}

double AdPlaceholderPanel::Elapsed() const { return Time::unscaledTime() - shownAt_; }

void AdPlaceholderPanel::Update() {
    if (gameObject().destroyed()) return;  // closed this frame; it goes at the frame's end
    ShowProgress();
    if (rewarded_ && Elapsed() >= kVideoSeconds) {
        // True has to be reported before the panel goes, or OnDestroy would report false.
        Report(true);
        Destroy(gameObject());
    }
}

void AdPlaceholderPanel::ShowProgress() {
    const double elapsed = Elapsed();
    const bool canClose = elapsed >= kCloseDelay;
    countdown->SetActive(!canClose);
    closeButton->SetActive(canClose);
    // Rounded up: at 1.2 seconds, 3 - 1.2 = 1.8 shows as 2.
    countdownText->text = std::to_string(static_cast<int>(std::ceil(kCloseDelay - elapsed)));
    videoBar->SetActive(rewarded_);
    videoFill->fillAmount = static_cast<float>(std::clamp(elapsed / kVideoSeconds, 0.0, 1.0));
}

void AdPlaceholderPanel::Close() {
    Report(false);
    Destroy(gameObject());
}

// A scene load takes the panel away with its scene: a video still running ends unwatched.
void AdPlaceholderPanel::OnDestroy() { Report(false); }

void AdPlaceholderPanel::Report(bool completed) {
    if (!done_) return;
    // Emptied before the call, so a callback that closes the panel is not called again.
    auto done = std::move(done_);
    done_ = nullptr;
    done(completed, kAdvertiser);
}

}  // namespace md
