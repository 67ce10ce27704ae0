#pragma once

#include "platform/adsdk/ThirdBannerView.h"
#include "platform/adsdk/ThirdInterstitialAd.h"
#include "platform/core/Service.h"

#include <memory>
#include <string>

namespace mallard {

// The third ad network. Its components (ThirdNetworkBanner, ThirdNetworkInterstitial) initialize it when they
// are created; initializing again does nothing. Placement ids are the caller's settings.
class ThirdAdSdk : public Service {
public:
    virtual void initialize() = 0;
    virtual bool isInitialized() const = 0;

    virtual std::unique_ptr<ThirdBannerView> createBanner(const std::string& placementId, AdSize size) = 0;
    virtual std::unique_ptr<ThirdInterstitialAd> createInterstitial(const std::string& placementId) = 0;
};

} // namespace mallard
