// SPDX-License-Identifier: MIT
#pragma once
// The window build's advertising layer. It loads nothing, sends nothing anywhere and shows no
// real ads: an interstitial or a rewarded video is a sample panel over the game, the banner a
// marked strip at the top. Ads show only while the integer key "RemoveAds" is absent or 0, never
// in the first minute of the run and never on a scene without a canvas; a banner asked for too
// early appears once that allows. "UserConsent" (1: the player agreed to personalised ads) is
// written to the log with every ad; the samples look the same either way.

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/platform/Ads.h"

namespace md {

class AdPlaceholderPanel;
class SceneObject;

class PlaceholderAds : public AdsService, public EngineSystem {
public:
    static constexpr double kQuietSeconds = 60;  // real seconds after launch without any ad
    static constexpr const char* kBannerTemplate = "AdBanner";

    // Takes part in the frame (the waiting banner) while it exists.
    PlaceholderAds();
    ~PlaceholderAds() override;
    PlaceholderAds(const PlaceholderAds&) = delete;
    PlaceholderAds& operator=(const PlaceholderAds&) = delete;

    void ShowInterstitial() override;
    // Reports (false, "Placeholder") at once when no video may be shown now.
    void ShowRewardedVideo(std::function<void(bool, std::string)> done) override;
    // Stays asked for across scene loads: every scene with a canvas gets the strip.
    void ShowBanner() override;
    void HideBanner() override;

    void BeginFrame() override;

    // What shows now, or nullptr.
    AdPlaceholderPanel* panel() const;
    SceneObject* banner() const;

private:
    // Why no ad may show now; empty when one may.
    std::string WhyNoAds() const;
    bool GameCanvasShowing() const;
    AdPlaceholderPanel* OpenPanel(const std::string& what);
    void PlaceBanner();
    void RemoveBanner();

    Ref<AdPlaceholderPanel> panel_;
    Ref<SceneObject> banner_;
    bool bannerWanted_ = false;
};

}  // namespace md
