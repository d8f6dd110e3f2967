// SPDX-License-Identifier: MIT
#include "engine/platform/Ads.h"

namespace md {
namespace {
// The slot starts with a RecordingAds, so Ads() works before any SetAds.
std::unique_ptr<AdsService>& Current() {
    static std::unique_ptr<AdsService> s = std::make_unique<RecordingAds>();
    return s;
}
}  // namespace

AdsService& Ads() { return *Current(); }
// Destroys the previous service, ending references earlier taken from Ads().
void SetAds(std::unique_ptr<AdsService> service) { Current() = std::move(service); }

}  // namespace md
