// SPDX-License-Identifier: MIT
#pragma once
// The advertising layer. The game asks; the layer decides whether anything is shown. It honours
// the integer keys "RemoveAds" (ads only while absent or 0) and "UserConsent", never opens at
// launch, and sends nothing anywhere. Headless it records the calls.

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace md {

class AdsService {
public:
    virtual ~AdsService() = default;
    virtual void ShowInterstitial() = 0;
    // Reports (completed, advertiser name) when the video ends or is closed.
    virtual void ShowRewardedVideo(std::function<void(bool completed, std::string advertiser)> done) = 0;
    // A full-width banner at the top of the screen.
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
};

// Records every call; rewarded videos report completion at once.
class RecordingAds : public AdsService {
public:
    void ShowInterstitial() override { calls.push_back("interstitial"); }
    void ShowRewardedVideo(std::function<void(bool, std::string)> done) override {
        calls.push_back("rewarded");
        if (done) done(true, "Market Day");
    }
    void ShowBanner() override { calls.push_back("banner"); }
    void HideBanner() override { calls.push_back("hide banner"); }
    std::vector<std::string> calls;
};

AdsService& Ads();
void SetAds(std::unique_ptr<AdsService> service);

}  // namespace md
