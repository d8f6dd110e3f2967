// SPDX-License-Identifier: MIT
#include "shell/PlaceholderAds.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/data/SceneFiles.h"
#include "shell/AdPlaceholderPanel.h"
#include "engine/ui/Canvas.h"

namespace md {
namespace {

bool AdsRemoved() { return Prefs::GetInt("RemoveAds", 0) != 0; }

std::string ConsentNote() {
    return Prefs::GetInt("UserConsent", 0) == 1 ? "personalised: the player agreed"
                                                 : "non-personalised: no consent given";
}

// Every failure ends as a log entry and nullptr, so a missing or broken template costs the ad and
// not the game. Callers have to check the result.
SceneObject* FromTemplate(const std::string& name) {
    SceneFiles* files = SceneFiles::Current();
    if (!files) {
        Log::Error("Ads: no scene files to make \"" + name + "\" from");
        return nullptr;
    }
    try {
        return &files->Instantiate(name);
    } catch (const std::exception& e) {
        Log::Error("Ads: \"" + name + "\" could not be shown: " + e.what());
        return nullptr;
    }
}

}  // namespace

// Being registered as a system is what gets BeginFrame called. The destructor takes the
// registration back, so the engine is not left with a pointer to an object that is gone.
PlaceholderAds::PlaceholderAds() { Engine::AddSystem(this); }

PlaceholderAds::~PlaceholderAds() { Engine::RemoveSystem(this); }

AdPlaceholderPanel* PlaceholderAds::panel() const { return panel_.get(); }
SceneObject* PlaceholderAds::banner() const { return banner_.get(); }

// The ad layer's own objects are passed over; otherwise the canvas of a banner or panel would
// count as the game's and allow ads on a scene that has none. Only canvases sitting directly on a
// root object are found.
bool PlaceholderAds::GameCanvasShowing() const {
    for (const auto& root : SceneManager::GetActiveScene().roots()) {
        if (root->destroyed() || !root->activeInHierarchy() || root.get() == banner_.get()) continue;
        if (panel_ && root.get() == &panel_->gameObject()) continue;
        if (Canvas* c = root->GetComponent<Canvas>(); c && c->enabled()) return true;
    }
    return false;
}

// The checks run in order and the first that applies is the reason that gets logged. An empty
// result means an ad may show, which is what callers test for.
std::string PlaceholderAds::WhyNoAds() const {
    if (AdsRemoved()) return "ads are removed (\"RemoveAds\")";
    if (Time::unscaledTime() < kQuietSeconds) return "the first minute of the run stays free of ads";
    if (SceneManager::LoadPending()) return "a scene is loading";
    if (!GameCanvasShowing()) return "the scene has no canvas";
    return {};
}

AdPlaceholderPanel* PlaceholderAds::OpenPanel(const std::string& what) {
    // Nothing in this class clears panel_ when an ad closes: the next ad can open once the Ref
    // reads empty because the panel is gone.
    std::string why = panel_ ? "an ad is showing already" : WhyNoAds();
    if (!why.empty()) {
        Log::Info("Ads: no " + what + ": " + why);
        return nullptr;
    }
    SceneObject* o = FromTemplate(AdPlaceholderPanel::kTemplate);
    AdPlaceholderPanel* p = o ? o->GetComponent<AdPlaceholderPanel>() : nullptr;
    if (!p) {
        if (o) {
            Log::Error(std::string("Ads: the template \"") + AdPlaceholderPanel::kTemplate + "\" has no AdPlaceholderPanel");
            // The object was already made in the scene, so it has to be removed again when it
            // lacks the component.
            Destroy(*o);
        }
        return nullptr;
    }
    panel_ = Ref<AdPlaceholderPanel>(p);
    Log::Info("Ads: sample " + what + " shown (" + ConsentNote() + ")");
    return p;
}

void PlaceholderAds::ShowInterstitial() { OpenPanel("interstitial"); }

void PlaceholderAds::ShowRewardedVideo(std::function<void(bool, std::string)> done) {
    // The callback goes to the panel if one opened; otherwise it is answered here at once with
    // false, meaning no reward. An empty callback is skipped in that second case.
    if (AdPlaceholderPanel* p = OpenPanel("rewarded video")) p->PlayAsRewardedVideo(std::move(done));
    else if (done) done(false, AdPlaceholderPanel::kAdvertiser);
}

void PlaceholderAds::ShowBanner() {
    // The wish is noted before any check, so a banner refused now is placed later by BeginFrame.
    bannerWanted_ = true;
    if (banner_) return;
    if (std::string why = WhyNoAds(); !why.empty()) {
        Log::Info("Ads: the banner waits: " + why);
        return;
    }
    PlaceBanner();
}

void PlaceholderAds::HideBanner() {
    bannerWanted_ = false;
    RemoveBanner();
}

// This also brings the strip back after a scene change: the wish stays, and once the old strip is
// gone a new one is placed as soon as WhyNoAds has no objection. While ads are removed the wish is
// kept too, and RemoveBanner does nothing when no strip shows.
void PlaceholderAds::BeginFrame() {
    if (!bannerWanted_) return;
    // Ads removed during the run (a purchase) take the strip away at once.
    if (AdsRemoved()) RemoveBanner();
    else if (!banner_ && WhyNoAds().empty()) PlaceBanner();
}

void PlaceholderAds::PlaceBanner() {
    SceneObject* o = FromTemplate(kBannerTemplate);
    if (!o) {
        // A later ShowBanner sets the wish again and so allows one more try.
        bannerWanted_ = false;  // a broken template is not tried again every frame
        return;
    }
    banner_ = Ref<SceneObject>(o);
    Log::Info("Ads: sample banner shown (" + ConsentNote() + ")");
}

void PlaceholderAds::RemoveBanner() {
    if (SceneObject* o = banner_.get()) Destroy(*o);
    // Forgetting the strip at once means banner() and the checks above do not depend on when the
    // destroyed object really goes.
    banner_.reset();
}

}  // namespace md
